#include "TestKit/fixtureconnection.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testkit {

namespace {
constexpr int kReadBlock = 64 * 1024;
// Reading stops while this much is waiting unparsed, so a flooding client cannot grow it without end.
constexpr int kMaxBufferedInput = 4 * 1024 * 1024;
// After a closing answer, what the client still sends is read and dropped this long, so that the
// close does not reset the connection under an answer the client has not read yet.
constexpr std::chrono::milliseconds kLinger(1000);

std::chrono::milliseconds boundedDelay(int ms)
{
    return std::chrono::milliseconds(qBound(0, ms, FixtureReply::kMaxDelayMs));
}
} // namespace

FixtureConnection::FixtureConnection(int socket, int id, SSL_CTX *tls, std::atomic<qint64> &sent)
    : m_socket(socket)
    , m_id(id)
    , m_sent(sent)
{
    if (!tls)
        return;
    m_ssl = SSL_new(tls);
    BIO *in = BIO_new(BIO_s_mem());
    BIO *out = BIO_new(BIO_s_mem());
    if (!m_ssl || !in || !out) {
        BIO_free(in);
        BIO_free(out);
        m_dead = true;
        return;
    }
    // An empty input buffer means "wait for more", not end of stream.
    BIO_set_mem_eof_return(in, -1);
    BIO_set_mem_eof_return(out, -1);
    SSL_set_bio(m_ssl, in, out);
    SSL_set_accept_state(m_ssl);
}

FixtureConnection::~FixtureConnection()
{
    if (m_ssl)
        SSL_free(m_ssl);
    ::close(m_socket);
}

bool FixtureConnection::isBusy() const
{
    return !m_pieces.empty() || m_outOffset < m_out.size() || m_closeWhenFlushed || m_lingering;
}

short FixtureConnection::pollEvents() const
{
    short events = 0;
    if (!m_peerClosed && m_in.size() - m_inOffset < kMaxBufferedInput)
        events |= POLLIN;
    if (m_outOffset < m_out.size())
        events |= POLLOUT;
    return events;
}

std::optional<FixtureConnection::Clock::time_point> FixtureConnection::nextDeadline() const
{
    if (m_lingering)
        return m_lingerUntil;
    if (!m_pieces.empty() && m_outOffset >= m_out.size())
        return m_pieces.front().at;
    return std::nullopt;
}

void FixtureConnection::onPollEvents(short revents)
{
    if (m_dead)
        return;
    if (revents & (POLLIN | POLLHUP | POLLERR))
        readSocket();
    if (!m_dead && (revents & POLLOUT))
        flush();
    // Hung up or failed with nothing readable left: nothing more can be said on this socket.
    if ((revents & (POLLHUP | POLLERR)) && !(revents & POLLIN))
        m_dead = true;
}

void FixtureConnection::readSocket()
{
    char block[kReadBlock];
    for (int round = 0; round < 16; ++round) {
        const ssize_t n = ::recv(m_socket, block, sizeof block, 0);
        if (n > 0) {
            if (m_lingering)
                continue;
            if (m_ssl) {
                if (BIO_write(SSL_get_rbio(m_ssl), block, static_cast<int>(n)) != n) {
                    m_dead = true;
                    return;
                }
            } else {
                m_in.append(block, static_cast<int>(n));
            }
            continue;
        }
        if (n == 0) {
            m_peerClosed = true;
            if (m_lingering)
                m_dead = true;
            break;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            m_dead = true;
        break;
    }
    if (m_ssl && !m_dead && !m_lingering)
        readTls();
}

void FixtureConnection::readTls()
{
    char block[kReadBlock];
    for (;;) {
        ERR_clear_error();
        const int n = SSL_read(m_ssl, block, sizeof block);
        if (n > 0) {
            m_in.append(block, n);
            continue;
        }
        const int error = SSL_get_error(m_ssl, n);
        if (error == SSL_ERROR_WANT_READ)
            break;
        if (error == SSL_ERROR_ZERO_RETURN) {
            m_peerClosed = true;
            break;
        }
        // A failed handshake (a client that does not trust us) or a broken record: send the
        // alert OpenSSL wrote, then give up on the connection.
        takeTlsOutput();
        flush();
        m_dead = true;
        return;
    }
    // The handshake writes as it reads.
    takeTlsOutput();
    flush();
}

void FixtureConnection::takeTlsOutput()
{
    BIO *out = SSL_get_wbio(m_ssl);
    char block[kReadBlock];
    int n;
    while ((n = BIO_read(out, block, sizeof block)) > 0)
        m_out.append(block, n);
}

void FixtureConnection::writePlain(const QByteArray &data)
{
    if (!m_ssl) {
        m_out.append(data);
        return;
    }
    int offset = 0;
    while (offset < data.size()) {
        ERR_clear_error();
        const int n = SSL_write(m_ssl, data.constData() + offset, data.size() - offset);
        if (n <= 0) {
            m_dead = true;
            return;
        }
        offset += n;
        takeTlsOutput();
    }
    takeTlsOutput();
}

void FixtureConnection::flush()
{
    while (m_outOffset < m_out.size()) {
        const ssize_t n = ::send(m_socket, m_out.constData() + m_outOffset,
                                 static_cast<size_t>(m_out.size() - m_outOffset), MSG_NOSIGNAL);
        if (n > 0) {
            m_outOffset += static_cast<int>(n);
            m_sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        m_dead = true;
        return;
    }
    m_out.clear();
    m_outOffset = 0;
}

void FixtureConnection::advance()
{
    const Clock::time_point now = Clock::now();
    while (!m_dead && !m_pieces.empty() && m_pieces.front().at <= now) {
        if (m_pieces.front().kind == Piece::Kind::Repeat) {
            // Once a turn, and only into an empty buffer: the client's pace sets the answer's.
            if (m_outOffset >= m_out.size())
                writePlain(m_pieces.front().data);
            break;
        }
        Piece piece = std::move(m_pieces.front());
        m_pieces.pop_front();
        switch (piece.kind) {
        case Piece::Kind::Write:
            writePlain(piece.data);
            break;
        case Piece::Kind::Close:
            m_closeWhenFlushed = true;
            break;
        case Piece::Kind::Abort:
            m_dead = true;
            break;
        case Piece::Kind::Repeat:
            break;
        }
    }
    if (m_dead)
        return;
    flush();
    if (m_dead)
        return;
    if (m_closeWhenFlushed && m_pieces.empty() && m_outOffset >= m_out.size())
        startClosing();
    if (m_lingering && now >= m_lingerUntil)
        m_dead = true;
}

void FixtureConnection::startClosing()
{
    m_closeWhenFlushed = false;
    if (m_ssl && !m_closeNotifySent && SSL_is_init_finished(m_ssl)) {
        m_closeNotifySent = true;
        ERR_clear_error();
        SSL_shutdown(m_ssl);
        takeTlsOutput();
        flush();
        if (m_dead)
            return;
        if (m_outOffset < m_out.size()) {
            // The close notice has to go out first; come back once it has.
            m_closeWhenFlushed = true;
            return;
        }
    }
    ::shutdown(m_socket, SHUT_WR);
    if (m_peerClosed) {
        m_dead = true;
        return;
    }
    m_lingering = true;
    m_lingerUntil = Clock::now() + kLinger;
}

FixtureConnection::Next FixtureConnection::nextRequest(RecordedRequest &request, int &errorStatus)
{
    if (m_dead || isBusy())
        return Next::NeedMore;
    const RequestParser::Result result = m_parser.parse(m_in, m_inOffset);
    if (m_inOffset > 0) {
        m_in.remove(0, m_inOffset);
        m_inOffset = 0;
    }
    switch (result) {
    case RequestParser::Result::Complete:
        request = m_parser.takeRequest();
        request.connectionId = m_id;
        request.secure = isSecure();
        m_continueSent = false;
        return Next::Request;
    case RequestParser::Result::Error:
        errorStatus = m_parser.errorStatus();
        return Next::Error;
    case RequestParser::Result::NeedMore:
        break;
    }
    if (m_peerClosed) {
        // Gone before a whole request arrived: nothing to answer.
        m_dead = true;
    } else if (!m_continueSent && m_parser.expectsContinue()) {
        m_continueSent = true;
        writePlain("HTTP/1.1 100 Continue\r\n\r\n");
        flush();
    }
    return Next::NeedMore;
}

void FixtureConnection::scheduleReply(const FixtureReply &reply, const RecordedRequest &request)
{
    const Clock::time_point start = Clock::now() + boundedDelay(reply.delayMs);
    if (reply.dropConnection) {
        m_pieces.push_back({Piece::Kind::Abort, {}, start});
        return;
    }

    const int status = reply.status;
    const bool bodyless = status == 204 || status == 304 || (status >= 100 && status < 200);
    const bool head = request.method.compare("HEAD", Qt::CaseInsensitive) == 0;
    const bool pieces = !reply.chunkSizes.isEmpty() && !bodyless;
    const bool chunked = (pieces && !reply.plainPieces) || reply.endless;
    const bool http10 = request.httpVersion == "HTTP/1.0";
    const QByteArray connectionHeader = request.headers.value("Connection").toLower();
    const bool clientKeepAlive = http10 ? connectionHeader.contains("keep-alive")
                                        : !connectionHeader.contains("close");
    const bool close = request.method.isEmpty() || !clientKeepAlive || reply.closeConnection
        || reply.headers.value("Connection").toLower().contains("close");

    HeaderList headers = reply.headers;
    if (chunked) {
        headers.remove("Content-Length");
        if (!headers.contains("Transfer-Encoding"))
            headers.add("Transfer-Encoding", "chunked");
    } else if (!bodyless && !headers.contains("Content-Length")) {
        headers.add("Content-Length", QByteArray::number(reply.body.size()));
    }
    if (!headers.contains("Connection")) {
        if (close)
            headers.add("Connection", "close");
        else if (http10)
            headers.add("Connection", "keep-alive");
    }

    QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + ' '
        + (reply.reason.isEmpty() ? FixtureReply::reasonPhrase(status) : reply.reason) + "\r\n";
    for (const HeaderList::Field &field : headers.fields())
        text += field.first + ": " + field.second + "\r\n";
    text += "\r\n";

    if (head || bodyless) {
        m_pieces.push_back({Piece::Kind::Write, text, start});
    } else if (reply.endless) {
        m_pieces.push_back({Piece::Kind::Write, text, start});
        const QByteArray chunk = QByteArray::number(qMax(1, reply.body.size()), 16) + "\r\n"
                                 + (reply.body.isEmpty() ? QByteArray(" ") : reply.body) + "\r\n";
        m_pieces.push_back({Piece::Kind::Repeat, chunk, start});
        return;
    } else if (!pieces) {
        m_pieces.push_back({Piece::Kind::Write, text + reply.body, start});
    } else {
        // With no gap the whole answer goes out in one write; with one, each chunk at its time.
        const auto gap = boundedDelay(reply.chunkDelayMs);
        m_pieces.push_back({Piece::Kind::Write, text, start});
        Clock::time_point at = start;
        int offset = 0;
        for (int index = 0; offset < reply.body.size(); ++index) {
            int size = reply.chunkSizes.at(qMin(index, reply.chunkSizes.size() - 1));
            if (size <= 0)
                size = reply.body.size();
            size = qMin(size, reply.body.size() - offset);
            const QByteArray data(reply.body.constData() + offset, size);
            const QByteArray chunk = chunked ? QByteArray::number(size, 16) + "\r\n" + data + "\r\n" : data;
            if (index > 0 && gap.count() > 0) {
                at += gap;
                m_pieces.push_back({Piece::Kind::Write, chunk, at});
            } else {
                m_pieces.back().data += chunk;
            }
            offset += size;
        }
        if (chunked)
            m_pieces.back().data += "0\r\n\r\n";
    }
    if (close)
        m_pieces.push_back({Piece::Kind::Close, {}, m_pieces.back().at});
}

} // namespace testkit
