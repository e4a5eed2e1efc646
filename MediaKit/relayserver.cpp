#include "MediaKit/relayserver.h"

#include "Common/trace/playtrace.h"
#include "MediaKit/mediakittrace.h"
#include "MediaKit/playlistrelay.h"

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
// Sent on in their usual spelling: the local HLS proxy answers only a field spelt "User-Agent".
const QByteArray ForwardedHeaders[] = {"User-Agent", "Cookie", "Referer", "Accept-Language"};

} // namespace

RelayServer::RelayServer(PlaylistRelay *relay)
    : m_relay(relay)
{
    connect(this, &RelayServer::openedFetchWanted, this, &RelayServer::fetchOpened, Qt::QueuedConnection);
}

void RelayServer::fetchOpened()
{
    QString token;
    QByteArray userAgent;
    if (!m_relay->takeOpenedFetch(&token, &userAgent))
        return;
    Headers headers;
    if (!userAgent.isEmpty())
        headers.append({"User-Agent", userAgent});
    prefetch(token, headers);
}

void RelayServer::listen()
{
    m_server = new QTcpServer(this);
    m_network = new QNetworkAccessManager(this);
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    connect(m_server, &QTcpServer::newConnection, this, &RelayServer::accept);
    m_relay->listened(m_server->listen(QHostAddress::LocalHost, 0) ? m_server->serverPort() : 0);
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
    m_prefetched.clear();
    m_lastAnswers.clear();
    delete m_network;
    m_network = nullptr;
    delete m_server;
    m_server = nullptr;
    m_relay->serverEnded();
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
    if (playtrace::on())
        playtrace::mark("relay request", head.left(head.indexOf(' ', head.indexOf(' ') + 1)).constData());
    if (traceEnabled())
        qDebug() << "[MediaKit] relay request" << head.left(head.indexOf('\r'));
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    const QByteArray method = requestLine.value(0);
    Waiter waiter;
    waiter.request = true;
    waiter.socket = socket;
    waiter.headOnly = method == "HEAD";
    if (method != "GET" && !waiter.headOnly) {
        respond(socket, 405, "text/plain", "405", false);
        return;
    }
    const QByteArray target = requestLine.value(1);
    const QString token = QString::fromLatin1(target).section(QLatin1Char('/'), 1, 1).section(QLatin1Char('?'), 0, 0);
    Headers forwarded;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // The demuxer asks for the whole playlist as a range from its first byte; answering
        // with that range tells it the size, so that it does not wait for more when it probes.
        if (name == "range" && value.toLower() == "bytes=0-")
            waiter.fromStart = true;
        for (const QByteArray &header : ForwardedHeaders) {
            if (name == header.toLower())
                forwarded.append({header, value});
        }
    }
    PlaylistRelay::Entry entry;
    if (token.isEmpty() || !m_relay->lookup(token, &entry)) {
        respond(socket, 404, "text/plain", "404", waiter.headOnly);
        return;
    }
    if (m_relay->held(entry.generation)) {
        // An unchanged playlist keeps a stopping demuxer waiting, where an error would be news.
        const auto last = m_lastAnswers.constFind(token);
        if (last != m_lastAnswers.constEnd())
            deliver(token, last.value(), waiter);
        else
            respond(socket, 503, "text/plain", "503", waiter.headOnly);
        return;
    }

    if (entry.variantIndex == -1) {
        Answer first;
        if (m_relay->takeFirstAnswer(entry.generation, &first.status, &first.contentType, &first.body)) {
            deliver(token, first, waiter);
            return;
        }
    }
    if (!waiter.headOnly && answerFromPrefetch(token, forwarded, waiter))
        return;
    QNetworkReply *reply = fetch(entry, forwarded);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, token, forwarded, waiter] { finished(reply, token, forwarded, waiter); });
}

void RelayServer::prefetch(const QString &token, const Headers &headers)
{
    PlaylistRelay::Entry entry;
    if (!m_relay->lookup(token, &entry) || m_prefetched.contains(token))
        return;
    if (entry.generation != m_prefetchGeneration) {
        for (const Prefetch &earlier : qAsConst(m_prefetched)) {
            if (earlier.reply) {
                disconnect(earlier.reply, nullptr, this, nullptr);
                earlier.reply->abort();
                earlier.reply->deleteLater();
            }
        }
        m_prefetched.clear();
        m_prefetchGeneration = entry.generation;
    }
    playtrace::mark("relay prefetch");
    Prefetch &early = m_prefetched[token];
    early.headers = headers;
    early.reply = fetch(entry, headers);
    QNetworkReply *reply = early.reply;
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, token, headers] { finished(reply, token, headers, Waiter()); });
}

bool RelayServer::answerFromPrefetch(const QString &token, const Headers &headers, const Waiter &waiter)
{
    auto it = m_prefetched.find(token);
    if (it == m_prefetched.end() || it->taken || it->headers != headers)
        return false;
    if (!it->reply) {
        const Answer answer = it->answer;
        const RelayEvent event = it->event;
        m_prefetched.erase(it);
        deliverTold(token, answer, event, waiter);
    } else {
        it->taken = true;
        it->waiter = waiter;
    }
    return true;
}

QNetworkReply *RelayServer::fetch(const PlaylistRelay::Entry &entry, const Headers &headers)
{
    QNetworkRequest request{QUrl(entry.upstream)};
    const QString caFile = m_relay->trustedCaFile();
    if (!caFile.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslCertificate::fromPath(caFile));
        request.setSslConfiguration(tls);
    }
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(FetchTimeoutMs);
    for (const auto &header : headers)
        request.setRawHeader(header.first, header.second);
    if (traceEnabled())
        qDebug() << "[MediaKit] relay fetch" << entry.upstream;
    if (playtrace::on())
        playtrace::mark("relay fetch", QByteArray::number(entry.variantIndex).constData());
    return m_network->get(request);
}

void RelayServer::finished(QNetworkReply *reply, const QString &token, const Headers &headers, const Waiter &waiter)
{
    if (traceEnabled())
        qDebug() << "[MediaKit] relay fetched" << reply->url();
    playtrace::mark("relay fetched");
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

    Answer answer;
    answer.status = event.httpStatus;
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    answer.body = body;
    QStringList children;
    if (answer.status == 0) {
        // No HTTP answer at all: tell the player as a gateway failure.
        event.networkError = reply->errorString();
        answer.status = reply->error() == QNetworkReply::OperationCanceledError ? 504 : 502;
        answer.contentType = "text/plain";
        answer.body = QByteArray::number(answer.status);
    } else if (answer.status == 200 && HlsPlaylist::looksLikePlaylist(body)) {
        const QUrl base = reply->url();
        event.playlist = HlsPlaylist::parse(body, base);
        const quint64 generation = entry.generation;
        // A seek into a later run of an on-demand stream opens it from there.
        const QByteArray served = entry.startSeconds > 0 && !event.playlist.isMaster()
                                      ? HlsPlaylist::startingAt(body, entry.startSeconds)
                                      : body;
        answer.body = HlsPlaylist::rewrite(
            served, base, [this, generation, &children](HlsPlaylist::UriKind kind, const QString &resolved, int index) {
                if (kind == HlsPlaylist::SegmentUri)
                    return resolved;
                QString newToken;
                const QString address = m_relay->childAddress(generation, resolved,
                                                              kind == HlsPlaylist::VariantUri ? index : -2, &newToken);
                if (!newToken.isEmpty())
                    children.append(newToken);
                return address;
            });
        answer.contentType = "application/vnd.apple.mpegurl";
    }
    if (answer.contentType.isEmpty())
        answer.contentType = "application/octet-stream";
    // The demuxer reads every playlist a master names right after the master.
    if (known && entry.variantIndex == -1) {
        for (const QString &child : qAsConst(children))
            prefetch(child, headers);
    }

    if (waiter.request) {
        deliverTold(token, answer, event, waiter);
        return;
    }
    // An early fetch: keep the answer for the request it was made for, or hand it to the
    // request that is already waiting.
    auto it = m_prefetched.find(token);
    if (it == m_prefetched.end() || it->reply != reply)
        return;
    if (it->taken) {
        const Waiter waiting = it->waiter;
        m_prefetched.erase(it);
        deliverTold(token, answer, event, waiting);
        return;
    }
    it->reply = nullptr;
    it->answer = answer;
    it->event = event;
}

void RelayServer::deliverTold(const QString &token, const Answer &answer, const RelayEvent &event, const Waiter &waiter)
{
    m_relay->notify(event);
    deliver(token, answer, waiter);
}

void RelayServer::deliver(const QString &token, const Answer &answer, const Waiter &waiter)
{
    PlaylistRelay::Entry entry;
    const bool known = m_relay->lookup(token, &entry);
    if (known && waiter.socket && answer.status == 200) {
        if (entry.generation != m_lastAnswersGeneration) {
            m_lastAnswers.clear();
            m_lastAnswersGeneration = entry.generation;
        }
        m_lastAnswers.insert(token, answer);
    }
    if (!waiter.headOnly && answer.status == 200 && known && entry.variantIndex == -1)
        m_relay->rememberFirstAnswer(entry.generation, answer.status, answer.contentType, answer.body);
    if (!waiter.socket)
        return;
    playtrace::mark("relay answers");
    const bool range = waiter.fromStart && answer.status == 200 && !answer.body.isEmpty();
    respond(waiter.socket, range ? 206 : answer.status, answer.contentType, answer.body, waiter.headOnly);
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
