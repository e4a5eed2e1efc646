#include "Common/nettool/comnettool.h"

#include "Common/nettool/logredact.h"

#include <QDebug>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <exception>
#include <memory>

namespace {

QString loggedUrl(const QUrl &url)
{
    return QString::fromStdString(LogRedact::url(url.toString().toStdString()));
}

const char *errorName(QNetworkReply::NetworkError error)
{
    const char *name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    return name ? name : "UnknownError";
}

// TLS 1.2 or later with the peer verified, whatever the caller's configuration allowed.
void secureTls(QNetworkRequest &request)
{
    QSslConfiguration tls = request.sslConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    request.setSslConfiguration(tls);
}

// One exchange without following redirects; `redirect` receives the target of a 301/302.
ComNetTool::OldHttpResult transferOnce(QNetworkRequest &request, const std::string &body, bool isGet,
                                       int timeout, QUrl &redirect)
{
    ComNetTool::OldHttpResult result;
    const QString url = request.url().toString();
    if (url.contains("https://")) {
        secureTls(request);
        request.setRawHeader("Accept-Encoding", "*");
    }
    if (request.rawHeader("User-Agent").isEmpty())
        request.setRawHeader("User-Agent", ComNetTool::userAgent().toUtf8());

    auto manager = std::make_unique<QNetworkAccessManager>();
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval((timeout >= 3 && timeout <= 29 ? timeout : 5) * 1000);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(manager.get(), &QNetworkAccessManager::finished, &loop, &QEventLoop::quit);

    QNetworkReply *reply = nullptr;
    try {
        if (isGet && body.empty())
            reply = manager->get(request);
        else
            reply = manager->post(request, QByteArray::fromStdString(body));
        timer.start();
        if (!reply->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        timer.disconnect();
        manager->disconnect(&loop);

        if (timedOut) {
            qDebug() << "OldHttpRequestBase" << "Http request timeout" << ",url = " << loggedUrl(request.url());
            result.errText = "Http request timeout";
            result.status = 408;
        } else {
            timer.stop();
            const QNetworkReply::NetworkError error = reply->error();
            result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (error != QNetworkReply::NoError) {
                qDebug() << "Http error,status:" << result.status << "code:" << errorName(error)
                         << ",url:" << loggedUrl(request.url());
                result.errText = reply->errorString().toStdString();
            } else if (result.status == 301 || result.status == 302) {
                redirect = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
            } else {
                result.body = reply->readAll().toStdString();
                result.cookies = manager->cookieJar()->cookiesForUrl(request.url());
                result.headers = reply->rawHeaderPairs();
            }
        }
    } catch (const std::exception &e) {
        qDebug() << "Http exception, message:" << e.what() << ",url:" << loggedUrl(request.url());
        const int reached = result.status;
        result = ComNetTool::OldHttpResult();
        result.errText = QString("Http exception, message: %1").arg(e.what()).toStdString();
        result.status = reached;
        redirect = QUrl();
    }
    if (reply)
        reply->abort();
    return result; // the manager takes its reply with it
}

} // namespace

ComNetTool::OldHttpResult ComNetTool::OldHttpRequestBase(QNetworkRequest &request, const std::string &body,
                                                         bool isGet, int timeout, const HopCheck &hopCheck)
{
    for (int redirects = 0;; ++redirects) {
        const QString url = loggedUrl(request.url());
        if (body.empty())
            qDebug() << "[OrvaCommon]" << "OldHttpRequestBase" << "logkey_http Http request url: " << url;
        else
            qDebug() << "[OrvaCommon]" << "OldHttpRequestBase" << "logkey_http Http request url: " << url
                     << " data:" << QString::fromStdString(LogRedact::body(body));
        if (request.url().isEmpty()) {
            qDebug() << "[OrvaCommon]" << "OldHttpRequestBase" << "Url is empty";
            OldHttpResult result;
            result.errText = "url is empty";
            return result;
        }

        QUrl target;
        OldHttpResult result = transferOnce(request, body, isGet, timeout, target);
        if (target.isEmpty())
            return result;

        const QUrl from = request.url();
        // A relative Location names a place on the current address.
        const QUrl to = from.resolved(target);
        const QString scheme = to.scheme().toLower();
        const char *refusal = nullptr;
        if (redirects >= kMaxRedirects)
            refusal = "Http too many redirections";
        else if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            refusal = "Http redirection to an unsupported address";
        else if (!body.empty() && from.scheme().toLower() == QLatin1String("https")
                 && scheme == QLatin1String("http"))
            refusal = "Http redirection from https to http with a body";
        else if (hopCheck && !hopCheck(to))
            refusal = "Http redirection to a refused address";
        if (refusal) {
            qDebug() << "[OrvaCommon]" << "OldHttpRequestBase" << refusal << ",from" << loggedUrl(from)
                     << "to" << loggedUrl(to);
            result.errText = refusal;
            return result;
        }
        // Cookies the caller chose for one host are not for another.
        if (to.host().compare(from.host(), Qt::CaseInsensitive) != 0)
            request.setRawHeader("Cookie", QByteArray());
        request.setUrl(to);
        qDebug() << "[OrvaCommon]" << "OldHttpRequestBase" << "Http Redirection,from" << loggedUrl(from)
                 << "to" << loggedUrl(to);
    }
}

std::string ComNetTool::GetHttpInfo(QNetworkRequest &request, QList<QNetworkCookie> &cookies,
                                    const std::string &body, bool isGet, long timeout,
                                    const HopCheck &hopCheck)
{
    const OldHttpResult result = OldHttpRequestBase(request, body, isGet, static_cast<int>(timeout), hopCheck);
    cookies = result.cookies;
    return result.body;
}

std::string ComNetTool::GetHttpInfo(QNetworkRequest &request, QHttpMultiPart *multiPart, int timeout)
{
    if (request.url().isEmpty())
        return std::string();
    qDebug() << "[OrvaCommon]" << "GetHttpInfo" << "logkey_http Http request url:" << loggedUrl(request.url());

    QNetworkRequest sent = request;
    if (sent.url().scheme().toLower() == QLatin1String("https"))
        secureTls(sent);
    auto manager = std::make_unique<QNetworkAccessManager>();
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(timeout <= 29 ? qMax(0, timeout) * 1000 : 6000);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(manager.get(), &QNetworkAccessManager::finished, &loop, &QEventLoop::quit);

    QNetworkReply *reply = manager->post(sent, multiPart);
    timer.start();
    if (!reply->isFinished())
        loop.exec();
    timer.stop();
    std::string bytes;
    if (timedOut) {
        // What arrived before the time ran out is not the reply: the upload failed.
        qDebug() << "[OrvaCommon]" << "GetHttpInfo" << "Http request timeout" << ",url = "
                 << loggedUrl(request.url());
    } else if (reply->error() != QNetworkReply::NoError) {
        qDebug() << "[OrvaCommon]" << "GetHttpInfo" << "Http error, Function:" << "GetHttpInfo"
                 << " line : " << __LINE__ << " errCode: " << errorName(reply->error());
    } else {
        bytes = reply->readAll().toStdString();
    }
    reply->abort();
    return bytes;
}
