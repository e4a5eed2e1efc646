#include "OrvaBusinessData/usercenter/recordrequest.h"

#include "Common/config/comconfig.h"
#include "Common/nettool/cnetworkrequest.h"
#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/common/verifycookie.h"
#include "OrvaBusinessData/usercenter/usercentertext.h"

#include <QDebug>
#include <QJsonDocument>
#include <QUrl>

namespace {

constexpr int kTimeoutSeconds = 10;

} // namespace

RecordRequest::RecordRequest(UrlManager::URL_TYPE type, int flag, std::int64_t timestamp)
    : m_endpoint(UrlManager::instance()->getMainUrl(type, flag))
{
    put("appid", ComConfig::instance()->getUserCenterAppId().toStdString());
    put("timestamp", std::to_string(timestamp));
}

void RecordRequest::put(const std::string &key, const std::string &value)
{
    m_params.putData(key, value);
}

std::string RecordRequest::listUrl() const
{
    CDealHttpData query = m_endpoint;
    for (const auto &param : m_params.getParams())
        query.putData(param.first, param.second);
    return query.getMainUrlAndEncodeData();
}

std::string RecordRequest::writeUrl() const
{
    return m_endpoint.getMainUrlAndData();
}

std::string RecordRequest::body() const
{
    return m_params.getPostUrlEncodeData();
}

std::string RecordRequest::loggableParams() const
{
    CDealHttpData shown;
    for (const char *key : {"appid", "timestamp"}) {
        auto it = m_params.getParams().find(key);
        if (it != m_params.getParams().end())
            shown.putData(it->first, it->second);
    }
    return shown.getPostData();
}

std::string RecordRequest::sendList(const std::string &verifyCode) const
{
    return send(listUrl(), "GET", std::string(), verifyCode);
}

std::string RecordRequest::sendWrite(const std::string &method, const std::string &verifyCode) const
{
    return send(writeUrl(), method, body(), verifyCode);
}

RecordReply RecordRequest::sendWriteJudged(const std::string &method, const std::string &verifyCode,
                                           const char *function, bool showParams) const
{
    const std::string reply = sendWrite(method, verifyCode);
    RecordReply judged = judgeWriteReply(reply);
    if (judged.accepted)
        return judged;
    if (showParams)
        qDebug() << function << "line:" << __LINE__ << "postData:" << QString::fromStdString(loggableParams())
                 << " result:" << QString::fromStdString(reply);
    else
        qDebug() << function << "line:" << __LINE__ << QString::fromStdString(reply);
    return judged;
}

std::string RecordRequest::send(const std::string &url, const std::string &method, const std::string &body,
                                const std::string &verifyCode) const
{
    CNetworkRequest request(url, method, kTimeoutSeconds);
    request.setPostData(body);
    request.putHeader("Content-Type", "application/x-www-form-urlencoded");
    if (!putVerifyCookie(request, verifyCode))
        return std::string();
    try {
        return ComNetTool::GetHttpInfo(request).first;
    } catch (const std::exception &error) {
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << error.what();
        return std::string();
    }
}

RecordReply RecordRequest::judgeEnvelope(const std::string &text, SuccessCode success)
{
    RecordReply judged;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return judged;
    const QJsonObject envelope = document.object();
    const QJsonValue code = envelope.value(QLatin1String("code"));
    const bool zero = (code.isString() && code.toString() == QLatin1String("0"))
                      || (success == SuccessCode::TextOrNumber && code.isDouble() && code.toDouble() == 0);
    if (!zero) {
        judged.refused = true;
        judged.message = envelope.value(QLatin1String("message")).toString().toStdString();
        return judged;
    }
    judged.data = envelope.value(QLatin1String("data")).toObject();
    judged.accepted = true;
    return judged;
}

RecordReply RecordRequest::judgeList(const std::string &reply, SuccessCode success)
{
    RecordReply judged = judgeEnvelope(usercentertext::keepEscapes(reply), success);
    if (judged.accepted && !judged.data.contains(QLatin1String("rows")))
        judged.accepted = false;
    judged.rows = judged.data.value(QLatin1String("rows")).toArray();
    return judged;
}

RecordReply RecordRequest::judgeWriteReply(const std::string &reply)
{
    return judgeEnvelope(reply);
}

std::string RecordRequest::pathSegment(const std::string &id)
{
    return QUrl::toPercentEncoding(QString::fromStdString(id)).toStdString();
}
