#include "OrvaHlsProxy/proxymonitor.h"
#include "OrvaHlsProxy/tests/proxytest.h"
#include "OrvaHlsProxy/tsdownloadstreamproxy.h"
#include "OrvaHlsProxy/tsproxyregistry.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/signalwait.h"

#include <QDateTime>

using namespace proxytest;

namespace {

QByteArray Segment(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 7 + i / 188) & 0xff);
    return data;
}

class TsProxyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(origin.start());
        ASSERT_EQ(GetServer(server), 0);
        port = server->Port();
    }
    void TearDown() override
    {
        for (const std::string &address : started)
            StopTsProxy(address);
        TsDownloadProxy::SetMaxSegmentBytes(TsDownloadProxy::kDefaultMaxSegmentBytes);
        ClearMonitorInfo(kSession);
    }

    std::string Start(const char *path, double seconds = 2.0)
    {
        std::string address;
        EXPECT_EQ(StartTsProxy(origin.url(QString::fromLatin1(path)).toStdString(), kSession, seconds, address), 0);
        started.push_back(address);
        return address;
    }
    std::string OriginUrl(const char *path) const { return origin.url(QString::fromLatin1(path)).toStdString(); }

    static const TsDownloadStreamProxy *Proxy(const std::string &address)
    {
        return dynamic_cast<const TsDownloadStreamProxy *>(FindTsProxy(address));
    }

    // Asks the local address as the player does; the caller waits on the client.
    std::unique_ptr<SocketClient> Ask(const std::string &address)
    {
        const std::string prefix = "http://127.0.0.1:" + std::to_string(port);
        EXPECT_EQ(address.rfind(prefix, 0), 0u) << address;
        auto client = std::make_unique<SocketClient>();
        EXPECT_TRUE(client->connectTo(port));
        EXPECT_TRUE(client->send(Get(QByteArray::fromStdString(address.substr(prefix.size())), port)));
        return client;
    }
    QByteArray Fetch(const std::string &address)
    {
        auto client = Ask(address);
        EXPECT_TRUE(client->waitForClose());
        return client->received();
    }

    static std::vector<TsDownloadRecord> Downloads()
    {
        std::vector<TsDownloadRecord> records;
        GetTsDownloadInfo(kSession, records);
        return records;
    }
    static std::vector<HttpRequestErrorInfo> Errors()
    {
        std::vector<HttpRequestErrorInfo> records;
        GetHttpRequestErrorInfo(kSession, records);
        return records;
    }

    void ExpectRedirect(const std::string &address, const char *originPath)
    {
        const QByteArray answer = Fetch(address);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 301 Moved Permanently\r\n")) << answer.constData();
        EXPECT_EQ(HeaderValue(answer, "location"), QByteArray::fromStdString(OriginUrl(originPath)));
        EXPECT_TRUE(answer.endsWith("\r\n\r\n301"));
    }

    static constexpr const char *kSession = "ts-session";
    FixtureServer origin;
    std::shared_ptr<SimpleHttpServer> server;
    int port = 0;
    std::vector<std::string> started;
};

TEST_F(TsProxyTest, FinishedSegmentIsServedWhole)
{
    const QByteArray body = Segment(20000);
    origin.on("GET", "/live/seg1.ts",
              FixtureReply::text(200, body, "video/mp2t").withHeader("cdnsip", "10.0.0.1").withHeader("cdncip", "10.0.0.2"));
    const std::string address = Start("/live/seg1.ts?token=a%20b");
    EXPECT_EQ(address, "http://127.0.0.1:" + std::to_string(port) + "/live/seg1.ts");
    ASSERT_TRUE(waitUntil([&] { return Proxy(address)->IsFinished(); }));

    const QByteArray answer = Fetch(address);
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\n")) << answer.left(200).constData();
    EXPECT_EQ(HeaderValue(answer, "Content-Type"), "video/mp2t");
    EXPECT_EQ(answer.mid(answer.indexOf("\r\n\r\n") + 4), body);

    const std::vector<TsDownloadRecord> records = Downloads();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].originAddress, OriginUrl("/live/seg1.ts?token=a%20b"));
    EXPECT_EQ(records[0].tsSize, body.size());
    EXPECT_EQ(records[0].ts_cdnsip, "10.0.0.1");
    EXPECT_EQ(records[0].ts_cdncip, "10.0.0.2");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TsProxyTest, SegmentStillArrivingIsStreamedWithTheOriginsLength)
{
    const QByteArray body = Segment(30000);
    origin.on("GET", "/s.ts", FixtureReply::text(200, body, "video/mp2t").withPieces({10000}, 600));
    const std::string address = Start("/s.ts");
    ASSERT_TRUE(waitUntil([&] { return Proxy(address)->ReceivedSize() > 0; }));
    ASSERT_FALSE(Proxy(address)->IsFinished());

    auto player = Ask(address);
    ASSERT_TRUE(player->waitForSize(100));
    EXPECT_EQ(Proxy(address)->WaitingCount(), 1u);
    EXPECT_FALSE(Proxy(address)->IsFinished());
    ASSERT_TRUE(player->waitForClose());
    EXPECT_TRUE(player->received().startsWith("HTTP/1.1 200 OK\r\n"));
    EXPECT_EQ(HeaderValue(player->received(), "content-length"), "30000");
    EXPECT_EQ(player->body(), body);
    EXPECT_EQ(Downloads().size(), 1u);
}

// A player asking before the length is known waits for the download rather than fetching
// the segment a second time.
TEST_F(TsProxyTest, RequestBeforeTheLengthIsKnownIsServedFromTheDownload)
{
    struct Case {
        const char *name;
        FixtureReply reply;
    };
    const QByteArray body = Segment(3000);
    const std::vector<Case> cases = {
        {"first byte late", FixtureReply::text(200, body, "video/mp2t").withDelay(600)},
        {"no length given", FixtureReply::text(200, body, "video/mp2t").withDelay(300).withChunks({1000}, 200)},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        origin.clearRequests();
        origin.on("GET", "/late.ts", test.reply);
        const std::string address = Start("/late.ts");
        auto player = Ask(address);
        ASSERT_TRUE(waitUntil([&] { return Proxy(address)->HeldCount() == 1; }));
        ASSERT_TRUE(player->waitForClose());
        EXPECT_TRUE(player->received().startsWith("HTTP/1.1 200 OK\r\n")) << player->received().left(100).constData();
        EXPECT_EQ(HeaderValue(player->received(), "Content-Type"), "video/mp2t");
        EXPECT_EQ(player->body(), body);
        EXPECT_EQ(origin.requestCount(), 1);
        EXPECT_EQ(Proxy(address)->HeldCount(), 0u);
        EXPECT_EQ(StopTsProxy(address), 0);
        started.pop_back();
    }
}

// An origin that does not begin within the segment's duration: the player goes there itself.
TEST_F(TsProxyTest, RequestWaitingLongerThanTheSegmentIsRedirectedAndStopsTheDownload)
{
    origin.on("GET", "/late.ts", FixtureReply::text(200, Segment(1000)).withDelay(2500));
    const std::string address = Start("/late.ts", 1.0);
    ExpectRedirect(address, "/late.ts");
    EXPECT_FALSE(Proxy(address)->IsDownloading());
    EXPECT_EQ(Proxy(address)->HeldCount(), 0u);

    // Past the moment the origin answered, nothing was received or recorded.
    EXPECT_FALSE(waitUntil([] { return !Downloads().empty() || !Errors().empty(); }, 2000));
    EXPECT_EQ(Proxy(address)->ReceivedSize(), 0);
    ExpectRedirect(address, "/late.ts");
}

// Held players are answered, not left open, when the origin fails before any byte.
TEST_F(TsProxyTest, OriginFailureBeforeAnyByteRedirectsHeldPlayers)
{
    origin.on("GET", "/gone.ts", FixtureReply::drop().withDelay(300));
    const std::string address = Start("/gone.ts");
    ExpectRedirect(address, "/gone.ts");
    EXPECT_TRUE(Proxy(address)->IsFailed());
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(TsProxyTest, OriginFailureClosesWaitingPlayersAndIsRecorded)
{
    struct Case {
        const char *name;
        FixtureReply reply;
        int httpCode;
        QByteArray httpData;
    };
    const QByteArray notFound = QByteArray(R"({"error":"gone"})") + QByteArray(2000, ' ');
    const QByteArray part = Segment(2000);
    const std::vector<Case> cases = {
        {"404", FixtureReply::json(404, notFound).withPieces({1000}, 500), 404, notFound},
        {"cut off", FixtureReply::text(200, part).withHeader("Content-Length", "9000").withPieces({1000}, 500).withClose(),
         200, QByteArray()},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        origin.on("GET", "/bad.ts", test.reply);
        const std::string address = Start("/bad.ts");
        ASSERT_TRUE(waitUntil([&] { return Proxy(address)->ReceivedSize() > 0; }));

        auto player = Ask(address);
        ASSERT_TRUE(player->waitFor("\r\n\r\n"));
        ASSERT_TRUE(player->waitForClose());
        EXPECT_LE(player->body().size(), HeaderValue(player->received(), "content-length").toInt());
        ASSERT_TRUE(waitUntil([&] { return Proxy(address)->IsFailed(); }));
        EXPECT_EQ(Proxy(address)->WaitingCount(), 0u);

        const std::vector<HttpRequestErrorInfo> errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].httpCode, test.httpCode);
        EXPECT_EQ(QByteArray::fromStdString(errors[0].httpData), test.httpData);
        EXPECT_EQ(errors[0].url, OriginUrl("/bad.ts"));
        EXPECT_FALSE(errors[0].message.empty());
        EXPECT_TRUE(QDateTime::fromString(QString::fromStdString(errors[0].time), QStringLiteral("yyyy.MM.dd hh:mm:ss")).isValid());
        EXPECT_TRUE(Downloads().empty());
        ExpectRedirect(address, "/bad.ts");

        EXPECT_EQ(StopTsProxy(address), 0);
        started.pop_back();
    }
}

TEST_F(TsProxyTest, SecondProxyForAPathHasNoRouteAndLeavesTheFirstOne)
{
    origin.on("GET", "/dup.ts", FixtureReply::text(200, Segment(500)));
    const std::string first = Start("/dup.ts");
    const std::string second = Start("/dup.ts");
    const std::string third = Start("/dup.ts");
    EXPECT_TRUE(Proxy(first)->HasRoute());
    EXPECT_EQ(second, OriginUrl("/dup.ts"));
    EXPECT_EQ(third, second);
    EXPECT_FALSE(Proxy(second)->HasRoute());

    // Both route-less proxies share one address; each stop ends one of them.
    EXPECT_EQ(StopTsProxy(second), 0);
    EXPECT_EQ(StopTsProxy(second), 0);
    EXPECT_EQ(StopTsProxy(second), -1);
    started.resize(1);

    ASSERT_TRUE(waitUntil([&] { return Proxy(first)->IsFinished(); }));
    EXPECT_TRUE(Fetch(first).startsWith("HTTP/1.1 200 OK\r\n"));
    EXPECT_EQ(StopTsProxy(first), 0);
    started.clear();
    EXPECT_TRUE(Fetch(first).startsWith("HTTP/1.1 404 Not Found\r\n"));

    EXPECT_EQ(StopTsProxy("http://127.0.0.1:1/unknown.ts"), -1);
    std::string none = "unchanged";
    EXPECT_EQ(StartTsProxy("", kSession, 2.0, none), -1);
}

TEST_F(TsProxyTest, OversizedSegmentIsGivenUp)
{
    TsDownloadProxy::SetMaxSegmentBytes(4000);
    struct Case {
        const char *path;
        FixtureReply reply;
    };
    const QByteArray body = Segment(10000);
    const std::vector<Case> cases = {
        {"/announced.ts", FixtureReply::text(200, body).withPieces({1000}, 50)},
        {"/unannounced.ts", FixtureReply::text(200, body).withChunks({1000}, 50)},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.path);
        origin.on("GET", test.path, test.reply);
        const std::string address = Start(test.path);
        ASSERT_TRUE(waitUntil([&] { return Proxy(address)->IsFailed(); }));
        EXPECT_EQ(Proxy(address)->ReceivedSize(), 0);
        EXPECT_FALSE(Proxy(address)->IsDownloading());

        const std::vector<HttpRequestErrorInfo> errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].httpCode, 200);
        EXPECT_TRUE(errors[0].httpData.empty());
        EXPECT_NE(errors[0].message.find("4000"), std::string::npos) << errors[0].message;
        ExpectRedirect(address, test.path);
    }
    EXPECT_TRUE(Downloads().empty());
}

TEST_F(TsProxyTest, DownloadRecordCarriesDurationAndTime)
{
    origin.on("GET", "/four.ts", FixtureReply::text(200, Segment(3000)).withDelay(300));
    const std::string address = Start("/four.ts", 4.0);
    ASSERT_TRUE(waitUntil([&] { return Proxy(address)->IsFinished(); }));
    const std::vector<TsDownloadRecord> records = Downloads();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_DOUBLE_EQ(records[0].tsDuration, 4000.0);
    EXPECT_GE(records[0].tsDownloadTime, 300.0);
    EXPECT_EQ(records[0].tsDownloadTime, static_cast<double>(static_cast<long long>(records[0].tsDownloadTime)));
    EXPECT_EQ(records[0].tsSize, 3000);
}

} // namespace
