/*
 * Emits the signals of a StatisticsManager and checks which calls reach the metrics back-end, in
 * what order and on which thread. Whether an event passes depends on the play held by the player
 * manager, so tests first make a medium current with current(), then emit, then read the record
 * with calls(). Events are handled on the statistics thread; calls() therefore waits for a marker
 * click sent last before it looks. The record is shared with the back-end and outlives it, which
 * lets the tests at the end check how and where the back-end is destroyed.
 */
#include "Common/base/comfile.h"
#include "OrvaPlayer/tests/playermanagertest.h"
#include "OrvaPlayer/tests/recordingmetrics.h"
#include "TestKit/signalwait.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

// A statistics manager on a recording back-end, reading the play from a manager whose engine
// wrapper is a fake: the test sets the current media by the wrapper's media-changed report.
class StatisticsEvents : public PlayerManagerTest
{
protected:
    void SetUp() override
    {
        PlayerManagerTest::SetUp();
        // Lines can be logged from the statistics thread while a test reads them, hence the mutex
        // here and in logLines().
        StatisticsManager::setErrorLog([this](const QString &line) {
            std::lock_guard<std::mutex> lock(m_logMutex);
            m_logLines << line;
        });
        record = std::make_shared<MetricsRecord>();
        // The back-end passes into the ownership of the statistics manager and is destroyed with
        // it; the test keeps only the shared record.
        statistics = std::make_unique<StatisticsManager>(new RecordingMetrics(record));
        statistics->setPlayerManager(manager.get());
        // Lets the calls made at creation, such as softwareStart, arrive and then drops them, so
        // that each test starts with an empty record.
        flush();
        record->calls.clear();
        record->threads.clear();
    }

    void TearDown() override
    {
        // A back-end call still blocked is let go first, or destroying the manager would have to
        // sit out its stop timeout. The log function is removed only after that, since it captures
        // this fixture, and the base fixture goes last because the statistics read its player
        // manager.
        record->release();
        statistics.reset();
        StatisticsManager::setErrorLog(nullptr);
        StatisticsManager::setStopTimeoutMs(3000);
        PlayerManagerTest::TearDown();
    }

    // Every event emitted before has reached the back-end once the marker click has.
    void flush()
    {
        // Each marker has its own number, so a wait cannot be met by the click of an earlier
        // flush.
        static int marker = 0;
        const QString text = QStringLiteral("marker-%1").arg(++marker);
        emit statistics->sigClickEvent(text);
        ASSERT_TRUE(testkit::waitUntil([&] { return record->snapshot().contains("click:" + text); }, 5000));
    }

    // The calls since the last look, marker clicks left out.
    QStringList calls()
    {
        // Reading also empties the record: a second call returns only what was emitted in between.
        // Tests use it as a barrier as well, since everything emitted so far has been handled when
        // it returns.
        flush();
        std::lock_guard<std::mutex> lock(record->mutex);
        QStringList out;
        for (const QString &c : record->calls)
            if (!c.startsWith(QLatin1String("click:marker")))
                out << c;
        record->calls.clear();
        return out;
    }

    QStringList logLines()
    {
        std::lock_guard<std::mutex> lock(m_logMutex);
        return m_logLines;
    }

    // Makes `media` the manager's current media.
    void current(const std::shared_ptr<OrvaMedia> &media) { emit player->sigMediaChanged(media); }

    std::shared_ptr<OrvaMedia> programme()
    {
        // The medium is only handed to the fake player here; it becomes the current one when the
        // test passes it to current().
        manager->setMediaPlayerData(vod());
        return player->last();
    }

    // Eleven progress events, sent in one go to see which of them a gate lets through. The last
    // two, stopping and stopped, are the ones that pass during an advert.
    void emitProgress()
    {
        emit statistics->sigOnPause();
        emit statistics->sigOnSeeking(7);
        emit statistics->sigOnSeekFinished();
        emit statistics->sigOnBuffering(40);
        emit statistics->sigOnPositionChanged(1000);
        emit statistics->sigOnDurationChanged(60000);
        emit statistics->sigOnBitrateChanged(800000);
        emit statistics->sigOnEncodedFramerateChanged(25);
        emit statistics->sigOnEnd();
        emit statistics->sigOnStopping();
        emit statistics->sigOnStopped();
    }

    std::shared_ptr<MetricsRecord> record;
    std::unique_ptr<StatisticsManager> statistics;

private:
    std::mutex m_logMutex;
    QStringList m_logLines;
};

TEST_F(StatisticsEvents, ArriveOnTheStatisticsThreadInEmissionOrder)
{
    current(programme());
    emit statistics->sigOnLoading(QStringLiteral("key-1"));
    emit statistics->sigOnLoaded();
    emit statistics->sigOnPlay();
    emitProgress();
    emit statistics->sigSendEvent(OrvaError(ORVA_ERR_CDN_VIDEO_PTS, QString()));
    emit statistics->sigPlayerinsightEvent(OrvaError(ORVA_ERR_P2P_GET_URL, QString()));
    emit statistics->sigOnChangeBitrateType(QStringLiteral("HD"));
    emit statistics->sigSetFullScreen(true);
    emit statistics->sigOnAdStart();
    emit statistics->sigOnAdEnd();
    // Two signals make two calls each: loading is preceded by stopped, and the end of an advert is
    // followed by loaded. The others make one call each, in the order emitted.
    EXPECT_EQ(calls(), (QStringList{"stopped", "loading:key-1", "loaded", "play", "pause", "seeking:7", "seeked",
                                    "buffering:40", "position:1000", "duration:60000", "bitrate:800000",
                                    "framerate:25", "end", "stopping", "stopped", "event:1041", "event:1073",
                                    "bitrateType:HD", "fullScreen:1", "adStart", "adEnd", "loaded"}));
    EXPECT_EQ(record->callsOffThread(statistics->statisticsThread()), 0);
}

// The gates read the play as it is when the event is handled, never an older state.
TEST_F(StatisticsEvents, GatesReadTheCurrentPlay)
{
    auto film = programme();
    current(film);
    emit statistics->sigOnPositionChanged(2);
    // The flush inside calls() must come before the next change of medium. Without it position 2
    // might be handled when the advert is already current, and be dropped.
    EXPECT_EQ(calls(), QStringList{"position:2"});
    current(advertClip(5));
    emit statistics->sigOnPositionChanged(3);
    EXPECT_TRUE(calls().isEmpty());
    current(film);
    emit statistics->sigOnPositionChanged(4);
    EXPECT_EQ(calls(), QStringList{"position:4"});
}

TEST_F(StatisticsEvents, PlayCountsOnlyOnceLoaded)
{
    current(programme());
    emit statistics->sigOnPlay();
    EXPECT_TRUE(calls().isEmpty());
    emit statistics->sigOnLoaded();
    emit statistics->sigOnPlay();
    EXPECT_EQ(calls(), (QStringList{"loaded", "play"}));
    // Each of these starts the play over.
    emit statistics->sigOnLoading(QString());
    emit statistics->sigOnPlay();
    emit statistics->sigOnAdEnd();
    emit statistics->sigOnPlay();
    emit statistics->sigOnError(OrvaError(ORVA_ERR_CDN_TS_DOWNLOAD, QString()));
    emit statistics->sigOnPlay();
    // Of the three plays only the one after the advert counts. Loading and the error clear the
    // loaded state, while the advert's end sends loaded itself and so opens the gate again.
    EXPECT_EQ(calls(), (QStringList{"stopped", "loading:", "adEnd", "loaded", "play", "error:1035"}));
}

TEST_F(StatisticsEvents, DuringAnAdvertOnlyStopsPass)
{
    programme();
    current(advertClip(5));
    emitProgress();
    EXPECT_EQ(calls(), (QStringList{"stopping", "stopped"}));
}

TEST_F(StatisticsEvents, NothingGatedBeforeTheManagerIsKnown)
{
    // This one is never given a player manager. Its stopping, position and error events are
    // dropped, while the click, which does not depend on a play, goes through and also marks the
    // end of the wait.
    StatisticsManager lonely(new RecordingMetrics(record));
    current(programme());
    emit lonely.sigOnStopping();
    emit lonely.sigOnPositionChanged(1);
    emit lonely.sigOnError(OrvaError(ORVA_ERR_CDN_TS_DOWNLOAD, QString()));
    emit lonely.sigClickEvent(QStringLiteral("lonely"));
    ASSERT_TRUE(testkit::waitUntil([&] { return record->snapshot().contains("click:lonely"); }, 5000));
    QStringList seen = record->snapshot();
    seen.removeAll(QStringLiteral("softwareStart"));
    EXPECT_EQ(seen, QStringList{"click:lonely"});
}

TEST_F(StatisticsEvents, DisabledNetworkIsAStopNotAnError)
{
    current(programme());
    ComFile::writeMemoryContent("Statistics/cdnsip", "10.0.0.1");
    // This error is told apart by its text. It becomes a plain stopping call, writes no log line
    // and leaves the stored CDN address alone, unlike the errors in the next test.
    emit statistics->sigOnError(OrvaError(QStringLiteral("Host lookup: Network access is disabled.")));
    EXPECT_EQ(calls(), QStringList{"stopping"});
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_EQ(ComFile::getMemoryContent("Statistics/cdnsip"), "10.0.0.1");
}

// The error type and the kind of play decide together between an event and an error call. On VOD,
// 1080 is an event and 1002 an error; 1007 on live and 1003 on look-back are events. Either way
// one line is logged, with a prefix naming the kind of play, and the stored CDN address is
// emptied.
TEST_F(StatisticsEvents, UnavailableContentIsAnEventOtherErrorsFailThePlay)
{
    struct Case
    {
        MediaPlayerData data;
        int type;
        const char *call;
        const char *prefix;
    };
    const Case cases[] = {
        {vod(), ORVA_ERR_META_NO_COPYRIGHT, "event:1080", "[vod]Orva_MAC:code=M-4005"},
        {vod(), 1002, "error:1002", "[vod]Orva_MAC:code="},
        {live(), 1007, "event:1007", "[live]Orva_MAC:code=V-4020"},
        {lookBack(), 1003, "event:1003", "[liveback]"},
        {timeShift(), ORVA_ERR_CDN_TS_DOWNLOAD, "error:1035", "[shift]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.call);
        manager->setMediaPlayerData(c.data);
        current(player->last());
        ComFile::writeMemoryContent("Statistics/cdnsip", "10.0.0.1");
        // Log lines pile up over the cases, so only those after this count belong to the present
        // one. They are complete once calls() has returned, because the marker is handled after
        // the error.
        const int before = logLines().size();
        emit statistics->sigOnError(OrvaError(static_cast<ORVA_ERR>(c.type), QString()));
        EXPECT_EQ(calls(), QStringList{QString::fromUtf8(c.call)});
        const QStringList lines = logLines().mid(before);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8(c.prefix))) << lines[0].toStdString();
        EXPECT_EQ(ComFile::getMemoryContent("Statistics/cdnsip"), "");
    }
}

// An empty errorName is filled in with HLS_NO_COPYRIGHT, a given one is kept. One event goes
// through the signal, the other through the method, and both arrive in order.
TEST_F(StatisticsEvents, NoCopyrightEventGetsItsDefaultName)
{
    ConvivaPlayerinsightEvent unnamed;
    unnamed.title = "Match";
    ConvivaPlayerinsightEvent named = unnamed;
    named.errorName = "OTHER";
    emit statistics->sigSendNoCopyrightEvent(unnamed);
    statistics->sendNoCopyrightEvent(named);
    EXPECT_EQ(calls(), (QStringList{"noCopyright:HLS_NO_COPYRIGHT", "noCopyright:OTHER"}));
}

TEST_F(StatisticsEvents, DestructionDoesNotWaitForABlockedBackEnd)
{
    StatisticsManager::setStopTimeoutMs(300);
    auto blocked = std::make_shared<MetricsRecord>();
    // The record holds up the back-end at its first click, which keeps the statistics thread busy
    // while the manager is destroyed.
    blocked->blockOn = QStringLiteral("click:");
    auto stuck = std::make_unique<StatisticsManager>(new RecordingMetrics(blocked));
    QThread *thread = stuck->statisticsThread();
    emit stuck->sigClickEvent(QStringLiteral("slow"));
    ASSERT_TRUE(testkit::waitUntil([&] { return blocked->blocking.load(); }, 5000));

    QElapsedTimer timer;
    timer.start();
    stuck.reset();
    // The limit lies above the 300 ms set here and below the usual 3000 ms, so waiting out the
    // usual time would fail.
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_FALSE(blocked->destroyed.load());

    // Released, the call finishes with its back-end still there, which then goes on its thread.
    blocked->release();
    ASSERT_TRUE(testkit::waitUntil([&] { return blocked->destroyed.load(); }, 5000));
    // The pointer is only compared, never followed: the thread object itself may be gone by now.
    EXPECT_EQ(blocked->destroyedOn.load(), thread);
}

TEST_F(StatisticsEvents, DestructionEndsTheThreadAndTheBackEnd)
{
    // Taken before the reset, as the manager cannot be asked afterwards. When reset() returns, the
    // back-end must have been destroyed on this thread and the thread object deleted, with no
    // further waiting.
    QThread *thread = statistics->statisticsThread();
    QPointer<QThread> watch(thread);
    statistics.reset();
    EXPECT_TRUE(record->destroyed.load());
    EXPECT_EQ(record->destroyedOn.load(), thread);
    EXPECT_TRUE(watch.isNull());
}

} // namespace
