#include "StreamCore/hlscache/m3u8filereadwrite.h"
#include "StreamCore/tests/cachetestkit.h"

#include <QSignalSpy>
#include <atomic>
#include <thread>

using namespace cachetest;

namespace {

HlsSegmentPtr segment(qint64 id, qint64 durationMs, const QByteArray &remote)
{
    auto s = std::make_shared<HlsSegment>();
    s->segId = id;
    s->duration = durationMs;
    s->remoteUrl = remote;
    return s;
}

class WriterTest : public CacheTest
{
};

TEST_F(WriterTest, WritesOneRemoteSegmentExactly)
{
    M3u8FileReadWrite writer;
    QSignalSpy urls(&writer, &M3u8FileReadWrite::sigCurrentUpdateTsUrl);
    QSignalSpy numbers(&writer, &M3u8FileReadWrite::sigNotifySegmentNoToFFmpeg);
    const QByteArray remote = "http://origin.test/a/57.ts";

    ASSERT_EQ(writer.updateM3u8File({segment(57, 10000, remote)}, 10, false), 0);

    EXPECT_EQ(writer.strM3u8FilePath(), cacheFolder() + QStringLiteral("hlscache.m3u8"));
    EXPECT_EQ(localPlaylist(), "#EXTM3U\r\n#EXT-X-VERSION:7\r\n#EXT-X-TARGETDURATION:10\r\n"
                               "#EXT-X-MEDIA-SEQUENCE:57\r\n#EXTINF:7,\r\n" + remote + "\r\n");
    ASSERT_EQ(urls.count(), 1);
    EXPECT_EQ(urls.at(0).at(0).toString(), QString::fromUtf8(remote));
    ASSERT_EQ(numbers.count(), 1);
    EXPECT_EQ(numbers.at(0).at(0).toInt(), 57);
    EXPECT_GT(writer.getM3u8UpdateTime(), 0);
}

// The local playlist says what the player needs besides a segment's bytes: its initialisation
// section and its key before the first segment each applies to, and the range of a part of a
// file that is read from the origin; a cached part is a file of its own.
TEST_F(WriterTest, KeysInitSectionsAndRangesGoBeforeTheirSegments)
{
    M3u8FileReadWrite writer;
    const QByteArray map = "#EXT-X-MAP:URI=\"http://o/init.mp4\"";
    const QByteArray key = "#EXT-X-KEY:METHOD=AES-128,URI=\"http://o/k\",IV=0x1";
    std::vector<HlsSegmentPtr> window = {segment(1, 4000, "http://o/all.m4s"), segment(2, 4000, "http://o/all.m4s"),
                                         segment(3, 4000, "http://o/3.m4s")};
    for (const HlsSegmentPtr &s : window)
        s->mapTag = map;
    window[0]->keyTag = key;
    window[1]->keyTag = key;
    window[0]->rangeLength = 1000;
    window[1]->byteOffset = 1000;
    window[1]->rangeLength = 500;
    window[1]->downloaded = true;
    window[1]->localPath = (cacheFolder() + QStringLiteral("all-1000-500.m4s")).toUtf8();
    ASSERT_TRUE(QFile(cacheFolder() + QStringLiteral("all-1000-500.m4s")).open(QIODevice::WriteOnly));
    ASSERT_EQ(writer.updateM3u8File(window, 4, true), 0);
    EXPECT_EQ(localPlaylist(), "#EXTM3U\r\n#EXT-X-VERSION:7\r\n#EXT-X-PLAYLIST-TYPE:VOD\r\n#EXT-X-TARGETDURATION:4\r\n"
                               "#EXT-X-MEDIA-SEQUENCE:1\r\n" + map + "\r\n" + key + "\r\n#EXTINF:4,\r\n"
                               "#EXT-X-BYTERANGE:1000@0\r\nhttp://o/all.m4s\r\n#EXTINF:4,\r\nall-1000-500.m4s\r\n"
                               "#EXT-X-KEY:METHOD=NONE\r\n#EXTINF:4,\r\nhttp://o/3.m4s\r\n#EXT-X-ENDLIST\r\n");
}

TEST_F(WriterTest, EndedWindowIsMarkedVodAndClosed)
{
    M3u8FileReadWrite writer;
    ASSERT_EQ(writer.updateM3u8File({segment(3, 10000, "http://o/3.ts")}, 10, true), 0);
    const QList<QByteArray> lines = localPlaylist().split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.at(2), "#EXT-X-PLAYLIST-TYPE:VOD\r");
    EXPECT_EQ(lines.at(lines.size() - 2), "#EXT-X-ENDLIST\r");
    EXPECT_TRUE(lines.last().isEmpty());
}

TEST_F(WriterTest, DurationsArePrintedWithSixSignificantDigits)
{
    const struct {
        qint64 ms;
        const char *text;
    } cases[] = {{10000, "10"}, {9960, "9.96"}, {4004, "4.004"}, {2000, "2"}, {123456789, "123457"}};
    for (const auto &c : cases)
        EXPECT_EQ(M3u8FileReadWrite::durationText(c.ms), QLatin1String(c.text)) << c.ms;

    M3u8FileReadWrite writer;
    ASSERT_EQ(writer.updateM3u8File({segment(1, 9960, "http://o/1.ts"), segment(2, 4004, "http://o/2.ts")}, 10, true), 0);
    EXPECT_TRUE(localPlaylist().contains("#EXTINF:9.96,\r\nhttp://o/1.ts\r\n#EXTINF:4.004,\r\nhttp://o/2.ts\r\n"));
}

// Until its window ends the player reads the playlist one segment at a time, and reads it again
// only once the last segment's announced duration has passed: announced whole, a short segment
// plays out before the next is known.
TEST_F(WriterTest, OpenWindowAnnouncesItsSegmentsShorterSoThatThePlayerReadsOnInTime)
{
    M3u8FileReadWrite writer;
    const std::vector<HlsSegmentPtr> window = {segment(1, 10000, "http://o/1.ts"), segment(2, 4500, "http://o/2.ts"),
                                               segment(3, 2000, "http://o/3.ts")};
    ASSERT_EQ(writer.updateM3u8File(window, 10, false), 0);
    EXPECT_TRUE(localPlaylist().contains("#EXTINF:7,\r\nhttp://o/1.ts\r\n#EXTINF:1.5,\r\nhttp://o/2.ts\r\n"
                                         "#EXTINF:0.5,\r\nhttp://o/3.ts\r\n"))
        << localPlaylist().constData();
    ASSERT_EQ(writer.updateM3u8File(window, 10, true), 0);
    EXPECT_TRUE(localPlaylist().contains("#EXTINF:10,\r\nhttp://o/1.ts\r\n#EXTINF:4.5,\r\nhttp://o/2.ts\r\n"
                                         "#EXTINF:2,\r\nhttp://o/3.ts\r\n"))
        << localPlaylist().constData();
}

TEST_F(WriterTest, DownloadedSegmentIsNamedByItsCachedFileWhileItExists)
{
    M3u8FileReadWrite writer;
    const QString file = cacheFolder() + QStringLiteral("ab12/57.ts");
    ASSERT_TRUE(testkit::writeFile(file, segmentBody()));
    HlsSegmentPtr s = segment(57, 10000, "http://o/57.ts");
    s->downloaded = true;
    s->localPath = file.toUtf8();

    ASSERT_EQ(writer.updateM3u8File({s}, 10, false), 0);
    EXPECT_TRUE(localPlaylist().endsWith("#EXTINF:7,\r\nab12/57.ts\r\n")) << localPlaylist().constData();

    ASSERT_TRUE(QFile::remove(file));
    ASSERT_EQ(writer.updateM3u8File({s}, 10, false), 0);
    EXPECT_TRUE(localPlaylist().endsWith("#EXTINF:7,\r\nhttp://o/57.ts\r\n")) << localPlaylist().constData();
}

TEST_F(WriterTest, LargeIdsAreWrittenInFull)
{
    M3u8FileReadWrite writer;
    QSignalSpy numbers(&writer, &M3u8FileReadWrite::sigNotifySegmentNoToFFmpeg);
    const qint64 id = 2147483648LL + 5;
    ASSERT_EQ(writer.updateM3u8File({segment(id, 10000, "http://o/x.ts")}, 10, false), 0);
    EXPECT_TRUE(localPlaylist().contains("#EXT-X-MEDIA-SEQUENCE:2147483653\r\n"));
    ASSERT_EQ(numbers.count(), 1);
    EXPECT_EQ(numbers.at(0).at(0).toInt(), int(quint32(id)));
}

TEST_F(WriterTest, EmptyWindowKeepsThePreviousPlaylist)
{
    M3u8FileReadWrite writer;
    ASSERT_EQ(writer.updateM3u8File({segment(7, 10000, "http://o/7.ts")}, 10, false), 0);
    const QByteArray before = localPlaylist();
    QSignalSpy numbers(&writer, &M3u8FileReadWrite::sigNotifySegmentNoToFFmpeg);

    EXPECT_EQ(writer.updateM3u8File({}, 10, false), -2);
    EXPECT_EQ(localPlaylist(), before);
    EXPECT_EQ(numbers.count(), 0);
    EXPECT_EQ(QDir(cacheFolder()).entryList(QDir::Files), QStringList{QStringLiteral("hlscache.m3u8")});
}

TEST_F(WriterTest, UnwritableFolderGivesMinusOne)
{
    M3u8FileReadWrite writer;
    ASSERT_TRUE(QDir(cacheFolder()).removeRecursively());
    ASSERT_TRUE(testkit::writeFile(userData() + QStringLiteral("cache"), "not a folder"));
    EXPECT_EQ(writer.updateM3u8File({segment(1, 10000, "http://o/1.ts")}, 10, false), -1);
}

// The player may open the playlist at any moment: it must only ever see a whole one.
TEST_F(WriterTest, ReaderNeverSeesAPartialPlaylist)
{
    M3u8FileReadWrite writer;
    ASSERT_EQ(writer.updateM3u8File({segment(0, 10000, "http://o/0.ts")}, 10, false), 0);
    const QString path = writer.strM3u8FilePath();
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::atomic<int> partial{0};
    std::thread reader([&] {
        while (!done.load()) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray text = file.readAll();
            ++reads;
            if (!text.startsWith("#EXTM3U\r\n") || !text.endsWith(".ts\r\n") || text.count('\n') != 6)
                ++partial;
        }
    });
    for (int i = 1; i <= 1000; ++i) {
        const QByteArray remote = "http://origin.test/a/long/path/segment-" + QByteArray::number(i) + ".ts";
        writer.updateM3u8File({segment(i, 10000, remote)}, 10, false);
    }
    done = true;
    reader.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(partial.load(), 0);
    // Nor is anything of the rewrites left beside it.
    EXPECT_EQ(QDir(cacheFolder()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

} // namespace
