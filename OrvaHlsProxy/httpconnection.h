#pragma once

#include <http_parser.h>

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <strings.h>
#include <utility>
#include <vector>

class QTcpSocket;
class QTimer;
class SimpleHttpServer;

// One request and its answer on an accepted socket. The handler queues the answer with Send
// (or the first SendPart); the header block goes out when the handler returns, and the
// connection ends once every declared byte is written or the peer leaves.
class HttpConnection : public QObject, public std::enable_shared_from_this<HttpConnection>
{
    Q_OBJECT
public:
    struct CaseLess {
        bool operator()(const std::string &a, const std::string &b) const
        {
            return strcasecmp(a.c_str(), b.c_str()) < 0;
        }
    };
    using Header = std::pair<std::string, std::string>;

    static constexpr int kDefaultIdleMs = 10000;
    static constexpr qint64 kDefaultMaxHeadBytes = 64 * 1024;
    // How long a peer may take to send its whole request, and how large its head may grow,
    // before the connection is dropped unanswered.
    static void SetIdleTimeoutMs(int ms);
    static void SetMaxRequestHeadBytes(qint64 bytes);

    HttpConnection(QTcpSocket *socket, SimpleHttpServer *server);
    ~HttpConnection() override;

    // http-parser's method code once the request head is complete, else -1.
    int GetMethod() const;
    const std::string &Url() const { return m_url; }
    const std::string &Query() const { return m_query; }
    void SetQuery(std::string query) { m_query = std::move(query); }
    const std::vector<Header> &RequestHeaders() const { return m_requestHeaders; }
    // Every request field of that name (any letter case), in arrival order.
    std::vector<std::string> RequestHeaderValues(const std::string &name) const;
    int Status() const { return m_status; }

    int Send(std::string &&body, int status);
    int Send(QByteArray body, int status);
    // A piece of a body whose length `total` is known up front; -1 once the peer is gone.
    int SendPart(QByteArray data, long long total, bool first, int status);
    int SendFile(std::string path, int status);
    // From a handler: the answer is given later, outside it, and the first Send or SendPart
    // then writes it.
    void Defer() { m_deferred = true; }
    // -1 for an empty name or a CR or LF in name or value.
    int SetResponHeader(std::string name, std::string value);

    int DoSend();
    int DoSendData();
    int Terminate();

private slots:
    void OnError(QAbstractSocket::SocketError error);
    void OnDisconnect();
    void OnReadyRead();
    void OnWritten(qint64 bytes);
    void OnIdle();

private:
    struct Chunk {
        QByteArray data;
        qint64 written = 0;
    };
    enum class Piece { None, Url, Field, Value };

    static int OnUrl(http_parser *parser, const char *at, size_t length);
    static int OnHeaderField(http_parser *parser, const char *at, size_t length);
    static int OnHeaderValue(http_parser *parser, const char *at, size_t length);
    static int OnHeadersComplete(http_parser *parser);
    static int OnMessageComplete(http_parser *parser);
    static int Ignore(http_parser *);
    static int IgnoreData(http_parser *, const char *, size_t);

    void Queue(QByteArray data);
    int WriteIfDeferred();
    void WriteFront();
    bool AllWritten() const { return m_bytesWritten >= m_headerSize + m_contentLength; }

    SimpleHttpServer *m_pServer;
    QTcpSocket *m_socket;
    QTimer *m_idleTimer;
    http_parser m_parser;
    http_parser_settings m_settings;
    QByteArray m_receiveBuffer;
    std::map<std::string, std::string, CaseLess> m_responseHeaders;
    std::deque<Chunk> m_sendQueue;
    int m_status = 500;
    bool m_writing = false;
    qint64 m_bytesWritten = 0;
    qint64 m_headerSize = 0;
    qint64 m_contentLength = 0;
    std::string m_url;
    std::string m_query;
    bool m_headersComplete = false;
    bool m_messageComplete = false;
    int m_method = -1;
    std::vector<Header> m_requestHeaders;

    // A URL, name or value can arrive in several pieces when the peer splits its writes;
    // consecutive pieces of one kind are joined.
    Piece m_lastPiece = Piece::None;
    qint64 m_headBytes = 0;
    bool m_routed = false;
    bool m_answerQueued = false;
    bool m_headerQueued = false;
    bool m_deferred = false;
    bool m_ended = false;
    bool m_routing = false;
    QTcpSocket *m_retiredSocket = nullptr;
};
