#include "MediaKit/audiooutput.h"
#include "MediaKit/tests/playertestkit.h"
#include "TestKit/signalwait.h"
#include "TestKit/testcertificates.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

using namespace mediakit;
using namespace mediakit::test;
using testkit::FixtureReply;
using testkit::waitForSignal;
using testkit::waitUntil;

namespace {

class MediaPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testkit::HlsFixture::shared().isValid()) << testkit::HlsFixture::shared().error().toStdString();
        ASSERT_TRUE(hls.isReady());
        player = makePlayer();
        ASSERT_TRUE(player->isValid());
    }

    // Opens the fixture stream and waits until it plays.
    void openAndWait(const QString &url = QString())
    {
        player->play(url.isEmpty() ? hls.master() : url, -1, true);
        ASSERT_TRUE(waitForStatus(*player, BufferedMedia)) << "status " << player->mediaStatus();
    }

    // "<path>/index.m3u8": an on-demand playlist of the fixture's first three segments, the
    // third answered `lateMs` late, so that a play of it has 4 s in hand and then waits.
    void serveWithLateThirdSegment(const QByteArray &path, int lateMs)
    {
        const QString folder = testkit::HlsFixture::shared().folder();
        QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n";
        for (int i = 0; i < 3; ++i) {
            QFile segment(folder + QStringLiteral("/v0/seg%1.ts").arg(i));
            ASSERT_TRUE(segment.open(QIODevice::ReadOnly));
            FixtureReply reply = FixtureReply::text(200, segment.readAll(), "video/mp2t");
            if (i == 2)
                reply.withDelay(lateMs);
            hls.server.on("GET", path + "/seg" + QByteArray::number(i) + ".ts", reply);
            playlist += "#EXTINF:2.0,\nseg" + QByteArray::number(i) + ".ts\n";
        }
        playlist += "#EXT-X-ENDLIST\n";
        hls.server.on("GET", path + "/index.m3u8", FixtureReply::text(200, playlist, "application/vnd.apple.mpegurl"));
    }

    HlsServer hls;
    std::unique_ptr<MediaPlayer> player;
};

TEST_F(MediaPlayerTest, OpenGoesThroughLoadingAndLoadedToBufferedThenEnds)
{
    StatusLog log(player.get());
    QSignalSpy started(player.get(), &MediaPlayer::started);
    QSignalSpy errors(player.get(), &MediaPlayer::error);
    openAndWait();

    ASSERT_GE(log.statuses.size(), 3);
    EXPECT_EQ(log.statuses.at(0), LoadingMedia);
    EXPECT_EQ(log.statuses.at(1), LoadedMedia);
    EXPECT_EQ(log.statuses.constLast(), BufferedMedia);
    for (MediaStatus s : log.statuses)
        EXPECT_TRUE(s == LoadingMedia || s == LoadedMedia || s == BufferingMedia || s == BufferedMedia) << s;
    EXPECT_EQ(started.count(), 1);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->duration(), testkit::HlsFixture::kDurationSeconds * 1000, 200);

    // It plays on, and ends with status 7.
    const qint64 before = player->position();
    ASSERT_TRUE(waitUntil([&] { return player->position() > before + 300; }, 3000));
    player->seek(9000);
    ASSERT_TRUE(waitForStatus(*player, EndOfMedia, 5000));
    EXPECT_EQ(int(EndOfMedia), 7);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(errors.count(), 0);
}

// A machine without a sound device: libmpv plays the picture alone and reports the audio
// output's failure when the file ends. A downloaded video, one file a segment, must go on to
// its next file there, not stop with a read error.
TEST_F(MediaPlayerTest, AFilePlayedToItsEndWithoutSoundEnds)
{
    QVariantHash options;
    options.insert(QStringLiteral("ao"), QStringLiteral("alsa"));
    options.insert(QStringLiteral("audio-device"), QStringLiteral("alsa/orva-no-such-device"));
    options.insert(QStringLiteral("vo"), QStringLiteral("null"));
    MediaPlayer silent(nullptr, options);
    ASSERT_TRUE(silent.isValid());
    QSignalSpy errors(&silent, &MediaPlayer::error);
    HlsCacheParam local;
    local.isLocalFile = true;
    silent.play(testkit::HlsFixture::shared().folder() + "/" + testkit::HlsFixture::segment(0, 0), -1, true, local);
    ASSERT_TRUE(waitForStatus(silent, EndOfMedia, 10000)) << "status " << silent.mediaStatus();
    EXPECT_EQ(errors.count(), 0);
}

TEST_F(MediaPlayerTest, PauseAndResumeReportEveryChange)
{
    openAndWait();
    QSignalSpy paused(player.get(), &MediaPlayer::paused);

    player->pause(true);
    ASSERT_TRUE(waitForSignal(paused, 1));
    EXPECT_TRUE(paused.at(0).at(0).toBool());
    EXPECT_TRUE(player->isPaused());
    EXPECT_TRUE(player->isPlaying());
    QTest::qWait(300);
    const qint64 held = player->position();
    QTest::qWait(400);
    EXPECT_LE(std::abs(player->position() - held), 50);

    // Pausing a paused player changes nothing and says nothing.
    player->pause(true);
    QTest::qWait(200);
    EXPECT_EQ(paused.count(), 1);

    player->pause(false);
    ASSERT_TRUE(waitForSignal(paused, 2));
    EXPECT_FALSE(paused.at(1).at(0).toBool());
    EXPECT_FALSE(player->isPaused());
    ASSERT_TRUE(waitUntil([&] { return player->position() > held + 300; }, 3000));
}

TEST_F(MediaPlayerTest, EverySeekIsFollowedBySeekFinished)
{
    // Without media the seek is over at once.
    QSignalSpy finished(player.get(), &MediaPlayer::seekFinished);
    player->seek(1000);
    ASSERT_TRUE(waitForSignal(finished, 1, 2000));

    openAndWait();
    finished.clear();
    player->seek(6000);
    ASSERT_TRUE(waitForSignal(finished, 1, 5000));
    EXPECT_NEAR(player->position(), 6000, 500);
    ASSERT_TRUE(waitUntil([&] { return player->position() > 6300; }, 3000));

    // Two seeks in a row: two answers.
    finished.clear();
    player->seek(2000);
    player->seek(4000);
    ASSERT_TRUE(waitForSignal(finished, 2, 5000));
    EXPECT_NEAR(player->position(), 4000, 600);
    QTest::qWait(200);
    EXPECT_EQ(finished.count(), 2);
}

TEST_F(MediaPlayerTest, SpeedChangesHowFastThePositionMoves)
{
    openAndWait();
    QSignalSpy speed(player.get(), &MediaPlayer::speedChanged);
    player->setSpeed(2.0);
    ASSERT_TRUE(waitForSignal(speed, 1));
    EXPECT_DOUBLE_EQ(speed.at(0).at(0).toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(player->speed(), 2.0);

    QTest::qWait(300);
    const qint64 from = player->position();
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(1500);
    const double ratio = double(player->position() - from) / double(clock.elapsed());
    EXPECT_GT(ratio, 1.5);
    EXPECT_LT(ratio, 2.5);
}

TEST_F(MediaPlayerTest, StopDuringOpenIsAnInterruptionByTheUser)
{
    QFile master(testkit::HlsFixture::shared().masterPath());
    ASSERT_TRUE(master.open(QIODevice::ReadOnly));
    // The playlist takes long enough to arrive for the stop to meet the open.
    hls.server.on("GET", "/hls/slow/master.m3u8",
                  FixtureReply::text(200, master.readAll().replace("v0/", "../v0/").replace("v1/", "../v1/"),
                                     "application/vnd.apple.mpegurl")
                      .withDelay(1500));
    QSignalSpy errors(player.get(), &MediaPlayer::error);
    QSignalSpy stopped(player.get(), &MediaPlayer::stopped);
    QSignalSpy started(player.get(), &MediaPlayer::started);

    player->play(hls.server.url(QStringLiteral("/hls/slow/master.m3u8")));
    ASSERT_TRUE(hls.server.waitForRequests(1, 3000));
    EXPECT_EQ(player->mediaStatus(), LoadingMedia);
    player->stop();

    ASSERT_TRUE(waitForSignal(stopped, 1, 5000));
    ASSERT_EQ(errors.count(), 1);
    const PlayerError e = errors.at(0).at(0).value<PlayerError>();
    EXPECT_TRUE(e.string().contains(QStringLiteral("interrupted by user"))) << e.string().toStdString();
    EXPECT_EQ(player->mediaStatus(), NoMedia);
    QTest::qWait(1500);
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(stopped.count(), 1);
}

TEST_F(MediaPlayerTest, StopFollowsEveryStop)
{
    QSignalSpy stopped(player.get(), &MediaPlayer::stopped);
    QSignalSpy errors(player.get(), &MediaPlayer::error);
    // Nothing playing: still answered.
    player->stop();
    ASSERT_TRUE(waitForSignal(stopped, 1, 2000));

    openAndWait();
    player->stop();
    ASSERT_TRUE(waitForSignal(stopped, 2, 5000));
    EXPECT_EQ(player->mediaStatus(), NoMedia);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(errors.count(), 0);
}

TEST_F(MediaPlayerTest, MissingPlaylistIsAnErrorWithTheHttpStatus)
{
    QSignalSpy errors(player.get(), &MediaPlayer::error);
    QSignalSpy started(player.get(), &MediaPlayer::started);
    player->play(hls.server.url(QStringLiteral("/hls/nothing.m3u8")));
    ASSERT_TRUE(waitForSignal(errors, 1, 10000));
    const PlayerError e = errors.at(0).at(0).value<PlayerError>();
    EXPECT_EQ(e.httpStatus(), 404);
    EXPECT_EQ(e.getOrvaAVErrorCode(), QStringLiteral("C-4042"));
    EXPECT_TRUE(e.string().contains(QStringLiteral("404"))) << e.string().toStdString();
    EXPECT_EQ(player->mediaStatus(), InvalidMedia);
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(player->lastError().httpStatus(), 404);
}

TEST_F(MediaPlayerTest, SegmentsThatCannotBeReadAreAStreamReadError)
{
    // A playlist whose first segment is there and the rest answer 404.
    QFile first(testkit::HlsFixture::shared().folder() + QStringLiteral("/v0/seg0.ts"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    hls.server.on("GET", "/broken/seg0.ts", FixtureReply::text(200, first.readAll(), "video/mp2t"));
    QByteArray playlist = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n";
    for (int i = 0; i < 4; ++i)
        playlist += "#EXTINF:2.0,\nseg" + QByteArray::number(i) + ".ts\n";
    playlist += "#EXT-X-ENDLIST\n";
    hls.server.on("GET", "/broken/index.m3u8", FixtureReply::text(200, playlist, "application/vnd.apple.mpegurl"));

    QSignalSpy errors(player.get(), &MediaPlayer::error);
    player->play(hls.server.url(QStringLiteral("/broken/index.m3u8")), -1, true);
    ASSERT_TRUE(waitForSignal(errors, 1, 10000));
    const PlayerError e = errors.at(0).at(0).value<PlayerError>();
    EXPECT_TRUE(e.string().contains(QStringLiteral("Error reading stream data"))) << e.string().toStdString();
    EXPECT_NE(player->mediaStatus(), EndOfMedia);
}

TEST_F(MediaPlayerTest, EveryRequestCarriesTheOrvaUserAgent)
{
    openAndWait();
    QTest::qWait(300);
    const QList<testkit::RecordedRequest> requests = hls.server.requests();
    ASSERT_GE(requests.size(), 4);
    bool segment = false;
    for (const testkit::RecordedRequest &r : requests) {
        EXPECT_TRUE(r.header("User-Agent").contains("Orva")) << r.target.toStdString();
        segment = segment || r.path.endsWith(".ts");
    }
    EXPECT_TRUE(segment);
}

TEST_F(MediaPlayerTest, VolumeAndMuteReportEachChange)
{
    AudioOutput *audio = player->audio();
    QSignalSpy volume(audio, &AudioOutput::volumeChanged);
    QSignalSpy mute(audio, &AudioOutput::muteChanged);
    audio->setVolume(0.4);
    ASSERT_TRUE(waitForSignal(volume, 1));
    EXPECT_NEAR(volume.at(0).at(0).toDouble(), 0.4, 1e-6);
    EXPECT_NEAR(audio->volume(), 0.4, 1e-6);
    audio->setMute(true);
    ASSERT_TRUE(waitForSignal(mute, 1));
    EXPECT_TRUE(mute.at(0).at(0).toBool());
    EXPECT_TRUE(audio->isMute());

    // The same values again are no change.
    audio->setVolume(0.4);
    audio->setMute(true);
    QTest::qWait(200);
    EXPECT_EQ(volume.count(), 1);
    EXPECT_EQ(mute.count(), 1);
    audio->setVolume(2.0);
    ASSERT_TRUE(waitForSignal(volume, 2));
    EXPECT_DOUBLE_EQ(audio->volume(), 1.0);
}

TEST_F(MediaPlayerTest, CallsFromAnotherThreadSignalOnTheOwnerThread)
{
    QThread *owner = QThread::currentThread();
    QList<QThread *> signalThreads;
    const auto note = [&] { signalThreads.append(QThread::currentThread()); };
    QObject::connect(player.get(), &MediaPlayer::mediaStatusChanged, note);
    QObject::connect(player.get(), &MediaPlayer::paused, note);
    QObject::connect(player.get(), &MediaPlayer::seekFinished, note);
    QObject::connect(player.get(), &MediaPlayer::stopped, note);
    QSignalSpy stopped(player.get(), &MediaPlayer::stopped);

    // The calls an engine core makes from its own thread, in its order.
    std::unique_ptr<QThread> core(QThread::create([this] {
        player->play(hls.master(), -1, true);
        while (player->mediaStatus() != BufferedMedia)
            QThread::msleep(10);
        player->pause(true);
        while (!player->isPaused())
            QThread::msleep(10);
        player->seek(3000);
        player->pause(false);
        QThread::msleep(300);
        player->stop();
    }));
    core->start();
    ASSERT_TRUE(waitForSignal(stopped, 1, 15000));
    ASSERT_TRUE(core->wait(5000));
    ASSERT_GE(signalThreads.size(), 5);
    for (QThread *t : qAsConst(signalThreads))
        EXPECT_EQ(t, owner);
    EXPECT_EQ(player->mediaStatus(), NoMedia);
}

} // namespace

namespace {

// Playlists (through the relay) and segments (read by the demuxer) are fetched over verified TLS.
TEST(MediaPlayerTls, OriginsMustPresentATrustedCertificate)
{
    ASSERT_TRUE(testkit::HlsFixture::shared().isValid());
    auto certificates = testkit::TestCertificates::shared();
    ASSERT_TRUE(certificates->isValid());
    testkit::FixtureServer https(testkit::FixtureServer::Scheme::Https, certificates);
    https.serveFiles("/hls/", testkit::HlsFixture::shared().folder());
    ASSERT_TRUE(https.start());
    HlsServer plain;
    ASSERT_TRUE(plain.isReady());
    // A plain playlist whose segments are on the https origin.
    QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n";
    for (int i = 0; i < testkit::HlsFixture::kSegments; ++i)
        playlist += "#EXTINF:2.0,\n" + https.url(QStringLiteral("/hls/v0/seg%1.ts").arg(i)).toUtf8() + "\n";
    playlist += "#EXT-X-ENDLIST\n";
    plain.server.on("GET", "/mixed/index.m3u8", FixtureReply::text(200, playlist, "application/vnd.apple.mpegurl"));

    const struct {
        QString url;
        QString authority;
        bool plays;
    } cases[] = {
        {https.url(QStringLiteral("/hls/master.m3u8")), certificates->caCertificatePath(), true},
        {https.url(QStringLiteral("/hls/master.m3u8")), certificates->untrustedCaCertificatePath(), false},
        {plain.server.url(QStringLiteral("/mixed/index.m3u8")), certificates->caCertificatePath(), true},
        {plain.server.url(QStringLiteral("/mixed/index.m3u8")), certificates->untrustedCaCertificatePath(), false},
    };
    for (const auto &c : cases) {
        QVariantHash options;
        options.insert(QStringLiteral("ao"), QStringLiteral("null"));
        options.insert(QStringLiteral("vo"), QStringLiteral("null"));
        options.insert(QStringLiteral("tls-ca-file"), c.authority);
        MediaPlayer player(nullptr, options);
        QSignalSpy errors(&player, &MediaPlayer::error);
        player.play(c.url);
        if (c.plays) {
            EXPECT_TRUE(waitForStatus(player, BufferedMedia)) << c.url.toStdString();
        } else {
            EXPECT_TRUE(waitForSignal(errors, 1, 10000)) << c.url.toStdString();
            EXPECT_NE(player.mediaStatus(), BufferedMedia);
        }
    }
}

} // namespace

namespace {

// Data that stops coming in mid-play: Buffering, then Stalled once the wait passes the
// threshold, then Buffered again when it comes, with the buffer filling meanwhile.
TEST_F(MediaPlayerTest, WaitingForDataInMidPlayBuffersThenStalls)
{
    ASSERT_NO_FATAL_FAILURE(serveWithLateThirdSegment("/slow", 3500));
    player->setStallThreshold(200);
    player->setSpeed(2.0);
    openAndWait(hls.server.url(QStringLiteral("/slow/index.m3u8")));
    StatusLog log(player.get());
    QList<qreal> progress;
    QObject::connect(player.get(), &MediaPlayer::bufferProgressChanged, [&](qreal p) { progress.append(p); });
    ASSERT_TRUE(waitUntil([&] { return log.contains(StalledMedia); }, 5000)) << "statuses " << log.statuses.size();
    ASSERT_TRUE(waitForStatus(*player, BufferedMedia, 5000));
    ASSERT_GE(log.statuses.size(), 3);
    EXPECT_EQ(log.statuses.at(0), BufferingMedia);
    EXPECT_EQ(log.statuses.at(1), StalledMedia);
    EXPECT_EQ(log.statuses.constLast(), BufferedMedia);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_DOUBLE_EQ(progress.constLast(), 1.0);
    EXPECT_EQ(int(StalledMedia), 4);
    EXPECT_EQ(int(BufferingMedia), 5);
}

// The picture plays on to the end of what has come before it waits for the rest: the decoder
// holds back no more than a few pictures of it (a decoder that held a second back stood still
// with that second in hand, on a machine of many cores).
TEST_F(MediaPlayerTest, APlayWaitsOnlyOnceItHasShownWhatHasCome)
{
    ASSERT_NO_FATAL_FAILURE(serveWithLateThirdSegment("/late", 4000));
    openAndWait(hls.server.url(QStringLiteral("/late/index.m3u8")));
    qint64 waitedAt = -1;
    QObject::connect(player.get(), &MediaPlayer::mediaStatusChanged, [&](MediaStatus s) {
        if (s == BufferingMedia && waitedAt < 0)
            waitedAt = player->position();
    });
    ASSERT_TRUE(waitUntil([&] { return waitedAt >= 0; }, 8000)) << "position " << player->position();
    // Two segments of 25 pictures a second came, the last picture at 3.96 s.
    EXPECT_GE(waitedAt, 3600) << "ms played before the wait";
}

// A live playlist that stops growing: the picture stops at its last segment. With libmpv's cache
// pause it says it waits; without it, it says it plays on a still picture. Either way the wait
// shows, becomes a stall and, with no data for the give-up time, ends in an error.
struct NeverComesBack
{
    const char *name;
    bool cachePause;
};

void PrintTo(const NeverComesBack &c, std::ostream *os)
{
    *os << c.name;
}

class WaitThatNeverEnds : public MediaPlayerTest, public ::testing::WithParamInterface<NeverComesBack>
{
};

TEST_P(WaitThatNeverEnds, IsToldAsAWaitThenAStallThenAnError)
{
    QVariantHash options;
    options.insert(QStringLiteral("ao"), QStringLiteral("null"));
    options.insert(QStringLiteral("vo"), QStringLiteral("null"));
    options.insert(QStringLiteral("cache-pause"), GetParam().cachePause ? QStringLiteral("yes") : QStringLiteral("no"));
    player = std::make_unique<MediaPlayer>(nullptr, options);
    const QString folder = testkit::HlsFixture::shared().folder();
    QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n";
    for (int i = 0; i < 2; ++i) {
        QFile segment(folder + QStringLiteral("/v0/seg%1.ts").arg(i));
        ASSERT_TRUE(segment.open(QIODevice::ReadOnly));
        hls.server.on("GET", "/live/seg" + QByteArray::number(i) + ".ts",
                      FixtureReply::text(200, segment.readAll(), "video/mp2t"));
        playlist += "#EXTINF:2.0,\nseg" + QByteArray::number(i) + ".ts\n";
    }
    hls.server.on("GET", "/live/index.m3u8", FixtureReply::text(200, playlist, "application/vnd.apple.mpegurl"));

    player->setStillThreshold(400);
    player->setStallThreshold(300);
    player->setStallGiveUp(1200);
    player->setSpeed(2.0);
    StatusLog log(player.get());
    QList<qreal> progress;
    QObject::connect(player.get(), &MediaPlayer::bufferProgressChanged, [&](qreal p) { progress.append(p); });
    QSignalSpy errors(player.get(), &MediaPlayer::error);
    player->play(hls.server.url(QStringLiteral("/live/index.m3u8")));
    ASSERT_TRUE(waitForStatus(*player, BufferedMedia)) << "status " << player->mediaStatus();
    const int buffered = log.statuses.lastIndexOf(BufferedMedia);

    ASSERT_TRUE(waitUntil([&] { return !errors.isEmpty(); }, 15000)) << "last status " << player->mediaStatus();
    const QList<MediaStatus> after = log.statuses.mid(buffered + 1);
    ASSERT_GE(after.size(), 3) << "statuses after the first picture: " << after.size();
    EXPECT_EQ(after.at(0), BufferingMedia);
    EXPECT_EQ(after.at(1), StalledMedia);
    EXPECT_EQ(after.constLast(), InvalidMedia);
    EXPECT_FALSE(after.contains(BufferedMedia));
    // The wait is shown as a buffer filling, not as a full one.
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_LT(progress.constLast(), 1.0);
    const PlayerError e = errors.first().first().value<PlayerError>();
    EXPECT_EQ(e.error(), PlayerError::ReadTimedout) << e.string().toStdString();
    EXPECT_FALSE(player->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutCachePause, WaitThatNeverEnds,
                         ::testing::Values(NeverComesBack{"cachePause", true}, NeverComesBack{"stillPicture", false}),
                         [](const ::testing::TestParamInfo<NeverComesBack> &info) {
                             return std::string(info.param.name);
                         });

// A viewer who pauses while the stream waits is not shown a failure for it.
TEST_F(MediaPlayerTest, AStallWhilePausedIsNotGivenUp)
{
    const QString folder = testkit::HlsFixture::shared().folder();
    QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n";
    QFile segment(folder + QStringLiteral("/v0/seg0.ts"));
    ASSERT_TRUE(segment.open(QIODevice::ReadOnly));
    hls.server.on("GET", "/paused/seg0.ts", FixtureReply::text(200, segment.readAll(), "video/mp2t"));
    playlist += "#EXTINF:2.0,\nseg0.ts\n";
    hls.server.on("GET", "/paused/index.m3u8", FixtureReply::text(200, playlist, "application/vnd.apple.mpegurl"));

    player->setStallThreshold(200);
    player->setStallGiveUp(600);
    player->setSpeed(2.0);
    QSignalSpy errors(player.get(), &MediaPlayer::error);
    player->play(hls.server.url(QStringLiteral("/paused/index.m3u8")));
    ASSERT_TRUE(waitForStatus(*player, BufferedMedia)) << "status " << player->mediaStatus();
    ASSERT_TRUE(waitForStatus(*player, StalledMedia, 8000)) << "status " << player->mediaStatus();
    player->pause(true);
    QTest::qWait(2000);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(player->isPlaying());
    // Played on, the stall that goes on is given up.
    player->pause(false);
    EXPECT_TRUE(waitUntil([&] { return !errors.isEmpty(); }, 5000));
}

} // namespace
