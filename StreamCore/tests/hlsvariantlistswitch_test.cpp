#include "StreamCore/tests/cachetestkit.h"

#include <QSignalSpy>

using namespace cachetest;
using testkit::waitUntil;

namespace {

class SwitchTest : public CacheTest
{
protected:
    // Variants of 500000, 1000000 and 2000000, each with its own segment names.
    void serveLadder(bool ended)
    {
        server.on("GET", "/m/master.m3u8", playlistReply(masterPlaylist({500000, 1000000, 2000000})));
        for (int bandwidth : {500000, 1000000, 2000000}) {
            const QByteArray folder = "/m/v" + QByteArray::number(bandwidth) + "/";
            server.on("GET", folder + "index.m3u8", playlistReply(mediaPlaylist(0, 6, 10000, ended)));
            serveSegments(folder + "s");
        }
    }
    QString master() const { return url(QStringLiteral("/m/master.m3u8")); }
};

TEST_F(SwitchTest, SeekLandsOnTheSegmentHoldingThePosition)
{
    server.on("GET", "/vod/i.m3u8", playlistReply(mediaPlaylist(0, 10)));
    serveSegments("/vod/s");
    const struct {
        qint64 pos;
        int segment; // -1: refused
    } cases[] = {{25000, 2}, {20000, 2}, {0, 0}, {99999, 9}, {100000, -1}};
    for (const auto &c : cases) {
        HlsVariantList &l = makeList();
        ASSERT_EQ(l.create(url(QStringLiteral("/vod/i.m3u8")), 0, 5), 0);
        QSignalSpy ready(&l, &HlsVariantList::sigSeekReady);
        const QByteArray before = localPlaylist();
        EXPECT_EQ(l.seek(c.pos), c.segment >= 0) << c.pos;
        if (c.segment < 0) {
            EXPECT_EQ(localPlaylist(), before);
            EXPECT_EQ(ready.count(), 0);
            EXPECT_TRUE(l.downloadController()->isTaskEmpty());
            continue;
        }
        EXPECT_EQ(ready.count(), 1) << c.pos;
        EXPECT_EQ(l.getVodStartPos(), c.segment * 10000) << c.pos;
        EXPECT_TRUE(localPlaylist().contains("#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(c.segment) + "\r\n")) << c.pos;
        const HlsVariant v = l.variant(0);
        for (int i = c.segment + 1; i < 10; ++i)
            EXPECT_EQ(v.segments[size_t(i)]->downloadState != HlsSegment::NotQueued, i <= c.segment + 5) << c.pos << " " << i;
    }
}

TEST_F(SwitchTest, SeekOntoCachedSegmentsReportsHowFarTheCacheReaches)
{
    server.on("GET", "/vod/i.m3u8", playlistReply(mediaPlaylist(0, 10)));
    serveSegments("/vod/s");
    HlsVariantList &l = makeList();
    ASSERT_EQ(l.create(url(QStringLiteral("/vod/i.m3u8")), 0, 5), 0);
    const HlsVariant v = l.variant(0);
    for (int i : {2, 3, 4}) {
        HlsSegment &s = *v.segments[size_t(i)];
        ASSERT_TRUE(testkit::writeFile(QString::fromUtf8(s.localPath), segmentBody()));
        s.downloaded = true;
        s.downloadState = HlsSegment::Downloaded;
    }
    QList<QString> order;
    QObject::connect(&l, &HlsVariantList::sigCachedPositionChanged, [&](int64_t pos) { order.append(QString::number(pos)); });
    QObject::connect(&l, &HlsVariantList::sigSeekReady, [&] { order.append(QStringLiteral("ready")); });

    ASSERT_TRUE(l.seek(25000));
    ASSERT_GE(order.size(), 2);
    EXPECT_EQ(order.at(0), QStringLiteral("50000"));
    EXPECT_EQ(order.at(1), QStringLiteral("ready"));
    EXPECT_TRUE(localPlaylist().endsWith(v.segments[2]->localPath.mid(cacheFolder().toUtf8().size()) + "\r\n"));
    EXPECT_EQ(v.segments[5]->downloadState, HlsSegment::Downloading);
}

// After a seek the player opens the local playlist anew, while its earlier open may still read
// and report for a moment. Its report must not move the window past the seek's segment before
// the new open has begun, or that open starts a segment late and its play ends a segment early.
TEST_F(SwitchTest, SeekSegmentStaysListedUntilThePlayersNewOpenBegins)
{
    server.on("GET", "/vod/i.m3u8", playlistReply(mediaPlaylist(0, 4)));
    serveSegments("/vod/s");
    const struct
    {
        qint64 pos;
        int segment;
        int windowAfterStaleReport; // segments listed from the seek's segment on
        bool endsThen;
    } cases[] = {{15000, 1, 2, false}, {25000, 2, 2, true}, {30000, 3, 1, true}};
    for (const auto &c : cases) {
        HlsVariantList &l = makeList();
        ASSERT_EQ(l.create(url(QStringLiteral("/vod/i.m3u8")), 0, 5), 0);
        l.setStartDownload(true);
        // The first open played up to the segment before the seek's and read that one too.
        for (int n = 1; n <= c.segment; ++n)
            l.updateCurrentSegmentNo(n);
        ASSERT_TRUE(l.seek(c.pos)) << c.pos;
        l.updateCurrentSegmentNo(c.segment + 1);
        const QByteArray stale = localPlaylist();
        EXPECT_TRUE(stale.contains("#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(c.segment) + "\r\n"))
            << c.pos << "\n"
            << stale.toStdString();
        EXPECT_EQ(stale.count("#EXTINF:"), c.windowAfterStaleReport) << c.pos;
        EXPECT_EQ(stale.contains("#EXT-X-ENDLIST"), c.endsThen) << c.pos;

        // Once the new open has begun, the window moves on by the player's reports as ever.
        l.setStartDownload(true);
        l.updateCurrentSegmentNo(c.segment + 2);
        if (c.segment + 2 > 3)
            continue;
        const QByteArray moved = localPlaylist();
        EXPECT_TRUE(moved.contains("#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(c.segment + 2) + "\r\n")) << c.pos;
        EXPECT_EQ(moved.count("#EXTINF:"), 1) << c.pos;
    }
}

// A seek far back: the earlier open's last report names a segment far beyond the seek's. The new
// open's reports, lower than that, must still move the window on.
TEST_F(SwitchTest, AFarBackwardSeekFollowsTheNewOpenAfterAStaleHighReport)
{
    server.on("GET", "/vod/i.m3u8", playlistReply(mediaPlaylist(0, 10)));
    serveSegments("/vod/s");
    HlsVariantList &l = makeList();
    ASSERT_EQ(l.create(url(QStringLiteral("/vod/i.m3u8")), 0, 5), 0);
    l.setStartDownload(true);
    for (int n = 1; n <= 8; ++n)
        l.updateCurrentSegmentNo(n);
    ASSERT_TRUE(l.seek(15000));
    l.updateCurrentSegmentNo(9);
    l.setStartDownload(true);
    for (int n = 2; n <= 3; ++n)
        l.updateCurrentSegmentNo(n);
    const QByteArray moved = localPlaylist();
    EXPECT_TRUE(moved.contains("#EXT-X-MEDIA-SEQUENCE:3\r\n")) << moved.toStdString();
    EXPECT_EQ(moved.count("#EXTINF:"), 1) << moved.toStdString();
}

TEST_F(SwitchTest, SpeedRuleChoosesTheVariantADownloadSustains)
{
    serveLadder(false);
    HlsVariantList &l = makeList();
    ASSERT_EQ(l.create(master(), 1000000, 1), 0);
    ASSERT_EQ(l.getCurrentBitrateIndex(), 1);
    const HlsSegmentPtr newest = l.variant(1).segments.back();
    // need(j) = bandwidth x 0.125 x 1.5: 93750, 187500 and 375000 bytes per second.
    const struct {
        qint64 speed;
        bool newestDownloaded;
        int expected;
    } cases[] = {
        {150000, true, 0}, {200000, true, 1}, {187500, true, 1}, {400000, true, 2},
        {400000, false, -1}, {50000, true, 0}, {200000, false, 1},
        {-1, true, -1}, // not measured: no switch
    };
    for (const auto &c : cases) {
        newest->downloadState = c.newestDownloaded ? HlsSegment::Downloaded : HlsSegment::Downloading;
        auto measured = std::make_shared<HlsSegment>();
        measured->variantIndex = 1;
        measured->downloadSpeed = c.speed;
        EXPECT_EQ(l.segmentDownloadSpeed2Index(measured), c.expected) << c.speed << " " << c.newestDownloaded;
    }
    auto stray = std::make_shared<HlsSegment>();
    stray->variantIndex = 3;
    EXPECT_EQ(l.segmentDownloadSpeed2Index(stray), 0);
}

// A fast download in a live session moves to the higher variant; the player's next report
// confirms it and the bandwidth is remembered for the next start.
TEST_F(SwitchTest, ConfirmedAutomaticChangeIsRemembered)
{
    serveLadder(false);
    HlsVariantList &l = makeList();
    ASSERT_EQ(l.create(master(), 0, 1), 0);
    ASSERT_EQ(l.getCurrentBitrateIndex(), 1); // 1000000, the highest under 1600000
    ASSERT_TRUE(l.isAutoBitrateOn());
    l.variant(1).segments.back()->downloadState = HlsSegment::Downloaded;

    // A download too quick to time moves nothing.
    auto untimed = std::make_shared<HlsSegment>();
    untimed->variantIndex = 1;
    HlsVariantList::liveDownloadFinishedCallback(&l, untimed);
    EXPECT_EQ(l.getCurrentBitrateIndex(), 1);

    auto fast = std::make_shared<HlsSegment>();
    fast->variantIndex = 1;
    fast->downloadSpeed = 400000;
    HlsVariantList::liveDownloadFinishedCallback(&l, fast);
    EXPECT_EQ(l.getCurrentBitrateIndex(), 2);
    EXPECT_FALSE(QFile::exists(userData() + QStringLiteral("default_bitrate")));

    QSignalSpy numbers(&l, &HlsVariantList::sigNotifySegmentNoToFFmpeg);
    l.updateCurrentSegmentNo(5);
    EXPECT_EQ(testkit::readFile(userData() + QStringLiteral("default_bitrate")), QByteArray("2000000\n"));
    ASSERT_EQ(numbers.count(), 1);
    EXPECT_TRUE(localPlaylist().contains(url(QStringLiteral("/m/v2000000/s5.ts")).toUtf8()));

    // The next automatic start begins there.
    HlsVariantList &next = makeList();
    ASSERT_EQ(next.create(master(), 0, 1), 0);
    EXPECT_EQ(next.getCurrentBitrateIndex(), 2);
}

TEST_F(SwitchTest, ManualChangeRequests)
{
    serveLadder(true);
    HlsVariantList &l = makeList();
    ASSERT_EQ(l.create(master(), 1000000, 5), 0);
    QSignalSpy success(&l, &HlsVariantList::sigChangeBitrateSuccess);
    HlsVariantList::ChangeBitrateState state = HlsVariantList::ChangeBitratePending;

    EXPECT_FALSE(l.changeBitrateTask(-1, state)); // automatic choice is for live sessions
    EXPECT_TRUE(l.changeBitrateTask(1, state));
    EXPECT_EQ(state, HlsVariantList::ChangeBitrateDone);

    state = HlsVariantList::ChangeBitratePending;
    EXPECT_TRUE(l.changeBitrateTask(7, state)); // beyond the list: the top variant
    EXPECT_EQ(state, HlsVariantList::ChangeBitratePending);
    EXPECT_EQ(l.getCurrentBitrateIndex(), 2);
    ASSERT_EQ(success.count(), 1);
    EXPECT_EQ(success.at(0).at(0).toInt(), 2);
    EXPECT_EQ(success.at(0).at(1).toInt(), 1);
    // Until the player confirms, asking for it again stays pending.
    EXPECT_TRUE(l.changeBitrateTask(2, state));
    EXPECT_EQ(state, HlsVariantList::ChangeBitratePending);
    l.updateCurrentSegmentNo(1);
    EXPECT_TRUE(localPlaylist().contains(url(QStringLiteral("/m/v2000000/s1.ts")).toUtf8()));
    state = HlsVariantList::ChangeBitratePending;
    EXPECT_TRUE(l.changeBitrateTask(2, state));
    EXPECT_EQ(state, HlsVariantList::ChangeBitrateDone);

    HlsVariantList &live = makeList();
    serveLadder(false);
    ASSERT_EQ(live.create(master(), 500000, 1), 0);
    ASSERT_FALSE(live.isAutoBitrateOn());
    state = HlsVariantList::ChangeBitratePending;
    EXPECT_TRUE(live.changeBitrateTask(-1, state));
    EXPECT_EQ(state, HlsVariantList::ChangeBitrateDone);
    EXPECT_TRUE(live.isAutoBitrateOn());
}

} // namespace
