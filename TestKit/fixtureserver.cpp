/*
 * Runs a small loopback HTTP server on one thread around a poll() loop. The test's thread calls
 * start() and stop(), edits routes and reads recorded requests; the server thread in run() accepts
 * connections, feeds them socket events and lets serve() turn parsed requests into scheduled
 * replies. The connections belong to run() alone and need no lock. What the two threads share is
 * guarded by one mutex for routes, another for requests, and atomics for the stop flag and
 * counters. An eventfd wakes the loop from poll() when stop() is called.
 */
#include "TestKit/fixtureserver.h"

#include "TestKit/fileroute.h"
#include "TestKit/fixtureconnection.h"

#include <QCoreApplication>
#include <openssl/crypto.h>
#include <openssl/ssl.h>
#include <QThread>
#include <QtGlobal>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testkit {

namespace {
// Requests one connection may serve in a row before the others get their turn.
constexpr int kRequestsPerTurn = 32;
} // namespace

FixtureServer::FixtureServer(Scheme scheme, std::shared_ptr<const TestCertificates> certificates)
    : m_scheme(scheme), m_certificates(std::move(certificates))
{
    // Only HTTPS falls back to the shared certificates; a plain HTTP server keeps a null pointer,
    // and the certificate path getters then return empty strings.
    if (m_scheme == Scheme::Https && !m_certificates)
        m_certificates = TestCertificates::shared();
}

FixtureServer::~FixtureServer()
{
    stop();
}

bool FixtureServer::start(quint16 port)
{
    // A second start() while running succeeds without looking at `port`; the server stays on the
    // port it has.
    if (isRunning())
        return true;
    if (isHttps()) {
        m_tls = m_certificates ? m_certificates->createServerContext() : nullptr;
        if (!m_tls)
            return false;
    }
    // Undoes a partial start so that start() can be tried again. It also serves plain HTTP, where
    // m_tls is null, because SSL_CTX_free() ignores null.
    auto fail = [this] {
        if (m_listenSocket >= 0)
            ::close(m_listenSocket);
        m_listenSocket = -1;
        SSL_CTX_free(m_tls);
        m_tls = nullptr;
        return false;
    };
    // Non-blocking, because acceptConnections() calls accept until it fails; a blocking socket
    // would hang the server thread there once the queue is empty.
    m_listenSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listenSocket < 0)
        return fail();
    // Lets a fixed port be bound again soon after a stop, while old connections still sit in
    // TIME_WAIT.
    const int on = 1;
    ::setsockopt(m_listenSocket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    if (::bind(m_listenSocket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listenSocket, SOMAXCONN) != 0
        || ::getsockname(m_listenSocket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return fail();
    // getsockname() has overwritten `address` with the bound one, so with `port` 0 this is the
    // port the kernel picked.
    m_port = ntohs(address.sin_port);
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_wakeFd < 0)
        return fail();
    // Reset before the thread exists: after an earlier stop() the flag is still true, and run()
    // would leave its loop at once.
    m_stopping = false;
    m_connectionCount = 0;
    m_bytesSent = 0;
    m_thread = std::thread([this] { run(); });
    return true;
}

// Does nothing when the server is not running, so the destructor may call it after an explicit
// stop().
void FixtureServer::stop()
{
    if (!m_thread.joinable())
        return;
    // The flag is set before the wake-up write, so the loop finds it true when poll() returns.
    m_stopping = true;
    const uint64_t one = 1;
    while (::write(m_wakeFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
    // Descriptors and the TLS context are released only after the join, since the server thread
    // uses them until it ends.
    m_thread.join();
    ::close(m_wakeFd);
    ::close(m_listenSocket);
    m_wakeFd = -1;
    m_listenSocket = -1;
    SSL_CTX_free(m_tls);
    m_tls = nullptr;
}

QString FixtureServer::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(isHttps() ? "https" : "http").arg(m_port);
}

QString FixtureServer::url(const QString &pathAndQuery) const
{
    return baseUrl() + pathAndQuery;
}

QString FixtureServer::caCertificatePath() const
{
    return isHttps() && m_certificates ? m_certificates->caCertificatePath() : QString();
}

QString FixtureServer::untrustedCaCertificatePath() const
{
    return isHttps() && m_certificates ? m_certificates->untrustedCaCertificatePath() : QString();
}

void FixtureServer::on(const QByteArray &method, const QByteArray &path, const FixtureReply &reply)
{
    // The lambda keeps its own copy of the reply and returns a fresh copy per request, so later
    // changes to the caller's object have no effect.
    on(method, path, [reply](const RecordedRequest &) { return reply; });
}

void FixtureServer::on(const QByteArray &method, const QByteArray &path, Handler handler)
{
    std::lock_guard<std::mutex> lock(m_routesMutex);
    m_routes.add(method, path, false, std::move(handler));
}

void FixtureServer::onPrefix(const QByteArray &method, const QByteArray &prefix, const FixtureReply &reply)
{
    onPrefix(method, prefix, [reply](const RecordedRequest &) { return reply; });
}

void FixtureServer::onPrefix(const QByteArray &method, const QByteArray &prefix, Handler handler)
{
    std::lock_guard<std::mutex> lock(m_routesMutex);
    m_routes.add(method, prefix, true, std::move(handler));
}

void FixtureServer::setFallback(Handler handler)
{
    std::lock_guard<std::mutex> lock(m_routesMutex);
    m_routes.setFallback(std::move(handler));
}

void FixtureServer::redirect(const QByteArray &path, const QByteArray &location, int status)
{
    on(QByteArray(), path, FixtureReply::redirect(status, location));
}

void FixtureServer::serveFiles(const QByteArray &prefix, const QString &folder)
{
    onPrefix(QByteArray(), prefix, FileRoute(prefix, folder));
}

void FixtureServer::clearRoutes()
{
    std::lock_guard<std::mutex> lock(m_routesMutex);
    m_routes.clear();
}

QList<RecordedRequest> FixtureServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_requestsMutex);
    return m_requests;
}

RecordedRequest FixtureServer::request(int index) const
{
    std::lock_guard<std::mutex> lock(m_requestsMutex);
    // The bounds check and the read happen under one lock, so clearRequests() cannot empty the
    // list between them.
    return index >= 0 && index < m_requests.size() ? m_requests.at(index) : RecordedRequest();
}

int FixtureServer::requestCount() const
{
    std::lock_guard<std::mutex> lock(m_requestsMutex);
    return m_requests.size();
}

void FixtureServer::clearRequests()
{
    std::lock_guard<std::mutex> lock(m_requestsMutex);
    m_requests.clear();
}

// Returns true at once if enough requests are already recorded, even with a zero timeout; a
// negative timeout counts as zero.
bool FixtureServer::waitForRequests(int count, int timeoutMs) const
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(qMax(0, timeoutMs));
    QCoreApplication *app = QCoreApplication::instance();
    // Events can only be pumped usefully on the application's own thread; other callers simply
    // sleep on the condition variable.
    const bool pumpEvents = app && QThread::currentThread() == app->thread();
    std::unique_lock<std::mutex> lock(m_requestsMutex);
    while (m_requests.size() < count) {
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return false;
        if (pumpEvents) {
            // Event handlers run inside processEvents() and may call request() or requestCount(),
            // which take this same non-recursive mutex; the server thread also needs it to record.
            lock.unlock();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            lock.lock();
            // Sleeps at most 5 ms before pumping events again, and never past the deadline.
            m_requestsChanged.wait_until(lock, qMin(deadline, now + std::chrono::milliseconds(5)));
        } else {
            m_requestsChanged.wait_until(lock, deadline);
        }
    }
    return true;
}

void FixtureServer::record(const RecordedRequest &request)
{
    {
        std::lock_guard<std::mutex> lock(m_requestsMutex);
        m_requests.append(request);
    }
    // Notified after the lock is released, so a woken waiter can take the mutex straight away.
    m_requestsChanged.notify_all();
}

FixtureReply FixtureServer::dispatch(const RecordedRequest &request)
{
    // The handler is taken out under the lock but called without it, so it may change routes
    // itself, and a slow one does not block a test that does.
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(m_routesMutex);
        handler = m_routes.find(request.method, request.path);
    }
    if (!handler)
        return FixtureReply::notFound();
    try {
        // Exceptions stop here and become a 500 reply; one that escaped the server thread would
        // terminate the whole test process.
        return handler(request);
    } catch (const std::exception &error) {
        return FixtureReply::text(500, QByteArray("Handler failed: ") + error.what() + '\n');
    } catch (...) {
        return FixtureReply::text(500, "Handler failed\n");
    }
}

void FixtureServer::acceptConnections(std::vector<std::unique_ptr<FixtureConnection>> &connections)
{
    for (;;) {
        const int socket = ::accept4(m_listenSocket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) {
            // An interrupted call or a client that gave up early says nothing about the rest of
            // the queue, so accepting goes on. Other errors end the round, among them EAGAIN for
            // an empty queue.
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        const int on = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // Ids start at 1, as start() resets the counter to 0.
        const int id = ++m_connectionCount;
        connections.push_back(std::make_unique<FixtureConnection>(socket, id, m_tls, m_bytesSent));
    }
}

// Answers what the connection has read, request after request; true when it stopped only to
// give the other connections their turn.
bool FixtureServer::serve(FixtureConnection &connection)
{
    for (int served = 0; served < kRequestsPerTurn; ++served) {
        connection.advance();
        RecordedRequest request;
        int errorStatus = 0;
        switch (connection.nextRequest(request, errorStatus)) {
        case FixtureConnection::Next::NeedMore:
            return false;
        case FixtureConnection::Next::Error:
            connection.scheduleReply(
                FixtureReply::text(errorStatus, FixtureReply::reasonPhrase(errorStatus) + '\n').withClose(),
                RecordedRequest());
            break;
        case FixtureConnection::Next::Request:
            // Recorded before the handler runs, so a client that has its answer can rely on the
            // request being in the list, even if the handler threw.
            record(request);
            connection.scheduleReply(dispatch(request), request);
            break;
        }
    }
    // The last reply scheduled in the loop has not been advanced yet. Returning true makes run()
    // poll without waiting, because requests already read would raise no new socket event.
    connection.advance();
    return true;
}

void FixtureServer::run()
{
    using Clock = FixtureConnection::Clock;
    std::vector<std::unique_ptr<FixtureConnection>> connections;
    std::vector<pollfd> fds;
    bool moreToServe = false;
    while (!m_stopping) {
        // -1 waits without limit, right when no connection has a deadline; the eventfd still ends
        // the wait.
        int timeoutMs = -1;
        if (moreToServe) {
            timeoutMs = 0;
        } else {
            const Clock::time_point now = Clock::now();
            for (const auto &connection : connections) {
                if (const auto deadline = connection->nextDeadline()) {
                    // Rounded up: 1.2 ms becomes 2. Rounding down would wake the loop early and
                    // make it spin with a zero timeout until the deadline.
                    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now).count();
                    // A deadline already past gives 0. The upper limit is harmless, since the
                    // timeout is worked out anew on each pass.
                    const int ms = static_cast<int>(qBound<qint64>(0, wait, 60000));
                    timeoutMs = timeoutMs < 0 ? ms : qMin(timeoutMs, ms);
                }
            }
        }

        // Rebuilt each pass in a fixed order: wake-up descriptor, listening socket, then
        // connection i at index i + 2.
        fds.clear();
        fds.push_back({m_wakeFd, POLLIN, 0});
        fds.push_back({m_listenSocket, POLLIN, 0});
        for (const auto &connection : connections)
            fds.push_back({connection->socket(), connection->pollEvents(), 0});
        const int ready = ::poll(fds.data(), fds.size(), timeoutMs);
        if (ready < 0 && errno != EINTR)
            break;
        if (m_stopping)
            break;

        // Connections accepted below have no entry in `fds`; this count keeps the loop from
        // reading past its end.
        const size_t known = connections.size();
        if (ready > 0 && (fds[1].revents & POLLIN))
            acceptConnections(connections);
        moreToServe = false;
        for (size_t i = 0; i < connections.size(); ++i) {
            FixtureConnection &connection = *connections[i];
            if (ready > 0 && i < known && fds[i + 2].revents)
                connection.onPollEvents(fds[i + 2].revents);
            // Called even without a socket event, because a delayed piece may have come due.
            if (serve(connection))
                moreToServe = true;
        }
        // Dead connections are removed only after the loop, as erasing earlier would break the
        // match between connections and `fds` entries.
        connections.erase(std::remove_if(connections.begin(), connections.end(),
                                         [](const auto &c) { return c->isDead(); }),
                          connections.end());
    }
    // Connections close (and their sockets with them) here, on the thread that used them.
    connections.clear();
    // OpenSSL keeps a random generator per thread that spoke TLS and does not always free it
    // when the thread ends; the leak check at exit would report it.
    OPENSSL_thread_stop();
}

} // namespace testkit
