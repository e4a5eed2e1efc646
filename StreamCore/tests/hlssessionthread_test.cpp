/*
 * Drives a running HlsSinglePlayerThread against an in-process server and checks what it queues,
 * requests and reports. The fixture brings up one thread for each test; a Recorder attached to it
 * gathers text lines about the results, and tests wait for a number of lines before they read
 * them. State that belongs to the session thread is read through onThread, which runs a lambda
 * there and hands back its value. Requests go in two ways: slots called inside onThread, where
 * several form one uninterrupted step, or signals emitted from the test's own thread.
 */
#include "StreamCore/tests/cachetestkit.h"
#include "StreamCore/tests/sessiontestkit.h"

#include <QMutex>
#include <QTimer>

using namespace cachetest;
using sessiontest::Recorder;
using testkit::FixtureReply;
using testkit::waitUntil;

namespace {

// The base session thread alone, started by the test, on the in-process cache.
class SessionThreadTest : public CacheTest
{
protected:
    // The recorder is attached before the thread starts, so that no early line is missed. The
    // session key set last is the "k1" seen in the recorded lines and the key under which the play
    // session record is looked up.
    void SetUp() override
    {
        CacheTest::SetUp();
        thread = std::make_unique<HlsSinglePlayerThread>();
        recorder = std::make_unique<Recorder>(thread.get());
        thread->start();
        ASSERT_TRUE(thread->waitUntilReady());
        thread->setSessionKey(QStringLiteral("k1"));
    }
    // Takes things down in reverse: the thread stops first, then the recorder goes, since it was
    // built on a plain pointer to the thread, then the thread object, and the base fixture last. A
    // test may already have quit the thread itself, so quitThread has to bear a second call.
    void TearDown() override
    {
        if (thread)
            thread->quitThread();
        recorder.reset();
        thread.reset();
        CacheTest::TearDown();
    }

    // Returns f's own value, so f has finished on the session thread by the time the caller goes
    // on; lambdas may therefore capture the test's locals by reference.
    template <typename F>
    auto onThread(F f) -> decltype(f())
    {
        return HlsSessionProbe::onThread(thread.get(), f);
    }
    // A live playlist with the given target duration, and its segments.
    QString serveLive(const QByteArray &path, int targetSeconds, int count = 10)
    {
        // Numbering starts at 1 whatever the count, so serving the same path again with a larger
        // count makes the list grow at its end (s11 after s10) and not slide.
        QByteArray text = "#EXTM3U\n#EXT-X-TARGETDURATION:" + QByteArray::number(targetSeconds) + "\n#EXT-X-MEDIA-SEQUENCE:1\n";
        for (int n = 1; n <= count; ++n)
            text += "#EXTINF:6,\ns" + QByteArray::number(n) + ".ts\n";
        server.on("GET", "/live/" + path, playlistReply(text));
        serveSegments("/live/s");
        return url(QStringLiteral("/live/") + QString::fromLatin1(path));
    }
    int refreshInterval()
    {
        return onThread([&] { return HlsSessionProbe::refreshTimer(thread.get())->interval(); });
    }

    // Declared before the recorder, so that even without TearDown the recorder, which points at
    // the thread, is destroyed first.
    std::unique_ptr<HlsSinglePlayerThread> thread;
    std::unique_ptr<Recorder> recorder;
};

TEST_F(SessionThreadTest, ANewRequestOfAKindReplacesTheWaitingOneAtTheEnd)
{
    // All three calls share one lambda: the session thread is busy with it, so its task timer
    // cannot take a task between them. The queue goes from seek 10000, to seek 10000 and change 2,
    // to change 2 and seek 20000; replacing in place would have left the seek in front.
    const QStringList queue = onThread([&] {
        thread->sltAddSeekTask(10000);
        thread->sltAddChangeBitrateTask(2);
        thread->sltAddSeekTask(20000);
        return HlsSessionProbe::queue(thread.get());
    });
    EXPECT_EQ(queue, (QStringList{"change 2", "seek 20000"}));
    // A stop empties the queue: neither runs.
    const QStringList afterStop = onThread([&] {
        thread->sltStopHlsPlay();
        return HlsSessionProbe::queue(thread.get());
    });
    EXPECT_TRUE(afterStop.isEmpty());
}

TEST_F(SessionThreadTest, OnlyTheLastOfTwoStartsIsTried)
{
    server.on("GET", "/vod/index.m3u8", playlistReply(mediaPlaylist(0, 3)));
    serveSegments("/vod/s");
    const QString good = url(QStringLiteral("/vod/index.m3u8"));
    const QStringList queue = onThread([&] {
        thread->sltStartHlsPlay({url(QStringLiteral("/first.m3u8"))}, 0, 5);
        thread->sltStartHlsPlay({good}, 0, 5);
        return HlsSessionProbe::queue(thread.get());
    });
    EXPECT_EQ(queue, QStringList{"create " + good});
    ASSERT_TRUE(recorder->waitFor(1));
    EXPECT_EQ(recorder->lines, QStringList{"success k1 "});
    // No request at all shows that the first start was dropped from the queue, and not tried and
    // failed.
    EXPECT_EQ(requestsUnder("/first"), 0);
    EXPECT_EQ(thread->getPlayerUrl(), good);
}

// As the engine sends them, queued from its own thread: a creation starts without waiting for the
// task timer, yet not before the starts already queued behind it have replaced it.
TEST_F(SessionThreadTest, OfTwoStartsQueuedTogetherOnlyTheLastIsTried)
{
    server.on("GET", "/vod/index.m3u8", playlistReply(mediaPlaylist(0, 3)));
    serveSegments("/vod/s");
    const QString good = url(QStringLiteral("/vod/index.m3u8"));
    // Held until both starts are queued, so that the first cannot have run before the second came.
    QMutex hold;
    hold.lock();
    // Posted ahead of the two starts, this blocks the session thread on the mutex. Queued calls
    // run in the order they were posted, so both starts are waiting by the time the unlock lets it
    // go on.
    QMetaObject::invokeMethod(thread.get(), [&hold] { QMutexLocker wait(&hold); }, Qt::QueuedConnection);
    emit thread->sigStartHlsPlay({url(QStringLiteral("/first.m3u8"))}, 0, 5);
    emit thread->sigStartHlsPlay({good}, 0, 5);
    hold.unlock();
    ASSERT_TRUE(recorder->waitFor(1));
    EXPECT_EQ(recorder->lines, QStringList{"success k1 "});
    EXPECT_EQ(requestsUnder("/first"), 0);
    EXPECT_EQ(thread->getPlayerUrl(), good);
}

TEST_F(SessionThreadTest, CandidatesAreTriedInOrderAndOnlyTheLastFailureIsFatal)
{
    server.on("GET", "/vod/index.m3u8", playlistReply(mediaPlaylist(0, 3)));
    serveSegments("/vod/s");
    const QString a = url(QStringLiteral("/a.m3u8"));
    const QString b = url(QStringLiteral("/b.m3u8"));
    const QString good = url(QStringLiteral("/vod/index.m3u8"));
    // The kinds are the first words of the recorded lines, and playerUrl is what the getter must
    // answer once the candidates are used up or one has worked.
    struct Case {
        QStringList urls;
        QStringList kinds;
        QString playerUrl;
    };
    // Three failures give two events and one closing error, and the player address falls back to
    // the first candidate. A failure followed by a success gives one event, and the address is the
    // one that worked.
    const QList<Case> cases{
        {{a, b, url(QStringLiteral("/c.m3u8"))}, {"event", "event", "error"}, a},
        {{a, good}, {"event", "success"}, good},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.urls.size());
        recorder->lines.clear();
        emit thread->sigStartHlsPlay(c.urls, 0, 5);
        ASSERT_TRUE(recorder->waitFor(c.kinds.size()));
        // An empty round trip: work the session thread was still doing when it reported the last
        // line is over before the lines and the player address are read.
        onThread([] { return 0; });
        QStringList kinds;
        for (const QString &line : recorder->lines)
            kinds.append(line.section(QLatin1Char(' '), 0, 0));
        EXPECT_EQ(kinds, c.kinds) << recorder->lines.join(QLatin1String(" | ")).toStdString();
        EXPECT_EQ(thread->getPlayerUrl(), c.playerUrl);
    }
    // A 404 playlist is the main playlist's 4xx error.
    EXPECT_TRUE(recorder->lines.first().startsWith(QLatin1String("event 1026"))) << recorder->lines.first().toStdString();
    // The last case ended on the good address, and the session's record must name that one, not
    // the candidate that failed before it.
    std::map<QString, QString> record;
    ASSERT_EQ(ComFile::getPlaySessionMessage(QStringLiteral("k1"), record), 0);
    EXPECT_EQ(record["playUrl"], good);
}

TEST_F(SessionThreadTest, LiveRefreshFollowsTheTargetDuration)
{
    struct Step {
        int targetSeconds;
        bool available;
        int segments; // listed by the playlist read
        int interval;
    };
    // A playlist read again unchanged is asked for after half its target duration.
    const QList<Step> steps{{6, true, 11, 6000}, {6, true, 11, 3000}, {6, false, 11, 2000},
                            {6, true, 12, 6000}, {0, true, 13, 2000}, {0, true, 13, 1000}};
    const QString live = serveLive("index.m3u8", 6);
    emit thread->sigStartHlsPlay({live}, 0, 1);
    ASSERT_TRUE(recorder->waitFor(1));
    ASSERT_EQ(recorder->lines, QStringList{"success k1 "});
    // Straight after the start the timer still has the default period; the target duration counts
    // from the first refresh on.
    EXPECT_EQ(refreshInterval(), HlsSinglePlayerThread::kDefaultRefreshMs);
    // The start listed 10 segments. Listing 11 is news, so the period is the full 6000; 11 again
    // brings nothing, so 3000; a 404 gives 2000; 12 gives 6000 again. With a target duration of 0
    // the period is 2000 on news and half of that, 1000, without.
    for (const Step &s : steps) {
        SCOPED_TRACE(std::to_string(s.targetSeconds) + (s.available ? " up " : " down ") + std::to_string(s.segments));
        if (s.available)
            serveLive("index.m3u8", s.targetSeconds, s.segments);
        else
            server.on("GET", "/live/index.m3u8", FixtureReply::text(404, "gone"));
        // Refresh and reading happen in one lambda, so the timer cannot fire in between and set
        // another interval.
        const int interval = onThread([&] {
            HlsSessionProbe::refreshNow(thread.get());
            return HlsSessionProbe::refreshTimer(thread.get())->interval();
        });
        EXPECT_EQ(interval, s.interval);
    }
}

TEST_F(SessionThreadTest, PauseKeepsDownloadsRunningAndResumeRestartsThePeriod)
{
    // Thirty seconds keep the timer from firing by itself during the test, so the refreshes are
    // those made by hand.
    const QString live = serveLive("index.m3u8", 30);
    emit thread->sigStartHlsPlay({live}, 0, 1);
    ASSERT_TRUE(recorder->waitFor(1));
    // One more segment than at the start, so the refresh finds something new and sets the whole
    // 30000 rather than half.
    serveLive("index.m3u8", 30, 11);
    ASSERT_EQ(onThread([&] {
        HlsSessionProbe::refreshNow(thread.get());
        return HlsSessionProbe::refreshTimer(thread.get())->interval();
    }), 30000);

    emit thread->sigTogglePause(true);
    emit thread->sigStartDownload(true);
    // The player's report of the next segment moves the window, which queues what lies ahead.
    const int next = onThread([&] {
        const HlsVariant variant = HlsSessionProbe::session(thread.get())->variant(0);
        return variant.segments.size() > 1 ? int(variant.segments.at(1)->segId) : -1;
    });
    emit thread->sigUpdateCurrentSegmentNo(next);
    // The live list grows while paused: the refresh reads it and the new segments download.
    serveLive("index.m3u8", 30, 14);
    onThread([&] {
        HlsSessionProbe::refreshNow(thread.get());
        return 0;
    });
    ASSERT_TRUE(waitUntil([&] { return requestsUnder("/live/s") >= 1; }, 15000));
    // The condition is never true, so this is a plain wait of 300 ms and its result is of no
    // interest.
    waitUntil([] { return false; }, 300);
    const std::pair<bool, int> paused = onThread([&] {
        QTimer *timer = HlsSessionProbe::refreshTimer(thread.get());
        return std::make_pair(timer->isActive(), timer->remainingTime());
    });
    EXPECT_TRUE(paused.first);
    // The timer goes on counting during the pause: after 300 ms at least 250 must be gone from the
    // period, which leaves 50 ms of tolerance.
    EXPECT_LE(paused.second, 30000 - 250);

    // What is left of the period, plus the time the resume and the reading took: a whole period
    // however long a loaded machine held the thread in between.
    const std::pair<bool, int> resumed = onThread([&] {
        QElapsedTimer taken;
        taken.start();
        thread->sltTogglePause(false);
        QTimer *timer = HlsSessionProbe::refreshTimer(thread.get());
        return std::make_pair(timer->isActive(), timer->remainingTime() + int(taken.elapsed()));
    });
    EXPECT_TRUE(resumed.first);
    // A resume that left the timer alone would give about 29700 here. The 2 ms allow for rounding
    // in the two clocks.
    EXPECT_GE(resumed.second, 30000 - 2);
}

TEST_F(SessionThreadTest, GettersAnswerEmptyValuesBeforeTheThreadRunsAndAfterItQuits)
{
    server.on("GET", "/vod/index.m3u8", playlistReply(mediaPlaylist(0, 3)));
    serveSegments("/vod/s");
    auto empty = [](HlsSinglePlayerThread &t) {
        return t.getLocalM3u8FilePath().isEmpty() && t.getVodDuration() == 0 && t.getVodStartPos() == 0
               && t.getM3u8UpdateTime() == 0 && t.getBitrateList().isEmpty() && t.getCurrentBitrateIndex() == 0
               && !t.isPlayingVod();
    };
    // Never started, so its getters have no session to ask and quitThread returns false, having
    // nothing to stop; the started thread below returns true.
    HlsSinglePlayerThread idle;
    EXPECT_TRUE(empty(idle));
    EXPECT_FALSE(idle.quitThread());

    emit thread->sigStartHlsPlay({url(QStringLiteral("/vod/index.m3u8"))}, 0, 5);
    ASSERT_TRUE(recorder->waitFor(1));
    // Three segments of 10000 ms. A media playlist opened without a master still counts as one
    // bitrate.
    EXPECT_EQ(thread->getVodDuration(), 30000);
    EXPECT_EQ(thread->getBitrateList().size(), 1);
    EXPECT_TRUE(thread->isPlayingVod());
    EXPECT_TRUE(thread->getLocalM3u8FilePath().endsWith(QLatin1String("hlscache.m3u8")));
    EXPECT_GT(thread->getM3u8UpdateTime(), 0);

    EXPECT_TRUE(thread->quitThread());
    EXPECT_TRUE(empty(*thread));
    // Nothing reaches the thread any more.
    emit thread->sigStartHlsPlay({url(QStringLiteral("/vod/index.m3u8"))}, 0, 5);
    EXPECT_FALSE(thread->isRunning());
}

} // namespace
