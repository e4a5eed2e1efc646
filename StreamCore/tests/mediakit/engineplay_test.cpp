#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "MediaKit/audiooutput.h"
#include "MediaKit/mediaplayer.h"
#include "MediaKit/videoitem.h"
#include "StreamCore/hlssession/hlsproxylauncher.h"
#include "StreamCore/hlssession/hlsproxythread.h"
#include "StreamCore/multicoreplayer.h"
#include "StreamCore/player/mediakitbackend.h"
#include "StreamCore/tests/mediakitengine.h"
#include "StreamCore/tests/sessiontestkit.h"
#include "StreamCore/tests/videowindow.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/hlsfixture.h"
#include "TestKit/signalwait.h"
#include "TestKit/tempuserdata.h"

#include <QHash>
#include <QProcess>
#include <QQuickView>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using testkit::waitUntil;

namespace {

// A short advert clip with picture and sound, made by ffmpeg into `path`.
QString makeClip(const QString &path, int seconds)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    const QString t = QString::number(seconds);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x90:rate=25", "-f",
                  "lavfi", "-i", "sine=frequency=660:sample_rate=44100", "-t", t, "-c:v", "libx264", "-preset",
                  "ultrafast", "-pix_fmt", "yuv420p", "-g", "25", "-c:a", "aac", "-f", "mpegts", path});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return QString::fromLocal8Bit(ffmpeg.readAll()) + ffmpeg.errorString();
    return QString();
}

// The whole road on real MediaKit cores sharing one video item: two generated adverts played
// directly, then the programme through an HLS session.
class EnginePlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ComConfig::freeinstance();
        user = std::make_unique<testkit::TempUserData>();
        ASSERT_TRUE(user->isValid());
        const testkit::HlsFixture &hls = testkit::HlsFixture::shared();
        ASSERT_TRUE(hls.isValid()) << hls.error().toStdString();
        ASSERT_TRUE(clips.isValid());
        for (const char *name : {"ad1.ts", "ad2.ts"}) {
            const QString error = makeClip(clips.filePath(QLatin1String(name)), 3);
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        }
        origin.serveFiles("/hls/", hls.folder());
        origin.serveFiles("/ads/", clips.path());
        ASSERT_TRUE(origin.start());
        sessiontest::useRealProxyChild();

        item = sessiontest::showVideoItem(view);
        ASSERT_NE(item, nullptr);
    }

    void TearDown() override
    {
        engine.reset();
        sessiontest::endRealProxyChild();
        origin.stop();
        ComConfig::freeinstance();
        user.reset();
    }

    static void setServerConfig(bool proxy)
    {
        ComServerConfig::instance()->initServerConfig(
            QStringLiteral("{\"data\":{\"main\":{\"isUseHlsProxy202207\":\"%1\",\"live_cache_enable\":\"true\","
                           "\"vod_cache_enable\":\"true\"}}}")
                .arg(proxy ? 1 : 0));
    }

    void makeEngine()
    {
        engine = sessiontest::mediaKitEngine(item);
        ASSERT_TRUE(engine);
    }

    std::shared_ptr<OrvaMedia> media(OrvaMedia::Type type, const QString &url, int seconds, int noHlsCache)
    {
        auto m = std::make_shared<OrvaMedia>();
        m->type = type;
        m->noHlsCache = noHlsCache;
        m->sessionKey = QStringLiteral("play-") + url;
        OrvaMediaSlice s;
        s.url = url;
        s.duration = seconds;
        m->slices << s;
        return m;
    }

    mediakit::MediaPlayer *playerOf(SinglePlayer *core) const
    {
        return static_cast<MediaKitBackend *>(core->backend())->player();
    }

    void playTheRoad()
    {
        ASSERT_NO_FATAL_FAILURE(makeEngine());

        QStringList events;
        QSet<mediakit::MediaPlayer *> drawn;
        // The receiver of every connection below: they end with this function's locals.
        QObject scope;
        QObject::connect(item, &mediakit::VideoItem::frameRendered, &scope, [&] { drawn.insert(item->activePlayer()); });
        auto ad1 = media(OrvaMedia::Type_Ad, origin.url(QStringLiteral("/ads/ad1.ts")), 3, 1);
        auto ad2 = media(OrvaMedia::Type_Ad, origin.url(QStringLiteral("/ads/ad2.ts")), 3, 1);
        auto programme = media(OrvaMedia::Type_Live, origin.url(QStringLiteral("/hls/master.m3u8")), 10, 0);
        // What the programme's core did before the hand-over.
        bool heldBeforeHandOver = false;
        qint64 heldPosition = -1;
        qint64 heldSamples = -1;
        mediakit::MediaPlayer *programmePlayer = nullptr;
        QObject::connect(engine.get(), &IStreamCore::sigMediaChanged, &scope, [&](const std::shared_ptr<OrvaMedia> &m) {
            events << (m == ad1 ? "ad1" : m == ad2 ? "ad2" : m == programme ? "programme" : "other");
        });
        QObject::connect(engine.get(), &IStreamCore::sigAdEnd, &scope, [&] {
            events << "adEnd";
            // Emitted once the cores swapped roles, before the play order: the core that is
            // current now holds the programme opened ahead.
            programmePlayer = playerOf(engine->currentCore());
            heldBeforeHandOver = programme->state == 1 && programmePlayer->mediaStatus() == mediakit::BufferedMedia
                                 && programmePlayer->isPaused();
            heldPosition = programmePlayer->position();
            heldSamples = programmePlayer->audio()->samplesPlayed();
        });
        QObject::connect(engine.get(), &IStreamCore::sigError, &scope, [&](const OrvaError &e) { events << "error " + e.getErrMsg(); });

        engine->play(ad1);
        engine->appendMedia(ad2);
        engine->appendMedia(programme);
        ASSERT_TRUE(waitUntil([&] { return events.contains("programme") || events.filter("error").size() > 0; }, 60000))
            << events.join(" | ").toStdString();
        EXPECT_EQ(events, (QStringList{"ad1", "ad2", "adEnd", "programme"}));
        EXPECT_TRUE(heldBeforeHandOver);
        EXPECT_LE(heldPosition, 100);
        EXPECT_EQ(heldSamples, 0);
        ASSERT_TRUE(waitUntil([&] { return programmePlayer->audio()->samplesPlayed() > 0 && drawn.contains(programmePlayer); }, 20000));
        EXPECT_EQ(drawn.size(), 2);
        EXPECT_EQ(engine->currentMedia(), programme);
        EXPECT_EQ(ad1->duration, 3000);
        programmeUrl = programmePlayer->url();
        engine->stop();
    }

    std::unique_ptr<testkit::TempUserData> user;
    QTemporaryDir clips;
    testkit::FixtureServer origin;
    QQuickView view;
    mediakit::VideoItem *item = nullptr;
    std::unique_ptr<MultiCorePlayer> engine;
    QString programmeUrl;
};

TEST_F(EnginePlayTest, AdvertsThenTheProgrammeThroughTheCache)
{
    setServerConfig(false);
    playTheRoad();
    EXPECT_TRUE(programmeUrl.endsWith(QLatin1String("cache/hlscache.m3u8"))) << programmeUrl.toStdString();
}

TEST_F(EnginePlayTest, AdvertsThenTheProgrammeThroughTheProxy)
{
    setServerConfig(true);
    HlsProxyLauncher::launchIfNeeded();
    ASSERT_TRUE(waitUntil([] { return HlsProxyLauncher::lookupPort() > 0; }, 15000));
    playTheRoad();
    EXPECT_TRUE(programmeUrl.startsWith(QStringLiteral("http://127.0.0.1:%1/").arg(HlsProxyLauncher::lookupPort())))
        << programmeUrl.toStdString();
}

// Two episodes through the cache, one after the other: the first ends on one core, the engine
// moves on to the other, and the second plays there and is sought into. Both sessions write the
// one local playlist file, and the core at rest still read the first session's numbers from it:
// it must leave the second's segments to the core playing them, or the second stands at the end
// of its first segment while it says it plays.
TEST_F(EnginePlayTest, AnEpisodeThroughTheCacheOnTheOtherCorePlaysOnAndSeeks)
{
    setServerConfig(false);
    ASSERT_NO_FATAL_FAILURE(makeEngine());
    const QString master = origin.url(QStringLiteral("/hls/master.m3u8"));
    const int seconds = testkit::HlsFixture::kDurationSeconds;
    auto first = media(OrvaMedia::Type_Vod, master, seconds, 0);
    auto second = media(OrvaMedia::Type_Vod, master + QStringLiteral("?episode=2"), seconds, 0);
    QStringList events;
    SinglePlayer *firstCore = nullptr;
    SinglePlayer *secondCore = nullptr;
    qint64 furthest = 0;
    bool seekAsked = false;
    // Past the first segment, then into the fourth.
    const qint64 seekAfterMs = qint64(testkit::HlsFixture::kSegmentSeconds) * 1000 + 1000;
    const qint64 seekToMs = 3 * qint64(testkit::HlsFixture::kSegmentSeconds) * 1000;
    QObject scope;
    QObject::connect(engine.get(), &IStreamCore::sigMediaChanged, &scope, [&](const std::shared_ptr<OrvaMedia> &m) {
        events << (m == first ? "first" : m == second ? "second" : "other");
        (m == first ? firstCore : secondCore) = engine->currentCore();
    });
    QObject::connect(engine.get(), &IStreamCore::sigPositionChanged, &scope, [&](qint64 pos) {
        if (engine->currentMedia() != second)
            return;
        furthest = std::max(furthest, pos);
        if (!seekAsked && pos >= seekAfterMs) {
            seekAsked = true;
            QTimer::singleShot(0, &scope, [&] { engine->seek(seekToMs); });
        }
    });
    QObject::connect(engine.get(), &IStreamCore::sigSeekFinished, &scope, [&] { events << "sought"; });
    QObject::connect(engine.get(), &IStreamCore::sigEnd, &scope, [&] { events << "end"; });
    QObject::connect(engine.get(), &IStreamCore::sigError, &scope,
                     [&](const OrvaError &e) { events << "error " + e.getErrMsg(); });
    const auto ended = [&] { return events.contains("end") || !events.filter("error").isEmpty(); };

    engine->play(first);
    ASSERT_TRUE(waitUntil(ended, seconds * 1000 + 20000)) << events.join(" | ").toStdString();
    ASSERT_EQ(events, (QStringList{"first", "end"}));
    events.clear();
    engine->play(second);
    EXPECT_TRUE(waitUntil(ended, seconds * 1000 + 30000))
        << events.join(" | ").toStdString() << "; the second episode got to " << furthest << " ms";
    EXPECT_NE(secondCore, firstCore);
    EXPECT_EQ(events, (QStringList{"second", "sought", "end"})) << "the second episode got to " << furthest << " ms";
    EXPECT_GE(furthest, seekToMs);
    engine->stop();
}

// An episode through the cache with the next one queued behind it, as a series plays on: both
// go through the one cache session at a time and its one local playlist. Each must play on its
// own segments from its start to its end, without a jump forward or back.
TEST_F(EnginePlayTest, AQueuedEpisodeThroughTheCacheFollowsTheWholeFirstOne)
{
    setServerConfig(false);
    ASSERT_NO_FATAL_FAILURE(makeEngine());
    const QString master = origin.url(QStringLiteral("/hls/master.m3u8"));
    const int seconds = testkit::HlsFixture::kDurationSeconds;
    const qint64 segmentMs = qint64(testkit::HlsFixture::kSegmentSeconds) * 1000;
    auto first = media(OrvaMedia::Type_Vod, master, seconds, 0);
    auto second = media(OrvaMedia::Type_Vod, master + QStringLiteral("?episode=2"), seconds, 0);
    QStringList events;
    QHash<OrvaMedia *, qint64> last;
    QStringList jumps;
    QObject scope;
    QObject::connect(engine.get(), &IStreamCore::sigMediaChanged, &scope, [&](const std::shared_ptr<OrvaMedia> &m) {
        events << (m == first ? "first" : m == second ? "second" : "other");
    });
    QObject::connect(engine.get(), &IStreamCore::sigPositionChanged, &scope, [&](qint64 pos) {
        const std::shared_ptr<OrvaMedia> m = engine->currentMedia();
        const qint64 before = last.value(m.get(), 0);
        // Forward by more than a segment skipped one; back by a second read another's.
        if (pos > before + segmentMs || pos + 1000 < before)
            jumps << QStringLiteral("%1 %2 -> %3").arg(m == first ? "first" : "second").arg(before).arg(pos);
        last[m.get()] = pos;
    });
    QObject::connect(engine.get(), &IStreamCore::sigEnd, &scope, [&] { events << "end"; });
    QObject::connect(engine.get(), &IStreamCore::sigError, &scope,
                     [&](const OrvaError &e) { events << "error " + e.getErrMsg(); });

    engine->play(first);
    engine->appendMedia(second);
    EXPECT_TRUE(waitUntil([&] { return events.contains("end") || !events.filter("error").isEmpty(); },
                          2 * seconds * 1000 + 40000))
        << events.join(" | ").toStdString();
    EXPECT_EQ(events, (QStringList{"first", "second", "end"}));
    EXPECT_TRUE(jumps.isEmpty()) << jumps.join(" | ").toStdString();
    for (const auto &m : {first, second})
        EXPECT_GE(last.value(m.get()), qint64(seconds) * 1000 - segmentMs) << (m == first ? "first" : "second");
    engine->stop();
}

} // namespace
