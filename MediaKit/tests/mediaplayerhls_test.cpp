#include "MediaKit/tests/playertestkit.h"
#include "TestKit/signalwait.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTest>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>

using namespace mediakit;
using namespace mediakit::test;
using testkit::FixtureReply;
using testkit::HlsFixture;
using testkit::waitForSignal;
using testkit::waitUntil;

namespace {

class MediaPlayerHlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(HlsFixture::shared().isValid()) << HlsFixture::shared().error().toStdString();
        ASSERT_TRUE(hls.isReady());
        player = makePlayer();
        ASSERT_TRUE(player->isValid());
    }

    QList<int> segmentsReported(const QSignalSpy &spy) const
    {
        QList<int> out;
        for (const QList<QVariant> &args : spy)
            out.append(args.at(0).toInt());
        return out;
    }

    int requestsFor(const QByteArray &path) const
    {
        int n = 0;
        for (const testkit::RecordedRequest &r : hls.server.requests())
            n += r.path == path ? 1 : 0;
        return n;
    }

    void playTheLocalCacheToItsEnd();
    void playTheLocalCacheToItsEnd(MediaPlayer &p, const QString &folder, int firstId);

    HlsServer hls;
    std::unique_ptr<MediaPlayer> player;
};

TEST_F(MediaPlayerHlsTest, VariantsComeFromTheMasterPlaylistAndSwitch)
{
    QSignalSpy started(player.get(), &MediaPlayer::started);
    player->play(hls.master());
    ASSERT_TRUE(waitForSignal(started, 1, 10000));

    // At `started` the list is there, in the master's order.
    const QList<BitrateInfo> infos = player->getBitrateInfos();
    ASSERT_EQ(infos.size(), HlsFixture::kVariants);
    for (int i = 0; i < infos.size(); ++i) {
        EXPECT_EQ(infos.at(i).bitrate, HlsFixture::shared().bandwidths().at(i));
        EXPECT_EQ(infos.at(i).frameRate, 25);
        EXPECT_EQ(infos.at(i).resolution, HlsFixture::shared().resolutions().at(i));
    }
    // Without a ceiling the best variant plays.
    ASSERT_GT(infos.at(0).bitrate, infos.at(1).bitrate);
    EXPECT_EQ(player->getCurrentBitrateInfoIndex(), 0);
    ASSERT_TRUE(waitForStatus(*player, BufferedMedia));

    QSignalSpy changed(player.get(), &MediaPlayer::sigChangeBitrateSuccess);
    player->changeBitrate(1, true);
    ASSERT_TRUE(waitForSignal(changed, 1, 5000));
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(player->getCurrentBitrateInfoIndex(), 1);
    // The other variant's segments are read from now on (its first was read at the open), from
    // wherever the demuxer's read-ahead had come to.
    ASSERT_TRUE(waitUntil(
        [&] {
            int later = 0;
            for (int i = 1; i < HlsFixture::kSegments; ++i)
                later += requestsFor("/hls/v1/seg" + QByteArray::number(i) + ".ts");
            return later > 0;
        },
        5000));
    EXPECT_EQ(player->mediaStatus(), BufferedMedia);

    // Asking for the variant that plays answers at once.
    player->changeBitrate(1, true);
    ASSERT_TRUE(waitForSignal(changed, 2, 2000));
    EXPECT_EQ(changed.at(1).at(0).toInt(), 1);
}

TEST_F(MediaPlayerHlsTest, BitrateCeilingChoosesTheVariant)
{
    const QList<qint64> bandwidths = HlsFixture::shared().bandwidths();
    QSignalSpy started(player.get(), &MediaPlayer::started);
    player->play(hls.master(), int(bandwidths.at(1) + 1000));
    ASSERT_TRUE(waitForSignal(started, 1, 10000));
    EXPECT_EQ(player->getCurrentBitrateInfoIndex(), 1);
}

// The player above reads the length once, at `started`; libmpv's change of the observed
// property may come after it. Twice: the second open must not keep the first one's state.
TEST_F(MediaPlayerHlsTest, AVodsLengthIsKnownWhenItStarts)
{
    QSignalSpy lengths(player.get(), &MediaPlayer::durationChanged);
    for (int open = 1; open <= 2; ++open) {
        const int announced = lengths.size();
        qint64 atStart = -1;
        const QMetaObject::Connection c =
            QObject::connect(player.get(), &MediaPlayer::started, [&] { atStart = player->duration(); });
        player->play(hls.master(), -1, true);
        ASSERT_TRUE(waitUntil([&] { return atStart >= 0; }, 10000)) << "open " << open;
        QObject::disconnect(c);
        EXPECT_NEAR(atStart, HlsFixture::kDurationSeconds * 1000, 500) << "open " << open;
        ASSERT_TRUE(waitUntil([&] { return lengths.size() > announced; }, 5000)) << "open " << open;
        EXPECT_NEAR(lengths.last().at(0).toLongLong(), HlsFixture::kDurationSeconds * 1000, 500) << "open " << open;
        player->stop();
        ASSERT_TRUE(waitForStatus(*player, NoMedia));
    }
}

TEST_F(MediaPlayerHlsTest, SegmentNumbersAdvanceWithPlayback)
{
    QSignalSpy segments(player.get(), &MediaPlayer::sigCurrentSegNo);
    player->setSpeed(4.0);
    player->play(hls.master(), -1, true);
    ASSERT_TRUE(waitForStatus(*player, EndOfMedia, 15000));
    const QList<int> reported = segmentsReported(segments);
    EXPECT_EQ(reported, (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(player->currentSegmentNo(), 4);
}

// The buffer settings bound how far ahead an on-demand stream is read, also with libmpv's cache
// on, which would otherwise read the whole programme into memory. Opened paused with 2 s ahead,
// the 10 s fixture's last segment (8-10 s) is not needed, even with FFmpeg opening the segment
// after the one it reads.
TEST_F(MediaPlayerHlsTest, AVodIsReadAheadOnlyAsFarAsTheBufferSettingsSay)
{
    player->setBufferMode(BufferTime);
    player->setBufferValueAndBufferMax(1000, 2.0);
    player->setOpenPaused(true);
    player->play(hls.variant(0), -1, true);
    ASSERT_TRUE(waitForStatus(*player, BufferedMedia, 10000)) << "status " << player->mediaStatus();
    ASSERT_TRUE(waitUntil([&] { return requestsFor("/hls/v0/seg1.ts") > 0; }, 5000));
    QTest::qWait(1500);
    EXPECT_EQ(requestsFor("/hls/v0/seg4.ts"), 0);
    // Played on, it is read in time.
    player->setSpeed(4.0);
    player->pause(false);
    ASSERT_TRUE(waitForStatus(*player, EndOfMedia, 15000)) << "status " << player->mediaStatus();
    EXPECT_EQ(requestsFor("/hls/v0/seg4.ts"), 1);
}

// The local HLS cache lists one segment at a time in its playlist file and moves on when the
// player reports the next number. Played to the end, the player must have asked for each.
void MediaPlayerHlsTest::playTheLocalCacheToItsEnd()
{
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    playTheLocalCacheToItsEnd(*player, cache.path(), 57);
}

// On `p`, from the playlist file of the cache folder `folder`, its segments numbered from
// `firstId`.
void MediaPlayerHlsTest::playTheLocalCacheToItsEnd(MediaPlayer &p, const QString &folder, int firstId)
{
    const QDir cache(folder);
    const QString playlistPath = cache.filePath(QStringLiteral("hlscache.m3u8"));
    constexpr int count = 3;
    // Segment 0 and 2 are "downloaded" (relative file names), segment 1 is still remote.
    ASSERT_TRUE(cache.mkpath(QStringLiteral("ab12")));
    for (int i : {0, 2})
        ASSERT_TRUE(QFile::copy(HlsFixture::shared().folder() + QLatin1Char('/') + HlsFixture::segment(0, i),
                                cache.filePath(QStringLiteral("ab12/%1.ts").arg(firstId + i))));
    const auto writeWindow = [&](int id) {
        const int i = id - firstId;
        QByteArray text = "#EXTM3U\r\n#EXT-X-VERSION:7\r\n";
        if (i == count - 1)
            text += "#EXT-X-PLAYLIST-TYPE:VOD\r\n";
        text += "#EXT-X-TARGETDURATION:2\r\n#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(id) + "\r\n#EXTINF:2,\r\n";
        text += i == 1 ? hls.server.url(QStringLiteral("/hls/v0/seg1.ts")).toUtf8()
                       : "ab12/" + QByteArray::number(id) + ".ts";
        text += "\r\n";
        if (i == count - 1)
            text += "#EXT-X-ENDLIST\r\n";
        QSaveFile file(playlistPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        ASSERT_TRUE(file.commit());
    };
    writeWindow(firstId);

    const int remoteBefore = requestsFor("/hls/v0/seg1.ts");
    int written = firstId;
    QList<int> reported;
    QObject scope;
    QObject::connect(&p, &MediaPlayer::sigCurrentSegNo, &scope, [&](int n) {
        reported.append(n);
        if (n > written && n < firstId + count) {
            writeWindow(n);
            written = n;
            p.notifySegmentNoToFFmpeg(n);
        }
    });
    HlsCacheParam param;
    param.useHlsCache = true;
    p.play(playlistPath, 200000000, true, param);
    ASSERT_TRUE(waitForStatus(p, EndOfMedia, 20000)) << "status " << p.mediaStatus() << ", listed up to " << written;
    EXPECT_EQ(written, firstId + count - 1);
    ASSERT_FALSE(reported.isEmpty());
    EXPECT_EQ(reported.first(), firstId + 1);
    EXPECT_TRUE(reported.contains(firstId + count - 1));
    EXPECT_EQ(requestsFor("/hls/v0/seg1.ts") - remoteBefore, 1);
}

TEST_F(MediaPlayerHlsTest, LocalCachePlaylistMovesOnWithTheReportedNumbers)
{
    playTheLocalCacheToItsEnd();
}

// The cache writes the same playlist file for every session. The core that played the last
// session, at rest beside the one that plays the next, still finds the new session's segments
// in that file; were it to take their openings for its own, the reports that move the file on
// would come from it, numbered after its own session, and the picture would stand at the end of
// the new session's first segment.
TEST_F(MediaPlayerHlsTest, TheCacheFileMovesOnForTheCoreThatOpenedItLast)
{
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    playTheLocalCacheToItsEnd(*player, cache.path(), 900);
    std::unique_ptr<MediaPlayer> next = makePlayer();
    ASSERT_TRUE(next->isValid());
    playTheLocalCacheToItsEnd(*next, cache.path(), 57);
}

// FFmpeg logs for the whole process through the instance started first; a player started after
// another (the programme's core beside the advert's) still hears its own demuxer, and the other
// one does not take its lines for its own.
TEST_F(MediaPlayerHlsTest, APlayerStartedAfterAnotherHearsItsOwnDemuxer)
{
    player.reset();
    std::unique_ptr<MediaPlayer> earlier = makePlayer();
    ASSERT_TRUE(earlier->isValid());
    player = makePlayer();
    ASSERT_TRUE(player->isValid());
    QSignalSpy earlierErrors(earlier.get(), &MediaPlayer::error);
    earlier->setOpenPaused(true);
    earlier->play(hls.variant(1), -1, true);
    ASSERT_TRUE(waitForStatus(*earlier, BufferedMedia, 10000)) << "status " << earlier->mediaStatus();

    playTheLocalCacheToItsEnd();

    // Segments that cannot be read end this player's play, not the other's.
    hls.server.onPrefix("GET", "/gone/", FixtureReply::notFound());
    QByteArray gone = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n";
    for (int i = 0; i < 4; ++i)
        gone += "#EXTINF:2.0,\n" + hls.server.url(QStringLiteral("/gone/seg%1.ts").arg(i)).toUtf8() + "\n";
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    const QString playlistPath = cache.filePath(QStringLiteral("hlscache.m3u8"));
    QFile file(playlistPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gone + "#EXT-X-ENDLIST\n");
    file.close();
    QSignalSpy errors(player.get(), &MediaPlayer::error);
    player->play(playlistPath, -1, true);
    EXPECT_TRUE(waitForSignal(errors, 1, 15000)) << "status " << player->mediaStatus();
    EXPECT_EQ(earlierErrors.count(), 0);
    EXPECT_EQ(earlier->mediaStatus(), BufferedMedia);
}

// A local playlist that lists local files is read whole only when the caller vouches for it as
// the program's own (the cache's playlist, a download); any other local address, one a service
// named, reads no file through its entries.
TEST_F(MediaPlayerHlsTest, OnlyTheProgramsOwnLocalPlaylistsReadLocalEntries)
{
    struct Case
    {
        const char *name;
        bool cache;
        bool download;
        bool plays;
    };
    const Case cases[] = {
        {"the cache's playlist", true, false, true},
        {"a download", false, true, true},
        {"named by a service", false, false, false},
    };
    const QString playlist = HlsFixture::shared().folder() + "/" + HlsFixture::variantPlaylist(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<MediaPlayer> p = makePlayer();
        ASSERT_TRUE(p->isValid());
        QSignalSpy errors(p.get(), &MediaPlayer::error);
        HlsCacheParam param;
        param.useHlsCache = c.cache;
        param.isLocalFile = c.download;
        p->setOpenPaused(true);
        p->play(playlist, -1, true, param);
        if (c.plays) {
            EXPECT_TRUE(waitForStatus(*p, BufferedMedia, 15000)) << "status " << p->mediaStatus();
            EXPECT_EQ(errors.count(), 0);
        } else {
            EXPECT_TRUE(waitForSignal(errors, 1, 15000)) << "status " << p->mediaStatus();
            EXPECT_NE(p->mediaStatus(), BufferedMedia);
        }
    }
}

// The local HLS proxy answers each playlist request with one segment and a media sequence
// that counts its answers, and only to a User-Agent with "Orva" in it.
TEST_F(MediaPlayerHlsTest, ProxyPlaylistNumbersAreItsMediaSequence)
{
    std::atomic<int> answers{0};
    const QString base = hls.server.url(QStringLiteral("/hls/v0/"));
    hls.server.on("GET", "/proxy/session_1.m3u8", [&answers, base](const testkit::RecordedRequest &r) {
        if (!r.header("User-Agent").contains("Orva"))
            return FixtureReply::text(404, "404");
        const int n = answers.load();
        const int segment = std::min(n, HlsFixture::kSegments - 1);
        QByteArray text = "#EXTM3U\n#EXT-X-VERSION:7\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:"
                          + QByteArray::number(segment) + "\n#EXT-X-PLAYLIST-TYPE:LIVE\n#EXTINF:0.5,\n"
                          + base.toUtf8() + "seg" + QByteArray::number(segment) + ".ts\n";
        if (segment == HlsFixture::kSegments - 1)
            text += "#EXT-X-ENDLIST\n";
        else
            answers.fetch_add(1);
        return FixtureReply::text(200, text, "application/vnd.apple.mpegurl");
    });

    QSignalSpy segments(player.get(), &MediaPlayer::sigCurrentSegNo);
    QSignalSpy changed(player.get(), &MediaPlayer::sigChangeBitrateSuccess);
    int segmentAtChange = -1;
    QObject::connect(player.get(), &MediaPlayer::sigChangeBitrateSuccess, [&] { segmentAtChange = player->currentSegmentNo(); });
    player->setSpeed(2.0);
    player->play(hls.server.url(QStringLiteral("/proxy/session_1.m3u8")), 200000000, false);
    // The cache or proxy switched variant from segment 3 on.
    player->setChangeBitrateEndSegNo(1, 3);
    ASSERT_TRUE(waitForStatus(*player, EndOfMedia, 20000)) << "status " << player->mediaStatus();

    const QList<int> reported = segmentsReported(segments);
    ASSERT_FALSE(reported.isEmpty());
    for (int i = 1; i < reported.size(); ++i)
        EXPECT_GT(reported.at(i), reported.at(i - 1));
    EXPECT_EQ(reported.constLast(), HlsFixture::kSegments - 1);
    EXPECT_GE(reported.size(), 3);
    // No answer of the proxy goes to waste: the first segment is played too.
    EXPECT_EQ(requestsFor("/hls/v0/seg0.ts"), 1);
    EXPECT_EQ(requestsFor("/proxy/session_1.m3u8"), HlsFixture::kSegments);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    EXPECT_GE(segmentAtChange, 3);
    EXPECT_EQ(requestsFor("/hls/v0/seg4.ts"), 1);
}

} // namespace

namespace {

// A VOD whose timestamps jump back (a segment repeated without a discontinuity tag) reports a
// timestamp error; a live stream does not.
TEST_F(MediaPlayerHlsTest, TimestampJumpInAVodIsReported)
{
    QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n";
    for (int i : {1, 0})
        playlist += "#EXTINF:2.0,\nv0/seg" + QByteArray::number(i) + ".ts\n";
    playlist += "#EXT-X-ENDLIST\n";
    hls.server.on("GET", "/hls/jump.m3u8", FixtureReply::text(200, playlist, "application/vnd.apple.mpegurl"));

    for (bool vod : {true, false}) {
        auto p = makePlayer();
        QSignalSpy ptsErrors(p.get(), &MediaPlayer::sigVodPtsErrEnt);
        p->setSpeed(4.0);
        p->play(hls.server.url(QStringLiteral("/hls/jump.m3u8")), -1, vod);
        ASSERT_TRUE(waitForStatus(*p, EndOfMedia, 10000)) << vod;
        if (vod) {
            ASSERT_GE(ptsErrors.count(), 1);
            const QString text = ptsErrors.at(0).at(0).toString();
            EXPECT_TRUE(text.contains(QStringLiteral("timestamp")) || text.contains(QStringLiteral("PTS")))
                << text.toStdString();
        } else {
            EXPECT_EQ(ptsErrors.count(), 0);
        }
    }
}

} // namespace
