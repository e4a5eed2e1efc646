#pragma once

#include "TestKit/fixturereply.h"
#include "TestKit/recordedrequest.h"
#include "TestKit/routetable.h"
#include "TestKit/testcertificates.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace testkit {

class FixtureConnection;

// A loopback HTTP/1.1 (or HTTPS) server for tests. It listens on 127.0.0.1 on a free port and
// answers on a thread of its own, so a test may block its main thread in a synchronous client.
//
//   FixtureServer server;
//   server.on("GET", "/hello", FixtureReply::text(200, "hi"));
//   server.on("POST", "/echo", [](const RecordedRequest &r) { return FixtureReply::text(200, r.body); });
//   server.serveFiles("/hls/", folder);
//   ASSERT_TRUE(server.start());
//   ... fetch server.url("/hello") ...
//   ASSERT_TRUE(server.waitForRequests(1));
//   EXPECT_EQ(server.request(0).path, "/hello");
//
// Routes may be changed while it runs. Handlers run on the server's thread, one at a time:
// they must return promptly (a delay belongs in the reply, FixtureReply::delayMs), must not wait
// for the test's thread, and must guard what they share with the test (atomics, a mutex).
// A handler that throws gets a 500. Unknown routes get 404. Connections are kept alive per
// HTTP/1.1; HEAD is answered by the GET route without the body.
//
// HTTPS speaks TLS with a server certificate for 127.0.0.1 and localhost, signed by a test
// authority (TestCertificates::shared() unless one is given); a client trusts it through
// caCertificatePath(), and trusting untrustedCaCertificatePath() instead must make it refuse.
class FixtureServer
{
public:
    using Handler = RouteTable::Handler;
    enum class Scheme { Http, Https };

    explicit FixtureServer(Scheme scheme = Scheme::Http,
                           std::shared_ptr<const TestCertificates> certificates = {});
    ~FixtureServer();
    FixtureServer(const FixtureServer &) = delete;
    FixtureServer &operator=(const FixtureServer &) = delete;

    // Listens on 127.0.0.1:`port` (0: a free one) and starts the server thread.
    bool start(quint16 port = 0);
    // Closes every connection and joins the thread. Also done by the destructor.
    void stop();
    bool isRunning() const { return m_thread.joinable(); }

    quint16 port() const { return m_port; }
    bool isHttps() const { return m_scheme == Scheme::Https; }
    // "http://127.0.0.1:PORT" (or "https://..."), without a trailing "/".
    QString baseUrl() const;
    // baseUrl() + pathAndQuery ("/a?b=1").
    QString url(const QString &pathAndQuery) const;

    // An empty method takes every method.
    void on(const QByteArray &method, const QByteArray &path, const FixtureReply &reply);
    void on(const QByteArray &method, const QByteArray &path, Handler handler);
    void onPrefix(const QByteArray &method, const QByteArray &prefix, const FixtureReply &reply);
    void onPrefix(const QByteArray &method, const QByteArray &prefix, Handler handler);
    // Answers what no route takes (instead of 404).
    void setFallback(Handler handler);
    // Any method on `path` is sent to `location` with `status`.
    void redirect(const QByteArray &path, const QByteArray &location, int status = 302);
    // GET and HEAD under `prefix` ("/hls/") read the files of `folder` (see FileRoute).
    void serveFiles(const QByteArray &prefix, const QString &folder);
    void clearRoutes();

    // Every request since start or the last clearRequests(), in the order they were read.
    QList<RecordedRequest> requests() const;
    // The request at `index`, or an empty one when there is none yet.
    RecordedRequest request(int index) const;
    int requestCount() const;
    void clearRequests();
    // Waits until `count` requests have been recorded, at most `timeoutMs`. On the application's
    // thread it keeps Qt events flowing meanwhile, for clients that need the event loop.
    bool waitForRequests(int count, int timeoutMs = 5000) const;
    // Connections accepted since start.
    int connectionCount() const { return m_connectionCount.load(); }
    // Bytes handed to the sockets since start, over every connection: what a client's network
    // layer can have read at most, and at least that minus what the kernel holds between them.
    qint64 bytesSent() const { return m_bytesSent.load(); }

    // The test authority's certificate (PEM) for clients to trust; empty for plain HTTP.
    QString caCertificatePath() const;
    // An authority that did not sign this server's certificate; empty for plain HTTP.
    QString untrustedCaCertificatePath() const;
    std::shared_ptr<const TestCertificates> certificates() const { return m_certificates; }

private:
    void run();
    void acceptConnections(std::vector<std::unique_ptr<FixtureConnection>> &connections);
    bool serve(FixtureConnection &connection);
    FixtureReply dispatch(const RecordedRequest &request);
    void record(const RecordedRequest &request);

    Scheme m_scheme;
    std::shared_ptr<const TestCertificates> m_certificates;
    SSL_CTX *m_tls = nullptr;
    int m_listenSocket = -1;
    int m_wakeFd = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_connectionCount{0};
    std::atomic<qint64> m_bytesSent{0};
    std::thread m_thread;

    mutable std::mutex m_routesMutex;
    RouteTable m_routes;

    mutable std::mutex m_requestsMutex;
    mutable std::condition_variable m_requestsChanged;
    QList<RecordedRequest> m_requests;
};

} // namespace testkit
