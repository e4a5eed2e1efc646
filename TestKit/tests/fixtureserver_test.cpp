/*
 * Drives a loopback HTTP server through real client connections and checks both what the client
 * gets back and what the server recorded. A typical test registers routes, sends requests with
 * libcurl or a raw client, then reads the records by index, where index 0 is the oldest. The raw
 * client serves where exact bytes, their order or the closing of a connection matter; libcurl
 * serves where the status and the decoded body are enough. Records and connection ids add up over
 * a whole test, so an extra request in the middle shifts the indexes and counts expected after it.
 * The lifetime tests build their own server, because they control when it starts or stops.
 */
#include "TestKit/fixtureserver.h"
#include "TestKit/signalwait.h"
#include "TestKit/tests/curlfetch.h"
#include "TestKit/tests/rawhttpclient.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using testkit::FixtureReply;
using testkit::FixtureServer;
using testkit::RecordedRequest;

namespace {

// GoogleTest builds a new fixture object for each test, so routes, records and connection numbers
// start afresh and no test depends on the one before.
class FixtureServerTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the bodies may take a listening
    // server for granted.
    void SetUp() override { ASSERT_TRUE(server.start()); }

    // The blank line that ends the head is added right after extraHeaders, so every extra field
    // must bring its own CRLF. With none given, "/a" becomes "GET /a HTTP/1.1", the Host line and
    // an empty line.
    QByteArray get(const QByteArray &path, const QByteArray &extraHeaders = {})
    {
        return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders + "\r\n";
    }

    FixtureServer server;
};

} // namespace

TEST_F(FixtureServerTest, ListensOnLoopbackAtItsOwnFreePort)
{
    EXPECT_NE(server.port(), 0);
    EXPECT_EQ(server.baseUrl(), QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    EXPECT_EQ(server.url("/a?b=1"), server.baseUrl() + "/a?b=1");
    // The first server is still listening while this one starts, so the two cannot share a port.
    FixtureServer other;
    ASSERT_TRUE(other.start());
    EXPECT_NE(other.port(), server.port());
}

TEST_F(FixtureServerTest, RoutesByMethodAndPath)
{
    server.on("GET", "/exact", FixtureReply::text(200, "exact"));
    server.on("POST", "/exact", FixtureReply::text(201, "posted"));
    // "/p/long/x" begins with both prefixes, and the longer one has to answer. "/p" lacks the
    // final slash, matches neither and gets the 404.
    server.onPrefix("GET", "/p/", FixtureReply::text(200, "short prefix"));
    server.onPrefix("GET", "/p/long/", FixtureReply::text(200, "long prefix"));
    // An empty method stands for every method, which the DELETE case below relies on.
    server.on("", "/any", FixtureReply::text(202, "any method"));
    // The return type is spelled out because a body that only throws would be deduced as returning
    // void. The exception must end up as a 500 carrying its text, not take the server down.
    server.on("GET", "/boom", [](const RecordedRequest &) -> FixtureReply {
        throw std::runtime_error("broken handler");
    });

    const struct {
        const char *method;
        const char *path;
        long status;
        const char *body;
    } cases[] = {
        {"GET", "/exact", 200, "exact"},
        {"POST", "/exact", 201, "posted"},
        {"PUT", "/exact", 404, "Not Found\n"},
        {"GET", "/exact/more", 404, "Not Found\n"},
        {"GET", "/p/x", 200, "short prefix"},
        {"GET", "/p/long/x", 200, "long prefix"},
        {"GET", "/p", 404, "Not Found\n"},
        {"DELETE", "/any", 202, "any method"},
        {"GET", "/nowhere", 404, "Not Found\n"},
        {"GET", "/boom", 500, "Handler failed: broken handler\n"},
    };
    for (const auto &c : cases) {
        CurlOptions options;
        options.method = c.method;
        const CurlResult result = curlFetch(server.url(c.path), options);
        // The transfer result and the HTTP status are separate: a 404 or 500 is still a completed
        // transfer with CURLE_OK.
        EXPECT_EQ(result.code, CURLE_OK) << c.method << ' ' << c.path;
        EXPECT_EQ(result.status, c.status) << c.method << ' ' << c.path;
        EXPECT_EQ(result.body, QByteArray(c.body)) << c.method << ' ' << c.path;
    }
    // Requests that found no route, or whose handler threw, are recorded too: ten cases, ten
    // records.
    EXPECT_EQ(server.requestCount(), int(std::size(cases)));
}

TEST_F(FixtureServerTest, LaterRoutesReplaceEarlierOnesAndTheFallbackTakesTheRest)
{
    server.on("GET", "/a", FixtureReply::text(200, "first"));
    server.on("GET", "/a", FixtureReply::text(200, "second"));
    EXPECT_EQ(curlFetch(server.url("/a")).body, "second");

    // The handler sees the path without its query, so "/zzz?q=1" is answered with "fallback /zzz".
    server.setFallback([](const RecordedRequest &r) { return FixtureReply::text(418, "fallback " + r.path); });
    const CurlResult fallback = curlFetch(server.url("/zzz?q=1"));
    EXPECT_EQ(fallback.status, 418);
    EXPECT_EQ(fallback.body, "fallback /zzz");
    // A fallback only gets what no route matches, so "/a" keeps its own answer.
    EXPECT_EQ(curlFetch(server.url("/a")).body, "second");

    // This removes the fallback along with the routes: "/zzz" goes back from 418 to the plain 404.
    server.clearRoutes();
    EXPECT_EQ(curlFetch(server.url("/a")).status, 404);
    EXPECT_EQ(curlFetch(server.url("/zzz")).status, 404);
}

TEST_F(FixtureServerTest, AnswersHeadWithTheGetRoutesHeadOnly)
{
    // Only GET is registered; the HEAD request below has to find this route by itself.
    server.on("GET", "/doc", FixtureReply::text(200, "0123456789"));
    RawHttpClient client;
    ASSERT_TRUE(client.connectTo(server.port()));
    ASSERT_TRUE(client.send("HEAD /doc HTTP/1.1\r\nHost: x\r\n\r\n"));
    const QByteArray head = client.readResponse(5000, true);
    EXPECT_TRUE(head.startsWith("HTTP/1.1 200 OK\r\n")) << head.constData();
    // The length is the one a GET would get, 10 for the ten digits, although no body follows.
    EXPECT_TRUE(head.contains("\r\nContent-Length: 10\r\n")) << head.constData();
    EXPECT_TRUE(head.endsWith("\r\n\r\n"));
    // Had the body been sent after all, it would show up in front of the next answer.
    ASSERT_TRUE(client.send(get("/doc")));
    const QByteArray next = client.readResponse();
    EXPECT_TRUE(next.startsWith("HTTP/1.1 200 OK\r\n")) << next.constData();
    EXPECT_TRUE(next.endsWith("\r\n\r\n0123456789"));
}

TEST_F(FixtureServerTest, RecordsEveryFieldOfARequest)
{
    // Routes are matched on the decoded path: this one has a plain space, while the client sends
    // "%20".
    server.on("POST", "/api/my file", FixtureReply::text(200, "ok"));
    CurlOptions options;
    // The size is given because the data holds a zero byte. Without it the array would end after
    // "pay"; with it all 3 + 1 + 4 = 8 bytes go out.
    options.body = QByteArray("pay\0load", 8);
    options.headers = {"X-First: one", "x-second: two", "X-First: again"};
    // One query covers a repeated name, an escaped space, a name without "=", an empty value, a
    // literal plus, and UTF-8 in both name and value.
    const QByteArray query = "b=2&a=x%20y&b=3&flag&e=&plus=1+1&%C3%A9=%E2%9C%93";
    const CurlResult result = curlFetch(server.url("/api/my%20file?" + query), options);
    ASSERT_EQ(result.status, 200);
    ASSERT_TRUE(server.waitForRequests(1));

    const RecordedRequest r = server.request(0);
    EXPECT_EQ(r.method, "POST");
    // The target stays exactly as sent, escapes included; only the path and the query items are
    // decoded.
    EXPECT_EQ(r.target, "/api/my%20file?" + query);
    EXPECT_EQ(r.path, "/api/my file");
    EXPECT_EQ(r.rawQuery, query);
    // Items keep their order and their duplicates. "1+1" stays as it is, since a plus is not
    // turned into a space here.
    const QList<QPair<QString, QString>> items = {
        {"b", "2"}, {"a", "x y"}, {"b", "3"}, {"flag", ""}, {"e", ""}, {"plus", "1+1"},
        {QStringLiteral("\u00e9"), QStringLiteral("\u2713")}};
    EXPECT_EQ(r.queryItems, items);
    // With "b" given as 2 and then 3, the first value wins.
    EXPECT_EQ(r.queryValue("b"), "2");
    // "flag" and "e=" both have an empty value, so only this call can tell an empty item from an
    // absent one.
    EXPECT_TRUE(r.hasQueryItem("flag"));
    EXPECT_FALSE(r.hasQueryItem("missing"));
    EXPECT_EQ(r.queryValue("missing", "none"), "none");

    EXPECT_EQ(r.httpVersion, "HTTP/1.1");
    // Lookup ignores case and returns the first match; values() returns both, in order of arrival.
    EXPECT_EQ(r.header("X-FIRST"), "one");
    EXPECT_EQ(r.headers.values("x-first"), (QList<QByteArray>{"one", "again"}));
    EXPECT_EQ(r.header("content-length"), "8");
    EXPECT_EQ(r.header("Host"), "127.0.0.1:" + QByteArray::number(server.port()));
    QList<QByteArray> order;
    // The filter leaves out the fields libcurl adds itself, such as Host. What remains must keep
    // the order and the spelling of the names as sent.
    for (const auto &field : r.headers.fields()) {
        if (field.first.startsWith("X-") || field.first.startsWith("x-"))
            order.append(field.first + '=' + field.second);
    }
    EXPECT_EQ(order, (QList<QByteArray>{"X-First=one", "x-second=two", "X-First=again"}));
    EXPECT_EQ(r.body, QByteArray("pay\0load", 8));
    // Connection ids count from 1, not from 0.
    EXPECT_EQ(r.connectionId, 1);
    EXPECT_FALSE(r.secure);

    server.clearRequests();
    EXPECT_EQ(server.requestCount(), 0);
    // Asking for a record that does not exist gives an empty request, so callers have to check the
    // count first.
    EXPECT_EQ(server.request(0).method, QByteArray());
}

TEST_F(FixtureServerTest, RecordsAChunkedUploadDechunked)
{
    // Answering with the size shows that the handler already gets the decoded body: chunk framing
    // would push the number above 1000.
    server.on("PUT", "/up", [](const RecordedRequest &r) {
        return FixtureReply::text(200, QByteArray::number(r.body.size()));
    });
    QByteArray body;
    // A running alphabet makes a lost or misplaced stretch visible, which a single repeated letter
    // would hide.
    for (int i = 0; i < 1000; ++i)
        body += char('a' + i % 26);
    CurlOptions options;
    options.method = "PUT";
    options.body = body;
    options.chunkedUpload = true;
    const CurlResult result = curlFetch(server.url("/up"), options);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "1000");
    const RecordedRequest r = server.request(0);
    // The field is recorded as it was sent, even though the body next to it is already dechunked.
    EXPECT_EQ(r.header("Transfer-Encoding"), "chunked");
    EXPECT_EQ(r.body, body);
}

TEST_F(FixtureServerTest, AnswersExpectContinueBeforeTheBodyComes)
{
    server.on("POST", "/e", [](const RecordedRequest &r) { return FixtureReply::text(200, "got " + r.body); });
    RawHttpClient client;
    ASSERT_TRUE(client.connectTo(server.port()));
    // The five announced bytes are held back on purpose. A server that waited for them before
    // answering would leave the next read without its 100 Continue.
    ASSERT_TRUE(client.send("POST /e HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\nExpect: 100-continue\r\n\r\n"));
    ASSERT_TRUE(client.readUntil("HTTP/1.1 100 Continue\r\n\r\n"));
    // Empties what has been read so far, so that the next response starts at the final answer and
    // not at the interim one.
    client.take();
    ASSERT_TRUE(client.send("hello"));
    EXPECT_TRUE(client.readResponse().endsWith("\r\n\r\ngot hello"));
}

TEST_F(FixtureServerTest, WaitsForRequestsWithinItsBound)
{
    QElapsedTimer timer;
    timer.start();
    // Nothing has been sent, so the wait must run out its 100 ms and report failure. The limit
    // below is far higher to leave room for a slow machine.
    EXPECT_FALSE(server.waitForRequests(1, 100));
    EXPECT_LT(timer.elapsed(), 3000);

    server.on("GET", "/t", FixtureReply::text(200, "t"));
    // The requests come from another thread because the wait below blocks this one.
    std::thread client([this] {
        for (int i = 0; i < 3; ++i)
            curlFetch(server.url("/t"));
    });
    EXPECT_TRUE(server.waitForRequests(3));
    // The third request may be recorded before its client has read the answer. The thread uses the
    // server, and destroying a thread that was not joined would end the program.
    client.join();
    EXPECT_EQ(server.requestCount(), 3);
}

TEST_F(FixtureServerTest, KeepsQtEventsFlowingWhileWaitingForRequests)
{
    // QNetworkAccessManager starts its request from the event loop of this thread.
    QNetworkAccessManager manager;
    // Keeps a proxy configured on the machine from getting between the client and the loopback
    // server.
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(server.url("/qt"))));
    // The spy has to exist before the first wait: the reply may finish while that wait runs the
    // event loop, and a later spy would miss the signal.
    QSignalSpy finished(reply, &QNetworkReply::finished);
    EXPECT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.request(0).path, "/qt");
    ASSERT_TRUE(testkit::waitForSignal(finished));
    // No route was registered, so the request is answered with 404 and recorded all the same.
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    delete reply;
}

TEST_F(FixtureServerTest, DelaysOnlyTheReplyThatAsksForIt)
{
    server.on("GET", "/slow", FixtureReply::text(200, "late").withDelay(1500));
    server.on("GET", "/fast", FixtureReply::text(200, "soon"));
    QElapsedTimer timer;
    timer.start();
    // Atomic because this thread reads it while the client thread may be writing. The result
    // itself needs no guard, as it is read only after the join.
    std::atomic<bool> slowDone{false};
    CurlResult slow;
    std::thread slowClient([&] {
        slow = curlFetch(server.url("/slow"));
        slowDone = true;
    });
    // A request is recorded on arrival, before its delay. Once this returns, "/slow" is known to
    // be pending when "/fast" is sent.
    ASSERT_TRUE(server.waitForRequests(1));
    // Another connection is answered while the slow one waits.
    EXPECT_EQ(curlFetch(server.url("/fast")).body, "soon");
    EXPECT_FALSE(slowDone.load());
    slowClient.join();
    EXPECT_EQ(slow.body, "late");
    EXPECT_GE(timer.elapsed(), 1500);

    // A client that gives up during the delay leaves the server serving.
    CurlOptions impatient;
    // 100 ms runs out long before the 1500 ms delay, so the client is gone when the answer falls
    // due.
    impatient.timeoutMs = 100;
    EXPECT_EQ(curlFetch(server.url("/slow"), impatient).code, CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(curlFetch(server.url("/fast")).body, "soon");
}

TEST_F(FixtureServerTest, SendsChunkedBodiesInTheGivenSizes)
{
    // The last size repeats until the body is used up, and the final chunk takes what is left: 16
    // letters become 3, 5, 5 and 3.
    server.on("GET", "/chunks", FixtureReply::text(200, "abcdefghijklmnop").withChunks({3, 5}));
    RawHttpClient client;
    ASSERT_TRUE(client.connectTo(server.port()));
    ASSERT_TRUE(client.send(get("/chunks")));
    const QByteArray response = client.readResponse();
    EXPECT_TRUE(response.contains("\r\nTransfer-Encoding: chunked\r\n")) << response.constData();
    // HTTP does not allow a length next to chunked coding, so the field must be absent.
    EXPECT_FALSE(response.contains("Content-Length"));
    EXPECT_TRUE(response.endsWith("\r\n\r\n3\r\nabc\r\n5\r\ndefgh\r\n5\r\nijklm\r\n3\r\nnop\r\n0\r\n\r\n"))
        << response.constData();

    EXPECT_EQ(curlFetch(server.url("/chunks")).body, "abcdefghijklmnop");

    // 16 bytes in fours make four chunks with three pauses of 100 ms between them, hence the 300
    // ms expected below.
    server.on("GET", "/drip", FixtureReply::text(200, "0123456789abcdef").withChunks({4}, 100));
    QElapsedTimer timer;
    timer.start();
    const CurlResult drip = curlFetch(server.url("/drip"));
    EXPECT_EQ(drip.body, "0123456789abcdef");
    // A lower bound only, since libcurl may hand over one chunk in several calls.
    EXPECT_GE(drip.bodyCallbacks, 4);
    EXPECT_GE(timer.elapsed(), 300);
}

TEST_F(FixtureServerTest, SendsPlainPiecesAfterTheLength)
{
    // Eight letters go out as 3, 3 and 2 bytes. Unlike chunks, these pieces leave no mark in the
    // data, so only the pauses show them.
    server.on("GET", "/pieces", FixtureReply::text(200, "abcdefgh").withPieces({3}, 150));
    RawHttpClient client;
    ASSERT_TRUE(client.connectTo(server.port()));
    ASSERT_TRUE(client.send(get("/pieces")));
    // The 150 ms pause lets the client see "abc" alone, before the second piece arrives.
    ASSERT_TRUE(client.readUntil("\r\n\r\nabc"));
    const QByteArray first = client.take();
    EXPECT_TRUE(first.contains("\r\nContent-Length: 8\r\n")) << first.constData();
    EXPECT_FALSE(first.contains("chunked"));
    EXPECT_TRUE(first.endsWith("\r\n\r\nabc")) << first.constData();
    ASSERT_TRUE(client.readUntil("gh"));
    EXPECT_EQ(client.take(), "defgh");
}

TEST_F(FixtureServerTest, RedirectsToTheLocation)
{
    server.redirect("/old", "/new", 301);
    server.on("GET", "/new", FixtureReply::text(200, "moved here"));

    const CurlResult plain = curlFetch(server.url("/old"));
    EXPECT_EQ(plain.status, 301);
    // The location is passed on as registered, relative and without host; the client resolves it
    // against the server's address.
    EXPECT_EQ(plain.headers.value("location"), "/new");

    CurlOptions follow;
    follow.followRedirects = true;
    const CurlResult followed = curlFetch(server.url("/old"), follow);
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(followed.body, "moved here");
    EXPECT_EQ(followed.effectiveUrl, server.url("/new"));
    // One request from the plain fetch, two from the one that followed: "/old", "/old", "/new".
    ASSERT_EQ(server.requestCount(), 3);
    EXPECT_EQ(server.request(1).path, "/old");
    EXPECT_EQ(server.request(2).path, "/new");
}

TEST_F(FixtureServerTest, KeepsAConnectionAliveForTheNextRequest)
{
    server.on("GET", "/one", FixtureReply::text(200, "one"));
    server.on("GET", "/two", FixtureReply::text(200, "two"));

    RawHttpClient client;
    ASSERT_TRUE(client.connectTo(server.port()));
    ASSERT_TRUE(client.send(get("/one")));
    EXPECT_TRUE(client.readResponse().endsWith("\r\n\r\none"));
    ASSERT_TRUE(client.send(get("/two")));
    EXPECT_TRUE(client.readResponse().endsWith("\r\n\r\ntwo"));
    // Pipelined: both in one write, answered in order.
    ASSERT_TRUE(client.send(get("/two") + get("/one")));
    // Each call must stop at the end of one response and leave the rest buffered, as both answers
    // may arrive together.
    EXPECT_TRUE(client.readResponse().endsWith("\r\n\r\ntwo"));
    EXPECT_TRUE(client.readResponse().endsWith("\r\n\r\none"));
    ASSERT_EQ(server.requestCount(), 4);
    for (const RecordedRequest &r : server.requests())
        EXPECT_EQ(r.connectionId, 1);
    EXPECT_EQ(server.connectionCount(), 1);

    // A session keeps its connection between fetches, so requests 4 and 5 share one, the second
    // connection this server has seen.
    CurlSession session;
    EXPECT_EQ(session.fetch(server.url("/one")).body, "one");
    EXPECT_EQ(session.fetch(server.url("/two")).body, "two");
    EXPECT_EQ(server.request(4).connectionId, server.request(5).connectionId);
    EXPECT_EQ(server.connectionCount(), 2);
}

TEST_F(FixtureServerTest, ClosesWhenTheClientOrTheReplyAsks)
{
    server.on("GET", "/one", FixtureReply::text(200, "one"));
    server.on("GET", "/bye", FixtureReply::text(200, "bye").withClose());
    // HTTP/1.1 stays open unless told otherwise, HTTP/1.0 closes unless told otherwise, and a
    // reply made with withClose() closes in either case. None of these requests has a Host field,
    // and the server answers them regardless.
    const struct {
        QByteArray request;
        bool closes;
    } cases[] = {
        {"GET /one HTTP/1.1\r\nConnection: close\r\n\r\n", true},
        {"GET /one HTTP/1.0\r\n\r\n", true},
        {"GET /one HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", false},
        {"GET /bye HTTP/1.1\r\n\r\n", true},
        {"GET /one HTTP/1.1\r\n\r\n", false},
    };
    for (const auto &c : cases) {
        // A new client for each case, since the server may have closed the previous connection.
        RawHttpClient client;
        ASSERT_TRUE(client.connectTo(server.port()));
        ASSERT_TRUE(client.send(c.request));
        const QByteArray response = client.readResponse();
        EXPECT_TRUE(response.startsWith("HTTP/1.1 200 OK\r\n")) << c.request.constData();
        EXPECT_EQ(response.contains("\r\nConnection: close\r\n"), c.closes) << c.request.constData();
        // For a closing case this is an upper limit that is rarely reached. For a kept connection
        // the full wait is spent, so it is cut to 200 ms.
        EXPECT_EQ(client.waitForClose(c.closes ? 5000 : 200), c.closes) << c.request.constData();
    }
}

TEST_F(FixtureServerTest, AnswersMalformedRequestsWithAnErrorAndCloses)
{
    // Each entry breaks one rule: a bad request line, an unsupported version, a length that is no
    // number, two lengths that disagree, a field without colon, an unknown coding, a chunk size
    // that is not hexadecimal, and an oversized head.
    const struct {
        QByteArray request;
        int status;
    } cases[] = {
        {"NONSENSE\r\n\r\n", 400},
        {"GET / HTTP/2.0\r\n\r\n", 505},
        {"GET / HTTP/1.1\r\nContent-Length: x\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", 400},
        {"GET / HTTP/1.1\r\nNo colon here\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", 501},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
        {"GET / HTTP/1.1\r\nX-Big: " + QByteArray(70000, 'a') + "\r\n\r\n", 431},
    };
    for (const auto &c : cases) {
        RawHttpClient client;
        ASSERT_TRUE(client.connectTo(server.port()));
        ASSERT_TRUE(client.send(c.request));
        const QByteArray response = client.readResponse();
        EXPECT_TRUE(response.startsWith("HTTP/1.1 " + QByteArray::number(c.status) + ' '))
            << c.request.left(60).constData() << " -> " << response.constData();
        // After a malformed request nobody can tell where the next one begins, so the connection
        // must not be used further.
        EXPECT_TRUE(client.waitForClose()) << c.request.left(60).constData();
    }
    // Only requests that were parsed to the end are recorded.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(FixtureServerTest, SurvivesClientsThatLeaveHalfway)
{
    server.on("GET", "/slow", FixtureReply::text(200, "late").withDelay(300));
    server.on("GET", "/ok", FixtureReply::text(200, "ok"));
    // The first three break off inside the head, after 3 of 100 body bytes, and after 2 of 5 chunk
    // bytes. The last is complete, but its client leaves during the delay.
    const QByteArray halves[] = {
        "GET /ok HTTP/1.1\r\nHo",
        "POST /ok HTTP/1.1\r\nContent-Length: 100\r\n\r\nabc",
        "POST /ok HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab",
        "GET /slow HTTP/1.1\r\n\r\n",
    };
    for (const QByteArray &half : halves) {
        RawHttpClient client;
        ASSERT_TRUE(client.connectTo(server.port()));
        ASSERT_TRUE(client.send(half));
        client.close();
    }
    // Only the one whole request was recorded; its answer finds nobody and is dropped.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.request(0).path, "/slow");
    // Outlasts the 300 ms delay, so that the late answer has met its closed connection before the
    // server is tried again.
    QThread::msleep(400);
    EXPECT_EQ(curlFetch(server.url("/ok")).body, "ok");
    EXPECT_EQ(server.requestCount(), 2);

    // A dropped connection is what a client sees of a server that died mid-request.
    server.on("GET", "/drop", FixtureReply::drop());
    // libcurl reports this code when the connection ends without a single byte of response.
    EXPECT_EQ(curlFetch(server.url("/drop")).code, CURLE_GOT_NOTHING);
    EXPECT_EQ(curlFetch(server.url("/ok")).body, "ok");
}

TEST(FixtureServerLifetime, StopClosesConnectionsAndReturnsPromptly)
{
    FixtureServer server;
    // The delay is far above the 5 seconds allowed below, so stop() passes only if it abandons a
    // pending reply.
    server.on("GET", "/stall", FixtureReply::text(200, "x").withDelay(20000));
    server.on("GET", "/ok", FixtureReply::text(200, "ok"));
    ASSERT_TRUE(server.start());
    // Connects but never sends anything: stop() has to close connections that have no request as
    // well.
    RawHttpClient idle;
    ASSERT_TRUE(idle.connectTo(server.port()));
    RawHttpClient waiting;
    ASSERT_TRUE(waiting.connectTo(server.port()));
    ASSERT_TRUE(waiting.send("GET /stall HTTP/1.1\r\n\r\n"));
    // Makes sure the stalled request has reached the server, so that stop() really meets a pending
    // reply.
    ASSERT_TRUE(server.waitForRequests(1));

    QElapsedTimer timer;
    timer.start();
    server.stop();
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_FALSE(server.isRunning());
    EXPECT_TRUE(idle.waitForClose(2000));
    EXPECT_TRUE(waiting.waitForClose(2000));
    // The abandoned reply must not be sent, not even in part.
    EXPECT_TRUE(waiting.take().isEmpty());

    // It can start again, with its routes and records kept.
    ASSERT_TRUE(server.start());
    EXPECT_EQ(curlFetch(server.url("/ok")).body, "ok");
    // "/stall" from before the stop and "/ok" from after it.
    EXPECT_EQ(server.requestCount(), 2);
}

TEST(FixtureServerLifetime, ServesAThousandRequestsInARow)
{
    FixtureServer server;
    // Each answer carries the number from its own request, so a response that belongs to another
    // request is noticed.
    server.on("GET", "/n", [](const RecordedRequest &r) { return FixtureReply::text(200, r.queryValue("i").toUtf8()); });
    ASSERT_TRUE(server.start());
    CurlSession session;
    // Counting the misses gives one failure at the end instead of up to a thousand messages.
    int wrong = 0;
    for (int i = 0; i < 1000; ++i) {
        const CurlResult result = session.fetch(server.url(QStringLiteral("/n?i=%1").arg(i)));
        if (result.status != 200 || result.body != QByteArray::number(i))
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(server.requestCount(), 1000);
    EXPECT_EQ(server.connectionCount(), 1);

    CurlOptions fresh;
    // Has libcurl close the connection after each transfer instead of keeping it for the next.
    fresh.forbidReuse = true;
    for (int i = 0; i < 200; ++i) {
        if (session.fetch(server.url("/n?i=7"), fresh).body != "7")
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    // The first of them still rides the kept connection, then closes it.
    EXPECT_EQ(server.connectionCount(), 200);
}

TEST(FixtureServerLifetime, ServesClientsOnSeveralThreadsAtOnce)
{
    FixtureServer server;
    // The short delay keeps requests open long enough for the eight clients to overlap.
    server.on("GET", "/w", FixtureReply::text(200, "w").withDelay(20));
    ASSERT_TRUE(server.start());
    std::atomic<int> good{0};
    std::vector<std::thread> clients;
    for (int t = 0; t < 8; ++t) {
        clients.emplace_back([&] {
            // One session per thread, because a libcurl handle must not be used by two threads at
            // once.
            CurlSession session;
            for (int i = 0; i < 10; ++i) {
                if (session.fetch(server.url("/w")).body == "w")
                    ++good;
            }
        });
    }
    // Reading the records while they grow is safe.
    while (server.requestCount() < 80 && server.waitForRequests(server.requestCount() + 1, 5000))
        server.requests();
    // The loop above ends at 80 records, or when 5 seconds bring no new one. Clients may still be
    // reading their last answers then, so the total is only final after the joins.
    for (std::thread &client : clients)
        client.join();
    EXPECT_EQ(good.load(), 80);
    EXPECT_EQ(server.requestCount(), 80);
}
