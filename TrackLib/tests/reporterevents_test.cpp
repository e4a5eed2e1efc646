/*
 * Drives a reporter session through player callbacks and checks which report paths reach a
 * loopback collector, in what order and with what play time. newSession() gives the session a
 * hand-driven clock, so time passes only inside advance(), and a fake store that supplies the play
 * type. Reports leave on a worker thread, so flush() must run before paths() or reports() is read;
 * the single worker keeps them in call order.
 */
#include "TrackLib/tests/reporterfixture.h"

#include "Common/base/orvaerror.h"
#include "Common/config/comserverconfig.h"

#include <QJsonDocument>

TEST_F(ReporterTest, EveryPlayEventReachesItsPath)
{
    RizAzeriroro &s = newSession();
    s.onLoading(live);
    s.onLoaded();
    s.onPlay();
    // The default interval is 20000 ms, so this reaches exactly one tick, the single /play.1.2
    // expected below.
    clock->advance(20000);
    s.onPause();
    s.onPlay(); // the first-play report goes once per loading
    // 50 opens the buffering (/play.1.18) and 100 closes it (/play.1.19); 60 and 150 add no
    // report.
    s.onBuffering(50);
    s.onBuffering(60);
    s.onBuffering(100);
    s.onBuffering(150);
    s.setFullScreen(true);
    s.setFullScreen(false);
    s.onError(OrvaError(ORVA_ERR_CDN_TS_DOWNLOAD, QString()));
    s.sendVdnRequireFailedEvent(OrvaError(ORVA_ERR_VDN_REQUEST, QString()));
    s.sendEvent(OrvaError(ORVA_ERR_META_NO_COPYRIGHT, QString()));
    s.sendNoCopyrightEvent(_eventparam{"item", OrvaError(ORVA_ERR_META_NO_COPYRIGHT, QString())});
    s.onEnd();
    s.onStopped();
    s.sendClickEvent(R"({"item":"x","path":"a-b"})");
    s.onLaunch();
    ASSERT_NO_FATAL_FAILURE(flush());

    EXPECT_EQ(paths(), QStringList({"/play.1.3", "/play.1.6", "/play.1.1", "/play.1.2", "/play.1.7", "/play.1.18",
                                    "/play.1.19", "/play.1.8", "/play.1.9", "/play.1.4", "/play.1.4", "/play.1.24",
                                    "/play.1.24", "/play.1.5", "/play.1.5", "/spec.1.1", "/v.gif"}));
    for (const auto &request : reports()) {
        if (request.path.startsWith("/play.")) {
            EXPECT_EQ(gokey(request).value("type"), "LIVE") << request.path.constData();
        }
    }
}

TEST_F(ReporterTest, RequestTypesOutsideTheCollectorSendNothing)
{
    RizAzeriroro &s = newSession();
    s.onLoading(live);
    s.sendRequest(UrlManager::ALI_VV_STATISTIC_URL, OrvaError(), QString());
    s.sendRequest(UrlManager::FEEDBACK_INFO_URL, OrvaError(), QString());
    // With a type that is no exception row, the exception builder sends nothing either.
    s.sendPlayException(UrlManager::ALI_VV_STATISTIC_PLAY1_5_URL, OrvaError(ORVA_ERR_CDN_TS_DOWNLOAD, QString()));
    // A type the collector does take, sent last: its arrival shows that the calls above were
    // dropped for their type, not because the session had stopped sending.
    s.sendRequest(UrlManager::ALI_VV_STATISTIC_PLAY1_13_URL, OrvaError(), QString());
    ASSERT_NO_FATAL_FAILURE(flush());
    EXPECT_EQ(paths(), QStringList({"/play.1.3", "/play.1.13"}));
}

TEST_F(ReporterTest, PlayReportsNeedAKnownPlayTypeAndAStore)
{
    RizAzeriroro &s = newSession();
    s.onPlay(); // nothing loaded: no play type
    s.onLoading("unknown-key"); // the store does not know it: still no type
    // An empty query function takes the store away, so even a key the fake store holds yields no
    // play type.
    s.setPlaySessionQueryFunc(PlaySessionQueryFunc());
    s.onLoading(live);
    s.onEnd();
    s.onError(OrvaError(ORVA_ERR_CDN_TS_DOWNLOAD, QString()));
    // A crash report needs neither.
    s.onError(OrvaError(ORVA_ERR_CRASH, QString()));
    ASSERT_NO_FATAL_FAILURE(flush());
    ASSERT_EQ(paths(), QStringList({"/play.1.24"}));
    EXPECT_EQ(gokey(reports()[0]).value("type"), "sysm");
}

TEST_F(ReporterTest, HeartbeatEveryTwentySecondsWhilePlaying)
{
    RizAzeriroro &s = newSession();
    s.onLoading(live);
    s.setStatisticsData(_rizazerirorodata());
    EXPECT_FALSE(clock->isActive());
    s.onPlay();
    ASSERT_TRUE(clock->isActive());
    EXPECT_EQ(clock->interval(), 20000);
    clock->advance(19999);
    clock->advance(1);
    clock->advance(20000);
    s.onPause();
    clock->advance(120000); // paused: no heartbeat, and the pause is no play time
    s.onPlay();
    clock->advance(5000);
    s.onBuffering(10); // a buffering stops the heartbeat until the next play
    clock->advance(60000);
    s.onBuffering(100);
    // These 60000 ms would hold three ticks, but the buffering's end does not restart the clock,
    // so no /play.1.2 follows /play.1.19.
    clock->advance(60000);
    s.onEnd();
    ASSERT_NO_FATAL_FAILURE(flush());

    EXPECT_EQ(paths(), QStringList({"/play.1.3", "/play.1.1", "/play.1.2", "/play.1.2", "/play.1.7", "/play.1.18",
                                    "/play.1.19", "/play.1.5"}));
    // Play time adds up as 20000 + 20000 before the pause, 5000 after it and 60000 once the
    // buffering is over: 105000. The paused 120000 and the buffering's own 60000 stay out.
    const QList<testkit::RecordedRequest> sent = reports();
    EXPECT_EQ(gokey(sent[2]).value("playtime"), "20000");
    EXPECT_EQ(gokey(sent[3]).value("playtime"), "40000");
    EXPECT_EQ(gokey(sent[4]).value("playtime"), "40000");
    EXPECT_EQ(gokey(sent[5]).value("playtime"), "45000");
    // Counting resumed at the buffering's end.
    EXPECT_EQ(gokey(sent[7]).value("playtime"), "105000");
}

TEST_F(ReporterTest, HeartbeatIntervalFromTheServerConfiguration)
{
    // Values are seconds, accepted from 1 to 1000: "7" gives 7000 ms, while "0", "-5" and "1001"
    // fall back to 20000.
    const struct {
        const char *value;
        int interval;
    } cases[] = {{"0", 20000}, {"-5", 20000}, {"1001", 20000}, {"1", 1000}, {"1000", 1000000}, {"7", 7000}};
    for (const auto &c : cases) {
        configure(QJsonObject{{"ali_heart_live_timer", c.value}, {"ali_heart_vod_timer", "3"}});
        RizAzeriroro &s = newSession();
        s.setStatisticsData(_rizazerirorodata()); // no play type yet: unchanged
        EXPECT_EQ(clock->interval(), 20000);
        s.onLoading(live);
        s.onPlay();
        s.setStatisticsData(_rizazerirorodata());
        EXPECT_EQ(clock->interval(), c.interval) << c.value;
        EXPECT_TRUE(clock->isActive());
    }
    // An on-demand play reads its own timer, 3 seconds. Handing over statistics sets the interval
    // but does not start the clock.
    RizAzeriroro &onDemand = newSession();
    onDemand.onLoading(vod);
    onDemand.setStatisticsData(_rizazerirorodata());
    EXPECT_EQ(clock->interval(), 3000);
    EXPECT_FALSE(clock->isActive());
}

// The adapter hands the statistics over only before the loading, when the type is not known.
TEST_F(ReporterTest, TheLoadedPlaysTypeChoosesTheConfiguredHeartbeat)
{
    configure(QJsonObject{{"ali_heart_live_timer", "3"}, {"ali_heart_vod_timer", "7"}});
    const struct {
        std::string key;
        int interval;
    } cases[] = {{live, 3000}, {vod, 7000}, {"unknown-key", 20000}};
    for (const auto &c : cases) {
        RizAzeriroro &s = newSession();
        // With the statistics handed over first, the interval has to be settled again once loading
        // reveals the type. An unknown key keeps 20000 although both timers are configured.
        s.setStatisticsData(_rizazerirorodata());
        s.onLoading(c.key);
        s.onPlay();
        EXPECT_EQ(clock->interval(), c.interval) << c.key;
    }
}

TEST_F(ReporterTest, LoadedAfterPlayStartedIsNotReported)
{
    RizAzeriroro &s = newSession();
    s.onLoading(live);
    s.onPostionChanged(1);
    s.onLoaded();
    s.onPostionChanged(2);
    s.onLoaded();
    ASSERT_NO_FATAL_FAILURE(flush());
    EXPECT_EQ(paths(), QStringList({"/play.1.3", "/play.1.6"}));
}

TEST_F(ReporterTest, BufferingIgnoredBeforePlayAfterSeekAndAfterEnd)
{
    RizAzeriroro &s = newSession();
    s.onLoading(live);
    s.onBuffering(10);
    s.onPlay();
    s.onSeeking(5000);
    s.onBuffering(10);
    s.onSeeked();
    // A seek mutes buffering until the next onPlay, not merely until onSeeked, so this call adds
    // no /play.1.18.
    s.onBuffering(10);
    s.onPlay();
    s.onBuffering(100); // no buffering started
    s.onBuffering(10);
    // Ending the play also drops the open buffering, so the 100 that follows gives no /play.1.19.
    s.onEnd();
    s.onBuffering(100);
    ASSERT_NO_FATAL_FAILURE(flush());
    EXPECT_EQ(paths(), QStringList({"/play.1.3", "/play.1.1", "/play.1.18", "/play.1.5"}));
}
