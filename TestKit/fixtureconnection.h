#pragma once

#include "TestKit/fixturereply.h"
#include "TestKit/recordedrequest.h"
#include "TestKit/requestparser.h"

#include <QByteArray>
#include <atomic>
#include <chrono>
#include <deque>
#include <optional>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace testkit {

// One accepted connection of the fixture server: a non-blocking socket (TLS through memory
// buffers when the server speaks HTTPS), the bytes read so far, and the answer being written,
// piece by piece at the times the reply's delays set. Used only on the server's thread.
class FixtureConnection
{
public:
    using Clock = std::chrono::steady_clock;

    // Takes the socket over; `tls` null for plain HTTP. Every byte sent is added to `sent`.
    FixtureConnection(int socket, int id, SSL_CTX *tls, std::atomic<qint64> &sent);
    ~FixtureConnection();
    FixtureConnection(const FixtureConnection &) = delete;
    FixtureConnection &operator=(const FixtureConnection &) = delete;

    int socket() const { return m_socket; }
    int id() const { return m_id; }
    bool isSecure() const { return m_ssl != nullptr; }
    bool isDead() const { return m_dead; }
    // Writing an answer, waiting to, or closing: the next request has to wait.
    bool isBusy() const;
    // poll() events this connection waits for.
    short pollEvents() const;
    // The next time it has something to do without the socket's help.
    std::optional<Clock::time_point> nextDeadline() const;

    void onPollEvents(short revents);
    // Writes what is due, and moves on to closing when the answer asked for it.
    void advance();

    enum class Next { NeedMore, Request, Error };
    // Parses the next request out of what was read (call only when not busy).
    Next nextRequest(RecordedRequest &request, int &errorStatus);
    // Queues the answer to `request`; an empty method means a request that could not be read.
    void scheduleReply(const FixtureReply &reply, const RecordedRequest &request);
    void kill() { m_dead = true; }

private:
    struct Piece {
        // Repeat: the data again each time the last of it has gone out, until the peer leaves.
        enum class Kind { Write, Close, Abort, Repeat };
        Kind kind;
        QByteArray data;
        Clock::time_point at;
    };

    void readSocket();
    void readTls();
    void writePlain(const QByteArray &data);
    void takeTlsOutput();
    void flush();
    void startClosing();

    int m_socket;
    int m_id;
    std::atomic<qint64> &m_sent;
    SSL *m_ssl = nullptr;
    bool m_dead = false;
    bool m_peerClosed = false;
    bool m_closeWhenFlushed = false;
    bool m_lingering = false;
    bool m_continueSent = false;
    bool m_closeNotifySent = false;
    Clock::time_point m_lingerUntil;

    QByteArray m_in;
    int m_inOffset = 0;
    QByteArray m_out;
    int m_outOffset = 0;
    std::deque<Piece> m_pieces;
    RequestParser m_parser;
};

} // namespace testkit
