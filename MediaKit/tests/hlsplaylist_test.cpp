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

} // namespace
