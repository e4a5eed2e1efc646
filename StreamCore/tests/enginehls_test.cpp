#include "StreamCore/tests/enginetestkit.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/hlsfixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace enginetest;
using testkit::HlsFixture;
using testkit::waitUntil;

namespace {

// The engine on scripted players with its real session thread, against a loopback origin
// serving the generated stream; the proxy is off and both caches on unless a test says.
class HlsHandOffTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        const HlsFixture &hls = HlsFixture::shared();
        ASSERT_TRUE(hls.isValid()) << hls.error().toStdString();
        origin.serveFiles("/hls/", hls.folder());
        ASSERT_TRUE(origin.start());
        setServerConfig(false, true, true);
        makeEngine();
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        origin.stop();
    }
    QString master(const QString &query = QString()) const
    {
        return origin.url(QStringLiteral("/hls/master.m3u8")) + query;
    }
    std::shared_ptr<OrvaMedia> cached(OrvaMedia::Type type, const QString &url, const QString &key)
    {
        auto m = makeMedia(type, {url}, 10, 0);
        m->sessionKey = key;
        return m;
    }
    QString localPlaylist() const { return ComConfig::instance()->getUserDataDir() + QStringLiteral("cache/hlscache.m3u8"); }

    testkit::FixtureServer origin;
};

TEST_F(HlsHandOffTest, ALiveMediumOpensTheCachePlaylistAndStartsDownloadsOnceOpened)
{
    QSignalSpy downloads(engine->hlsThread(), &HlsSinglePlayerThread::sigStartDownload);
    SinglePlayer *core = engine->currentCore();
    fakeOf(core)->answerOpen = false;
    auto live = cached(OrvaMedia::Type_Live, master(QStringLiteral("?contentid=cid7&x=1")), QStringLiteral("live-1"));
    engine->play(live);
    ASSERT_TRUE(waitUntil([&] { return !work(core).isEmpty(); }, 30000)) << sigs->lines.join(" | ").toStdString();
    EXPECT_EQ(work(core), QStringList{"play " + localPlaylist() + " 200000000 0"});
    EXPECT_EQ(startOfLastOpen(core), 0);
    EXPECT_TRUE(fakeOf(core)->lastCache().useHlsCache);
    EXPECT_EQ(fakeOf(core)->lastCache().contentId, QStringLiteral("cid7"));
    EXPECT_EQ(core->currentOrder().sessionKey, QStringLiteral("live-1"));
    EXPECT_EQ(sigs->only("mediaChanged").size(), 1);
    EXPECT_EQ(engine->getBitrateInfos().size(), HlsFixture::kVariants);
    QTest::qWait(50);
    EXPECT_EQ(downloads.count(), 0);

    fakeOf(core)->reportStatus(mediakit::BufferedMedia);
    ASSERT_TRUE(sigs->waitFor("open"));
    ASSERT_EQ(downloads.count(), 1);
    EXPECT_EQ(downloads.first().first().toBool(), true);
    EXPECT_EQ(live->state, 1);
}

TEST_F(HlsHandOffTest, AStaleCreationReportOpensNothingAndLeavesTheMediumAlone)
{
    auto live = cached(OrvaMedia::Type_Live, master(), QStringLiteral("second"));
    engine->play(live);
    ASSERT_TRUE(sigs->waitFor("open", 1, 30000));
    live->sliceIndex = 3;
    live->state = 2;
    const QList<OrvaMediaBitrateInfo> before = engine->getBitrateInfos();
    const int opens = work(engine->currentCore()).size() + work(engine->otherCore()).size();
    emit engine->hlsThread()->sigHlsCreateSuccess(QStringLiteral("first"), QStringLiteral("/tmp/old.m3u8"));
    QTest::qWait(200);
    EXPECT_EQ(work(engine->currentCore()).size() + work(engine->otherCore()).size(), opens);
    EXPECT_EQ(live->sliceIndex, 3);
    EXPECT_EQ(live->state, 2);
    EXPECT_EQ(engine->getBitrateInfos().size(), before.size());
    EXPECT_TRUE(sigs->only("error").isEmpty());
}

TEST_F(HlsHandOffTest, ASessionOpenedAheadThatCannotStartFailsOnlyTheNextMediumWhenLive)
{
    for (OrvaMedia::Type type : {OrvaMedia::Type_Live, OrvaMedia::Type_LookBack}) {
        SCOPED_TRACE(int(type));
        sigs->lines.clear();
        engine->play(makeMedia(OrvaMedia::Type_Ad, {"http://127.0.0.1:1/ad.ts"}));
        engine->appendMedia(cached(type, origin.url(QStringLiteral("/missing.m3u8")), QStringLiteral("k%1").arg(type)));
        SinglePlayer *playing = engine->currentCore();
        fakeOf(playing)->setDuration(10000);
        ASSERT_TRUE(sigs->waitFor("open"));
        fakeOf(playing)->reportPosition(6000);
        if (type == OrvaMedia::Type_Live) {
            ASSERT_TRUE(sigs->waitFor("nextMediaError", 1, 30000)) << sigs->lines.join(" | ").toStdString();
            QTest::qWait(100);
            EXPECT_TRUE(sigs->only("error").isEmpty());
            EXPECT_EQ(engine->nextMedia()->state, 4);
        } else {
            ASSERT_TRUE(waitUntil([&] { return !sigs->only("error").isEmpty() || !sigs->only("eventError").isEmpty(); }, 30000));
            EXPECT_TRUE(sigs->only("nextMediaError").isEmpty());
        }
    }
}

TEST_F(HlsHandOffTest, SessionErrorsAsTheFailureRuleSaysAndStaleReadsAreRenamed)
{
    engine->play(makeMedia(OrvaMedia::Type_Live, {"http://127.0.0.1:1/live.m3u8"}));
    ASSERT_TRUE(sigs->waitFor("open"));
    emit engine->hlsThread()->sigHlsError(OrvaError(static_cast<ORVA_ERR>(1035), QStringLiteral("segment 404")));
    ASSERT_TRUE(sigs->waitFor("eventError"));
    QTest::qWait(50);
    EXPECT_TRUE(sigs->only("error").isEmpty());
    EXPECT_FALSE(work(engine->currentCore()).contains(QStringLiteral("stop")));

    struct Row {
        qint64 sinceUpdate;
        QString message;
    } rows[] = {{16000, "Error reading, ts download failed."}, {15000, "Error reading, ts download failed."},
                {14999, "error reading stream data"}, {10000, "error reading stream data"}};
    qint64 since = 0;
    engine->setClock([&] { return engine->hlsThread()->getM3u8UpdateTime() + since; });
    for (const Row &r : rows) {
        since = r.sinceUpdate;
        engine->play(makeMedia(OrvaMedia::Type_Live, {"http://127.0.0.1:1/live.m3u8"}));
        ASSERT_TRUE(sigs->waitFor("open"));
        sigs->lines.clear();
        fakeOf(engine->currentCore())->reportError(mediakit::PlayerError(mediakit::PlayerError::ReadError, QStringLiteral("error reading stream data")));
        ASSERT_TRUE(sigs->waitFor("error"));
        EXPECT_TRUE(sigs->lastError.getErrMsg().contains(r.message)) << r.sinceUpdate << " " << sigs->lastError.getErrMsg().toStdString();
    }
}

TEST_F(HlsHandOffTest, BothCoresBusyWhenTheSessionIsReadyIsAnError)
{
    auto ad = makeMedia(OrvaMedia::Type_Ad, {"http://127.0.0.1:1/a1.ts", "http://127.0.0.1:1/a2.ts"});
    engine->play(ad);
    ASSERT_TRUE(sigs->waitFor("open"));
    fakeOf(engine->currentCore())->setDuration(10000);
    fakeOf(engine->currentCore())->reportPosition(6000);
    ASSERT_TRUE(waitUntil([&] { return engine->otherCore()->hasMedia(); }));
    engine->hlsThread()->setSessionKey(QStringLiteral("busy"));
    emit engine->hlsThread()->sigHlsCreateSuccess(QStringLiteral("busy"), QStringLiteral("/tmp/x.m3u8"));
    ASSERT_TRUE(sigs->waitFor("error")) << sigs->lines.join(" | ").toStdString();
    EXPECT_EQ(sigs->only("error"), QStringList{"error 1037 Hls create error, players busy error"});
}

// A new play stops what plays now; on a starved machine that stop can still wait in the core's
// queue when the new session is ready. The new medium still opens on that core, after the stop,
// and not paused in the other one, where nothing would hand it over.
TEST_F(HlsHandOffTest, ASessionReadyBeforeASlowCoreHasStoppedOpensOnThatCore)
{
    engine->play(cached(OrvaMedia::Type_Live, master(QStringLiteral("?contentid=a")), QStringLiteral("first")));
    ASSERT_TRUE(sigs->waitFor("open", 1, 30000)) << sigs->lines.join(" | ").toStdString();
    SinglePlayer *core = engine->currentCore();
    SinglePlayer *other = engine->otherCore();
    fakeOf(core)->holdInVolume = true;
    Order volume;
    volume.type = Order::Type_SetVolume;
    volume.volume = 37;
    core->sendOrder(volume);
    ASSERT_TRUE(waitUntil([&] { return fakeOf(core)->heldInVolume.load(); }));

    QSignalSpy created(engine->hlsThread(), &HlsSinglePlayerThread::sigHlsCreateSuccess);
    engine->play(cached(OrvaMedia::Type_Live, master(QStringLiteral("?contentid=b")), QStringLiteral("second")));
    ASSERT_TRUE(testkit::waitForSignal(created, 1, 30000));
    // The engine's slot runs from this thread's loop.
    QTest::qWait(100);
    fakeOf(core)->holdInVolume = false;

    EXPECT_TRUE(waitUntil([&] { return fakeOf(core)->count(QStringLiteral("play ")) == 2; }))
        << work(core).join(" | ").toStdString();
    EXPECT_EQ(work(core).last(), "play " + localPlaylist() + " 200000000 0");
    QTest::qWait(100);
    EXPECT_EQ(fakeOf(other)->count(QStringLiteral("play ")), 0) << work(other).join(" | ").toStdString();
    EXPECT_EQ(engine->currentCore(), core);
}

TEST_F(HlsHandOffTest, SeeksOfACachedVod)
{
    auto vod = cached(OrvaMedia::Type_Vod, master(), QStringLiteral("vod-1"));
    engine->play(vod);
    SinglePlayer *core = engine->currentCore();
    ASSERT_TRUE(sigs->waitFor("open", 1, 30000)) << sigs->lines.join(" | ").toStdString();
    ASSERT_TRUE(engine->hlsThread()->isPlayingVod());
    EXPECT_EQ(engine->getDuration(), HlsFixture::kDurationSeconds * 1000);

    // Two seeks: the second waits for nothing and is dropped.
    const int stops = fakeOf(core)->count(QStringLiteral("stop"));
    engine->seek(4000);
    engine->seek(6000);
    ASSERT_TRUE(sigs->waitFor("seekFinished", 1, 30000)) << sigs->lines.join(" | ").toStdString();
    EXPECT_EQ(fakeOf(core)->count(QStringLiteral("stop")), stops + 1);
    EXPECT_EQ(fakeOf(core)->count(QStringLiteral("play ")), 2);

    // At or past the end: the medium is over.
    engine->seek(HlsFixture::kDurationSeconds * 1000);
    ASSERT_TRUE(sigs->waitFor("end"));
}

} // namespace
