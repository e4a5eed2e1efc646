#include "OrvaHlsProxy/httpconnection.h"

#include "Common/trace/playtrace.h"
#include "OrvaHlsProxy/simplehttpserver.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QLocale>
#include <QTcpSocket>
#include <QTimer>
#include <atomic>
#include <cassert>

namespace {

std::atomic<int> g_idleMs{HttpConnection::kDefaultIdleMs};
std::atomic<qint64> g_maxHeadBytes{HttpConnection::kDefaultMaxHeadBytes};

constexpr qint64 kFileReadPiece = 1024;
constexpr qint64 kMaxFileBody = 1073741824;

HttpConnection *Owner(http_parser *parser)
{
    return static_cast<HttpConnection *>(parser->data);
}

QByteArray HttpDate()
{
    return QLocale(QLocale::English, QLocale::UnitedStates)
               .toString(QDateTime::currentDateTimeUtc(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss"))
               .toLatin1()
        + " GMT";
}

bool HasLineBreak(const std::string &text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

} // namespace

void HttpConnection::SetIdleTimeoutMs(int ms)
{
    g_idleMs = ms;
}

void HttpConnection::SetMaxRequestHeadBytes(qint64 bytes)
{
    g_maxHeadBytes = bytes;
}

HttpConnection::HttpConnection(QTcpSocket *socket, SimpleHttpServer *server)
    : m_pServer(server), m_socket(socket), m_idleTimer(new QTimer(this))
{
    assert(m_pServer != nullptr && "m_pServer != nullptr");
    // The connection alone decides when its socket goes, not the listener it came from.
    m_socket->setParent(nullptr);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &HttpConnection::OnError);
    connect(m_socket, &QAbstractSocket::disconnected, this, &HttpConnection::OnDisconnect);
    connect(m_socket, &QIODevice::readyRead, this, &HttpConnection::OnReadyRead);
    connect(m_socket, &QIODevice::bytesWritten, this, &HttpConnection::OnWritten);

    http_parser_settings_init(&m_settings);
    m_settings.on_message_begin = &HttpConnection::Ignore;
    m_settings.on_url = &HttpConnection::OnUrl;
    m_settings.on_status = &HttpConnection::IgnoreData;
    m_settings.on_header_field = &HttpConnection::OnHeaderField;
    m_settings.on_header_value = &HttpConnection::OnHeaderValue;
    m_settings.on_headers_complete = &HttpConnection::OnHeadersComplete;
    m_settings.on_body = &HttpConnection::IgnoreData;
    m_settings.on_message_complete = &HttpConnection::OnMessageComplete;
    http_parser_init(&m_parser, HTTP_REQUEST);
    m_parser.data = this;
    // Only the proxy parses requests in this process, so the library-wide limit is ours.
    http_parser_set_max_header_size(static_cast<uint32_t>(g_maxHeadBytes.load()));

    m_idleTimer->setSingleShot(true);
    connect(m_idleTimer, &QTimer::timeout, this, &HttpConnection::OnIdle);
    m_idleTimer->start(g_idleMs.load());
}

HttpConnection::~HttpConnection()
{
    delete m_socket;
    delete m_retiredSocket;
}

int HttpConnection::GetMethod() const
{
    return m_headersComplete ? m_method : -1;
}

std::vector<std::string> HttpConnection::RequestHeaderValues(const std::string &name) const
{
    std::vector<std::string> values;
    for (const Header &header : m_requestHeaders) {
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0)
            values.push_back(header.second);
    }
    return values;
}

int HttpConnection::Send(std::string &&body, int status)
{
    return Send(QByteArray::fromStdString(body), status);
}

int HttpConnection::Send(QByteArray body, int status)
{
    m_status = status;
    m_contentLength = body.size();
    m_answerQueued = true;
    Queue(std::move(body));
    return WriteIfDeferred();
}

int HttpConnection::SendPart(QByteArray data, long long total, bool first, int status)
{
    if (!m_socket || !m_socket->isOpen())
        return -1;
    if (first) {
        m_status = status;
        m_contentLength = total;
        m_answerQueued = true;
        Queue(std::move(data));
        return WriteIfDeferred();
    }
    Queue(std::move(data));
    // Before the header block is queued the handler is still running; DoSend starts writing.
    if (m_headerQueued)
        DoSendData();
    return 0;
}

int HttpConnection::WriteIfDeferred()
{
    if (!m_deferred || m_headerQueued)
        return 0;
    m_deferred = false;
    return DoSend();
}

void HttpConnection::Queue(QByteArray data)
{
    // Never past the declared length: the peer reads exactly that many bytes.
    qint64 queued = 0;
    for (const Chunk &chunk : m_sendQueue)
        queued += chunk.data.size() - chunk.written;
    const qint64 room = m_contentLength + (m_headerQueued ? m_headerSize : 0) - m_bytesWritten - queued;
    if (data.size() > room)
        data.truncate(static_cast<int>(qMax<qint64>(0, room)));
    // The socket reports no progress for zero bytes, so an empty piece would stall the queue.
    if (!data.isEmpty())
        m_sendQueue.push_back({std::move(data), 0});
}

int HttpConnection::SendFile(std::string path, int status)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return Send(QByteArray("404"), 404);

    QByteArray body;
    while (!file.atEnd() && body.size() <= kMaxFileBody) {
        const QByteArray piece = file.read(kFileReadPiece);
        if (piece.isEmpty() && file.error() != QFileDevice::NoError) {
            body = "500";
            status = 500;
            break;
        }
        if (piece.isEmpty())
            break;
        body += piece;
    }
    if (status != 500) {
        const std::string::size_type dot = path.rfind('.');
        const std::string extension = dot == std::string::npos ? std::string() : path.substr(dot);
        if (strcasecmp(extension.c_str(), ".m3u8") == 0)
            SetResponHeader("Content-Type", "application/vnd.apple.mpegurl");
        else if (strcasecmp(extension.c_str(), ".jpg") == 0)
            SetResponHeader("Content-Type", "image/jpeg");
        else if (strcasecmp(extension.c_str(), ".png") == 0)
            SetResponHeader("Content-Type", "image/png");
    }
    return Send(std::move(body), status);
}

int HttpConnection::SetResponHeader(std::string name, std::string value)
{
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value))
        return -1;
    m_responseHeaders.erase(name);
    m_responseHeaders.emplace(std::move(name), std::move(value));
    return 0;
}

int HttpConnection::DoSend()
{
    if (!m_answerQueued)
        Send(QByteArray("500"), 500);
    if (!m_socket || !m_socket->isOpen()) {
        Terminate();
        return -1;
    }
    m_responseHeaders.emplace("server", "Qt");
    m_responseHeaders.emplace("connection", "close");
    m_responseHeaders.emplace("date", HttpDate().toStdString());
    m_responseHeaders.emplace("content-length", std::to_string(m_contentLength));
    m_responseHeaders.emplace("content-type", "text/plain; charset=utf-8");

    QByteArray head = "HTTP/1.1 " + QByteArray::number(m_status) + ' '
        + http_status_str(static_cast<http_status>(m_status)) + "\r\n";
    for (const auto &field : m_responseHeaders)
        head += QByteArray::fromStdString(field.first) + ": " + QByteArray::fromStdString(field.second) + "\r\n";
    head += "\r\n";

    m_headerSize = head.size();
    m_sendQueue.push_front({head, 0});
    m_bytesWritten = 0;
    m_headerQueued = true;
    if (!m_writing)
        WriteFront();
    return 0;
}

int HttpConnection::DoSendData()
{
    if (m_writing)
        return 0;
    if (!m_sendQueue.empty())
        WriteFront();
    else if (AllWritten())
        Terminate();
    return 0;
}

void HttpConnection::WriteFront()
{
    m_writing = true;
    m_socket->write(m_sendQueue.front().data);
}

int HttpConnection::Terminate()
{
    if (m_ended)
        return 0;
    m_ended = true;
    m_idleTimer->stop();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->close();
        // Ended from an event loop that ran inside this socket's own read signal (a handler
        // waiting on an origin): it goes once that signal has returned.
        if (m_routing)
            m_retiredSocket = m_socket;
        else
            m_socket->deleteLater();
        m_socket = nullptr;
    }
    m_sendQueue.clear();
    m_writing = false;
    m_pServer->EndConnection(shared_from_this());
    return 0;
}

void HttpConnection::OnError(QAbstractSocket::SocketError)
{
    qDebug() << "OnError" << (m_socket ? m_socket->errorString() : QString());
}

void HttpConnection::OnDisconnect()
{
    qDebug() << "OnDisconnect";
    const auto self = shared_from_this();
    Terminate();
}

void HttpConnection::OnIdle()
{
    qDebug() << "request not complete in time";
    const auto self = shared_from_this();
    Terminate();
}

void HttpConnection::OnReadyRead()
{
    const auto self = shared_from_this();
    const QByteArray data = m_socket->readAll();
    if (data.isEmpty()) {
        qDebug() << "no data";
        return;
    }
    // One request per connection: whatever follows it is not read as another.
    if (m_routed)
        return;

    m_receiveBuffer += data;
    const size_t consumed = http_parser_execute(&m_parser, &m_settings, m_receiveBuffer.constData(),
                                                static_cast<size_t>(m_receiveBuffer.size()));
    if (HTTP_PARSER_ERRNO(&m_parser) != HPE_OK) {
        qDebug() << http_errno_name(HTTP_PARSER_ERRNO(&m_parser));
        Terminate();
        return;
    }
    if (consumed == static_cast<size_t>(m_receiveBuffer.size())) {
        m_receiveBuffer.clear();
    } else {
        qDebug() << "cached data";
        m_receiveBuffer.remove(0, static_cast<int>(consumed));
    }

    if (m_messageComplete) {
        m_messageComplete = false;
        m_routed = true;
        m_idleTimer->stop();
        m_receiveBuffer.clear();
        const std::string tracedPath = playtrace::on() ? m_url.substr(0, m_url.find('?')) : std::string();
        playtrace::mark("proxy request", tracedPath.c_str());
        m_routing = true;
        m_pServer->Router(self);
        m_routing = false;
        if (m_retiredSocket) {
            m_retiredSocket->deleteLater();
            m_retiredSocket = nullptr;
        }
        if (!m_ended && !m_deferred && !m_headerQueued)
            DoSend();
        playtrace::mark("proxy answers", tracedPath.c_str());
    }
}

void HttpConnection::OnWritten(qint64 bytes)
{
    const auto self = shared_from_this();
    m_bytesWritten += bytes;
    if (m_sendQueue.empty()) {
        qDebug() << "fatal error";
        return;
    }
    Chunk &front = m_sendQueue.front();
    front.written += bytes;
    if (front.written < front.data.size())
        return;
    m_sendQueue.pop_front();
    m_writing = false;
    if (AllWritten())
        Terminate();
    else if (!m_sendQueue.empty())
        WriteFront();
}

int HttpConnection::OnUrl(http_parser *parser, const char *at, size_t length)
{
    HttpConnection *c = Owner(parser);
    if (c->m_lastPiece != Piece::Url)
        c->m_url.clear();
    c->m_url.append(at, length);
    c->m_lastPiece = Piece::Url;
    return 0;
}

int HttpConnection::OnHeaderField(http_parser *parser, const char *at, size_t length)
{
    HttpConnection *c = Owner(parser);
    if (c->m_lastPiece == Piece::Field && !c->m_requestHeaders.empty())
        c->m_requestHeaders.back().first.append(at, length);
    else
        c->m_requestHeaders.emplace_back(std::string(at, length), std::string());
    c->m_lastPiece = Piece::Field;
    return 0;
}

int HttpConnection::OnHeaderValue(http_parser *parser, const char *at, size_t length)
{
    HttpConnection *c = Owner(parser);
    if (!c->m_requestHeaders.empty()) {
        std::string &value = c->m_requestHeaders.back().second;
        if (c->m_lastPiece != Piece::Value)
            value.clear();
        value.append(at, length);
    }
    c->m_lastPiece = Piece::Value;
    return 0;
}

int HttpConnection::OnHeadersComplete(http_parser *parser)
{
    HttpConnection *c = Owner(parser);
    c->m_headersComplete = true;
    c->m_method = static_cast<int>(parser->method);
    c->m_lastPiece = Piece::None;
    return 0;
}

int HttpConnection::OnMessageComplete(http_parser *parser)
{
    Owner(parser)->m_messageComplete = true;
    return 0;
}

int HttpConnection::Ignore(http_parser *)
{
    return 0;
}

int HttpConnection::IgnoreData(http_parser *, const char *, size_t)
{
    return 0;
}
