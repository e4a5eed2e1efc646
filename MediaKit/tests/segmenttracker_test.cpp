/*
 * Feeds small HLS playlists, built in memory or written to a temporary folder, to SegmentTracker
 * and checks the segment numbers it hands back. The usual path is to add a playlist, open a
 * segment by its address, set where that segment starts, then ask for a report at a play position.
 * The take calls hand out a number once and give -1 when there is nothing new, so the order of the
 * expectations within a test matters.
 */
#include "MediaKit/segmenttracker.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

using namespace mediakit;

namespace {

HlsPlaylist media(qint64 first, int count, bool ended, double duration = 2.0)
{
    QByteArray text = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(first) + "\n";
    for (int i = 0; i < count; ++i)
        text += "#EXTINF:" + QByteArray::number(duration) + ",\nseg" + QByteArray::number(first + i) + ".ts\n";
    if (ended)
        text += "#EXT-X-ENDLIST\n";
    return HlsPlaylist::parse(text, QUrl(QStringLiteral("http://h/p/index.m3u8")));
}

QString seg(qint64 n)
{
    return QStringLiteral("http://h/p/seg%1.ts").arg(n);
}

TEST(SegmentTracker, VodNumbersFollowThePlayPosition)
{
    SegmentTracker t;
    t.addPlaylist(SegmentTracker::MasterKey, media(10, 5, true), 0);
    // The demuxer reads ahead; for an ended playlist only the position counts.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(t.segmentOpened(seg(10 + i)), -1);
    // Five segments of 2 s from number 10: position 7.5 lies in the fourth, 6 to 8 s, hence 13. At
    // 1.9 the segment is still 10, which was already reported, hence -1.
    const struct {
        double position;
        int report;
    } cases[] = {{0.0, 10}, {1.9, -1}, {2.0, 11}, {7.5, 13}, {9.99, 14}, {30.0, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(t.takeReport(c.position), c.report) << c.position;
    // After a seek back a lower number is reported again.
    t.restartReporting();
    EXPECT_EQ(t.takeReport(3.0), 11);
}

TEST(SegmentTracker, NumbersNearTheLimitsAreReportedWithoutWrapping)
{
    // A live report is the opened number plus one, held to the int range: the first row lands
    // exactly on the int maximum, the other two would pass it. Opening still gives the full 64-bit
    // number.
    const struct {
        qint64 first;
        int report;
    } cases[] = {
        {qint64(std::numeric_limits<int>::max()) - 1, std::numeric_limits<int>::max()},
        {qint64(std::numeric_limits<int>::max()) + 5, std::numeric_limits<int>::max()},
        {std::numeric_limits<qint64>::max() - 1, std::numeric_limits<int>::max()},
    };
    for (const auto &c : cases) {
        SegmentTracker t;
        const HlsPlaylist live = media(c.first, 1, false);
        ASSERT_TRUE(live.isValid()) << c.first;
        t.addPlaylist(SegmentTracker::MasterKey, live, 0);
        EXPECT_EQ(t.segmentOpened(seg(c.first)), c.first);
        t.setSegmentStart(c.first, 0.0);
        EXPECT_EQ(t.takeReport(0.0), c.report) << c.first;
        EXPECT_EQ(t.takeReport(1.0), -1) << c.first;
    }
}

TEST(SegmentTracker, LiveEdgeAsksForTheNextSegmentEarly)
{
    SegmentTracker t;
    t.addPlaylist(SegmentTracker::MasterKey, media(57, 1, false), 0);
    EXPECT_EQ(t.segmentOpened(seg(57)), 57);
    t.setSegmentStart(57, 0.0);
    // The only listed segment is being read: the next one is wanted now.
    EXPECT_EQ(t.takeReport(0.0), 58);
    // 58 was handed out just above, so it is not given again while 57 is still the newest segment.
    EXPECT_EQ(t.takeReport(1.0), -1);

    t.addPlaylist(SegmentTracker::MasterKey, media(58, 1, false), 0);
    EXPECT_EQ(t.segmentOpened(seg(58)), 58);
    // Opening 58 is enough to ask for 59, although the position is still inside 57 and the start
    // of 58 is not yet set.
    EXPECT_EQ(t.takeReport(1.5), 59);
    t.setSegmentStart(58, 2.0);
    EXPECT_EQ(t.playingSegment(1.5), 57);
    EXPECT_EQ(t.playingSegment(2.0), 58);
    // Unknown addresses are not segments.
    EXPECT_EQ(t.segmentOpened(QStringLiteral("http://h/p/other.ts")), -1);

    // An encrypted segment is opened through the decrypting protocol, and is the same segment.
    t.addPlaylist(SegmentTracker::MasterKey, media(59, 1, false), 0);
    EXPECT_EQ(t.segmentOpened(QStringLiteral("crypto+") + seg(59)), 59);
}

TEST(SegmentTracker, BitrateChangeCompletesWhenPlaybackReachesItsSegment)
{
    SegmentTracker t;
    t.addPlaylist(SegmentTracker::MasterKey, media(0, 4, true), 0);
    // With 2 s segments numbered from 0, segment 2 starts at 4.0 s: nothing at 3.9, the success at
    // 4.0, and only once.
    t.setChangeBitrateEnd(2, 2);
    EXPECT_EQ(t.takeBitrateSuccess(3.9), -1);
    EXPECT_EQ(t.takeBitrateSuccess(4.0), 2);
    EXPECT_EQ(t.takeBitrateSuccess(5.0), -1);
}

TEST(SegmentTracker, MasterVariantsCountOnlyForTheVariantPlaying)
{
    SegmentTracker t;
    const QByteArray master = "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=2\na.m3u8\n#EXT-X-STREAM-INF:BANDWIDTH=1\nb.m3u8\n";
    // The second argument is the number of this open; playlists carrying another number are
    // dropped, which is why seg(1) is unknown further down.
    t.reset(QString(), 7);
    // A playlist of an earlier open is not taken.
    t.addPlaylist(SegmentTracker::MasterKey, media(1, 1, false), 6);
    t.addPlaylist(SegmentTracker::MasterKey, HlsPlaylist::parse(master, QUrl(QStringLiteral("http://h/m.m3u8"))), 7);
    ASSERT_EQ(t.variants().size(), 2);
    t.addPlaylist(0, media(5, 1, false), 7);
    const HlsPlaylist other = HlsPlaylist::parse("#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:9\n#EXTINF:2,\nq9.ts\n",
                                                 QUrl(QStringLiteral("http://h/p/index.m3u8")));
    t.addPlaylist(1, other, 7);
    t.setActiveVariant(0);
    // q9.ts is listed, but by variant 1 while variant 0 is active.
    EXPECT_EQ(t.segmentOpened(QStringLiteral("http://h/p/q9.ts")), -1);
    EXPECT_EQ(t.segmentOpened(seg(1)), -1);
    EXPECT_EQ(t.segmentOpened(seg(5)), 5);
    EXPECT_EQ(t.takeReport(0.0), 6);
}

TEST(SegmentTracker, LocalPlaylistIsReadAgainWhenItMovesOn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hlscache.m3u8"));
    // The file is closed when `f` leaves the lambda, so its content is on disk before the tracker
    // reads it.
    const auto write = [&](int id) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("#EXTM3U\r\n#EXT-X-TARGETDURATION:2\r\n#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(id)
                + "\r\n#EXTINF:2,\r\nab/" + QByteArray::number(id) + ".ts\r\n");
    };
    SegmentTracker t;
    t.reset(path);
    write(3);
    ASSERT_TRUE(t.reloadLocal());
    EXPECT_EQ(t.segmentOpened(dir.filePath(QStringLiteral("ab/3.ts"))), 3);
    write(4);
    // Not read yet: opening its segment makes the tracker look.
    EXPECT_EQ(t.segmentOpened(dir.filePath(QStringLiteral("ab/./4.ts"))), 4);
    EXPECT_EQ(t.takeReport(0.0), 5);
}

} // namespace
