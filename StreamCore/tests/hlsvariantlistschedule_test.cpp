#include "StreamCore/tests/cachetestkit.h"

#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <thread>

using namespace cachetest;
using testkit::FixtureReply;
using testkit::waitUntil;

namespace {

class ScheduleTest : public CacheTest
{
protected:
    static int state(const HlsVariantList &l, int index) { return l.variant(l.getCurrentBitrateIndex()).segments.at(size_t(index))->downloadState; }
    static HlsSegmentPtr segmentAt(const HlsVariantList &l, int index) { return l.variant(l.getCurrentBitrateIndex()).segments.at(size_t(index)); }
    bool allDownloaded(const HlsVariantList &l, int from, int to) const
    {
        for (int i = from; i <= to; ++i) {
            if (state(l, i) != HlsSegment::Downloaded)
                return false;
        }
        return true;
    }
    QByteArray windowAddress() const
    {
        const QList<QByteArray> lines = localPlaylist().split('\n');
        for (const QByteArray &line : lines) {
            if (!line.startsWith('#') && !line.trimmed().isEmpty())
                return line.trimmed();
        }
        return QByteArray();
    }
};

TEST_F(ScheduleTest, EachReportMovesTheWindowOneSegmentAndQueuesFiveAhead)
{
    server.on("GET", "/vod/i.m3u8", playlistReply(mediaPlaylist(0, 10)));
    serveSegments("/vod/s");
    HlsVariantList &l = makeList();
    ASSERT_EQ(l.create(url(QStringLiteral("/vod/i.m3u8")), 0, 5), 0);
    QSignalSpy numbers(&l, &HlsVariantList::sigNotifySegmentNoToFFmpeg);
    QSignalSpy cached(&l, &HlsVariantList::sigCachedPositionChanged);

    l.updateCurrentSegmentNo(0);
    EXPECT_EQ(numbers.count(), 0);
    EXPECT_EQ(requestsUnder("/vod/s"), 0);

    l.updateCurrentSegmentNo(1);
    ASSERT_EQ(numbers.count(), 1);
    EXPECT_EQ(numbers.at(0).at(0).toInt(), 1);
    EXPECT_EQ(state(l, 2), HlsSegment::Downloading);
    for (int i = 3; i <= 6; ++i)
        EXPECT_EQ(state(l, i), HlsSegment::Queued) << i;
    EXPECT_EQ(state(l, 7), HlsSegment::NotQueued);

    l.updateCurrentSegmentNo(1);
    EXPECT_EQ(numbers.count(), 1);

    ASSERT_TRUE(waitUntil([&] { return allDownloaded(l, 2, 6); }));
    // The cache reaches to the end of segment 6: 70 s.
    ASSERT_FALSE(cached.isEmpty());
    EXPECT_EQ(cached.last().at(0).toLongLong(), 70000);

    l.updateCurrentSegmentNo(2);
    EXPECT_EQ(numbers.last().at(0).toInt(), 2);
    // Downloaded: the window names the cached file, relative to the playlist.
    EXPECT_EQ(windowAddress(), segmentAt(l, 2)->localPath.mid(cacheFolder().toUtf8().size()));
    for (int n = 3; n <= 9; ++n)
        l.updateCurrentSegmentNo(n);
    EXPECT_EQ(numbers.last().at(0).toInt(), 9);
    EXPECT_TRUE(localPlaylist().endsWith("#EXT-X-ENDLIST\r\n"));
    const int written = numbers.count();
    l.updateCurrentSegmentNo(9);
    l.updateCurrentSegmentNo(3);
    EXPECT_EQ(numbers.count(), written);

    // A report that skips ahead still moves the window by one segment only.
    ASSERT_EQ(l.create(url(QStringLiteral("/vod/i.m3u8")), 0, 5), 0);
    l.updateCurrentSegmentNo(1);
    l.updateCurrentSegmentNo(5);
    EXPECT_EQ(numbers.last().at(0).toInt(), 2);
    // Segment 0 was never fetched by the cache: the player took it from its origin.
    EXPECT_EQ(requestsUnder("/vod/s0.ts"), 0);
}

TEST_F(ScheduleTest, LiveSessionDeletesFilesTwoSegmentsBehind)
{
    server.on("GET", "/live/i.m3u8", playlistReply(mediaPlaylist(0, 6, 2000, false)));
    serveSegments("/live/s");
    HlsVariantList &l = makeList();
    ASSERT_EQ(l.create(url(QStringLiteral("/live/i.m3u8")), 0, 1), 0);
    server.on("GET", "/live/i.m3u8", playlistReply(mediaPlaylist(0, 12, 2000, false)));
    ASSERT_TRUE(l.liveUpdateVariants());
    ASSERT_EQ(l.variant(0).segments.size(), 8u); // ids 4..11
    ASSERT_TRUE(waitUntil([&] { return allDownloaded(l, 1, 5); }));

    for (int n = 5; n <= 8; ++n)
        l.updateCurrentSegmentNo(n);

    for (int index : {1, 2}) {
        EXPECT_EQ(state(l, index), HlsSegment::Deleted) << index;
        EXPECT_FALSE(segmentAt(l, index)->downloaded) << index;
        EXPECT_FALSE(QFile::exists(QString::fromUtf8(segmentAt(l, index)->localPath))) << index;
    }
    for (int index : {3, 4}) // playing and next
        EXPECT_TRUE(QFile::exists(QString::fromUtf8(segmentAt(l, index)->localPath))) << index;
    EXPECT_EQ(state(l, 0), HlsSegment::NotQueued);
}

TEST_F(ScheduleTest, ReportBeyondTheListIsRetriedUntilCleared)
{
    server.on("GET", "/live/i.m3u8", playlistReply(mediaPlaylist(0, 2, 2000, false)));
    serveSegments("/live/s");
    HlsVariantList &l = makeList();
    ASSERT_EQ(l.create(url(QStringLiteral("/live/i.m3u8")), 0, 1), 0);
    QSignalSpy numbers(&l, &HlsVariantList::sigNotifySegmentNoToFFmpeg);
    l.updateCurrentSegmentNo(1);
    ASSERT_EQ(numbers.count(), 1);

    l.updateCurrentSegmentNo(2); // the player is ahead of the list
    EXPECT_EQ(numbers.count(), 1);
    server.on("GET", "/live/i.m3u8", playlistReply(mediaPlaylist(0, 4, 2000, false)));
    ASSERT_TRUE(l.liveUpdateVariants());
    ASSERT_TRUE(testkit::waitForSignal(numbers, 2, 2000));
    EXPECT_EQ(numbers.at(1).at(0).toInt(), 2);

    // A retry armed before clear() must not reach the next session.
    l.updateCurrentSegmentNo(4);
    l.clear();
    server.on("GET", "/vod/i.m3u8", playlistReply(mediaPlaylist(0, 4)));
    ASSERT_EQ(l.create(url(QStringLiteral("/vod/i.m3u8")), 0, 5), 0);
    QSignalSpy after(&l, &HlsVariantList::sigNotifySegmentNoToFFmpeg);
    QTest::qWait(300);
    EXPECT_EQ(after.count(), 0);
}

// An on-demand list never grows, so a number beyond it is no report of this session's player:
// it is one of the core that played the session before, still on its way. Taken for a player
// ahead of the list, its retry would list the next segment by itself, and the player, not yet
// at the one listed, would skip it.
TEST_F(ScheduleTest, ANumberBeyondAnOnDemandListMovesNothing)
{
    server.on("GET", "/vod/i.m3u8", playlistReply(mediaPlaylist(0, 10)));
    serveSegments("/vod/s");
    HlsVariantList &l = makeList();
    ASSERT_EQ(l.create(url(QStringLiteral("/vod/i.m3u8")), 0, 5), 0);
    QSignalSpy numbers(&l, &HlsVariantList::sigNotifySegmentNoToFFmpeg);
    l.updateCurrentSegmentNo(1);
    ASSERT_EQ(numbers.count(), 1);

    l.updateCurrentSegmentNo(15744885);
    EXPECT_FALSE(testkit::waitForSignal(numbers, 2, 400));
    EXPECT_EQ(windowAddress(), segmentAt(l, 1)->remoteUrl);
    // The player's own next report still moves the window.
    l.updateCurrentSegmentNo(2);
    ASSERT_EQ(numbers.count(), 2);
    EXPECT_EQ(numbers.at(1).at(0).toInt(), 2);
}

TEST_F(ScheduleTest, LowDiskSpacePlaysFromTheOrigin)
{
    server.on("GET", "/vod/i.m3u8", playlistReply(mediaPlaylist(0, 6)));
    serveSegments("/vod/s");
    HlsVariantList &l = makeList();
    l.downloadController()->setFreeSpaceProbe([](const QString &) { return qint64(100) << 20; });
    ASSERT_EQ(l.create(url(QStringLiteral("/vod/i.m3u8")), 0, 5), 0);
    for (int n = 1; n <= 3; ++n) {
        l.updateCurrentSegmentNo(n);
        QTest::qWait(30);
        EXPECT_EQ(windowAddress(), url(QStringLiteral("/vod/s%1.ts").arg(n)).toUtf8()) << n;
    }
    EXPECT_EQ(requestsUnder("/vod/s"), 0);
}

TEST_F(ScheduleTest, TargetDurationHasAFloor)
{
    server.on("GET", "/a.m3u8", playlistReply("#EXTM3U\n#EXT-X-TARGETDURATION:0\n#EXTINF:0.8,\na.ts\n"));
    server.on("GET", "/b.m3u8", playlistReply(mediaPlaylist(0, 2, 6000, false)));
    HlsVariantList &l = makeList();
    EXPECT_EQ(l.getTargetDuration(), 2000);
    ASSERT_EQ(l.create(url(QStringLiteral("/a.m3u8")), 0, 1), 0);
    EXPECT_EQ(l.getTargetDuration(), 2000);
    ASSERT_EQ(l.create(url(QStringLiteral("/b.m3u8")), 0, 1), 0);
    EXPECT_EQ(l.getTargetDuration(), 6000);
}

} // namespace

namespace {

// The engine reads the session from its own thread while the session thread rebuilds it.
TEST_F(ScheduleTest, GettersAreSafeWhileSessionsAreRebuilt)
{
    server.on("GET", "/m/master.m3u8", playlistReply(masterPlaylist({400000, 800000, 2000000})));
    for (int bandwidth : {400000, 800000, 2000000})
        server.on("GET", "/m/v" + QByteArray::number(bandwidth) + "/index.m3u8", playlistReply(mediaPlaylist(0, 6)));
    HlsVariantList &l = makeList();
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::atomic<int> odd{0};
    std::thread engine([&] {
        while (!done.load()) {
            const HlsBitrateList bitrates = l.getBitrateList();
            const int index = l.getCurrentBitrateIndex();
            if (!bitrates.isEmpty() && bitrates.size() != 3)
                ++odd;
            if (index < 0 || index > 2)
                ++odd;
            l.getDuration();
            l.getVodStartPos();
            l.getTargetDuration();
            l.getErrorInfo();
            l.isLive();
            ++reads;
        }
    });
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(l.create(url(QStringLiteral("/m/master.m3u8")), 800000 + i, 5), 0);
        l.clear();
    }
    done = true;
    engine.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(odd.load(), 0);
}

} // namespace
