/*
 * Drives the proxy's HTTP connection over sockets: a client connects to the port of the fixture's
 * server, sends raw request bytes, and the tests look at what comes back and how often the handler
 * ran. The /x route answers one byte at once and counts its calls, while StartStream registers /s
 * briefly to get hold of a connection whose answer is still open. The idle timeout and the head
 * size cap are static settings that outlive a test, so TearDown puts the defaults back.
 */
#include "OrvaHlsProxy/tests/proxytest.h"

#include "TestKit/signalwait.h"

using namespace proxytest;

namespace {

class HttpConnectionTest : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        server->RegisterRouter("/x", [this](std::shared_ptr<HttpConnection> c) {
            ++calls;
            return c->Send(QByteArray("x"), 200);
        });
    }
    void TearDown() override
    {
        HttpConnection::SetIdleTimeoutMs(HttpConnection::kDefaultIdleMs);
        HttpConnection::SetMaxRequestHeadBytes(HttpConnection::kDefaultMaxHeadBytes);
    }

    // Starts an answer of `total` bytes whose first three, "abc", the client has received;
    // the test goes on with the connection the handler kept.
    std::shared_ptr<HttpConnection> StartStream(SocketClient &client, long long total)
    {
        std::shared_ptr<HttpConnection> held;
        server->RegisterRouter("/s", [&](std::shared_ptr<HttpConnection> c) {
            held = c;
            return c->SendPart(QByteArray("abc"), total, true, 200);
        });
        const bool started = client.connectTo(port) && client.send(Get("/s", port)) && client.waitFor("\r\n\r\nabc");
        // The handler writes to a local by reference, so the route has to go before the function
        // returns; a later request for /s would otherwise write through a dangling reference.
        server->UnRegisterRouter("/s");
        return started ? held : nullptr;
    }

    int calls = 0;
};

TEST_F(HttpConnectionTest, RequestSplitAcrossWritesIsAnsweredOnce)
{
    const QByteArray request = Get("/x?a=1", port, "X-Long-Name: v\r\n");
    // The cuts have to ascend, because each piece runs from the previous cut to the next. One
    // falls inside the Host name, one inside X-Long-Name, and the last holds back a single byte,
    // so the request is incomplete until the send after the loop.
    const QList<int> cuts = {3, 12, static_cast<int>(request.indexOf("Ho") + 2),
                             static_cast<int>(request.indexOf("X-Lo") + 4), request.size() - 1};
    SocketClient client;
    ASSERT_TRUE(client.connectTo(port));
    int from = 0;
    for (int cut : cuts) {
        ASSERT_TRUE(client.send(request.mid(from, cut - from)));
        // Each piece gets its own read on the server's side.
        waitUntil([] { return false; }, 30);
        EXPECT_EQ(client.received(), QByteArray());
        from = cut;
    }
    ASSERT_TRUE(client.send(request.mid(from)));
    ASSERT_TRUE(client.waitForClose());
    EXPECT_TRUE(client.received().startsWith("HTTP/1.1 200 OK\r\n")) << client.received().constData();
    EXPECT_EQ(client.received().count("HTTP/1.1"), 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpConnectionTest, OnlyLoopbackHostNamesAreServed)
{
    const QByteArray p = QByteArray::number(port);
    struct Case {
        QByteArray hostLines;
        bool served;
    };
    // The name matches in either letter case, but the port must be the server's own; a second Host
    // line spoils a request whose first one is good.
    const std::vector<Case> cases = {
        {"Host: 127.0.0.1:" + p + "\r\n", true},
        {"Host: localhost:" + p + "\r\n", true},
        {"host: LOCALHOST:" + p + "\r\n", true},
        {"", false},
        {"Host: rebound.example:" + p + "\r\n", false},
        {"Host: 127.0.0.1\r\n", false},
        {"Host: 127.0.0.1:" + QByteArray::number(port + 1) + "\r\n", false},
        {"Host: 127.0.0.1:" + p + "\r\nHost: evil.example\r\n", false},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.hostLines.constData());
        const QByteArray answer = Fetch("GET /x HTTP/1.1\r\n" + test.hostLines + "\r\n");
        if (test.served) {
            EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\n")) << answer.constData();
        } else {
            EXPECT_TRUE(answer.startsWith("HTTP/1.1 403 Forbidden\r\n")) << answer.constData();
            EXPECT_TRUE(answer.endsWith("\r\n\r\n403"));
        }
    }
    // Three cases are served, so the count shows that the refused ones got their 403 without
    // reaching the handler.
    EXPECT_EQ(calls, 3);
}

TEST_F(HttpConnectionTest, SilentOrIncompletePeersAreClosedUnanswered)
{
    HttpConnection::SetIdleTimeoutMs(200);
    SocketClient silent;
    ASSERT_TRUE(silent.connectTo(port));
    SocketClient partial;
    ASSERT_TRUE(partial.connectTo(port));
    ASSERT_TRUE(partial.send("GET /x HTTP/1.1\r\nHost: 127.0.0.1"));

    EXPECT_TRUE(silent.waitForClose(5000));
    EXPECT_TRUE(partial.waitForClose(5000));
    EXPECT_EQ(silent.received(), QByteArray());
    EXPECT_EQ(partial.received(), QByteArray());
    EXPECT_TRUE(waitUntil([this] { return server->ConnectionCount() == 0; }));
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpConnectionTest, OversizedRequestHeadIsClosedUnanswered)
{
    SocketClient client;
    ASSERT_TRUE(client.connectTo(port));
    const QByteArray big = "X-Pad: " + QByteArray(70 * 1024, 'a') + "\r\n";
    // The result is not checked: the server may close while the 70 KB are still being written, and
    // a failed send is fine here.
    client.send(Get("/x", port, big));
    EXPECT_TRUE(client.waitForClose());
    EXPECT_FALSE(client.received().contains("HTTP/1.1"));
    EXPECT_EQ(calls, 0);

    // The cap is what decides: lowered, a small head is refused as well.
    HttpConnection::SetMaxRequestHeadBytes(200);
    SocketClient small;
    ASSERT_TRUE(small.connectTo(port));
    small.send(Get("/x", port, "X-Pad: " + QByteArray(300, 'a') + "\r\n"));
    EXPECT_TRUE(small.waitForClose());
    EXPECT_FALSE(small.received().contains("HTTP/1.1"));
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpConnectionTest, StreamedAnswerEndsWithItsDeclaredBytes)
{
    SocketClient client;
    const std::shared_ptr<HttpConnection> held = StartStream(client, 8);
    ASSERT_TRUE(held);
    EXPECT_EQ(HeaderValue(client.received(), "content-length"), "8");

    // An empty part adds nothing and does not end the answer; "de" brings it to 5 of 8 bytes, so
    // the connection stays open. Of the next six bytes three fit, and that call still returns 0.
    ASSERT_EQ(held->SendPart(QByteArray(), 0, false, 200), 0);
    ASSERT_EQ(held->SendPart(QByteArray("de"), 0, false, 200), 0);
    EXPECT_FALSE(client.waitForClose(100));
    // Bytes past the declared length are never sent.
    ASSERT_EQ(held->SendPart(QByteArray("fghXYZ"), 0, false, 200), 0);
    ASSERT_TRUE(client.waitForClose());
    EXPECT_EQ(client.body(), "abcdefgh");
    EXPECT_EQ(held->SendPart(QByteArray("late"), 0, false, 200), -1);
}

TEST_F(HttpConnectionTest, PeerLeavingMidStreamEndsTheConnection)
{
    SocketClient client;
    const std::shared_ptr<HttpConnection> held = StartStream(client, 1000);
    ASSERT_TRUE(held);
    client.abort();
    // A send may still succeed before the server learns of the abort, so parts go out until one
    // returns -1. The count is read right after, with no wait: by then the connection must already
    // be gone from the server.
    EXPECT_TRUE(waitUntil([&] { return held->SendPart(QByteArray("more"), 0, false, 200) == -1; }));
    EXPECT_EQ(server->ConnectionCount(), 0u);
}

} // namespace
