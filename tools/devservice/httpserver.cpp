/*
 * Speaks HTTP/1.x over plain or TLS sockets on the loopback address, with Poco supplying the
 * listener and the thread pool. bind() must come before start(), whose server gets a Connection
 * from the factory for each accepted socket. A Connection loops through readRequest(), serve() and
 * write() until keep-alive ends, the request limit is reached or the peer goes. serve() calls the
 * routed handler and then alters its reply as a fault rule asks. Connections share the server
 * context by reference and a registry, through which stop() reaches those still open.
 */
#include "tools/devservice/httpserver.h"

#include <Poco/Net/NetException.h>
#include <Poco/Net/SecureServerSocket.h>
#include <Poco/Net/StreamSocket.h>
#include <Poco/Net/TCPServerConnection.h>
#include <Poco/Net/TCPServerConnectionFactory.h>
#include <Poco/Net/TCPServerParams.h>
#include <Poco/String.h>

#include <openssl/crypto.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

namespace devservice {

namespace {

// A fault rule may set any status from 100 to 599; those not listed here get the phrase "Status".
const char *reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 413: return "Payload Too Large";
    case 416: return "Range Not Satisfiable";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Thrown while a request is being read and turned into an error reply by serveConnection(). It
// does not derive from std::exception, so only a handler naming it catches it. The message is a
// bare pointer and must be a string literal.
struct BadRequest
{
    int status;
    const char *message;
};

// Buffered reads from the connection's socket.
class Reader
{
public:
    explicit Reader(Poco::Net::StreamSocket &socket) : m_socket(socket) {}

    // False on a clean close before any byte of the line.
    bool line(std::string &out)
    {
        out.clear();
        for (;;) {
            const size_t nl = m_buffer.find('\n', m_pos);
            if (nl != std::string::npos) {
                out.append(m_buffer, m_pos, nl - m_pos);
                m_pos = nl + 1;
                if (!out.empty() && out.back() == '\r')
                    out.pop_back();
                return true;
            }
            // Tested only after no newline was found, so it limits how much an unfinished line can
            // pile up in the buffer.
            if (m_buffer.size() - m_pos > 16 * 1024)
                throw BadRequest{400, "header line too long"};
            if (!fill()) {
                // Nothing unread means the peer closed between lines; leftover bytes mean it
                // stopped in the middle of one.
                if (m_buffer.size() == m_pos)
                    return false;
                throw BadRequest{400, "truncated request"};
            }
        }
    }

    // Appends to out instead of replacing it, which readChunked() relies on to join its chunks.
    void exact(size_t count, std::string &out)
    {
        while (m_buffer.size() - m_pos < count)
            if (!fill())
                throw BadRequest{400, "truncated body"};
        out.append(m_buffer, m_pos, count);
        m_pos += count;
    }

private:
    bool fill()
    {
        // Consumed bytes are dropped before more are read, so the buffer does not grow with the
        // number of requests. Offsets into it taken before this call no longer hold.
        if (m_pos > 0) {
            m_buffer.erase(0, m_pos);
            m_pos = 0;
        }
        char chunk[16384];
        // Zero means the peer closed. A receive timeout is thrown as a Poco exception and ends the
        // connection in serveConnection().
        const int n = m_socket.receiveBytes(chunk, sizeof chunk);
        if (n <= 0)
            return false;
        m_buffer.append(chunk, static_cast<size_t>(n));
        return true;
    }

    Poco::Net::StreamSocket &m_socket;
    std::string m_buffer;
    // Start of the unread part of m_buffer.
    size_t m_pos = 0;
};

// Accepts capital letters A to Z only, so "get" is refused as a method.
bool isToken(const std::string &text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < 'A' || c > 'Z')
            return false;
    return true;
}

void parseCookies(const std::string &header, std::map<std::string, std::string> &cookies)
{
    size_t start = 0;
    // "a=1; b=x=y" gives a the value "1" and b the value "x=y", as only the first "=" splits.
    // Items without "=" are skipped, and a repeated name keeps its last value.
    while (start < header.size()) {
        size_t end = header.find(';', start);
        if (end == std::string::npos)
            end = header.size();
        const std::string item = Poco::trim(header.substr(start, end - start));
        const size_t eq = item.find('=');
        if (eq != std::string::npos)
            cookies[item.substr(0, eq)] = item.substr(eq + 1);
        start = end + 1;
    }
}

class Connection : public Poco::Net::TCPServerConnection
{
public:
    Connection(const Poco::Net::StreamSocket &socket, const ServerContext &context,
               std::shared_ptr<ConnectionRegistry> registry, bool secure)
        : Poco::Net::TCPServerConnection(socket), m_context(context), m_registry(std::move(registry)), m_secure(secure)
    {
    }

    void run() override
    {
        Poco::Net::StreamSocket &sock = socket();
        // leave() is paired with a successful enter() only; when enter() refuses, the socket is
        // closed unserved.
        if (m_registry->enter(&sock)) {
            serveConnection(sock);
            m_registry->leave(&sock);
        }
        // Pool threads live on; what OpenSSL keeps per thread for this connection goes now.
        if (m_secure)
            OPENSSL_thread_stop();
    }

private:
    void serveConnection(Poco::Net::StreamSocket &sock)
    {
        // This also limits how long an idle keep-alive connection can hold one of the pool's
        // threads.
        sock.setReceiveTimeout(Poco::Timespan(30, 0));
        sock.setNoDelay(true);
        // One reader serves the whole connection: it may already hold the start of the next
        // request, which a new reader would lose.
        Reader reader(sock);
        try {
            for (int served = 0; served < HttpServer::kRequestsPerConnection; ++served) {
                // Made anew for each round so that no header, cookie or body carries over into the
                // next request.
                Request request;
                bool keepAlive = false;
                try {
                    if (!readRequest(reader, request, keepAlive))
                        return;
                } catch (const BadRequest &bad) {
                    // The method is still empty when the request line itself was malformed, and
                    // the log entry gets "?" for it.
                    request.method = request.method.empty() ? "?" : request.method;
                    Reply reply = Reply::error(bad.status, bad.message);
                    m_context.log->add(request, reply, m_context.nowMs());
                    // The connection closes after this reply because the place where a next
                    // request would start is unknown. The values -1, -1 and 0 switch off
                    // truncation, the announced length and trickling.
                    write(sock, request, reply, false, -1, -1, 0);
                    return;
                }
                // The last request allowed is answered with "Connection: close", so the client
                // knows not to send another.
                keepAlive = keepAlive && served + 1 < HttpServer::kRequestsPerConnection;
                if (!serve(sock, request, keepAlive))
                    return;
                if (!keepAlive)
                    return;
            }
        } catch (const Poco::Exception &) {
            // The peer went away or timed out: the connection simply ends.
        } catch (const std::exception &) {
        }
    }

    bool readRequest(Reader &reader, Request &request, bool &keepAlive)
    {
        std::string line;
        if (!reader.line(line))
            return false;
        // A request line: METHOD SP target SP HTTP/1.x
        const size_t sp1 = line.find(' ');
        const size_t sp2 = sp1 == std::string::npos ? sp1 : line.find(' ', sp1 + 1);
        // Exactly two spaces are accepted: "GET /a b HTTP/1.1" is refused, not guessed at.
        if (sp1 == std::string::npos || sp2 == std::string::npos || line.find(' ', sp2 + 1) != std::string::npos)
            throw BadRequest{400, "malformed request line"};
        request.method = line.substr(0, sp1);
        const std::string target = line.substr(sp1 + 1, sp2 - sp1 - 1);
        const std::string version = line.substr(sp2 + 1);
        if (!isToken(request.method) || target.empty() || target[0] != '/'
            || (version != "HTTP/1.1" && version != "HTTP/1.0"))
            throw BadRequest{400, "malformed request line"};
        const size_t q = target.find('?');
        // Without a "?" q is npos, and substr() takes the whole target.
        request.path = formDecodePath(target.substr(0, q));
        if (q != std::string::npos) {
            request.rawQuery = target.substr(q + 1);
            request.query = parseForm(request.rawQuery);
            request.queryRaw = parseForm(request.rawQuery, false);
        }
        int count = 0;
        while (reader.line(line) && !line.empty()) {
            const size_t colon = line.find(':');
            // The count goes up only for lines that pass the colon tests, and the 101st header is
            // refused.
            if (colon == std::string::npos || colon == 0 || ++count > 100)
                throw BadRequest{400, "malformed header"};
            const std::string name = Poco::toLower(line.substr(0, colon));
            const std::string value = Poco::trim(line.substr(colon + 1));
            // Names are stored in lower case, so lookups must use lower case. Repeated headers are
            // joined into one value, cookies with ";" because parseCookies() splits there.
            auto it = request.headers.find(name);
            if (it == request.headers.end())
                request.headers[name] = value;
            else
                it->second += (name == "cookie" ? "; " : ", ") + value;
        }
        parseCookies(request.header("cookie"), request.cookies);
        const std::string connection = Poco::toLower(request.header("connection"));
        // HTTP/1.1 keeps the connection unless told to close; HTTP/1.0 closes it unless told to
        // keep it.
        keepAlive = version == "HTTP/1.1" ? connection != "close" : connection == "keep-alive";

        const std::string type = Poco::toLower(request.header("content-type"));
        const size_t limit = type.rfind("multipart/", 0) == 0 ? HttpServer::kMultipartLimit : HttpServer::kFormLimit;
        // Chunked encoding wins over a Content-Length. A request with neither has an empty body.
        if (Poco::toLower(request.header("transfer-encoding")).find("chunked") != std::string::npos) {
            readChunked(reader, request.body, limit);
        } else if (!request.header("content-length").empty()) {
            unsigned long long length = 0;
            try {
                length = std::stoull(request.header("content-length"));
            } catch (const std::exception &) {
                throw BadRequest{400, "bad content length"};
            }
            // Checked before exact(), so an oversized body is refused without being read into
            // memory.
            if (length > limit)
                throw BadRequest{413, "body too large"};
            reader.exact(static_cast<size_t>(length), request.body);
        }
        // request.body keeps the raw text as well.
        if (type.rfind("application/x-www-form-urlencoded", 0) == 0)
            request.form = parseForm(request.body);
        request.port = socket().address().port();
        request.secure = m_secure;
        request.origin = m_context.origin;
        return true;
    }

    static std::string formDecodePath(const std::string &path)
    {
        // "+" is literal in a path.
        std::string escaped;
        // formDecode() would take a bare "+" for a space, so "/a+b" is handed over as "/a%2Bb" and
        // comes back with its plus.
        for (char c : path)
            escaped += c == '+' ? std::string("%2B") : std::string(1, c);
        return formDecode(escaped);
    }

    static void readChunked(Reader &reader, std::string &body, size_t limit)
    {
        std::string line;
        for (;;) {
            if (!reader.line(line))
                throw BadRequest{400, "truncated body"};
            size_t size = 0;
            try {
                // The size is hexadecimal: "1a" means 26 bytes. Conversion stops at the first
                // other character, so a chunk extension after ";" is ignored.
                size = std::stoul(line, nullptr, 16);
            } catch (const std::exception &) {
                throw BadRequest{400, "bad chunk"};
            }
            if (size == 0)
                break;
            if (body.size() + size > limit)
                throw BadRequest{413, "body too large"};
            reader.exact(size, body);
            // Takes the line end that follows the chunk's data; left in place, it would be read as
            // an empty size line and rejected.
            reader.line(line);
        }
        // Trailer lines are read and dropped, so the next request begins at its own first line.
        while (reader.line(line) && !line.empty()) {
        }
    }

    // False when the connection must end.
    bool serve(Poco::Net::StreamSocket &sock, Request &request, bool keepAlive)
    {
        std::optional<FaultRule> fault;
        int paceMs = 0;
        // Paths under "/_dev/" neither suffer faults nor use them up, so even a rule that fits
        // every request leaves them reachable.
        if (request.path.rfind("/_dev/", 0) != 0) {
            // Taken before routing: a request that no route answers uses up a rule as well.
            fault = m_context.faults->take(request.method, request.path, request.header("user-agent"));
            paceMs = m_context.pacing ? m_context.pacing->delayFor(request.path) : 0;
        }
        const Router::Match route = m_context.router->match(request);
        Reply reply;
        // The handler runs even when a fault will replace its reply, so its side effects still
        // happen. An exception from it becomes a 500 and does not end the connection.
        try {
            reply = route.handler ? (*route.handler)(request) : Reply::error(404, "no route");
        } catch (const std::exception &e) {
            std::cerr << "devservice: handler of " << request.path << " failed: " << e.what() << std::endl;
            reply = Reply::error(500, "internal error");
        } catch (...) {
            reply = Reply::error(500, "internal error");
        }
        reply.route = route.name;
        long truncate = -1;
        int64_t announced = -1;
        int trickle = 0;
        // Pacing and a fault's delay add up: 200 ms and 500 ms hold the reply for 700 ms.
        if (paceMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(paceMs));
        if (fault) {
            if (fault->delayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
            // A rule's body is used only together with a status. The content type remains the
            // handler's.
            if (fault->status != 0) {
                reply.status = fault->status;
                reply.body = fault->body;
                // The range described the body replaced: left on the fault's own page, it would
                // announce a whole segment that never comes (RFC 9110 gives it to 206 and 416 only).
                reply.headers.erase(std::remove_if(reply.headers.begin(), reply.headers.end(),
                                                   [](const auto &h) { return h.first == "Content-Range"; }),
                                    reply.headers.end());
            }
            // The handler's verdict is kept in front: "x" becomes "x;fault".
            reply.verdict = reply.verdict.empty() ? "fault" : reply.verdict + ";fault";
            // Comes after the delay and before any write, so the client waits and then sees the
            // connection end without a byte of reply.
            if (fault->dropConnection) {
                m_context.log->add(request, reply, m_context.nowMs());
                sock.shutdown();
                return false;
            }
            // Content-Length still gives the full size: for a body of 5000 bytes cut at 100, the
            // client is told 5000, gets 100 and sees the close. On a kept connection it would take
            // the next reply for the rest.
            if (fault->truncateBytes > 0) {
                truncate = fault->truncateBytes;
                keepAlive = false;
            }
            if (fault->announcedLength >= 0) {
                announced = fault->announcedLength;
                truncate = 0;
                keepAlive = false;
            }
            if (fault->trickleBytesPerSecond > 0) {
                trickle = fault->trickleBytesPerSecond;
                keepAlive = false;
            }
        }
        // Logged before sending, so the entry is there by the time a client has its reply.
        m_context.log->add(request, reply, m_context.nowMs());
        write(sock, request, reply, keepAlive, truncate, announced, trickle);
        return keepAlive;
    }

    // `announced` >= 0 is the Content-Length sent in place of the body's; `trickle` > 0 sends the
    // body at that many bytes a second, a tenth of a second at a time, until the client goes.
    static void write(Poco::Net::StreamSocket &sock, const Request &request, const Reply &reply, bool keepAlive,
                      long truncate, int64_t announced, int trickle)
    {
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonOf(reply.status) + "\r\n";
        head += "Content-Type: " + reply.contentType + "\r\n";
        // The full body size is given for HEAD and for truncated replies too, though fewer bytes
        // follow.
        head += "Content-Length: " + (announced >= 0 ? std::to_string(announced) : std::to_string(reply.body.size()))
                + "\r\n";
        head += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
        for (const auto &h : reply.headers)
            head += h.first + ": " + h.second + "\r\n";
        // Tests and the demo's log readers see which route answered without guessing from the path.
        if (!reply.route.empty())
            head += std::string(HttpServer::kRouteHeader) + ": " + reply.route + "\r\n";
        head += "\r\n";
        if (trickle > 0 && request.method != "HEAD") {
            sock.sendBytes(head.data(), static_cast<int>(head.size()));
            // 1000 bytes a second makes steps of 100 bytes, one every 100 ms. Below 10 the
            // division gives 0, and the minimum of 1 keeps the loop moving forward.
            const size_t step = static_cast<size_t>(std::max(1, trickle / 10));
            for (size_t at = 0; at < reply.body.size(); at += step) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                const size_t n = std::min(step, reply.body.size() - at);
                // The send is also where a departed client is noticed, either by this result or by
                // an exception that serveConnection() catches.
                if (sock.sendBytes(reply.body.data() + at, static_cast<int>(n)) <= 0)
                    return;
            }
            sock.shutdownSend();
            return;
        }
        if (request.method != "HEAD") {
            if (truncate >= 0 && static_cast<size_t>(truncate) < reply.body.size())
                head.append(reply.body, 0, static_cast<size_t>(truncate));
            else
                head += reply.body;
        }
        sock.sendBytes(head.data(), static_cast<int>(head.size()));
        // Only the sending side is shut, so bytes already queued still reach the client before it
        // sees the end.
        if (!keepAlive)
            sock.shutdownSend();
    }

    // Held by reference: the context must outlive the connections.
    const ServerContext &m_context;
    // Shared ownership keeps the registry alive for as long as a connection may still call
    // leave().
    std::shared_ptr<ConnectionRegistry> m_registry;
    bool m_secure;
};

class ConnectionFactory : public Poco::Net::TCPServerConnectionFactory
{
public:
    ConnectionFactory(const ServerContext &context, std::shared_ptr<ConnectionRegistry> registry, bool secure)
        : m_context(context), m_registry(std::move(registry)), m_secure(secure)
    {
    }
    Poco::Net::TCPServerConnection *createConnection(const Poco::Net::StreamSocket &socket) override
    {
        // Poco takes ownership of the returned object and deletes it after run().
        return new Connection(socket, m_context, m_registry, m_secure);
    }

private:
    const ServerContext &m_context;
    std::shared_ptr<ConnectionRegistry> m_registry;
    bool m_secure;
};

} // namespace

HttpServer::HttpServer(const ServerContext &context) : m_context(context) {}

HttpServer::~HttpServer()
{
    stop();
}

void HttpServer::bind(int port, Poco::Net::Context::Ptr tls)
{
    m_secure = !tls.isNull();
    try {
        if (m_secure)
            m_socket = std::make_unique<Poco::Net::SecureServerSocket>(tls);
        else
            m_socket = std::make_unique<Poco::Net::ServerSocket>();
        // The connections of a service that just ended may still wait out their time on the
        // port; they must not keep the next one from it. Never two listeners on one port.
        m_socket->bind(Poco::Net::SocketAddress("127.0.0.1", static_cast<Poco::UInt16>(port)), true, false);
        m_socket->listen(128);
    } catch (const Poco::Exception &) {
        // Without a socket port() goes back to 0.
        m_socket.reset();
        throw PortInUse("port " + std::to_string(port) + " in use");
    }
}

int HttpServer::port() const
{
    // After a bind to port 0 this gives the port that the system picked.
    return m_socket ? m_socket->address().port() : 0;
}

void HttpServer::start()
{
    auto *params = new Poco::Net::TCPServerParams;
    params->setMaxThreads(32);
    params->setMaxQueued(256);
    // A pool thread that misses the stop's wake-up sleeps out its idle time, and the process's
    // exit waits for it: kept short, a stop stays well under a second.
    params->setThreadIdleTime(Poco::Timespan(0, 200000));
    // The Poco server takes over the factory and the parameters, so neither is deleted here.
    // m_socket must have been set by bind().
    m_server = std::make_unique<Poco::Net::TCPServer>(new ConnectionFactory(m_context, m_connections, m_secure), *m_socket, params);
    // Done before the server starts, so that no new connection meets the registry as an earlier
    // closeAll() left it.
    m_connections->reopen();
    m_server->start();
}

void HttpServer::stop()
{
    // Makes a second call harmless, such as the destructor's after an explicit stop().
    if (!m_server)
        return;
    // Accepting ends first, so no new connection arrives while closeAll() deals with the open
    // ones; the server object goes last.
    m_server->stop();
    m_connections->closeAll(std::chrono::seconds(5));
    m_server.reset();
}

} // namespace devservice
