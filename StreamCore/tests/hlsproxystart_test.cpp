/*
 * Drives starts, seeks and stops of a session thread against a fixture HTTP server that serves the
 * proxy's manager route and, in several tests, the playlist the cache reads. A test publishes the
 * proxy's port, makes the thread, scripts a reply, sets the session key and emits the start. An
 * accepted start answers with the proxy's address, while a refusal normally shows as an event line
 * followed by the cache's own result. The outcome is read from the recorder, the recorded requests
 * and the getters. Other tests work on the launcher itself, with real child processes and a clock
 * that is moved by hand.
 */
#include "Common/net/comversioninfo.h"
#include "Common/toolkit/comtool.h"
#include "StreamCore/tests/cachetestkit.h"
#include "StreamCore/tests/sessiontestkit.h"

#include <QUrl>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace sessiontest;
using testkit::FixtureReply;
using testkit::waitUntil;

namespace {

// Compared letter by letter with the recorded line, so it has to keep the exact spelling of the
// text that the session thread reports.
const QString kNotAvailable = QStringLiteral("event 1087 M-4012 hls proxy server is not avaliable");

class ProxyStartTest : public ProxySessionTest
{
protected:
    // A VOD playlist the cache can open, on the same fixture server.
    QString serveOrigin()
    {
        // As the cache reads it, this playlist lasts 30000 ms, the duration the refusal test
        // expects once the cache has taken over.
        proxy.on("GET", "/origin/index.m3u8", cachetest::playlistReply(cachetest::mediaPlaylist(0, 3)));
        // The prefix answers requests for segments whatever follows "/origin/s", so the names in
        // the playlist need no routes of their own.
        proxy.onPrefix("GET", "/origin/s", FixtureReply::text(200, cachetest::segmentBody(), "video/mp2t"));
        return proxy.url(QStringLiteral("/origin/index.m3u8"));
    }
    std::map<QString, QString> sessionRecord(const QString &key)
    {
        std::map<QString, QString> fields;
        // A failed read is reported here but still returns the map; callers that use at() then
        // throw on a key that is not there.
        EXPECT_EQ(ComFile::getPlaySessionMessage(key, fields), 0);
        return fields;
    }
};

TEST_F(ProxyStartTest, StartRequestCarriesEveryValueEncodedInOrder)
{
    publishProxy();
    makeThread();
    // Sent unencoded, the & would end this value and begin a parameter named 1.
    ComFile::writeMemoryContent("Statistics/client_sid", "sid&1=2");
    // Addresses on the fixture that answer 404, so that the cache's tries end at once.
    const QString first = proxy.url(QStringLiteral("/live/a.m3u8?a=1&b=2"));
    // The tilde is an unreserved character, so percent-encoding leaves it as it is, while the
    // colon and slashes around it are encoded.
    const QString second = proxy.url(QStringLiteral("/b~1.m3u8"));
    struct Case {
        QStringList urls;
        QStringList names;
    };
    // The order is part of what is checked, since the names are compared as a list and not as a
    // set.
    const QStringList base{"action", "originAddress", "sessionId", "defaultVariant", "mediaType", "beginTime", "clientSid",
                           "appVersion", "systemVersion"};
    // Of three addresses just the first two travel, the second as originAddress1; the expected
    // list has no name for the third.
    const QList<Case> cases{
        {{first}, base},
        {{first, second, proxy.url(QStringLiteral("/c.m3u8"))}, base + QStringList{"originAddress1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.urls.size());
        // The cache's tries for the case before went to this same server, so the list is emptied
        // to make request(0) this case's start.
        proxy.clearRequests();
        // The start is refused in both cases, so no proxied session is left over whose stop would
        // come before the next start.
        proxy.on("GET", "/hls_proxy_manager", FixtureReply::json(200, "{\"code\":1,\"message\":\"invalid parameter\"}"));
        thread->setSessionKey(QStringLiteral("key 1&x=y"));
        thread->setBeginTime(1500);
        emit thread->sigStartHlsPlay(c.urls, 800000, 5);
        ASSERT_TRUE(proxy.waitForRequests(1, 15000));
        const testkit::RecordedRequest r = proxy.request(0);
        EXPECT_EQ(r.path, "/hls_proxy_manager");
        QStringList names;
        for (const auto &item : r.queryItems)
            names.append(item.first);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(r.queryValue("action"), "start");
        EXPECT_EQ(r.queryValue("originAddress"), first);
        EXPECT_EQ(r.queryValue("sessionId"), "key 1&x=y");
        EXPECT_EQ(r.queryValue("defaultVariant"), "800000");
        EXPECT_EQ(r.queryValue("mediaType"), "5");
        EXPECT_EQ(r.queryValue("beginTime"), "1500");
        EXPECT_EQ(r.queryValue("clientSid"), "sid&1=2");
        EXPECT_EQ(r.queryValue("appVersion"), ComVersionInfo::instance()->getOrvaFileVersion());
        EXPECT_EQ(r.queryValue("systemVersion"), QString::fromStdString(ComTool::getSystemInfo()));
        if (c.urls.size() > 1) {
            EXPECT_EQ(r.queryValue("originAddress1"), second);
        }
        // No value leaves a reserved character or a blank unencoded.
        const QByteArray raw = r.rawQuery;
        EXPECT_FALSE(raw.contains(' ') || raw.contains(':') || raw.contains('/') || raw.contains('?')) << raw.constData();
        // Counting separators finds a value that leaks one: nine parameters need exactly 8
        // ampersands and 9 equals signs, ten need 9 and 10.
        EXPECT_EQ(raw.count('&'), c.names.size() - 1) << raw.constData();
        EXPECT_EQ(raw.count('='), c.names.size()) << raw.constData();
        EXPECT_TRUE(raw.contains("originAddress=" + QUrl::toPercentEncoding(first) + "&")) << raw.constData();
        // The query inside the first address appears encoded exactly once; encoding it twice would
        // turn %3F into %253F.
        EXPECT_TRUE(raw.contains("%3Fa%3D1%26b%3D2&")) << raw.constData();
        if (c.urls.size() > 1) {
            EXPECT_TRUE(raw.endsWith("&originAddress1=" + QUrl::toPercentEncoding(second))) << raw.constData();
        }
        // The refusal, then the cache tries every address and gives up.
        ASSERT_TRUE(waitUntil([&] { return recorder->only("error").size() == 1; }, 15000));
        // The proxy's message comes first in the recorder, ahead of the error with which the cache
        // gives up.
        EXPECT_EQ(recorder->lines.first(), "event 1087 M-4012 invalid parameter");
        // The wait above looks for a single error line, so one left from this case would disturb
        // the next.
        recorder->lines.clear();
    }
    ComFile::clearStatisticsData();
}

TEST_F(ProxyStartTest, SystemVersionBlankTravelsAsPercentTwenty)
{
    const QString system = QString::fromStdString(ComTool::getSystemInfo());
    // Without a blank in the description there is no %20 to look for.
    if (!system.contains(QLatin1Char(' ')))
        GTEST_SKIP() << "this system's description has no blank";
    publishProxy();
    makeThread();
    proxy.on("GET", "/hls_proxy_manager", FixtureReply::json(200, "{\"code\":1}"));
    emit thread->sigStartHlsPlay({proxy.url(QStringLiteral("/none.m3u8"))}, 0, 1);
    ASSERT_TRUE(proxy.waitForRequests(1, 15000));
    const QByteArray raw = proxy.request(0).rawQuery;
    EXPECT_TRUE(raw.contains("&systemVersion=" + QUrl::toPercentEncoding(system))) << raw.constData();
    // The search begins at this parameter, so a %20 in an earlier value cannot satisfy it; a blank
    // sent as a plus sign would fail.
    EXPECT_TRUE(raw.mid(raw.indexOf("&systemVersion=")).contains("%20")) << raw.constData();
}

TEST_F(ProxyStartTest, AcceptedStartAnswersWithTheProxyAddressAndTheGettersFollowIt)
{
    publishProxy();
    makeThread();
    const QString address = proxy.url(QStringLiteral("/key1_7.m3u8"));
    QJsonArray variants;
    variants.append(QJsonObject{{"bandwidth", 400000}, {"resolution", "640x360"}, {"index", 0}});
    variants.append(QJsonObject{{"bandwidth", 800000}, {"resolution", "1280x720"}, {"index", 1}});
    // An int ends at 2147483647, so 5e9 does not fit and is expected as 0, not as a wrapped or
    // clamped number.
    variants.append(QJsonObject{{"bandwidth", 5e9}, {"index", 2}});
    startAccepted(QJsonObject{{"proxyAddress", address},
                              {"initVariantDuration", 12.3456},
                              {"initVariantStartTime", 3.5},
                              {"initVariantIndex", 1},
                              {"mediaType", "VOD"},
                              {"cdnsip", "1.2.3.4"},
                              {"cdncip", "5.6.7.8"},
                              {"address", "http://o.test/v2/index.m3u8"},
                              {"allVariantInfo", variants}},
                  {QStringLiteral("http://o.test/a.m3u8"), QStringLiteral("http://o.test/b.m3u8")});
    // A proxied start puts the address after the key; a start from the cache leaves that place
    // empty, as in "success key1 " further down.
    EXPECT_EQ(recorder->lines, QStringList{"success key1 " + address});
    EXPECT_EQ(thread->getLocalM3u8FilePath(), address);
    // Seconds become milliseconds by cutting the fraction: 12.3456 s is 12345.6 ms and reads as
    // 12345. The start position of 3.5 s gives 3500.
    EXPECT_EQ(thread->getVodDuration(), 12345u);
    EXPECT_EQ(thread->getVodStartPos(), 3500);
    EXPECT_EQ(thread->getCurrentBitrateIndex(), 1);
    EXPECT_TRUE(thread->isPlayingVod());
    // The player address is the first one passed to the start, neither the proxy's nor the one the
    // reply names.
    EXPECT_EQ(thread->getPlayerUrl(), "http://o.test/a.m3u8");
    // An entry without a resolution, or a bandwidth beyond int, reads as empty and 0.
    EXPECT_EQ(thread->getBitrateList(),
              (HlsBitrateList{{400000, "640x360"}, {800000, "1280x720"}, {0, QByteArray()}}));
    const std::map<QString, QString> record = sessionRecord(QStringLiteral("key1"));
    EXPECT_EQ(record.at("playUrl"), "http://o.test/a.m3u8");
    EXPECT_EQ(record.at("cdnsip"), "1.2.3.4");
    EXPECT_EQ(record.at("cdncip"), "5.6.7.8");
    // An accepted start keeps the reply's address whole, whereas the httpurl of a refusal is cut
    // to its decoded path.
    EXPECT_EQ(record.at("tsUrl"), "http://o.test/v2/index.m3u8");
}

TEST_F(ProxyStartTest, NumbersThatAreNoDurationCountAsZero)
{
    publishProxy();
    makeThread();
    struct Case {
        QJsonValue duration;
        QJsonValue start;
        quint64 durationMs;
        qint64 startMs;
    };
    // Negative numbers, a number given as text and null count as 0. A value too large stops at the
    // top of qint64: 9.3e15 s would be 9.3e18 ms, just above the limit of about 9.22e18. At the
    // small end 0.0015 s is 1.5 ms and gives 1.
    const QList<Case> cases{
        {-4.0, -0.5, 0, 0},
        {QJsonValue(QStringLiteral("12")), QJsonValue(), 0, 0},
        {1e300, 9.3e15, quint64(std::numeric_limits<qint64>::max()), std::numeric_limits<qint64>::max()},
        {0.0015, 1.5, 1, 1500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.startMs);
        recorder->lines.clear();
        startAccepted(QJsonObject{{"proxyAddress", proxy.url("/key1_1.m3u8")}, {"initVariantDuration", c.duration},
                                  {"initVariantStartTime", c.start}, {"mediaType", "VOD"}});
        EXPECT_EQ(thread->getVodDuration(), c.durationMs);
        EXPECT_EQ(thread->getVodStartPos(), c.startMs);
    }
}

TEST_F(ProxyStartTest, RefusalsReportTheirReasonAndTheCacheStarts)
{
    publishProxy();
    makeThread();
    const QString origin = serveOrigin();
    // The message is itself JSON carried as text, so the details come out only after a second
    // parse of that field.
    const QByteArray jsonRefusal = QJsonDocument(QJsonObject{
        {"code", 3},
        {"message", "{\"errcode\":2,\"errmsg\":\"not here\",\"httpcode\":404,\"httpurl\":\"http://o.test/p%20a/x.m3u8?t=1\","
                    "\"cdnsip\":\"9.9.9.9\",\"cdncip\":\"8.8.8.8\"}"}}).toJson(QJsonDocument::Compact);
    struct Case {
        const char *name;
        FixtureReply reply;
        QString event;
    };
    const QList<Case> cases{
        {"json message", FixtureReply::json(200, jsonRefusal), "event 1074 C-404_2 C-404_not here"},
        {"plain message", FixtureReply::json(200, "{\"code\":2,\"message\":\"duplicate:key1 at http://a.test/ https://b.test/\"}"),
         "event 1087 M-4012 duplicate:key1 at a.test/ b.test/"},
        {"errcode text that is no json", FixtureReply::json(200, "{\"code\":3,\"message\":\"errcode 5\"}"),
         "event 1087 M-4012 errcode 5"},
        {"no code, no message", FixtureReply::json(200, "{}"), "event 1087 M-4012 HlsProxy error"},
        {"empty reply", FixtureReply::text(200, ""), "event 1087 M-4012 start hls proxy request failed"},
        {"reply that is no object", FixtureReply::text(200, "[1]"), "event 1087 M-4012 [1]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder->lines.clear();
        proxy.on("GET", "/hls_proxy_manager", c.reply);
        thread->setSessionKey(QStringLiteral("key1"));
        emit thread->sigStartHlsPlay({origin}, 0, 5);
        ASSERT_TRUE(recorder->waitFor(2));
        // The blank at the end belongs to the line: the cache's start reports an empty address
        // after the key.
        EXPECT_EQ(recorder->lines, (QStringList{c.event, QStringLiteral("success key1 ")}));
        EXPECT_TRUE(thread->getLocalM3u8FilePath().endsWith(QLatin1String("hlscache.m3u8")));
        // This is the length of the origin's playlist, which shows that the cache has really
        // opened it and not just answered.
        EXPECT_EQ(thread->getVodDuration(), 30000u);
    }
}

// What the proxy does not carry the cache does not either: the stream goes to the engine's own
// road without the cache reading its master again, and without an error.
TEST_F(ProxyStartTest, ARefusalAsNotCarriedSkipsTheCache)
{
    publishProxy();
    makeThread();
    const QString origin = serveOrigin();
    // The code is 3, as in ordinary refusals; it is the notCarried flag that keeps the cache out.
    proxy.on("GET", "/hls_proxy_manager",
             FixtureReply::json(
                 200, R"({"code":3,"message":"audio renditions of their own are not carried","notCarried":true})"));
    thread->setSessionKey(QStringLiteral("key1"));
    emit thread->sigStartHlsPlay({origin}, 0, 5);
    ASSERT_TRUE(recorder->waitFor(1));
    // The list holds this one line, so the proxy's message is not reported as an event either.
    EXPECT_EQ(recorder->lines, QStringList{"not carried key1"});
    EXPECT_FALSE(thread->usingProxy());
    int masterReads = 0;
    for (const testkit::RecordedRequest &r : proxy.requests())
        masterReads += r.path == "/origin/index.m3u8" ? 1 : 0;
    EXPECT_EQ(masterReads, 0);
}

TEST_F(ProxyStartTest, RefusalWithOriginDetailsKeepsThemWithThePlaySession)
{
    publishProxy();
    makeThread();
    // There is no errmsg in this message, so the expected event text ends right after "C-404_".
    proxy.on("GET", "/hls_proxy_manager", FixtureReply::json(200, QJsonDocument(QJsonObject{
        {"code", 3},
        {"message", "{\"errcode\":2,\"httpcode\":404,\"httpurl\":\"http://o.test/p%20a/x.m3u8?t=1\","
                    "\"cdnsip\":\"9.9.9.9\",\"cdncip\":\"8.8.8.8\"}"}}).toJson(QJsonDocument::Compact)));
    thread->setSessionKey(QStringLiteral("key9"));
    // Read as the event leaves, before the cache's own tries write the record again.
    std::mutex mutex;
    // Filled by the slot below on the thread that emits the signal and read by the test
    // afterwards, hence the mutex on both sides.
    std::map<QString, QString> record;
    // The direct connection runs the slot inside the emit, before the session thread can go on to
    // the cache. A queued one would run later, when the cache may already have overwritten the
    // fields. The record is read once, while the map is still empty, so later events do not
    // replace it.
    QObject::connect(thread.get(), &HlsSinglePlayerThread::sigHlsEventError, thread.get(), [&](OrvaError) {
        std::lock_guard<std::mutex> lock(mutex);
        if (record.empty())
            ComFile::getPlaySessionMessage(QStringLiteral("key9"), record);
    }, Qt::DirectConnection);
    emit thread->sigStartHlsPlay({proxy.url(QStringLiteral("/none.m3u8"))}, 0, 5);
    ASSERT_TRUE(recorder->waitFor(2));
    EXPECT_EQ(recorder->lines.first(), "event 1074 C-404_2 C-404_");
    EXPECT_TRUE(recorder->lines.at(1).startsWith(QLatin1String("error "))) << recorder->lines.at(1).toStdString();
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record.at("tsUrl"), "/p a/x.m3u8");
    EXPECT_EQ(record.at("cdnsip"), "9.9.9.9");
    EXPECT_EQ(record.at("cdncip"), "8.8.8.8");
}

TEST_F(ProxyStartTest, ProxySwitchedOffSendsNothingAndTheCacheStarts)
{
    publishProxy();
    makeThread();
    // The proxy stays published and reachable, so the switch is the one reason why no start
    // request is sent.
    setProxySwitch(false);
    const QString origin = serveOrigin();
    thread->setSessionKey(QStringLiteral("key1"));
    emit thread->sigStartHlsPlay({origin}, 0, 5);
    ASSERT_TRUE(recorder->waitFor(1));
    EXPECT_EQ(recorder->lines, QStringList{"success key1 "});
    EXPECT_TRUE(requestsWith(QStringLiteral("start")).isEmpty());
}

TEST_F(ProxyStartTest, SeekOnTheProxiedSession)
{
    publishProxy();
    makeThread();
    // Atomic because the test sets it while the route's handler, which may run on another thread,
    // reads it.
    std::atomic<int> seekCode{4};
    proxy.on("GET", "/key1_2.m3u8", [&](const testkit::RecordedRequest &) {
        return FixtureReply::json(200, seekCode.load() == 0 ? "{\"code\":0,\"newStartPos\":20.5}" : "{\"code\":4}");
    });
    struct Case {
        const char *kind;
        // The code the proxy answers a seek with; it has no effect in rows where no seek request
        // is sent.
        int code;
        QStringList lines;
        int requests;
    };
    // The kind is matched with its case, so "vod" is treated like a live session. There the seek
    // is turned down with an event, yet "seek ready" still follows and the proxy is not asked. A
    // refusal by the proxy ends in "seek failed" without "seek ready".
    const QList<Case> cases{
        {"LIVE", 0, {"event 1037 C-8000 cannt seek live", "seek ready"}, 0},
        {"vod", 0, {"event 1037 C-8000 cannt seek live", "seek ready"}, 0},
        {"VOD", 4, {"seek failed 1037 C-8000 Hls seek error : seek failed"}, 1},
        {"VOD", 0, {"seek ready"}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + std::to_string(c.code));
        recorder->lines.clear();
        startAccepted(QJsonObject{{"proxyAddress", proxy.url("/key1_2.m3u8")}, {"mediaType", c.kind}, {"initVariantStartTime", 1.0}});
        // Removes the success line of the start, so that the wait below counts the seek's own
        // lines.
        recorder->lines.clear();
        proxy.clearRequests();
        seekCode = c.code;
        emit thread->sigAddSeekTask(25000);
        ASSERT_TRUE(recorder->waitFor(c.lines.size()));
        EXPECT_EQ(recorder->lines, c.lines);
        const QList<testkit::RecordedRequest> seeks = requestsWith(QStringLiteral("seek"));
        ASSERT_EQ(seeks.size(), c.requests);
        if (c.requests) {
            EXPECT_EQ(seeks.first().queryValue("pos"), "25000");
        }
        // After a successful seek the position is the one the proxy returns, 20.5 s as 20500 ms,
        // and not the 25000 asked for. Otherwise the 1000 from the start stays.
        EXPECT_EQ(thread->getVodStartPos(), c.code == 0 && c.requests ? 20500 : 1000);
    }
}

TEST_F(ProxyStartTest, StopTellsTheProxyAndTheGettersReturnToTheCache)
{
    publishProxy();
    makeThread();
    QJsonArray variants{QJsonObject{{"bandwidth", 400000}, {"resolution", "640x360"}}};
    startAccepted(QJsonObject{{"proxyAddress", proxy.url("/key1_3.m3u8")}, {"mediaType", "LIVE"},
                              {"initVariantDuration", 5.0}, {"initVariantIndex", 0}, {"allVariantInfo", variants}});
    // The engine sets the next key before its stop arrives; the stop still names the session's.
    thread->setSessionKey(QStringLiteral("key2"));
    emit thread->sigStopHlsPlay();
    ASSERT_TRUE(waitUntil([&] { return requestsWith(QStringLiteral("stop")).size() == 1; }, 15000));
    // The stop has to use the key the session was started with, not the one set last, or the proxy
    // would be told to end the wrong session.
    EXPECT_EQ(requestsWith(QStringLiteral("stop")).first().queryValue("sessionId"), "key1");
    HlsSinglePlayerThread &base = *thread;
    EXPECT_EQ(thread->getLocalM3u8FilePath(), base.getLocalM3u8FilePath());
    EXPECT_EQ(thread->getVodDuration(), quint64(base.getVodDuration()));
    EXPECT_EQ(thread->getVodStartPos(), base.getVodStartPos());
    EXPECT_EQ(thread->getBitrateList(), base.getBitrateList());
    EXPECT_EQ(thread->getCurrentBitrateIndex(), base.getCurrentBitrateIndex());
    EXPECT_EQ(thread->isPlayingVod(), base.isPlayingVod());
    // Checks the change from the other side too: the address handed out is no longer the proxied
    // one.
    EXPECT_NE(thread->getLocalM3u8FilePath(), proxy.url("/key1_3.m3u8"));
    // A second stop is the cache's own: nothing more reaches the proxy.
    emit thread->sigStopHlsPlay();
    // Waits for a turn of the session thread after the second stop, so that a request it might
    // send has had its chance before the count.
    HlsSessionProbe::onThread(thread.get(), [] { return 0; });
    EXPECT_EQ(requestsWith(QStringLiteral("stop")).size(), 1);
}

TEST_F(ProxyStartTest, NewProxiedStartStopsThePreviousSessionFirst)
{
    publishProxy();
    makeThread();
    startAccepted(QJsonObject{{"proxyAddress", proxy.url("/key1_4.m3u8")}, {"mediaType", "VOD"}});
    // Removes the first start from the list, so that request(0) and request(1) are what the second
    // start causes.
    proxy.clearRequests();
    recorder->lines.clear();
    thread->setSessionKey(QStringLiteral("key2"));
    emit thread->sigStartHlsPlay({QStringLiteral("http://o.test/next.m3u8")}, 0, 5);
    ASSERT_TRUE(recorder->waitFor(1));
    // Both requests must have arrived before they are read by position; the order matters, as the
    // old session has to end before the new one begins.
    ASSERT_TRUE(proxy.waitForRequests(2));
    EXPECT_EQ(proxy.request(0).queryValue("action"), "stop");
    EXPECT_EQ(proxy.request(0).queryValue("sessionId"), "key1");
    EXPECT_EQ(proxy.request(1).queryValue("action"), "start");
    EXPECT_EQ(proxy.request(1).queryValue("sessionId"), "key2");
}

// The published record is only believed while the process named beside the port lives.
TEST_F(ProxyStartTest, PortLookupNeedsALiveProcessOfThisUser)
{
    // With nothing published yet the answer is -1, the same as for a record that is refused.
    EXPECT_EQ(HlsProxyLauncher::lookupPort(), -1);
    struct Case {
        int port;
        qint64 pid;
        bool found;
    };
    // Just the first row names a usable port and a live process of this user. Ports 0 and 70000
    // lie outside the valid range. For kill(), 0 and -1 mean groups of processes and not one
    // process, so a bare kill() test would accept them. Process 1 normally belongs to root, and
    // 99999999 is above the largest process number Linux gives out.
    const QList<Case> cases{
        {proxy.port(), ::getpid(), true},
        {0, ::getpid(), false},
        {70000, ::getpid(), false},
        {proxy.port(), 0, false},
        {proxy.port(), -1, false},
        {proxy.port(), 1, false},
        {proxy.port(), 99999999, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pid);
        publish(c.port, c.pid);
        EXPECT_EQ(HlsProxyLauncher::lookupPort(), c.found ? int(proxy.port()) : -1);
        port.reset();
    }
}

TEST_F(ProxyStartTest, NoProxyLaunchesOneChildAndFallsBackAndRelaunchesAtMostEveryFiveSeconds)
{
    const QString host = QCoreApplication::applicationDirPath() + QStringLiteral("/hlsproxy-host");
    // A child of an earlier test can still be running, as the launcher's state is not tied to a
    // thread object, and a live child would prevent the launch this test counts.
    if (HlsProxyLauncher::isChildAlive())
        ::kill(pid_t(HlsProxyLauncher::childPid()), SIGKILL);
    ASSERT_TRUE(waitUntil([] { return !HlsProxyLauncher::isChildAlive(); }, 10000));
    makeThread();
    // The thread's start launched the harmless program; under load it may still be running
    // when the play below asks, and a live child is not replaced.
    ASSERT_TRUE(waitUntil([] { return !HlsProxyLauncher::isChildAlive(); }, 10000));
    const QString origin = serveOrigin();
    HlsProxyLauncher::setProgram(host);
    // Moves past the five seconds since the launch made by the thread's start, so that the next
    // play may launch again.
    fakeClockMs() += 6000;
    // The count runs on across launches, so the checks below compare with this value and not with
    // fixed numbers.
    const int launched = HlsProxyLauncher::launchCount();

    thread->setSessionKey(QStringLiteral("key1"));
    emit thread->sigStartHlsPlay({origin}, 0, 5);
    ASSERT_TRUE(recorder->waitFor(2));
    // The child has been launched, but its port is not there yet when this start asks, so this
    // play falls back to the cache.
    EXPECT_EQ(recorder->lines, (QStringList{kNotAvailable, QStringLiteral("success key1 ")}));
    EXPECT_EQ(HlsProxyLauncher::launchCount(), launched + 1);
    const qint64 child = HlsProxyLauncher::childPid();
    EXPECT_TRUE(HlsProxyLauncher::isChildAlive());

    // The child dies before it is used; inside the interval nothing is launched.
    ::kill(pid_t(child), SIGKILL);
    ASSERT_TRUE(waitUntil([] { return !HlsProxyLauncher::isChildAlive(); }, 10000));
    // Four seconds after the last launch is still inside the interval, so the dead child is not
    // replaced, though the play itself still works through the cache.
    fakeClockMs() += 4000;
    recorder->lines.clear();
    emit thread->sigStartHlsPlay({origin}, 0, 5);
    ASSERT_TRUE(recorder->waitFor(2));
    EXPECT_EQ(recorder->lines, (QStringList{kNotAvailable, QStringLiteral("success key1 ")}));
    EXPECT_EQ(HlsProxyLauncher::launchCount(), launched + 1);

    // Together with the 4000 above this makes exactly 5000 ms, so reaching the interval is enough
    // and it need not be exceeded.
    fakeClockMs() += 1000;
    recorder->lines.clear();
    emit thread->sigStartHlsPlay({origin}, 0, 5);
    ASSERT_TRUE(recorder->waitFor(2));
    EXPECT_EQ(recorder->lines.first(), kNotAvailable);
    EXPECT_EQ(HlsProxyLauncher::launchCount(), launched + 2);
    EXPECT_NE(HlsProxyLauncher::childPid(), child);
    ::kill(pid_t(HlsProxyLauncher::childPid()), SIGKILL);
    // Waits for the end of the child just killed, so that it does not count as alive in a test
    // that runs later.
    EXPECT_TRUE(waitUntil([] { return !HlsProxyLauncher::isChildAlive(); }, 10000));
}

// How a child ended, as the log tells it, from the wait status of real children.
TEST(ProxyChildEnd, TellsTheExitStatusOrTheSignal)
{
    struct Case
    {
        const char *script;
        const char *told;
    };
    // The shell replaces $$ with its own process number, so the shell itself dies by the signal
    // and does not exit with a status that describes it. Setting the core limit to 0 keeps the
    // SIGSEGV case from writing a core file.
    const Case cases[] = {
        {"exit 0", "exit status 0"},
        {"exit 3", "exit status 3"},
        {"kill -KILL $$", "killed by signal 9 (SIGKILL)"},
        {"ulimit -c 0; kill -SEGV $$", "killed by signal 11 (SIGSEGV)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child must leave through execl() or _exit(); if it returned from here it would run
        // the remaining tests a second time.
        if (pid == 0) {
            ::execl("/bin/sh", "sh", "-c", c.script, static_cast<char *>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        // Blocks until this very child has ended and fills in the raw wait status. It is passed on
        // undecoded: on Linux exit 3 arrives as 768, which is 3 times 256, and a kill by signal 9
        // as 9.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_EQ(HlsProxyLauncher::describeEnd(status).toStdString(), c.told);
    }
}

} // namespace
