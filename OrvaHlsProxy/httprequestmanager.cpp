/*
 * Keeps the session id shared by the whole process, builds the header fields sent upstream, and
 * issues GET requests with them through one Qt network manager per thread. A request passes the
 * scheme check first; a refused one yields a reply object that fails by itself, so the caller
 * handles both through the same signals. The session id is read afresh for each request, so a
 * newly recorded one takes effect from the next request on.
 */
#include "OrvaHlsProxy/httprequestmanager.h"

#include "Common/toolkit/comtool.h"
#include "OrvaHlsProxy/perthread.h"

#include <QDebug>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <mutex>

namespace {

// Guards g_clientSid: each thread has its own manager, so one thread may record an id while
// another builds its headers.
std::mutex g_clientSidMutex;
QString g_clientSid;

QString ClientSid()
{
    std::lock_guard<std::mutex> lock(g_clientSidMutex);
    return g_clientSid;
}

// Stands for a request that is never made: it fails on the next event loop turn, like a
// network error, so callers need no second path.
class RefusedReply : public QNetworkReply
{
public:
    RefusedReply(const QUrl &url, const QString &text, QObject *parent)
        : QNetworkReply(parent)
    {
        setUrl(url);
        setOperation(QNetworkAccessManager::GetOperation);
        open(QIODevice::ReadOnly);
        // The delay gives the caller time to connect to the signals. The error is set before
        // either signal, and errorOccurred precedes finished, because HttpReply notes the error in
        // the first and chooses its callback in the second.
        QTimer::singleShot(0, this, [this, text] {
            setError(QNetworkReply::ProtocolUnknownError, text);
            setFinished(true);
            emit errorOccurred(QNetworkReply::ProtocolUnknownError);
            emit finished();
        });
    }
    void abort() override {}

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

} // namespace

int RecordClientSid(const QString &clientSid)
{
    std::lock_guard<std::mutex> lock(g_clientSidMutex);
    g_clientSid = clientSid;
    return 0;
}

QList<QPair<QByteArray, QByteArray>> UpstreamHeaders()
{
    QList<QPair<QByteArray, QByteArray>> fields = {
        {"User-Agent", QStringLiteral("PKETU/%1/%2")
                           .arg(QStringLiteral("2.1.0.1"), QString::fromStdString(ComTool::getSystemInfo()))
                           .toUtf8()}};
    const QString clientSid = ClientSid();
    // An empty id leaves the field out altogether, so recording an empty string stops it being
    // sent.
    if (!clientSid.isEmpty())
        fields.append({"clientsid", clientSid.toUtf8()});
    return fields;
}

QString RefusedSchemeText(const QString &scheme)
{
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return QString();
    return QStringLiteral("Protocol \"%1\" is unknown").arg(scheme);
}

HttpRequestManager *HttpRequestManager::ForCurrentThread()
{
    return PerThread<HttpRequestManager>();
}

HttpRequestManager::HttpRequestManager()
{
    qDebug() << "HttpRequestManager";
}

HttpRequestManager::~HttpRequestManager()
{
    qDebug() << "~HttpRequestManager";
}

QNetworkReply *HttpRequestManager::Get(const QString &url)
{
    const QUrl address(url, QUrl::TolerantMode);
    const QString refusal = RefusedSchemeText(address.scheme());
    if (!refusal.isEmpty()) {
        qDebug() << "refused scheme" << address.scheme();
        return new RefusedReply(address, refusal, this);
    }

    QNetworkRequest request(address);
    // TLS keeps the platform defaults: the certificate and host name are verified.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    for (const auto &field : UpstreamHeaders())
        request.setRawHeader(field.first, field.second);
    return get(request);
}
