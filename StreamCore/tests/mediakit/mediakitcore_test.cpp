#include "MediaKit/audiooutput.h"
#include "MediaKit/mediaplayer.h"
#include "MediaKit/videoitem.h"
#include "StreamCore/player/mediakitbackend.h"
#include "StreamCore/player/singleplayer.h"
#include "StreamCore/settings.h"
#include "StreamCore/tests/videowindow.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/hlsfixture.h"
#include "TestKit/signalwait.h"
#include "TestKit/tempuserdata.h"

#include "Common/config/comconfig.h"

#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using testkit::waitForSignal;
using testkit::waitUntil;

namespace {

// A core on a real MediaKit player (no sound device) whose picture goes to a video item, and
// the generated HLS stream on a loopback server.
class MediaKitCoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ComConfig::freeinstance();
        const testkit::HlsFixture &hls = testkit::HlsFixture::shared();
        ASSERT_TRUE(hls.isValid()) << hls.error().toStdString();
        server.serveFiles("/hls/", hls.folder());
        ASSERT_TRUE(server.start());

        item = sessiontest::showVideoItem(view);
        ASSERT_NE(item, nullptr);
    }

    void TearDown() override
    {
        core.reset();
        Settings::FreeInstance();
        ComConfig::freeinstance();
    }

    void makeCore()
    {
        core = std::make_unique<SinglePlayer>(0);
        core->setBackendFactory([](QObject *parent) {
            QVariantHash options;
            options.insert(QStringLiteral("ao"), QStringLiteral("null"));
            return new MediaKitBackend(parent, options);
        });
        ASSERT_TRUE(core->Init());
        player = static_cast<MediaKitBackend *>(core->backend())->player();
        ASSERT_TRUE(player->isValid());
        ASSERT_TRUE(core->addRenderer(item));
        core->start();
    }

    Order open(const QString &url, bool paused = false)
    {
        Order o;
        o.openPaused = paused;
        o.type = Order::Type_OpenMedia;
        EXPECT_TRUE(o.setUrl(url));
        o.sessionKey = QStringLiteral("real");
        o.maxBitrate = -1;
        o.isVod = true;
        o.speed = 1.0;
        core->sendOrder(o);
        return o;
    }

    Order send(Order::Type type, qint64 seekPosition = 0)
    {
        Order o;
        o.type = type;
        if (type == Order::Type_Seek)
            o.seekPosition = seekPosition;
        core->sendOrder(o);
        return o;
    }

    bool waitOrder(const Order &o, Order::Status status, int timeoutMs = 15000)
    {
        return waitUntil(
            [&] {
                const Order c = core->currentOrder();
                return c.id == o.id && c.status == status;
            },
            timeoutMs);
    }

    testkit::TempUserData user;
    testkit::FixtureServer server;
    QQuickView view;
    mediakit::VideoItem *item = nullptr;
    std::unique_ptr<SinglePlayer> core;
    mediakit::MediaPlayer *player = nullptr;
};

TEST_F(MediaKitCoreTest, AnOpenRunsThroughTheStatusesToBufferedAndDraws)
{
    OrvaMediaPlayerSettings settings;
    settings.ignoreTimeUp = 21000;
    settings.criticalBufferDown = 0.25f;
    Settings::instance()->setOrvaMediaPlayerSettings(settings);
    makeCore();
    const mediakit::AutoBitrateParameters given = player->autoBitrateParameters();
    EXPECT_EQ(given.ignoreTimeUp, 21000);
    EXPECT_EQ(given.ignoreTimeDown, 50000);
    EXPECT_EQ(given.testTimeUp, 30000);
    EXPECT_EQ(given.testTimeDown, 0);
    EXPECT_FLOAT_EQ(given.criticalBufferUp, 0.9f);
    EXPECT_FLOAT_EQ(given.criticalBufferDown, 0.25f);
    EXPECT_EQ(given.extraParameter, 50);

    QList<mediakit::MediaStatus> statuses;
    QObject::connect(player, &mediakit::MediaPlayer::mediaStatusChanged,
                     [&](mediakit::MediaStatus s) { statuses << s; });
    QSignalSpy opened(core.get(), &SinglePlayer::sigOpen);
    QSignalSpy playing(core.get(), &SinglePlayer::sigPlay);
    QSignalSpy frames(item, &mediakit::VideoItem::frameRendered);

    const Order o = open(server.url(QStringLiteral("/hls/master.m3u8")));
    ASSERT_TRUE(waitOrder(o, Order::Status_finished));
    ASSERT_TRUE(waitForSignal(opened, 1, 5000));
    ASSERT_TRUE(waitForSignal(playing, 1, 5000));
    const int loading = statuses.indexOf(mediakit::LoadingMedia);
    const int loaded = statuses.indexOf(mediakit::LoadedMedia);
    const int buffered = statuses.indexOf(mediakit::BufferedMedia);
    EXPECT_GE(loading, 0);
    EXPECT_GT(loaded, loading);
    EXPECT_GT(buffered, loaded);
    // The open gives the player its demuxer option; the stream plays all the same.
    EXPECT_EQ(player->optionsForFormat().value(QStringLiteral("nMaxSegments")), QVariant(0));
    EXPECT_EQ(player->bufferMode(), mediakit::BufferPackets);
    EXPECT_EQ(player->bufferValue(), 50);
    EXPECT_TRUE(core->isPlaying());
    EXPECT_EQ(core->getBitrateInfos().size(), testkit::HlsFixture::kVariants);
    EXPECT_TRUE(waitForSignal(frames, 3, 15000));
}

TEST_F(MediaKitCoreTest, AnOpenAheadStaysSilentAtItsStartUntilThePlayOrder)
{
    makeCore();
    QSignalSpy opened(core.get(), &SinglePlayer::sigOpen);
    QSignalSpy playing(core.get(), &SinglePlayer::sigPlay);
    const Order o = open(server.url(QStringLiteral("/hls/master.m3u8")), true);
    ASSERT_TRUE(waitOrder(o, Order::Status_finished));
    ASSERT_TRUE(waitForSignal(opened, 1, 5000));
    EXPECT_EQ(player->mediaStatus(), mediakit::BufferedMedia);
    // Long enough for a playing player to move on and be heard.
    QTest::qWait(1500);
    EXPECT_TRUE(player->isPaused());
    EXPECT_LE(player->position(), 100);
    EXPECT_EQ(player->audio()->samplesPlayed(), 0);
    EXPECT_EQ(playing.count(), 0);

    send(Order::Type_Play);
    ASSERT_TRUE(waitForSignal(playing, 1, 5000));
    ASSERT_TRUE(waitUntil([&] { return player->position() > 500 && player->audio()->samplesPlayed() > 0; }, 10000));
}

TEST_F(MediaKitCoreTest, PausePlaySeekAndStop)
{
    makeCore();
    QSignalSpy paused(core.get(), &SinglePlayer::sigPause);
    QSignalSpy playing(core.get(), &SinglePlayer::sigPlay);
    QSignalSpy seeked(core.get(), &SinglePlayer::sigSeekFinished);
    QSignalSpy stopped(core.get(), &SinglePlayer::sigStop);

    const Order o = open(server.url(QStringLiteral("/hls/master.m3u8")));
    ASSERT_TRUE(waitOrder(o, Order::Status_finished));

    const Order pause = send(Order::Type_Pause);
    ASSERT_TRUE(waitOrder(pause, Order::Status_finished));
    ASSERT_TRUE(waitForSignal(paused, 1, 5000));
    EXPECT_TRUE(core->isPaused());

    playing.clear();
    const Order play = send(Order::Type_Play);
    ASSERT_TRUE(waitOrder(play, Order::Status_finished));
    ASSERT_TRUE(waitForSignal(playing, 1, 5000));
    EXPECT_FALSE(core->isPaused());

    const Order seek = send(Order::Type_Seek, 6000);
    ASSERT_TRUE(waitOrder(seek, Order::Status_finished));
    ASSERT_TRUE(waitForSignal(seeked, 1, 5000));
    EXPECT_TRUE(waitUntil([&] { return core->getPostion() >= 5500; }, 5000)) << core->getPostion();

    const Order stop = send(Order::Type_Stop);
    ASSERT_TRUE(waitOrder(stop, Order::Status_finished));
    ASSERT_TRUE(waitForSignal(stopped, 1, 5000));
    EXPECT_FALSE(core->isPlaying());
}

TEST_F(MediaKitCoreTest, AMissingPlaylistGivesItsErrorCode)
{
    makeCore();
    QSignalSpy errors(core.get(), &SinglePlayer::sigError);
    const Order o = open(server.url(QStringLiteral("/hls/none/master.m3u8")));
    ASSERT_TRUE(waitForSignal(errors, 1, 15000));
    const OrvaError error = errors.at(0).at(0).value<OrvaError>();
    EXPECT_EQ(error.getErrCode(), QStringLiteral("C-4042"));
    EXPECT_EQ(errors.at(0).at(1).toString(), QStringLiteral("real"));
    EXPECT_TRUE(waitOrder(o, Order::Status_finished, 1000));
    EXPECT_FALSE(core->isPlaying());
}

} // namespace
