/*
 * Drives the session manager through its HTTP control route on the shared in-process server, with
 * a fixture origin behind it. Control sends one query and parses the JSON reply, StartQuery builds
 * the query for a start, and SessionCount shows which entries the manager holds. StartManager has
 * to come before the first Control call. The cleanup tests shorten the interval and idle limits to
 * fractions of a second. The last test sends its requests from a second thread, because the server
 * answers on the thread that runs the test.
 */
#include "OrvaHlsProxy/hlsproxymanager.h"
#include "OrvaHlsProxy/hlsvariant.h"
#include "OrvaHlsProxy/proxymonitor.h"
#include "OrvaHlsProxy/tests/proxytest.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/signalwait.h"
#include "TestKit/tempuserdata.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QUrl>
#include <atomic>

using namespace proxytest;
using hlsproxy::HlsVariant;

namespace {

// There is no #EXT-X-ENDLIST line, which in HLS means the list may still grow; the start reply
// accordingly says LIVE.
const QByteArray kLive = "#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXTINF:4,\na.ts\n#EXTINF:4,\nb.ts\n#EXTINF:4,\nc.ts\n";

class HlsProxyManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(origin.start());
        // This header is followed through the proxy: it comes back in the start reply and in
        // GetCDNInfo.
        origin.on("GET", "/live.m3u8", FixtureReply::text(200, kLive).withHeader("cdnsip", "7.7.7.7"));
        ASSERT_EQ(GetServer(server), 0);
        port = server->Port();
    }
    void TearDown() override
    {
        // The manager goes first, then the monitor records of the ids these tests use. Those
        // records are reached through free functions and not through the manager, so one left
        // behind could be read by the next test that uses the same id.
        manager.reset();
        for (const char *id : {"m1", "m2", "m3"})
            ClearMonitorInfo(id);
    }

    // With the defaults no entry becomes idle within a test's run. A test that wants deletions
    // passes a short interval and one short limit.
    void StartManager(int cleanupMs = 10000, std::chrono::microseconds stopped = std::chrono::seconds(15),
                      std::chrono::microseconds active = std::chrono::minutes(30))
    {
        manager = std::make_unique<HlsProxyManager>();
        // Interval and limits are set before Start, so the first cleanup already works with them.
        manager->SetCleanupIntervalMs(cleanupMs);
        manager->SetIdleLimits(stopped, active);
        ASSERT_EQ(manager->Start(), 0);
    }

    QJsonObject Control(const QByteArray &query)
    {
        SocketClient client;
        EXPECT_TRUE(client.connectTo(port));
        EXPECT_TRUE(client.send(Get(QByteArray(HlsProxyManager::kControlRoute) + "?" + query, port)));
        EXPECT_TRUE(client.waitForClose(15000));
        // A body that is not JSON gives an empty object, and its code then reads as -1 through
        // `toInt(-1)`, never as 0.
        return QJsonDocument::fromJson(client.body()).object();
    }
    QByteArray StartQuery(const char *id, const QString &origin)
    {
        // The origin address is encoded because its own `?`, `&` and `=` would otherwise be taken
        // as parts of the control query.
        return "action=start&sessionId=" + QByteArray(id) + "&originAddress=" + QUrl::toPercentEncoding(origin)
            + "&clientSid=c1&mediaType=1";
    }
    QString LiveUrl() const { return origin.url(QStringLiteral("/live.m3u8")); }

    testkit::TempUserData userData;
    FixtureServer origin;
    std::shared_ptr<SimpleHttpServer> server;
    int port = 0;
    std::unique_ptr<HlsProxyManager> manager;
};

TEST_F(HlsProxyManagerTest, ControlRouteRefusesWhatItCannotServe)
{
    StartManager();
    const QJsonObject invalid{{"code", 1}, {"message", "invalid parameter"}};
    // In turn: no session id, an action in the wrong case, no action, and a stop for an id that
    // was never started. All four get the same reply.
    EXPECT_EQ(Control("action=start&originAddress=" + QUrl::toPercentEncoding(LiveUrl())), invalid);
    EXPECT_EQ(Control("action=Start&sessionId=m1&originAddress=x"), invalid);
    EXPECT_EQ(Control("sessionId=m1"), invalid);
    EXPECT_EQ(Control("action=stop&sessionId=nobody"), invalid);

    const QJsonObject started = Control(StartQuery("m1", LiveUrl()));
    EXPECT_EQ(started.value("code").toInt(-1), 0);
    EXPECT_EQ(started.value("message").toString(), "OK");
    EXPECT_EQ(started.value("mediaType").toString(), "LIVE");
    EXPECT_EQ(started.value("cdnsip").toString(), "7.7.7.7");
    EXPECT_EQ(started.value("address").toString(), LiveUrl());
    EXPECT_TRUE(started.value("proxyAddress").toString().startsWith(QStringLiteral("http://127.0.0.1:%1/m1_").arg(port)));
    // m1 is still active, so a second start is refused with its id in the message, and no entry is
    // added.
    EXPECT_EQ(Control(StartQuery("m1", LiveUrl())), (QJsonObject{{"code", 2}, {"message", "duplicate:m1"}}));
    // The `clientSid` of the control query reaches the origin as a request header on the first
    // fetch.
    EXPECT_EQ(origin.request(0).header("clientsid"), "c1");

    EXPECT_EQ(Control("action=stop&sessionId=m1"), (QJsonObject{{"code", 0}, {"message", "OK"}}));
    // A stop marks the entry but does not remove it, so a second stop finds it and answers
    // "duplicate" instead of "invalid parameter".
    EXPECT_EQ(Control("action=stop&sessionId=m1"), (QJsonObject{{"code", 2}, {"message", "duplicate"}}));
    EXPECT_EQ(Control(StartQuery("m1", LiveUrl())).value("code").toInt(-1), 0);
    // One stopped and one active entry, both with the id m1: a stopped entry does not block a new
    // start under its id.
    EXPECT_EQ(manager->SessionCount(), 2u);

    // A 204 is a 2xx status without a playlist, and the start counts it as a failure.
    origin.on("GET", "/gone.m3u8", FixtureReply::text(204, ""));
    EXPECT_EQ(Control(StartQuery("m2", origin.url(QStringLiteral("/gone.m3u8")))),
              (QJsonObject{{"code", 3}, {"message", "http respon code 204"}}));
    // A stream the proxy does not carry is refused as such, for the client to play it directly.
    origin.on("GET", "/audio.m3u8",
              FixtureReply::text(200, "#EXTM3U\n#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",NAME=\"en\",URI=\"en.m3u8\"\n"
                                      "#EXT-X-STREAM-INF:BANDWIDTH=1000,AUDIO=\"a\"\nv.m3u8\n"));
    EXPECT_EQ(
        Control(StartQuery("m3", origin.url(QStringLiteral("/audio.m3u8")))),
        (QJsonObject{{"code", 3}, {"message", "audio renditions of their own are not carried"}, {"notCarried", true}}));
    // Still the two m1 entries: neither the 204 nor the refused audio stream left one behind.
    EXPECT_EQ(manager->SessionCount(), 2u);
}

TEST_F(HlsProxyManagerTest, EncodedSeparatorsInTheOriginArriveWhole)
{
    StartManager();
    origin.on("GET", "/q.m3u8", FixtureReply::text(200, kLive));
    // The `%3D` must survive exactly one round of decoding. StartQuery sends it as `%253D`, one
    // decoding gives `%3D` again, and a second would turn `b=x%3Dy` into `b=x=y`.
    const QString address = origin.url(QStringLiteral("/q.m3u8?a=1&b=x%3Dy"));
    EXPECT_EQ(Control(StartQuery("m1", address)).value("code").toInt(-1), 0);
    ASSERT_GE(origin.requestCount(), 1);
    EXPECT_EQ(origin.request(0).rawQuery, "a=1&b=x%3Dy");
}

TEST_F(HlsProxyManagerTest, CleanupDeletesIdleEntriesAndKeepsANewerEntrysRecords)
{
    // Only stopped entries can expire here: they last 300 ms and active ones 30 minutes, with a
    // look every 50 ms.
    StartManager(50, std::chrono::milliseconds(300), std::chrono::minutes(30));
    ASSERT_EQ(Control(StartQuery("m1", LiveUrl())).value("code").toInt(-1), 0);
    ASSERT_EQ(Control("action=stop&sessionId=m1").value("code").toInt(-1), 0);
    ASSERT_EQ(Control(StartQuery("m1", LiveUrl())).value("code").toInt(-1), 0);
    ASSERT_EQ(manager->SessionCount(), 2u);

    EXPECT_TRUE(waitUntil([this] { return manager->SessionCount() == 1; }));
    std::string sip;
    std::string cip;
    // Both entries shared the id m1. Had deleting the stopped one cleared the records by id alone,
    // the address of the active one would be gone too.
    GetCDNInfo("m1", sip, cip);
    EXPECT_EQ(sip, "7.7.7.7");
}

TEST_F(HlsProxyManagerTest, ActiveSessionsWithoutRequestsAreDeletedToo)
{
    // The limits are the other way round: no stop is sent, and the active session expires after
    // 300 ms without a request.
    StartManager(50, std::chrono::seconds(15), std::chrono::milliseconds(300));
    ASSERT_EQ(Control(StartQuery("m2", LiveUrl())).value("code").toInt(-1), 0);
    EXPECT_TRUE(waitUntil([this] { return manager->SessionCount() == 0; }));
    std::string sip;
    std::string cip;
    GetCDNInfo("m2", sip, cip);
    // "NV" is what GetCDNInfo gives once the session's record has been deleted.
    EXPECT_EQ(sip, "NV");
}

// What a client thread saw of two requests sent through the proxy, the first waiting for a
// slow origin, the second sent once the origin has that first one's fetch.
struct TwoRequests
{
    bool fastAnswered = false;
    // Taken at the moment the fast client is finished; true would mean that the fast request had
    // to wait its turn.
    bool slowAnsweredBeforeFast = false;
    bool slowAnswered = false;
    QByteArray fastAnswer;
};

// The proxy serves on this test's thread; the clients run on a thread of their own, so that
// they can send while the proxy is busy.
TwoRequests SendBeside(int port, const QByteArray &slow, const QByteArray &fast, const FixtureServer &slowOrigin)
{
    TwoRequests seen;
    std::atomic<bool> done{false};
    // Earlier fetches from this origin must not count, so the thread waits for the number to rise
    // above this one.
    const int fetchedBefore = slowOrigin.requestCount();
    std::unique_ptr<QThread> clients(QThread::create([&] {
        SocketClient slowClient;
        // The fast request goes out only after the slow origin has received a fetch, so the proxy
        // is known to be waiting on that origin by then.
        if (slowClient.connectTo(port) && slowClient.send(slow)
            && waitUntil([&] { return slowOrigin.requestCount() > fetchedBefore; }, 10000)) {
            SocketClient fastClient;
            seen.fastAnswered = fastClient.connectTo(port) && fastClient.send(fast) && fastClient.waitForClose(10000);
            seen.fastAnswer = fastClient.received();
            seen.slowAnsweredBeforeFast = slowClient.isClosed();
            seen.slowAnswered = slowClient.waitForClose(15000);
        }
        // Set last, after every write to `seen`, and reached even when a step above failed, so the
        // waiting side does not run into its limit.
        done = true;
    }));
    clients->start();
    // The proxy needs this thread's event loop, which waitUntil keeps running; calling only
    // `wait()` would block it and leave both clients unanswered. The 40 seconds lie above the 10 +
    // 10 + 15 that the thread's own timed waits can add up to.
    EXPECT_TRUE(waitUntil([&] { return done.load(); }, 40000));
    clients->wait();
    return seen;
}

// One slow origin holds only what waits for it: a session that starts against it, or a live
// session whose list is read afresh from it, while another session's playlist is asked for
// through the same proxy. That playlist is answered first.
TEST_F(HlsProxyManagerTest, ASlowOriginHoldsUpNoOtherSession)
{
    StartManager();
    FixtureServer slowOrigin;
    ASSERT_TRUE(slowOrigin.start());
    slowOrigin.on("GET", "/live.m3u8", FixtureReply::text(200, kLive));
    FixtureReply late = FixtureReply::text(200, kLive);
    // One second is the window in which the other session's playlist has to be answered.
    late.delayMs = 1000;
    const QString slowUrl = slowOrigin.url(QStringLiteral("/live.m3u8"));
    const auto playlistOf = [this](const QJsonObject &started) {
        return Get(QUrl(started.value("proxyAddress").toString()).path().toUtf8(), port, "User-Agent: Orva\r\n");
    };
    const QJsonObject fast = Control(StartQuery("m1", LiveUrl()));
    ASSERT_EQ(fast.value("code").toInt(-1), 0);

    {
        SCOPED_TRACE("a start");
        slowOrigin.on("GET", "/live.m3u8", late);
        // Built as raw bytes for the client thread; Control would wait for the reply here and
        // leave no room for a second request.
        const QByteArray start =
            Get(QByteArray(HlsProxyManager::kControlRoute) + "?" + StartQuery("m2", slowUrl), port);
        const TwoRequests seen = SendBeside(port, start, playlistOf(fast), slowOrigin);
        EXPECT_TRUE(seen.fastAnswered);
        EXPECT_TRUE(seen.fastAnswer.startsWith("HTTP/1.1 200")) << seen.fastAnswer.left(200).constData();
        EXPECT_FALSE(seen.slowAnsweredBeforeFast);
        EXPECT_TRUE(seen.slowAnswered);
    }
    {
        SCOPED_TRACE("a live re-read");
        // The origin answers promptly again while m3 starts, so that only the later re-read meets
        // the delay.
        slowOrigin.on("GET", "/live.m3u8", FixtureReply::text(200, kLive));
        const QJsonObject slow = Control(StartQuery("m3", slowUrl));
        ASSERT_EQ(slow.value("code").toInt(-1), 0);
        slowOrigin.on("GET", "/live.m3u8", late);
        // Long enough without a request for both lists to be read afresh.
        const HlsVariant::Clock::time_point later = HlsVariant::Clock::now() + HlsVariant::kLiveStale * 2;
        HlsVariant::SetNow([later] { return later; });
        const TwoRequests seen = SendBeside(port, playlistOf(slow), playlistOf(fast), slowOrigin);
        // The replaced clock is static and would outlast the test, so it is put back before the
        // results are checked.
        HlsVariant::SetNow(nullptr);
        EXPECT_TRUE(seen.fastAnswered);
        EXPECT_TRUE(seen.fastAnswer.startsWith("HTTP/1.1 200")) << seen.fastAnswer.left(200).constData();
        EXPECT_FALSE(seen.slowAnsweredBeforeFast);
        EXPECT_TRUE(seen.slowAnswered);
    }
}

} // namespace
