#include "OrvaHlsProxy/m3u8parser.h"

#include <clocale>
#include <gtest/gtest.h>

namespace {

std::vector<Dic> Segments(const std::string &text)
{
    std::vector<Dic> segments;
    EXPECT_EQ(M3U8Parser(text).GetSegmentInfo(segments), 0);
    return segments;
}

TEST(M3U8ParserTest, PlaylistShapeAndType)
{
    struct Case {
        const char *name;
        std::string text;
        bool valid;
        bool master;
        std::string type;
        long long target;
        long long sequence;
    };
    const std::vector<Case> cases = {
        {"crlf", "#EXTM3U\r\n#EXT-X-TARGETDURATION:6.5\r\n#EXT-X-MEDIA-SEQUENCE:12\r\n#EXTINF:4,\r\na.ts\r\n", true, false, "LIVE", 6, 12},
        {"event lower case", "#EXTM3U\n#EXT-X-PLAYLIST-TYPE:event\n#EXTINF:4,\na.ts\n#EXT-X-ENDLIST\n", true, false, "EVENT", 0, 0},
        {"vod by type", "#EXTM3U\n#EXT-X-PLAYLIST-TYPE:VOD\n#EXTINF:4,\na.ts\n", true, false, "VOD", 0, 0},
        {"other type passed over", "#EXTM3U\n#EXT-X-PLAYLIST-TYPE:X\n#EXT-X-PLAYLIST-TYPE:vOd\n#EXTINF:4,\na.ts\n", true, false, "VOD", 0, 0},
        {"vod by endlist", "#EXTM3U\n#EXTINF:4,\na.ts\n#EXT-X-ENDLIST", true, false, "VOD", 0, 0},
        {"blank lines", "\n\n#EXTM3U\n\n#EXTINF:4,\n\na.ts\n", true, false, "LIVE", 0, 0},
        {"master", "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\nv.m3u8\n", true, true, "LIVE", 0, 0},
        {"too short", "#EXTM3U\n#EXTINF:4,\n", false, false, "LIVE", 0, 0},
        {"no header", "#EXT\n#EXTINF:4,\na.ts\n", false, false, "LIVE", 0, 0},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const M3U8Parser parser(test.text);
        EXPECT_EQ(parser.IsValid(), test.valid);
        EXPECT_EQ(parser.IsMaster(), test.master);
        EXPECT_EQ(parser.GetType(), test.type);
        EXPECT_EQ(parser.GetTargetDuration(), test.target);
        EXPECT_EQ(parser.GetSequenceNumber(), test.sequence);
    }
}

TEST(M3U8ParserTest, SegmentsPairTagsWithTheirAddresses)
{
    const std::vector<Dic> segments = Segments(
        "#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:100\n"
        "#EXTINF:4.004,\n#EXT-X-KEY:METHOD=NONE\n#EXT-X-DISCONTINUITY\na.ts\n"
        "#EXTINF:4.004,word\nb.ts\n"
        "#EXTINF:4.004,two,words\nc.ts\n"
        "#EXTINF:5\n#EXTINF:6,\nd.ts\n"
        "#EXTINF:7,\n");
    ASSERT_EQ(segments.size(), 4u);
    const char *addresses[] = {"a.ts", "b.ts", "c.ts", "d.ts"};
    for (size_t i = 0; i < segments.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(segments[i].get<std::string>("address", ""), addresses[i]);
        EXPECT_EQ(segments[i].get<long long>("no", -1), 100 + static_cast<long long>(i));
    }
    EXPECT_DOUBLE_EQ(segments[0].get<double>("duration", 0), 4.004);
    EXPECT_EQ(segments[0].count("title"), 0u);
    EXPECT_EQ(segments[1].get<std::string>("title", ""), "word");
    EXPECT_EQ(segments[2].count("title"), 0u);
    // The first tag before a URI is the one read; later tags are passed over.
    EXPECT_DOUBLE_EQ(segments[3].get<double>("duration", 0), 5.0);
}

// Numbers past what 64 bits hold, as a broken or hostile origin may write them: the segment
// numbers and ranges are refused with the playlist, never wrapped or read as 0.
TEST(M3U8ParserTest, NumbersPastSixtyFourBits)
{
    std::vector<Dic> segments;
    const std::string head = "#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:9223372036854775806\n";
    EXPECT_EQ(M3U8Parser(head + "#EXTINF:4,\na.ts\n").GetSegmentInfo(segments), 0);
    EXPECT_EQ(segments.size(), 1u);
    EXPECT_EQ(M3U8Parser(head + "#EXTINF:4,\na.ts\n#EXTINF:4,\nb.ts\n").GetSegmentInfo(segments), -1);
    EXPECT_TRUE(segments.empty());
    EXPECT_EQ(
        M3U8Parser("#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:18446744073709551616\n#EXTINF:4,\na.ts\n").GetSegmentInfo(segments),
        -1);

    // A range that names bytes of no file refuses its playlist; one at the edge is kept.
    const struct
    {
        const char *range;
        const char *kept; // nullptr: refused
    } ranges[] = {
        {"100000000000000000000000@1", nullptr},
        {"18446744073709551615@18446744073709551615", nullptr},
        {"9223372036854775807@9223372036854775807", nullptr},
        {"-5@0", nullptr},
        {"5@-1", nullptr},
        {"10@9223372036854775797", "10@9223372036854775797"},
        {"10@0", "10@0"},
    };
    for (const auto &c : ranges) {
        SCOPED_TRACE(c.range);
        const std::string text = std::string("#EXTM3U\n#EXTINF:4,\n#EXT-X-BYTERANGE:") + c.range + "\na.ts\n";
        EXPECT_EQ(M3U8Parser(text).GetSegmentInfo(segments), c.kept ? 0 : -1);
        EXPECT_EQ(segments.empty() ? std::string() : segments[0].get<std::string>("byteRange", std::string()),
                  c.kept ? c.kept : "");
    }
}

// A byte-range line the origin wrote wrong costs at most its own segment, never the playlist:
// "length@" is read as FFmpeg reads it, from offset 0; a line without a length names no bytes
// and only its segment is passed over, the numbers of the others kept.
TEST(M3U8ParserTest, AMalformedByteRangeCostsAtMostItsSegment)
{
    const struct
    {
        const char *range;
        std::vector<std::pair<long long, std::string>> kept; // no, byteRange
    } cases[] = {
        {"587500@", {{5, "1000@0"}, {6, "587500@0"}, {7, "300@587500"}}},
        {"587500@x", {{5, "1000@0"}, {6, "587500@0"}, {7, "300@587500"}}},
        {"@2000", {{5, "1000@0"}, {7, "300@1000"}}},
        {"x@0", {{5, "1000@0"}, {7, "300@1000"}}},
        {"", {{5, "1000@0"}, {7, "300@1000"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.range);
        const std::vector<Dic> segments =
            Segments(std::string("#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:5\n#EXTINF:2,\n#EXT-X-BYTERANGE:1000@0\nall.ts\n"
                                 "#EXTINF:2,\n#EXT-X-BYTERANGE:")
                     + c.range + "\nall.ts\n#EXTINF:2,\n#EXT-X-BYTERANGE:300\nall.ts\n");
        ASSERT_EQ(segments.size(), c.kept.size());
        for (size_t i = 0; i < segments.size(); ++i) {
            EXPECT_EQ(segments[i].get<long long>("no", -1), c.kept[i].first) << i;
            EXPECT_EQ(segments[i].get<std::string>("byteRange", ""), c.kept[i].second) << i;
        }
    }
}

// A byte range is the next segment's wherever it stands before its address: before its EXTINF
// too, as RFC 8216 lets a playlist write it.
TEST(M3U8ParserTest, ARangeBeforeItsExtinfIsItsSegments)
{
    const std::vector<Dic> segments = Segments("#EXTM3U\n#EXT-X-BYTERANGE:100@0\n#EXTINF:4,\nall.ts\n"
                                               "#EXT-X-BYTERANGE:50\n#EXTINF:4,\nall.ts\n#EXTINF:4,\nother.ts\n");
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].get<std::string>("byteRange", std::string()), "100@0");
    EXPECT_EQ(segments[1].get<std::string>("byteRange", std::string()), "50@100");
    EXPECT_EQ(segments[2].count("byteRange"), 0u);
}

TEST(M3U8ParserTest, NumbersAreReadInTheCLocaleWhateverTheProcessLocale)
{
    const char *previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    // A locale with a decimal comma, where one is installed; the reading must not change.
    const bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    const std::vector<Dic> segments = Segments("#EXTM3U\n#EXTINF:4.004,\na.ts\n#EXTINF: +2.5e0,\nb.ts\n");
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_DOUBLE_EQ(segments[0].get<double>("duration", 0), 4.004) << "locale switched: " << switched;
    EXPECT_DOUBLE_EQ(segments[1].get<double>("duration", 0), 2.5);
}

// A variant's own attributes, by their exact names, and its address the next address line.
TEST(M3U8ParserTest, VariantsReadTheirOwnBandwidthAndAddress)
{
    std::vector<Dic> variants;
    const M3U8Parser parser(
        "#EXTM3U\n"
        "#EXT-X-STREAM-INF:AVERAGE-BANDWIDTH=500,BANDWIDTH=800000,RESOLUTION=640x360,CODECS=\"a,b\"\n"
        "# a comment\n   \nlow.m3u8\n"
        "#EXT-X-STREAM-INF:BANDWIDTH=2000000.0\nhigh.m3u8\n"
        "#EXT-X-STREAM-INF:BANDWIDTH=1\n");
    EXPECT_EQ(parser.GetVariantInfo(variants), -1);
    ASSERT_EQ(variants.size(), 2u);
    EXPECT_EQ(variants[0].get<long long>("bandwidth", -1), 800000);
    EXPECT_EQ(variants[0].get<std::string>("resolution", ""), "640x360");
    EXPECT_EQ(variants[0].get<std::string>("address", ""), "low.m3u8");
    EXPECT_EQ(variants[0].get<std::string>("type", ""), "unknown");
    EXPECT_EQ(variants[1].get<long long>("bandwidth", -1), 2000000);
    EXPECT_EQ(variants[1].count("resolution"), 0u);
}

// What a segment needs besides its bytes travels in its record: the key in force with its IV
// written out (the answers number their segments otherwise), the initialisation section, and a
// byte range for the one segment that follows it, continuing the previous one without "@".
TEST(M3U8ParserTest, SegmentsCarryTheirKeyInitSectionAndRange)
{
    std::vector<Dic> segments = Segments(
        "#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:7\n#EXT-X-MAP:URI=\"init.mp4\"\n"
        "#EXT-X-KEY:METHOD=AES-128,URI=\"k.bin\"\n#EXTINF:2,\n#EXT-X-BYTERANGE:100@0\nall.m4s\n"
        "#EXTINF:2,\n#EXT-X-BYTERANGE:50\nall.m4s\n#EXT-X-KEY:METHOD=NONE\n#EXTINF:2,\nlast.m4s\n");
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].get<std::string>("key", ""), "#EXT-X-KEY:METHOD=AES-128,URI=\"k.bin\",IV=0x00000000000000000000000000000007");
    EXPECT_EQ(segments[1].get<std::string>("key", ""), "#EXT-X-KEY:METHOD=AES-128,URI=\"k.bin\",IV=0x00000000000000000000000000000008");
    EXPECT_EQ(segments[2].count("key"), 0u);
    EXPECT_EQ(segments[0].get<std::string>("byteRange", ""), "100@0");
    EXPECT_EQ(segments[1].get<std::string>("byteRange", ""), "50@100");
    EXPECT_EQ(segments[2].count("byteRange"), 0u);
    for (const Dic &s : segments)
        EXPECT_EQ(s.get<std::string>("map", ""), "#EXT-X-MAP:URI=\"init.mp4\"");

    ASSERT_TRUE(FormatSubAddress("http://o.example/v/index.m3u8", segments));
    EXPECT_EQ(segments[0].get<std::string>("key", ""),
              "#EXT-X-KEY:METHOD=AES-128,URI=\"http://o.example/v/k.bin\",IV=0x00000000000000000000000000000007");
    EXPECT_EQ(segments[0].get<std::string>("map", ""), "#EXT-X-MAP:URI=\"http://o.example/v/init.mp4\"");
    EXPECT_EQ(segments[0].get<std::string>("address", ""), "http://o.example/v/all.m4s");
}

} // namespace
