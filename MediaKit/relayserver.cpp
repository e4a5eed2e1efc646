#include "relayserver.h"

#include "mediakittrace.h"
#include "playlistrelay.h"

#include <QDebug>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>

namespace mediakit {

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Status";
    }
}

// Request headers the origin may care about; the rest are the relay's business.
const char *const ForwardedHeaders[] = {"user-agent", "cookie", "referer", "accept-language"};

} // namespace

RelayServer::RelayServer(PlaylistRelay *relay) : m_relay(relay) {}

quint16 RelayServer::listen()
{
    m_server = new QTcpServer(this);
    m_network = new QNetworkAccessManager(this);
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    connect(m_server, &QTcpServer::newConnection, this, &RelayServer::accept);
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        return 0;
    return m_server->serverPort();
}

void RelayServer::shutdown()
{
    if (m_server)
        m_server->close();
    const auto replies = findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies)
        reply->abort();
    const auto sockets = m_heads.keys();
    for (QTcpSocket *socket : sockets)
        socket->abort();
    m_heads.clear();
    delete m_network;
    m_network = nullptr;
    delete m_server;
    m_server = nullptr;
}

void RelayServer::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        m_heads.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_heads.remove(socket);
            socket->deleteLater();
        });
    }
}

void RelayServer::read(QTcpSocket *socket)
{
    auto it = m_heads.find(socket);
    if (it == m_heads.end())
        return;
    it.value() += socket->readAll();
    const int end = it.value().indexOf("\r\n\r\n");
    if (end < 0) {
        if (it.value().size() > MaxHeadBytes) {
            m_heads.erase(it);
            respond(socket, 400, "text/plain", "400", false);
        }
        return;
    }
    const QByteArray head = it.value().left(end);
    // One request per connection: the answer closes it.
    m_heads.erase(it);
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    handle(socket, head);
}

void RelayServer::handle(QTcpSocket *socket, const QByteArray &head)
{
    if (traceEnabled())
        qDebug() << "[MediaKit] relay request" << head.left(head.indexOf('\r'));
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    const QByteArray method = requestLine.value(0);
    const bool headOnly = method == "HEAD";
    if (method != "GET" && !headOnly) {
        respond(socket, 405, "text/plain", "405", false);
        return;
    }
    const QByteArray target = requestLine.value(1);
    const QString token = QString::fromLatin1(target).section(QLatin1Char('/'), 1, 1).section(QLatin1Char('?'), 0, 0);
    // The demuxer asks for the whole playlist as a range from its first byte; answering with
    // that range tells it the size, so that it does not wait for more when it probes.
    bool fromStart = false;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed().toLower();
        if (line.startsWith("range:") && line.mid(6).trimmed() == "bytes=0-")
            fromStart = true;
    }
    PlaylistRelay::Entry entry;
    if (token.isEmpty() || !m_relay->lookup(token, &entry)) {
        respond(socket, 404, "text/plain", "404", headOnly);
        return;
    }

    if (entry.variantIndex == -1) {
        int status = 0;
        QByteArray contentType;
        QByteArray body;
        if (m_relay->takeFirstAnswer(entry.generation, &status, &contentType, &body)) {
            respond(socket, fromStart && status == 200 && !body.isEmpty() ? 206 : status, contentType, body, headOnly);
            return;
        }
    }

    QNetworkRequest request{QUrl(entry.upstream)};
    const QString caFile = m_relay->trustedCaFile();
    if (!caFile.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslCertificate::fromPath(caFile));
        request.setSslConfiguration(tls);
    }
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(FetchTimeoutMs);
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        for (const char *forwarded : ForwardedHeaders) {
            if (name == forwarded)
                request.setRawHeader(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
        }
    }
    QNetworkReply *reply = m_network->get(request);
    if (traceEnabled())
        qDebug() << "[MediaKit] relay fetch" << entry.upstream;
    QPointer<QTcpSocket> guard(socket);
    connect(reply, &QNetworkReply::finished, this, [this, guard, reply, token, headOnly, fromStart] {
        answer(guard, reply, token, headOnly, fromStart);
    });
}

void RelayServer::answer(QPointer<QTcpSocket> socket, QNetworkReply *reply, const QString &token, bool headOnly,
                         bool fromStart)
{
    if (traceEnabled())
        qDebug() << "[MediaKit] relay fetched" << reply->url();
    reply->deleteLater();
    PlaylistRelay::Entry entry;
    const bool known = m_relay->lookup(token, &entry);

    RelayEvent event;
    event.generation = entry.generation;
    event.token = token;
    event.upstream = reply->url().toString(QUrl::FullyEncoded);
    event.variantIndex = entry.variantIndex;
    event.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();

    int status = event.httpStatus;
    QByteArray contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    QByteArray out = body;
    if (status == 0) {
        // No HTTP answer at all: tell the player as a gateway failure.
        event.networkError = reply->errorString();
        status = reply->error() == QNetworkReply::OperationCanceledError ? 504 : 502;
        contentType = "text/plain";
        out = QByteArray::number(status);
    } else if (status == 200 && HlsPlaylist::looksLikePlaylist(body)) {
        const QUrl base = reply->url();
        event.playlist = HlsPlaylist::parse(body, base);
        const quint64 generation = entry.generation;
        out = HlsPlaylist::rewrite(body, base,
                                   [this, generation](HlsPlaylist::UriKind kind, const QString &resolved, int index) {
                                       if (kind == HlsPlaylist::VariantUri)
                                           return m_relay->childAddress(generation, resolved, index);
                                       if (kind == HlsPlaylist::RenditionUri)
                                           return m_relay->childAddress(generation, resolved, -2);
                                       return resolved;
                                   });
        contentType = "application/vnd.apple.mpegurl";
    }
    if (contentType.isEmpty())
        contentType = "application/octet-stream";
    m_relay->notify(event);
    if (known && entry.variantIndex == -1 && status == 200 && !headOnly)
        m_relay->rememberFirstAnswer(entry.generation, status, contentType, out);
    if (socket)
        respond(socket, fromStart && status == 200 && !out.isEmpty() ? 206 : status, contentType, out, headOnly);
}

void RelayServer::respond(QTcpSocket *socket, int status, const QByteArray &contentType, const QByteArray &body,
                          bool headOnly)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    if (status == 206)
        out += "Content-Range: bytes 0-" + QByteArray::number(body.size() - 1) + '/' + QByteArray::number(body.size()) + "\r\n";
    out += "Accept-Ranges: bytes\r\n";
    out += "Content-Type: " + contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (!headOnly)
        out += body;
    socket->write(out);
    socket->disconnectFromHost();
}

} // namespace mediakit
