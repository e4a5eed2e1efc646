#include "OrvaBusinessData/account/accountrequest.h"

#include "Common/base/comcode.h"
#include "Common/config/comconfig.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"

#include <QDebug>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QUrl>
#include <algorithm>

namespace {

std::string cookieHeader(const std::string &cookie)
{
    return "verifycode=" + cookie;
}

AccountReply exchange(UrlManager::URL_TYPE type, CNetworkRequest request)
{
    request.setSensitive(true);
    request.setTimeout(AccountRequest::kTimeoutSeconds);
    const CHttpResponse response = ComNetTool::HttpRequestBase(request);
    AccountReply reply;
    if (response.getHttpStatus() == 200 && AccountRequest::parse(response.getResponse(), reply))
        reply.cookies = AccountRequest::cookiesFromHost(response, request.getUrl());
    else
        reply = AccountReply();
    qDebug() << "AccountRequest" << "line:" << __LINE__ << UrlManager::typeName(type)
             << "status" << response.getHttpStatus() << "code" << QString::fromStdString(reply.code);
    return reply;
}

} // namespace

void AccountForm::add(const std::string &key, const std::string &value)
{
    m_items[key] = ComCode::urlEncode(value);
}

void AccountForm::addEncoded(const std::string &key, const std::string &encodedValue)
{
    m_items[key] = encodedValue;
}

std::string AccountForm::body() const
{
    std::string body;
    for (const auto &item : m_items) {
        if (!body.empty())
            body += '&';
        body += item.first + '=' + item.second;
    }
    return body;
}

std::string AccountReply::dataText(const char *key) const
{
    const QJsonValue value = data.toObject().value(QLatin1String(key));
    return value.isString() ? value.toString().toStdString() : std::string();
}

std::string AccountReply::cookie(const char *name) const
{
    const auto it = cookies.find(name);
    return it == cookies.end() ? std::string() : it->second;
}

AccountReply AccountRequest::get(UrlManager::URL_TYPE type, AccountForm form, const std::string *cookie)
{
    CDealHttpData address = UrlManager::instance()->getMainUrl(type, 1);
    form.add("appid", appId());
    form.add("timestamp", timestamp());
    for (const auto &item : form.items())
        address.putData(item.first, ComCode::urlDecode(item.second));
    CNetworkRequest request(address.getMainUrlAndEncodeData(), "GET", kTimeoutSeconds);
    if (cookie)
        request.putHeader("Cookie", cookieHeader(*cookie));
    return exchange(type, request);
}

AccountReply AccountRequest::post(UrlManager::URL_TYPE type, AccountForm form, const std::string *cookie,
                                  bool sign)
{
    const CDealHttpData address = UrlManager::instance()->getMainUrl(type, 1);
    form.add("appid", appId());
    form.add("timestamp", timestamp());
    std::string body = form.body();
    if (sign)
        body += "&sign=" + ComTool::cryptoShaHex(body, "sha512");
    CNetworkRequest request(address.getMainUrlAndData(), "POST", kTimeoutSeconds);
    request.setPostData(body);
    request.putHeader("Content-Type", "application/x-www-form-urlencoded");
    if (cookie)
        request.putHeader("Cookie", cookieHeader(*cookie));
    AccountReply reply = exchange(type, request);
    wipeSecret(body);
    return reply;
}

AccountReply AccountRequest::postPicture(UrlManager::URL_TYPE type, const QByteArray &png,
                                         const std::string &cookie)
{
    const CDealHttpData address = UrlManager::instance()->getMainUrl(type, 1);
    const std::string url = address.getMainUrlAndData();
    // The Qt road has no sensitive switch: the same rule is checked here.
    if (!ComNetTool::isSecureOrLoopback(url))
        return AccountReply();
    QHttpMultiPart *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    auto textPart = [&](const char *name, const std::string &value) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(QLatin1String(name)));
        part.setBody(QByteArray::fromStdString(value));
        multiPart->append(part);
    };
    textPart("appid", appId());
    textPart("timestamp", timestamp());
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("image/png"));
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"logo.png\""));
    file.setBody(png);
    multiPart->append(file);

    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    request.setRawHeader("Cookie", QByteArray::fromStdString(cookieHeader(cookie)));
    const std::string body = ComNetTool::GetHttpInfo(request, multiPart, kTimeoutSeconds);
    delete multiPart;
    AccountReply reply;
    if (!parse(body, reply))
        reply = AccountReply();
    qDebug() << "AccountRequest" << "line:" << __LINE__ << UrlManager::typeName(type) << "code"
             << QString::fromStdString(reply.code);
    return reply;
}

std::string AccountRequest::encryptPassword(const std::string &password)
{
    const QString pem = QStringLiteral("-----BEGIN PUBLIC KEY-----\n")
                        + ComConfig::instance()->getUserRsaPublicKey()
                        + QStringLiteral("\n-----END PUBLIC KEY-----");
    return ComTool::rsa_pub_encrypt_base64(QString::fromStdString(password), pem).toStdString();
}

std::map<std::string, std::string> AccountRequest::cookiesFromHost(const CHttpResponse &response,
                                                                   const std::string &url)
{
    std::map<std::string, std::string> cookies;
    const QString host = QUrl(QString::fromStdString(url)).host();
    if (host.isEmpty())
        return cookies;
    for (const std::string &line : response.getCookies()) {
        // Netscape cookie-file form: domain, subdomains, path, secure, expiry, name, value.
        const QStringList fields = QString::fromStdString(line).split(QLatin1Char('\t'));
        if (fields.size() < 7)
            continue;
        QString domain = fields.at(0);
        if (domain.startsWith(QLatin1String("#HttpOnly_")))
            domain.remove(0, int(sizeof("#HttpOnly_")) - 1);
        if (domain.startsWith(QLatin1Char('.')))
            domain.remove(0, 1);
        if (domain.compare(host, Qt::CaseInsensitive) != 0)
            continue;
        cookies[fields.at(5).toStdString()] = fields.at(6).toStdString();
    }
    return cookies;
}

bool AccountRequest::parse(const std::string &body, AccountReply &reply)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(body), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    const QJsonValue code = object.value(QLatin1String("code"));
    if (!code.isString())
        return false;
    reply.answered = true;
    reply.code = code.toString().toStdString();
    reply.message = object.value(QLatin1String("message")).toString().toStdString();
    reply.data = object.value(QLatin1String("data"));
    return true;
}

std::string AccountRequest::appId()
{
    return ComConfig::instance()->getUserCenterAppId().toStdString();
}

std::string AccountRequest::timestamp()
{
    return std::to_string(static_cast<long long>(ComNetTool::GetServiceTime(false)));
}

void wipeSecret(std::string &secret)
{
    std::fill(secret.begin(), secret.end(), '\0');
    volatile char *bytes = secret.empty() ? nullptr : &secret[0];
    if (bytes)
        bytes[0] = '\0';
    secret.clear();
}
