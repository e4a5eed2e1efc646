// Membership calls of the account: record, card redemption, order state and video rights.
#include "OrvaBusinessData/account/comuserinfo.h"

#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/account/accountrequest.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr long long kMemberOk = 10000;
constexpr long long kMemberTokenInvalid = 10401;

const char kNotLogged[] = R"({"code":2010,"message":"用户未登录"})";
const char kBadParameters[] = R"({"code":2011,"message":"参数错误"})";
const char kNoAnswer[] = R"({"code":2012,"message":"网络请求失败"})";

} // namespace

ComUserInfo::MemberReply ComUserInfo::memberPost(int type, const QJsonObject &params,
                                                 const std::string *token) const
{
    const Snapshot account = GetSnapshot();
    QJsonObject header;
    header.insert(QStringLiteral("appid"), QString::fromStdString(AccountRequest::appId()));
    header.insert(QStringLiteral("userId"), QString::fromStdString(account.userId));
    header.insert(QStringLiteral("timestamp"), QString::fromStdString(AccountRequest::timestamp()));
    QJsonObject body;
    body.insert(QStringLiteral("header"), header);
    body.insert(QStringLiteral("params"), params);
    if (token)
        body.insert(QStringLiteral("token"), QString::fromStdString(*token));

    const auto urlType = static_cast<UrlManager::URL_TYPE>(type);
    CNetworkRequest request(UrlManager::instance()->getMainUrl(urlType, 1).getMainUrlAndData(), "POST",
                            AccountRequest::kTimeoutSeconds);
    request.setSensitive(true);
    request.setPostData(QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString());
    request.putHeader("Content-Type", "application/json");
    if (!token)
        request.putHeader("Cookie", "verifycode=" + account.verifyCode);
    const CHttpResponse response = ComNetTool::HttpRequestBase(request);

    MemberReply reply;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(response.getResponse()));
    if (response.getHttpStatus() == 200 && document.isObject()) {
        const QJsonObject object = document.object();
        reply.answered = true;
        reply.text = response.getResponse();
        const QJsonValue code = object.value(QLatin1String("code"));
        reply.code = code.isDouble() ? static_cast<long long>(code.toDouble()) : -1;
        reply.data = object.value(QLatin1String("data")).toObject();
    }
    qDebug() << "memberPost" << "line:" << __LINE__ << UrlManager::typeName(urlType) << "status"
             << response.getHttpStatus() << "code" << reply.code;
    return reply;
}

std::string ComUserInfo::membershipToken()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_memberToken.empty())
            return m_memberToken;
    }
    const MemberReply reply = memberPost(UrlManager::USER_VIP_GET_TOKEN, QJsonObject(), nullptr);
    const QJsonValue token = reply.data.value(QLatin1String("token"));
    if (!reply.answered || reply.code != kMemberOk || !token.isString() || token.toString().isEmpty())
        return std::string();
    std::lock_guard<std::mutex> lock(m_mutex);
    // A logout while the token was on its way leaves nothing behind.
    if (m_logged.load())
        m_memberToken = token.toString().toStdString();
    return token.toString().toStdString();
}

ComUserInfo::MemberReply ComUserInfo::memberCall(int type, const QJsonObject &params)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::string token = membershipToken();
        if (token.empty())
            return MemberReply();
        MemberReply reply = memberPost(type, params, &token);
        if (!reply.answered || reply.code != kMemberTokenInvalid)
            return reply;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_memberToken == token)
            m_memberToken.clear();
    }
    return MemberReply();
}

std::string ComUserInfo::getVipUserInfo(bool refresh)
{
    if (!IsLogged())
        return std::string();
    if (!refresh) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_vipUserInfo.empty())
            return m_vipUserInfo;
    }
    const MemberReply reply = memberCall(UrlManager::USER_VIP_USERINFO, QJsonObject());
    if (!reply.answered)
        return std::string();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_logged.load())
        m_vipUserInfo = reply.text;
    return reply.text;
}

bool ComUserInfo::bVipUser()
{
    if (!IsLogged())
        return false;
    std::string kept;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        kept = m_vipUserInfo;
    }
    const QJsonObject record = QJsonDocument::fromJson(QByteArray::fromStdString(kept)).object();
    const QJsonValue code = record.value(QLatin1String("code"));
    if (!code.isDouble() || static_cast<long long>(code.toDouble()) != kMemberOk)
        return false;
    const QJsonArray cards = record.value(QLatin1String("data"))
                                 .toObject()
                                 .value(QLatin1String("memberPayCardsRelationRespList"))
                                 .toArray();
    for (const QJsonValue &entry : cards) {
        const QJsonObject card = entry.toObject();
        const QJsonValue type = card.value(QLatin1String("type"));
        const QJsonValue status = card.value(QLatin1String("orderStatus"));
        if (!type.isDouble() || type.toDouble() != 2 || !status.isDouble())
            continue;
        if (status.toDouble() == 2)
            return true;
        if (status.toDouble() == 3)
            return false;
    }
    return false;
}

bool ComUserInfo::memberVideoAuth(MediaVideoType kind, const std::string &id, std::string &playToken)
{
    if (!IsLogged()) {
        qDebug() << "memberVideoAuth" << "line:" << __LINE__ << "用户未登录!";
        return false;
    }
    QJsonObject params;
    params.insert(QStringLiteral("videoId"), QString::fromStdString(id));
    params.insert(QStringLiteral("videoType"), static_cast<int>(kind));
    const MemberReply reply = memberCall(UrlManager::USER_VIP_MEMBER_VIDEO_AUTH, params);
    const QJsonValue isHave = reply.data.value(QLatin1String("isHave"));
    if (!reply.answered || isHave.isUndefined() || isHave.isNull())
        return false;
    const QJsonValue token = reply.data.value(QLatin1String("playToken"));
    playToken = token.isString() ? token.toString().toStdString()
                                 : (token.isDouble() ? QString::number(token.toDouble(), 'f', 0).toStdString()
                                                     : std::string());
    return isHave.isBool() ? isHave.toBool() : (isHave.isDouble() && isHave.toDouble() != 0);
}

std::string ComUserInfo::cannelCard(const std::string &cardNo, const std::string &cardPwd)
{
    if (!IsLogged())
        return kNotLogged;
    if (cardNo.empty() || cardPwd.empty())
        return kBadParameters;
    QJsonObject params;
    params.insert(QStringLiteral("cardNo"), QString::fromStdString(cardNo));
    params.insert(QStringLiteral("cardPwd"), QString::fromStdString(cardPwd));
    const MemberReply reply = memberCall(UrlManager::USER_VIP_CANCELCARD, params);
    return reply.answered ? reply.text : std::string(kNoAnswer);
}

std::string ComUserInfo::checkPaymentStatus(const std::string &orderInfo)
{
    if (!IsLogged())
        return kNotLogged;
    const QJsonDocument order = QJsonDocument::fromJson(QByteArray::fromStdString(orderInfo));
    const QJsonValue orderId = order.object().value(QLatin1String("orderId"));
    if (!order.isObject() || !orderId.isString() || orderId.toString().isEmpty())
        return kBadParameters;
    QJsonObject params;
    params.insert(QStringLiteral("orderId"), orderId);
    const MemberReply reply = memberCall(UrlManager::USER_VIP_CHECK_PAYMENT_STATUS, params);
    return reply.answered ? reply.text : std::string(kNoAnswer);
}
