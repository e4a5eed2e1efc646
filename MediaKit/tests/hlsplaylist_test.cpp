#include "MediaKit/hlsplaylist.h"

#include <gtest/gtest.h>
#include <limits>

using namespace mediakit;

namespace {

const QByteArray Master = "#EXTM3U\n#EXT-X-VERSION:3\n"
                          "#EXT-X-STREAM-INF:BANDWIDTH=365200,RESOLUTION=320x180,CODECS=\"avc1.4d,mp4a.40.2\",FRAME-RATE=25.000\n"
                          "v0/index.m3u8\n\n"
                          "#EXT-X-STREAM-INF:BANDWIDTH=145200,CODECS=\"avc1,mp4a\",RESOLUTION=160x90\r\n"
                          "http://other.example/v1/index.m3u8?token=a,b\r\n";

const QByteArray Media = "#EXTM3U\r\n#EXT-X-VERSION:7\r\n#EXT-X-TARGETDURATION:10\r\n#EXT-X-MEDIA-SEQUENCE:57\r\n"
                         "#EXT-X-KEY:METHOD=AES-128,URI=\"key.bin\"\r\n"
                         "#EXTINF:9.96,\r\nab12/57.ts\r\n#EXTINF:4.004,title\r\nhttp://cdn.example/58.ts\r\n#EXT-X-ENDLIST\r\n";

TEST(HlsPlaylist, ReadsTheVariantsOfAMaster)
{
    const HlsPlaylist p = HlsPlaylist::parse(Master, QUrl(QStringLiteral("http://127.0.0.1:8000/live/master.m3u8")));
    ASSERT_TRUE(p.isValid());
    ASSERT_TRUE(p.isMaster());
    ASSERT_EQ(p.variants().size(), 2);
    EXPECT_EQ(p.variants().at(0).bandwidth, 365200);
    EXPECT_EQ(p.variants().at(0).resolution, QStringLiteral("320x180"));
    EXPECT_DOUBLE_EQ(p.variants().at(0).frameRate, 25.0);
    EXPECT_EQ(p.variants().at(0).uri, QStringLiteral("http://127.0.0.1:8000/live/v0/index.m3u8"));
    // A quoted comma does not end the attribute; CR LF line ends are fine.
    EXPECT_EQ(p.variants().at(1).bandwidth, 145200);
    EXPECT_EQ(p.variants().at(1).resolution, QStringLiteral("160x90"));
    EXPECT_EQ(p.variants().at(1).uri, QStringLiteral("http://other.example/v1/index.m3u8?token=a,b"));
}

TEST(HlsPlaylist, NumbersSegmentsFromTheMediaSequence)
{
    const HlsPlaylist p = HlsPlaylist::parse(Media, QUrl::fromLocalFile(QStringLiteral("/data/cache/hlscache.m3u8")));
    ASSERT_TRUE(p.isValid());
    EXPECT_FALSE(p.isMaster());
    EXPECT_TRUE(p.hasEndList());
    EXPECT_EQ(p.mediaSequence(), 57);
    EXPECT_DOUBLE_EQ(p.targetDuration(), 10.0);
    ASSERT_EQ(p.segments().size(), 2);
    EXPECT_EQ(p.segments().at(0).sequence, 57);
    EXPECT_DOUBLE_EQ(p.segments().at(0).duration, 9.96);
    // Relative names resolve against the playlist's folder the way the demuxer opens them.
    EXPECT_EQ(p.segments().at(0).uri, QStringLiteral("/data/cache/ab12/57.ts"));
    EXPECT_EQ(p.segments().at(1).sequence, 58);
    EXPECT_EQ(p.segments().at(1).uri, QStringLiteral("http://cdn.example/58.ts"));
}

TEST(HlsPlaylist, RejectsWhatIsNotAPlaylist)
{
    EXPECT_FALSE(HlsPlaylist::parse("<html>404</html>", QUrl()).isValid());
    EXPECT_FALSE(HlsPlaylist::parse("", QUrl()).isValid());
    EXPECT_TRUE(HlsPlaylist::parse("\xEF\xBB\xBF#EXTM3U\n", QUrl()).isValid());
}

TEST(HlsPlaylist, SequenceNumbersThatCannotBeCountedOnAreAnError)
{
    const auto parse = [](const QByteArray &sequence, int segments) {
        QByteArray text = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:" + sequence + "\n";
        for (int i = 0; i < segments; ++i)
            text += "#EXTINF:2,\ns" + QByteArray::number(i) + ".ts\n";
        return HlsPlaylist::parse(text, QUrl(QStringLiteral("http://h/p/index.m3u8")));
    };
    const struct {
        const char *sequence;
        int segments;
        bool valid;
    } cases[] = {
        {"9223372036854775807", 1, false}, // the next segment has no number
        {"9223372036854775807", 0, true},
        {"9223372036854775806", 1, true},
        {"9223372036854775806", 2, false},
        {"9223372036854775808", 1, false}, // past the 64-bit range
        {"18446744073709551615", 1, false},
        {"-1", 1, false},
        {"twelve", 1, false},
        {"0", 3, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parse(c.sequence, c.segments).isValid(), c.valid) << c.sequence << " + " << c.segments;
    const HlsPlaylist last = parse("9223372036854775806", 1);
    ASSERT_EQ(last.segments().size(), 1);
    EXPECT_EQ(last.segments().at(0).sequence, std::numeric_limits<qint64>::max() - 1);
}

TEST(HlsPlaylist, RewriteMapsEveryAddressByKind)
{
    QStringList seen;
    const QByteArray out = HlsPlaylist::rewrite(
        Media, QUrl(QStringLiteral("http://origin.example/a/index.m3u8")),
        [&](HlsPlaylist::UriKind kind, const QString &resolved, int) {
            seen.append(QString::number(kind) + QLatin1Char(' ') + resolved);
            return QStringLiteral("X") + QString::number(kind);
        });
    EXPECT_EQ(seen, (QStringList{QStringLiteral("3 http://origin.example/a/key.bin"),
                                 QStringLiteral("2 http://origin.example/a/ab12/57.ts"),
                                 QStringLiteral("2 http://cdn.example/58.ts")}));
    EXPECT_TRUE(out.contains("URI=\"X3\""));
    EXPECT_TRUE(out.contains("\nX2\n"));
    EXPECT_TRUE(out.contains("#EXTINF:4.004,title\n"));
    EXPECT_TRUE(out.endsWith("#EXT-X-ENDLIST\n"));

    QList<int> indexes;
    HlsPlaylist::rewrite(Master, QUrl(QStringLiteral("http://h/m.m3u8")),
                         [&](HlsPlaylist::UriKind kind, const QString &resolved, int index) {
                             EXPECT_EQ(kind, HlsPlaylist::VariantUri);
                             indexes.append(index);
                             return resolved;
                         });
    EXPECT_EQ(indexes, (QList<int>{0, 1}));
}

// A programme, an advert cut in with its own clock and key, and the programme again: byte
// ranges of one file, some of them following on from the one before.
const QByteArray Cut = "#EXTM3U\n#EXT-X-VERSION:4\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:10\n"
                       "#EXT-X-PLAYLIST-TYPE:VOD\n#EXT-X-START:TIME-OFFSET=1.0\n"
                       "#EXT-X-KEY:METHOD=AES-128,URI=\"k1.key\"\n#EXT-X-MAP:URI=\"init.mp4\"\n"
                       "#EXT-X-PROGRAM-DATE-TIME:2026-01-01T00:00:00Z\n"
                       "#EXTINF:2.0,\n#EXT-X-BYTERANGE:1000@0\nall.ts\n"
                       "#EXTINF:2.0,\n#EXT-X-BYTERANGE:1000\nall.ts\n"
                       "#EXT-X-DISCONTINUITY\n#EXT-X-KEY:METHOD=NONE\n#EXTINF:2.0,\nad0.ts\n#EXTINF:2.0,\nad1.ts\n"
                       "#EXT-X-DISCONTINUITY\n#EXT-X-KEY:METHOD=AES-128,URI=\"k2.key\"\n"
                       "#EXT-X-BYTERANGE:1000@2000\n#EXTINF:2.0,\nall.ts\n"
                       "#EXT-X-BYTERANGE:1000\n#EXTINF:2.0,\nall.ts\n#EXT-X-ENDLIST\n";

TEST(HlsPlaylist, RunsBeginAtDiscontinuities)
{
    const HlsPlaylist p = HlsPlaylist::parse(Cut, QUrl(QStringLiteral("http://h/p/index.m3u8")));
    ASSERT_EQ(p.segments().size(), 6);
    const struct
    {
        double seconds;
        int segment;
        double runStart;
    } cases[] = {{0, 0, 0},     {3.99, 1, 0},   {4.0, 2, 4.0},  {7.99, 3, 4.0},
                 {8.0, 4, 8.0}, {11.5, 5, 8.0}, {99.0, 5, 8.0}, {-1.0, 0, 0}};
    for (const auto &c : cases) {
        EXPECT_EQ(p.segmentAt(c.seconds), c.segment) << c.seconds;
        EXPECT_DOUBLE_EQ(p.runStart(c.seconds), c.runStart) << c.seconds;
    }
    EXPECT_EQ(HlsPlaylist().segmentAt(1.0), -1);
    EXPECT_DOUBLE_EQ(HlsPlaylist().runStart(1.0), 0);
}

TEST(HlsPlaylist, StartingAtASegmentKeepsWhatStillHoldsForIt)
{
    const QByteArray header = "#EXT-X-VERSION:4\n#EXT-X-TARGETDURATION:2\n#EXT-X-PLAYLIST-TYPE:VOD\n"
                              "#EXT-X-KEY:METHOD=AES-128,URI=\"k1.key\"\n#EXT-X-MAP:URI=\"init.mp4\"\n";
    const struct
    {
        double seconds;
        QByteArray expected;
    } cases[] = {
        // In the first segment: as it is, its start asked for too.
        {1.9, Cut},
        // The second range followed on from the first: it names its offset now.
        {2.0, "#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:11\n" + header
                  + "#EXTINF:2.0,\n#EXT-X-BYTERANGE:1000@1000\nall.ts\n"
                    "#EXT-X-DISCONTINUITY\n#EXT-X-KEY:METHOD=NONE\n#EXTINF:2.0,\nad0.ts\n#EXTINF:2.0,\nad1.ts\n"
                    "#EXT-X-DISCONTINUITY\n#EXT-X-KEY:METHOD=AES-128,URI=\"k2.key\"\n"
                    "#EXT-X-BYTERANGE:1000@2000\n#EXTINF:2.0,\nall.ts\n"
                    "#EXT-X-BYTERANGE:1000\n#EXTINF:2.0,\nall.ts\n#EXT-X-ENDLIST\n"},
        // The advert's run, its own discontinuity and key kept.
        {4.0, "#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:12\n" + header
                  + "#EXT-X-DISCONTINUITY\n#EXT-X-KEY:METHOD=NONE\n#EXTINF:2.0,\nad0.ts\n#EXTINF:2.0,\nad1.ts\n"
                    "#EXT-X-DISCONTINUITY\n#EXT-X-KEY:METHOD=AES-128,URI=\"k2.key\"\n"
                    "#EXT-X-BYTERANGE:1000@2000\n#EXTINF:2.0,\nall.ts\n"
                    "#EXT-X-BYTERANGE:1000\n#EXTINF:2.0,\nall.ts\n#EXT-X-ENDLIST\n"},
        // The last segment: every key before it in order, so the last one holds; two
        // discontinuities dropped, and the range after the one dropped.
        {10.5, "#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:15\n#EXT-X-DISCONTINUITY-SEQUENCE:2\n" + header
                   + "#EXT-X-KEY:METHOD=NONE\n#EXT-X-KEY:METHOD=AES-128,URI=\"k2.key\"\n"
                     "#EXT-X-BYTERANGE:1000@3000\n#EXTINF:2.0,\nall.ts\n#EXT-X-ENDLIST\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HlsPlaylist::startingAt(Cut, c.seconds).toStdString(), c.expected.toStdString()) << c.seconds;

    // The numbers go on from what the playlist said, and a master has no segments to drop.
    QByteArray numbered = Cut;
    numbered.replace("#EXT-X-MEDIA-SEQUENCE:10\n", "#EXT-X-DISCONTINUITY-SEQUENCE:7\r\n");
    const HlsPlaylist later =
        HlsPlaylist::parse(HlsPlaylist::startingAt(numbered, 8.0), QUrl(QStringLiteral("http://h/p/index.m3u8")));
    ASSERT_EQ(later.segments().size(), 2);
    EXPECT_EQ(later.segments().at(0).sequence, 4);
    EXPECT_TRUE(HlsPlaylist::startingAt(numbered, 8.0).contains("\n#EXT-X-DISCONTINUITY-SEQUENCE:8\n"));
    EXPECT_EQ(HlsPlaylist::startingAt(Master, 8.0), Master);
}

} // namespace
