/*
 * Checks how HlsVariantList::parseM3u8 reads a playlist into variants and segments. Each test
 * serves a playlist text, calls the reader directly and compares the variant that comes out. The
 * second argument is -1 for a playlist not yet known, which adds variants, or the index of a
 * variant to merge a fresh reading into. The result is true when the reading brought something new
 * and false when it brought nothing or failed, with the failure kept in the list's error record.
 * Merging is where order counts: earlier readings decide which segments of a later one are already
 * known.
 */
#include "Common/base/comfile.h"
#include "StreamCore/hlscache/hlscachefilename.h"
#include "StreamCore/tests/cachetestkit.h"

using namespace cachetest;
using testkit::FixtureReply;

namespace {

// Works without create, so what the tests see is the reader's doing alone: no start variant is
// chosen and no segments are trimmed away.
class ReaderTest : public CacheTest
{
protected:
    // A fresh list made ready for the reader by hand. The valid flag is needed, since an invalid
    // list refuses to read; the key "reader" is the one under which the play session fields are
    // found.
    HlsVariantList &validList()
    {
        HlsVariantList &l = makeList();
        l.setSessionKey(QStringLiteral("reader"));
        l.setHlsValid(true);
        return l;
    }
};

TEST_F(ReaderTest, ReadsDurationsByteRangesAndSequence)
{
    // The byte range stands before its EXTINF here and after it in other tests; both orders must
    // work. The last address has no EXTINF of its own.
    server.on("GET", "/vod/index.m3u8", playlistReply("#EXTM3U\r\n#EXT-X-TARGETDURATION:5\r\n#EXT-X-MEDIA-SEQUENCE:7\r\n"
                                                      "#EXTINF:4.004,first\r\na.ts\r\n"
                                                      "#EXT-X-BYTERANGE:1000@2000\r\n#EXTINF:9.96,\r\nb.ts\r\n"
                                                      "c.ts\r\n#EXT-X-ENDLIST\r\n"));
    HlsVariantList &l = validList();
    ASSERT_TRUE(l.parseM3u8(url(QStringLiteral("/vod/index.m3u8")), -1));

    ASSERT_EQ(l.variantCount(), 1);
    const HlsVariant v = l.variant(0);
    // Without a master there is no bandwidth to read, and the variant gets 500000. The target
    // duration is held in milliseconds.
    EXPECT_EQ(v.bandwidth, 500000);
    EXPECT_EQ(v.targetDuration, 5000);
    EXPECT_EQ(v.mediaSequence, 7);
    EXPECT_TRUE(v.ended);
    ASSERT_EQ(v.segments.size(), 3u);
    // Durations are cut, not rounded: 4.004 s becomes 4003. The third segment takes over the 9960
    // of the one before and starts at 4003 + 9960 = 13963. It does not take over the byte range:
    // its offset is 0 and its size unknown, -1.
    const struct {
        qint64 id, duration, start, offset, size;
    } expected[] = {{7, 4003, 0, 0, -1}, {8, 9960, 4003, 2000, 1000}, {9, 9960, 13963, 0, -1}};
    for (size_t i = 0; i < 3; ++i) {
        const HlsSegment &s = *v.segments[i];
        EXPECT_EQ(s.segId, expected[i].id) << i;
        EXPECT_EQ(s.duration, expected[i].duration) << i;
        EXPECT_EQ(s.startPos, expected[i].start) << i;
        EXPECT_EQ(s.byteOffset, expected[i].offset) << i;
        EXPECT_EQ(s.totalSize, expected[i].size) << i;
        EXPECT_EQ(s.downloadState, HlsSegment::NotQueued) << i;
    }
}

// A byte range names its own segment's bytes: the parts of one file are segments of their own,
// and a range without "@offset" follows on from the one before.
TEST_F(ReaderTest, ThePartsOfOneFileAreSegmentsOfTheirOwn)
{
    const QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n"
                                "#EXTINF:2,\n#EXT-X-BYTERANGE:1000@0\nall.ts\n"
                                "#EXTINF:2,\n#EXT-X-BYTERANGE:500\nall.ts\n"
                                "#EXTINF:2,\n#EXT-X-BYTERANGE:700\nall.ts\n"
                                "#EXTINF:2,\n#EXT-X-BYTERANGE:300@5000\nall.ts\n#EXT-X-ENDLIST\n";
    server.on("GET", "/one/index.m3u8", playlistReply(playlist));
    HlsVariantList &l = validList();
    ASSERT_TRUE(l.parseM3u8(url(QStringLiteral("/one/index.m3u8")), -1));
    const HlsVariant v = l.variant(0);
    ASSERT_EQ(v.segments.size(), 4u);
    // The second range follows the first at 0 + 1000, the third at 1000 + 500 = 1500, and the
    // fourth names its own offset, 5000.
    const std::pair<qint64, qint64> ranges[] = {{0, 1000}, {1000, 500}, {1500, 700}, {5000, 300}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(v.segments[i]->byteOffset, ranges[i].first) << i;
        EXPECT_EQ(v.segments[i]->rangeLength, ranges[i].second) << i;
        // The address is the same four times, so the number and the range are what tell the parts
        // apart.
        EXPECT_EQ(v.segments[i]->segId, qint64(i));
    }
    // Read again, the same parts are the same segments.
    EXPECT_FALSE(l.parseM3u8(url(QStringLiteral("/one/index.m3u8")), 0));
    EXPECT_EQ(l.variant(0).segments.size(), 4u);
}

// What a segment needs besides its bytes travels with it: the key in force, with its address
// made absolute and the IV written out when the origin leaves it to the sequence number, and
// the initialisation section.
TEST_F(ReaderTest, KeysAndInitSectionsTravelWithTheirSegments)
{
    // Three segments from number 7 under one initialisation section: the first with a relative key
    // address and no IV, the second with both written out, the third after METHOD=NONE.
    server.on("GET", "/vod/fmp4.m3u8",
              playlistReply("#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXT-X-MEDIA-SEQUENCE:7\n"
                            "#EXT-X-MAP:URI=\"init.mp4\",BYTERANGE=\"720@0\"\n"
                            "#EXT-X-KEY:METHOD=AES-128,URI=\"../keys/k1.bin\"\n#EXTINF:4,\ns0.m4s\n"
                            "#EXT-X-KEY:METHOD=AES-128,URI=\"https://keys.test/k2?t=1\",IV=0x0000000000000000000000000000ABCD\n"
                            "#EXTINF:4,\ns1.m4s\n#EXT-X-KEY:METHOD=NONE\n#EXTINF:4,\ns2.m4s\n#EXT-X-ENDLIST\n"));
    HlsVariantList &l = validList();
    ASSERT_TRUE(l.parseM3u8(url(QStringLiteral("/vod/fmp4.m3u8")), -1));
    const HlsVariant v = l.variant(0);
    ASSERT_EQ(v.segments.size(), 3u);
    // HLS takes a missing IV from the segment's sequence number, here 7. Writing it out keeps
    // decryption right even if the segment gets another number in a later list. The relative
    // address climbs from /vod to /keys.
    EXPECT_EQ(v.segments[0]->keyTag, "#EXT-X-KEY:METHOD=AES-128,URI=\"" + url(QStringLiteral("/keys/k1.bin")).toUtf8()
                                         + "\",IV=0x00000000000000000000000000000007");
    EXPECT_EQ(v.segments[1]->keyTag,
              QByteArray("#EXT-X-KEY:METHOD=AES-128,URI=\"https://keys.test/k2?t=1\",IV=0x0000000000000000000000000000ABCD"));
    // METHOD=NONE ends the key in force but not the initialisation section, which the loop below
    // expects on all three segments.
    EXPECT_TRUE(v.segments[2]->keyTag.isEmpty());
    for (const HlsSegmentPtr &s : v.segments)
        EXPECT_EQ(s->mapTag, "#EXT-X-MAP:URI=\"" + url(QStringLiteral("/vod/init.mp4")).toUtf8() + "\",BYTERANGE=\"720@0\"");
}

// A key written into the playlist itself (a data: address) is the segments' key: taken, written
// in the one form the player decodes; one that is no 16-byte key drops its segments as a key on
// a local file does.
TEST_F(ReaderTest, AnInlineKeyIsTheSegmentsKey)
{
    const QByteArray canonical = "data:application/octet-stream;base64,AAECAwQFBgcICQoLDA0ODw==";
    // The kept rows write one key in three ways: base64 with a media type, base64 without one
    // under an upper-case scheme, and percent-encoded. The others are refused for their length,
    // for a character outside base64, or for want of the comma that parts the header from the
    // data.
    const struct
    {
        const char *uri;
        bool kept;
    } cases[] = {
        {"data:text/plain;base64,AAECAwQFBgcICQoLDA0ODw==", true},
        {"DATA:;base64,AAECAwQFBgcICQoLDA0ODw==", true},
        {"data:,%00%01%02%03%04%05%06%07%08%09%0A%0B%0C%0D%0E%0F", true},
        {"data:;base64,AAECAwQFBgcICQoLDA0O", false},                         // 15 bytes
        {"data:;base64,AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=", false}, // 32 bytes
        {"data:;base64,AAECAwQFBgc*CQoLDA0ODw==", false},
        {"data:AAECAwQFBgcICQoLDA0ODw==", false}, // no comma
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.uri);
        server.on("GET", "/k/index.m3u8",
                  playlistReply(QByteArray("#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:3\n#EXT-X-KEY:METHOD=AES-128,URI=\"") + c.uri
                                + "\"\n#EXTINF:2,\na.ts\n#EXTINF:2,\nb.ts\n#EXT-X-KEY:METHOD=NONE\n#EXTINF:2,\nc.ts\n"
                                  "#EXT-X-ENDLIST\n"));
        HlsVariantList &l = validList();
        ASSERT_TRUE(l.parseM3u8(url(QStringLiteral("/k/index.m3u8")), -1));
        const HlsVariant v = l.variant(0);
        // Two segments stand under the key and one after METHOD=NONE, so a refused key costs
        // exactly two.
        ASSERT_EQ(v.segments.size(), c.kept ? 3u : 1u);
        if (c.kept) {
            // No IV is given, so each segment gets its own from its number, 3 and then 4, although
            // the key is the same.
            EXPECT_EQ(v.segments[0]->keyTag,
                      "#EXT-X-KEY:METHOD=AES-128,URI=\"" + canonical + "\",IV=0x00000000000000000000000000000003");
            EXPECT_EQ(v.segments[1]->keyTag,
                      "#EXT-X-KEY:METHOD=AES-128,URI=\"" + canonical + "\",IV=0x00000000000000000000000000000004");
        }
        // The segment without a key comes last in both outcomes, so the dropped ones leave neither
        // their key nor their address on it.
        EXPECT_TRUE(v.segments.back()->keyTag.isEmpty());
        EXPECT_EQ(v.segments.back()->remoteUrl, url(QStringLiteral("/k/c.ts")).toUtf8());
    }
}

// A byte-range line the origin wrote wrong costs at most its own segment, never the playlist:
// "length@" is read as FFmpeg reads it, from offset 0; a line without a length names no bytes
// and only its segment is passed over, its number kept.
TEST_F(ReaderTest, AMalformedByteRangeCostsAtMostItsSegment)
{
    // The tested line sits between a range of 1000 bytes from 0 and one of 300 bytes without an
    // offset, so the last range shows where the reader thinks the one before it ended.
    const QByteArray head =
        "#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:5\n#EXTINF:2,\n#EXT-X-BYTERANGE:1000@0\nall.ts\n#EXTINF:2,\n";
    const QByteArray tail = "\nall.ts\n#EXTINF:2,\n#EXT-X-BYTERANGE:300\nall.ts\n#EXT-X-ENDLIST\n";
    const struct
    {
        const char *range;
        std::vector<std::pair<qint64, qint64>> parts; // offset, length
    } cases[] = {
        {"587500@", {{0, 1000}, {0, 587500}, {587500, 300}}},
        {"587500@x", {{0, 1000}, {0, 587500}, {587500, 300}}},
        {"@2000", {{0, 1000}, {1000, 300}}},
        {"x", {{0, 1000}, {1000, 300}}},
        {"", {{0, 1000}, {1000, 300}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.range);
        server.on("GET", "/r/index.m3u8", playlistReply(head + "#EXT-X-BYTERANGE:" + c.range + tail));
        HlsVariantList &l = validList();
        ASSERT_TRUE(l.parseM3u8(url(QStringLiteral("/r/index.m3u8")), -1));
        const HlsVariant v = l.variant(0);
        ASSERT_EQ(v.segments.size(), c.parts.size());
        for (size_t i = 0; i < c.parts.size(); ++i) {
            EXPECT_EQ(v.segments[i]->byteOffset, c.parts[i].first) << i;
            EXPECT_EQ(v.segments[i]->rangeLength, c.parts[i].second) << i;
        }
        // A dropped segment takes no time: with two left the last starts at 2000, with three at
        // 4000.
        EXPECT_EQ(v.segments.back()->startPos, 2000 * qint64(c.parts.size() - 1));
    }
}

// Lines of the field that used to mislead the reader: blank ones, white space alone, a bandwidth
// written with a fraction, the average bandwidth first, an address with its own host.
TEST_F(ReaderTest, LinesAndAttributesAsTheFieldWritesThem)
{
    // The name BANDWIDTH also ends AVERAGE-BANDWIDTH, so a search for the bare text would find
    // 500000 first. The comma inside the quoted CODECS does not part two attributes, and the line
    // of spaces is not the variant's address.
    server.on("GET", "/m2.m3u8", playlistReply("#EXTM3U\n\n#EXT-X-STREAM-INF:AVERAGE-BANDWIDTH=500000,BANDWIDTH=1200000.0,"
                                               "CODECS=\"avc1.4d401f,mp4a.40.2\"\n   \n//cdn.test/hi/i.m3u8\n"));
    HlsVariantList &l = validList();
    ASSERT_TRUE(l.parseM3u8(url(QStringLiteral("/m2.m3u8")), -1));
    ASSERT_EQ(l.variantCount(), 1);
    EXPECT_EQ(l.variant(0).bandwidth, 1200000);
    // An address beginning with two slashes brings its own host and takes only the scheme from the
    // playlist's address.
    EXPECT_EQ(l.variant(0).playlistUrl, QByteArray("http://cdn.test/hi/i.m3u8"));

    // White space follows an EXTINF here: taken for an address it would use up the duration and
    // add a third segment. The dot segments in "a/../0.ts" are resolved away.
    server.on("GET", "/ws/index.m3u8", playlistReply("#EXTM3U\r\n#EXT-X-TARGETDURATION:2\r\n#EXTINF:2,\r\n \t \r\n"
                                                     "a/../0.ts\r\n#EXTINF:2,\r\n1.ts\r\n  \r\n#EXT-X-ENDLIST\r\n"));
    // No session key is set on this list; the valid flag alone is enough to read.
    HlsVariantList &media = makeList();
    media.setHlsValid(true);
    ASSERT_TRUE(media.parseM3u8(url(QStringLiteral("/ws/index.m3u8")), -1));
    const HlsVariant v = media.variant(0);
    ASSERT_EQ(v.segments.size(), 2u);
    EXPECT_EQ(v.segments[0]->remoteUrl, url(QStringLiteral("/ws/0.ts")).toUtf8());
    EXPECT_EQ(v.segments[1]->remoteUrl, url(QStringLiteral("/ws/1.ts")).toUtf8());
    EXPECT_TRUE(v.ended);
}

TEST_F(ReaderTest, ResolvesAddressLinesAgainstThePlaylist)
{
    server.on("GET", "/live/a/index.m3u8", playlistReply("#EXTM3U\n#EXTINF:2,\nseg1.ts\n#EXTINF:2,\n/abs/seg2.ts\n"
                                                         "#EXTINF:2,\nhttp://other.test/x/seg3.ts?k=1\n"
                                                         "#EXTINF:2,\nsub/seg4.ts\n"));
    HlsVariantList &l = validList();
    // The playlist's query takes no part in resolving: it neither changes the folder nor gets
    // appended to the segments' addresses.
    ASSERT_TRUE(l.parseM3u8(url(QStringLiteral("/live/a/index.m3u8?token=abc")), -1));
    const HlsVariant v = l.variant(0);
    ASSERT_EQ(v.segments.size(), 4u);
    EXPECT_EQ(v.segments[0]->remoteUrl, url(QStringLiteral("/live/a/seg1.ts")).toUtf8());
    EXPECT_EQ(v.segments[1]->remoteUrl, url(QStringLiteral("/abs/seg2.ts")).toUtf8());
    EXPECT_EQ(v.segments[2]->remoteUrl, QByteArray("http://other.test/x/seg3.ts?k=1"));
    EXPECT_EQ(v.segments[3]->remoteUrl, url(QStringLiteral("/live/a/sub/seg4.ts")).toUtf8());
}

TEST_F(ReaderTest, MasterAddsOneVariantPerStreamLine)
{
    // The second stream line has its attribute in lower case, after a space and behind another
    // attribute, and must still be read.
    server.on("GET", "/m.m3u8", playlistReply("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000,RESOLUTION=640x360\nmid/i.m3u8\n"
                                              "#EXT-X-STREAM-INF:PROGRAM-ID=1, bandwidth=400000\nlow/i.m3u8\n"));
    HlsVariantList &l = validList();
    ASSERT_TRUE(l.parseM3u8(url(QStringLiteral("/m.m3u8")), -1));
    ASSERT_EQ(l.variantCount(), 2);
    // The reader keeps the master's order, 800000 before 400000; in the sessions made by create
    // the bitrate list is sorted.
    EXPECT_EQ(l.variant(0).bandwidth, 800000);
    EXPECT_EQ(l.variant(0).resolution, QByteArray("640x360"));
    EXPECT_EQ(l.variant(0).playlistUrl, url(QStringLiteral("/mid/i.m3u8")).toUtf8());
    EXPECT_EQ(l.variant(1).bandwidth, 400000);
    EXPECT_TRUE(l.variant(1).resolution.isEmpty());
    // Reading a master does not read its variants' playlists, so they have no segments yet.
    EXPECT_TRUE(l.variant(1).segments.empty());
}

// A live list slides: what is known is skipped by number; when the origin renumbers, the
// addresses put the count right again and nothing is appended twice.
TEST_F(ReaderTest, SlidingLiveListMergesByNumberAndRealignsByAddress)
{
    // The list knows 10 to 12 after this reading. The next window, 11 to 14, adds 13 and 14.
    server.on("GET", "/live/i.m3u8", playlistReply(mediaPlaylist(10, 3, 2000, false)));
    HlsVariantList &l = validList();
    const QString address = url(QStringLiteral("/live/i.m3u8"));
    ASSERT_TRUE(l.parseM3u8(address, -1));

    server.on("GET", "/live/i.m3u8", playlistReply(mediaPlaylist(11, 4, 2000, false)));
    ASSERT_TRUE(l.parseM3u8(address, 0));
    server.on("GET", "/live/i.m3u8", playlistReply(mediaPlaylist(11, 4, 2000, false)));
    EXPECT_FALSE(l.parseM3u8(address, 0)); // nothing new

    // The origin's numbers jumped ahead while its addresses stayed.
    QByteArray renumbered = "#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:1000\n";
    // s13 and s14 are known by address, so only s15 is new. It gets the number 15, following on
    // from the list's own count, and not the 1002 the origin now gives it.
    for (int n = 13; n <= 15; ++n)
        renumbered += "#EXTINF:2,\ns" + QByteArray::number(n) + ".ts\n";
    server.on("GET", "/live/i.m3u8", playlistReply(renumbered));
    ASSERT_TRUE(l.parseM3u8(address, 0));

    const HlsVariant v = l.variant(0);
    ASSERT_EQ(v.segments.size(), 6u);
    // The first number stays that of the first segment held: merging adds at the end and removes
    // nothing from the front.
    EXPECT_EQ(v.mediaSequence, 10);
    for (size_t i = 0; i < v.segments.size(); ++i) {
        EXPECT_EQ(v.segments[i]->segId, qint64(10 + i)) << i;
        EXPECT_EQ(v.segments[i]->remoteUrl, url(QStringLiteral("/live/s%1.ts").arg(10 + i)).toUtf8()) << i;
        EXPECT_EQ(v.segments[i]->startPos, qint64(2000 * i)) << i;
    }
}

// A live window that moves on by one segment at each read, whatever its first number (0 is a
// number like any other): every segment is appended once, in order, none passed over.
TEST_F(ReaderTest, AMovingLiveWindowPassesNoSegmentOver)
{
    // Zero is in the list because a reader that took it for a missing number would miscount the
    // first move of the window.
    for (const int first : {0, 1, 10}) {
        SCOPED_TRACE(first);
        server.on("GET", "/live/w.m3u8", playlistReply(mediaPlaylist(first, 2, 4000, false)));
        HlsVariantList &l = validList();
        const QString address = url(QStringLiteral("/live/w.m3u8"));
        ASSERT_TRUE(l.parseM3u8(address, -1));
        // Each window shares one segment with the one before and brings one new. From 10 the
        // windows are 10-11, 11-12, 12-13 and 13-14: two segments plus three, the five expected
        // below.
        for (int moved = 1; moved <= 3; ++moved) {
            server.on("GET", "/live/w.m3u8", playlistReply(mediaPlaylist(first + moved, 2, 4000, false)));
            EXPECT_TRUE(l.parseM3u8(address, 0)) << "window moved " << moved;
        }
        const HlsVariant v = l.variant(0);
        ASSERT_EQ(v.segments.size(), 5u);
        for (size_t i = 0; i < v.segments.size(); ++i) {
            EXPECT_EQ(v.segments[i]->segId, qint64(first) + qint64(i)) << i;
            EXPECT_EQ(v.segments[i]->remoteUrl, url(QStringLiteral("/live/s%1.ts").arg(first + int(i))).toUtf8()) << i;
        }
    }
}

TEST_F(ReaderTest, FailuresLeaveTheirRecord)
{
    // The byte order mark comes before #EXTM3U, and the reader wants the tag as the very first
    // bytes. The HTML answer has status 200, so only its content can give it away.
    server.on("GET", "/bom.m3u8", playlistReply("\xef\xbb\xbf#EXTM3U\n#EXTINF:2,\na.ts\n"));
    server.on("GET", "/html.m3u8", FixtureReply::text(200, "<html></html>", "text/html"));
    server.on("GET", "/gone.m3u8", FixtureReply::text(404, "gone").withHeader("cdnsip", "10.1.1.1"));
    const struct {
        const char *path;
        ORVA_ERR type;
        const char *message;
    } cases[] = {
        {"/bom.m3u8", ORVA_ERR_CDN_M3U8_PARSE, "file not start with '#EXTM3U'"},
        {"/html.m3u8", ORVA_ERR_CDN_M3U8_PARSE, "file not start with '#EXTM3U'"},
        {"/gone.m3u8", ORVA_ERR_CDN_M3U8_REQUEST, "M3u8 request error"},
    };
    for (const auto &c : cases) {
        HlsVariantList &l = validList();
        const QString address = url(QLatin1String(c.path));
        EXPECT_FALSE(l.parseM3u8(address, -1)) << c.path;
        EXPECT_EQ(l.getErrorInfo().getErrType(), c.type) << c.path;
        EXPECT_EQ(l.getErrorInfo().getErrMsg(), QLatin1String(c.message)) << c.path;
        // A failed first reading adds no variant, not even an empty one.
        EXPECT_EQ(l.variantCount(), 0) << c.path;
    }
    // The last row's list is still the fixture's current one, so the record of the 404 can be
    // looked at in full.
    const OrvaError gone = list->getErrorInfo();
    EXPECT_EQ(gone.getHttpStatus(), 404);
    EXPECT_EQ(gone.getErrUrl(), url(QStringLiteral("/gone.m3u8")));
    EXPECT_EQ(gone.getCdnsip(), QStringLiteral("10.1.1.1"));
    // The answer had no cdncip header, and "NV" is what the record holds in its place.
    EXPECT_EQ(gone.getCdncip(), QStringLiteral("NV"));

    HlsVariantList &l = validList();
    // An empty address is refused with a message of its own.
    EXPECT_FALSE(l.parseM3u8(QString(), -1));
    EXPECT_EQ(l.getErrorInfo().getErrMsg(), QStringLiteral("url is empty."));
    l.setHlsValid(false);
    EXPECT_FALSE(l.parseM3u8(url(QStringLiteral("/bom.m3u8")), -1));
    // The single request is the one made in the loop above: a list that is not valid refuses
    // before it asks the server.
    EXPECT_EQ(requestsUnder("/bom"), 1);
}

TEST_F(ReaderTest, PlaylistCdnAddressesReachThePlaySession)
{
    // The first header has blanks around its value, which must be gone in the session's record.
    server.on("GET", "/cdn/i.m3u8", playlistReply(mediaPlaylist(0, 2)).withHeader("cdnsip", " 10.9.9.9 ").withHeader("cdncip", "198.51.100.2"));
    HlsVariantList &l = validList();
    ASSERT_TRUE(l.parseM3u8(url(QStringLiteral("/cdn/i.m3u8?x=1")), -1));
    std::map<QString, QString> fields;
    ASSERT_EQ(ComFile::getPlaySessionMessage(QStringLiteral("reader"), fields), 0);
    EXPECT_EQ(fields[QStringLiteral("cdnsip")], QStringLiteral("10.9.9.9"));
    EXPECT_EQ(fields[QStringLiteral("cdncip")], QStringLiteral("198.51.100.2"));
    // Only the path is recorded, without host and query.
    EXPECT_EQ(fields[QStringLiteral("tsUrl")], QStringLiteral("/cdn/i.m3u8"));
}

} // namespace

namespace {

// An address listed again is a segment of its own, with a file of its own: in an on-demand
// list, and in a live window that moves on past a repeated slate.
TEST_F(ReaderTest, ARepeatedAddressIsASegmentOfItsOwn)
{
    // The slate stands at positions 1 and 3. Matching by address alone would take the second for
    // the first and leave four segments.
    server.on("GET", "/vod/r.m3u8",
              playlistReply("#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:2,\na.ts\n#EXTINF:2,\nslate.ts\n"
                            "#EXTINF:2,\nb.ts\n#EXTINF:2,\nslate.ts\n#EXTINF:2,\nc.ts\n#EXT-X-ENDLIST\n"));
    HlsVariantList &vod = validList();
    ASSERT_TRUE(vod.parseM3u8(url(QStringLiteral("/vod/r.m3u8")), -1));
    const HlsVariant v = vod.variant(0);
    ASSERT_EQ(v.segments.size(), 5u);
    EXPECT_EQ(v.segments[3]->remoteUrl, url(QStringLiteral("/vod/slate.ts")).toUtf8());
    EXPECT_EQ(v.segments[4]->remoteUrl, url(QStringLiteral("/vod/c.ts")).toUtf8());
    // Four segments of 2000 ms come before it, the repeated slate among them.
    EXPECT_EQ(v.segments[4]->startPos, 8000);
    // Address, offset and length are the same for both, so the repeat count alone must make the
    // file names differ. With one shared name, one copy's file would stand for the other's.
    EXPECT_NE(hlsCacheFileName(v.segments[1]->remoteUrl, 0, -1, v.segments[1]->repeat),
              hlsCacheFileName(v.segments[3]->remoteUrl, 0, -1, v.segments[3]->repeat));

    server.on("GET", "/live/r.m3u8",
              playlistReply("#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:10\n#EXTINF:2,\na.ts\n#EXTINF:2,\nslate.ts\n"
                            "#EXTINF:2,\nb.ts\n"));
    HlsVariantList &live = validList();
    const QString address = url(QStringLiteral("/live/r.m3u8"));
    ASSERT_TRUE(live.parseM3u8(address, -1));
    // The window moves from 10-12 to 12-14. Number 12 is known; the slate at 13 has the address of
    // number 11 and still has to be appended, or c.ts would end up with the wrong number.
    server.on("GET", "/live/r.m3u8",
              playlistReply("#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:12\n#EXTINF:2,\nb.ts\n#EXTINF:2,\nslate.ts\n"
                            "#EXTINF:2,\nc.ts\n"));
    ASSERT_TRUE(live.parseM3u8(address, 0));
    const HlsVariant w = live.variant(0);
    ASSERT_EQ(w.segments.size(), 5u);
    const char *names[] = {"a", "slate", "b", "slate", "c"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(w.segments[i]->segId, qint64(10 + i)) << i;
        EXPECT_EQ(w.segments[i]->remoteUrl, url(QStringLiteral("/live/%1.ts").arg(QLatin1String(names[i]))).toUtf8())
            << i;
    }
}

// Numbers no segment can have refuse the playlist as a parse error; none is wrapped or read as 0.
TEST_F(ReaderTest, NumbersThatFitNoSegmentRefuseThePlaylist)
{
    // Some numbers exceed 64 bits, and 18446744073709551615 is 2^64 - 1, which would turn into -1
    // if wrapped. Negative lengths and offsets are refused too. Sequence numbers end at
    // 2147483647, the largest signed 32-bit value: that one is kept and the next refused. A line
    // merely without a length, by contrast, costs one segment and not the playlist.
    const struct
    {
        const char *tag;
        bool kept;
    } cases[] = {
        {"#EXT-X-BYTERANGE:100000000000000000000000@1", false},
        {"#EXT-X-BYTERANGE:18446744073709551615@18446744073709551615", false},
        {"#EXT-X-BYTERANGE:-5@0", false},
        {"#EXT-X-BYTERANGE:5@-1", false},
        {"#EXT-X-MEDIA-SEQUENCE:2147483648", false},
        {"#EXT-X-MEDIA-SEQUENCE:100000000000000000000", false},
        {"#EXT-X-TARGETDURATION:100000000000000000000", false},
        {"#EXT-X-BYTERANGE:10@20", true},
        {"#EXT-X-MEDIA-SEQUENCE:2147483647", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        server.on("GET", "/n.m3u8",
                  playlistReply(QByteArray("#EXTM3U\n") + c.tag + "\n#EXTINF:2,\na.ts\n#EXT-X-ENDLIST\n"));
        HlsVariantList &l = validList();
        EXPECT_EQ(l.parseM3u8(url(QStringLiteral("/n.m3u8")), -1), c.kept);
        if (!c.kept) {
            EXPECT_EQ(l.getErrorInfo().getErrType(), ORVA_ERR_CDN_M3U8_PARSE);
            // The refusal may come before or after the variant was added, so both are accepted, as
            // long as no segment is left in it.
            EXPECT_TRUE(l.variantCount() == 0 || l.variant(0).segments.empty());
        }
    }
}

// A playlist from the network names network addresses only: a segment on a local file, or one
// whose key or initialisation section is one, is dropped, and the rest plays.
TEST_F(ReaderTest, ARemotePlaylistNamesNoLocalFile)
{
    // Five segments, two of which stay. The first is itself a local file, b.ts has a local key,
    // and c.ts comes after METHOD=NONE but under a local initialisation section whose scheme is in
    // capitals. The network section that follows replaces it, so d.ts stays.
    server.on("GET", "/f/index.m3u8",
              playlistReply("#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:2,\nfile:///etc/passwd\n#EXTINF:2,\na.ts\n"
                            "#EXT-X-KEY:METHOD=AES-128,URI=\"file:///etc/hostname\"\n#EXTINF:2,\nb.ts\n"
                            "#EXT-X-KEY:METHOD=NONE\n#EXT-X-MAP:URI=\"FILE:/etc/hosts\"\n#EXTINF:2,\nc.ts\n"
                            "#EXT-X-MAP:URI=\"init.mp4\"\n#EXTINF:2,\nd.ts\n#EXT-X-ENDLIST\n"));
    HlsVariantList &l = validList();
    ASSERT_TRUE(l.parseM3u8(url(QStringLiteral("/f/index.m3u8")), -1));
    const HlsVariant v = l.variant(0);
    ASSERT_EQ(v.segments.size(), 2u);
    EXPECT_EQ(v.segments[0]->remoteUrl, url(QStringLiteral("/f/a.ts")).toUtf8());
    EXPECT_EQ(v.segments[1]->remoteUrl, url(QStringLiteral("/f/d.ts")).toUtf8());
    // Dropped segments leave no gap in the time line: only the 2 s of a.ts come before d.ts.
    EXPECT_EQ(v.segments[1]->startPos, 2000);
}

// The origin's answer as CDNs give it: after a redirect to an edge (addresses then resolve
// against the edge's address), and compressed whether asked or not.
TEST_F(ReaderTest, RedirectedAndCompressedPlaylists)
{
    // The second address climbs one folder, so it shows which base was used, as the plain one
    // does.
    const QByteArray media =
        "#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:2,\na.ts\n#EXTINF:2,\n../b.ts\n#EXT-X-ENDLIST\n";
    server.redirect("/token/index.m3u8", "/edge/7/index.m3u8", 302);
    server.on("GET", "/edge/7/index.m3u8", playlistReply(media));
    server.on("GET", "/gz/index.m3u8", playlistReply(media).withGzip());
    const struct
    {
        const char *path;
        const char *first;
        const char *second;
    } cases[] = {
        {"/token/index.m3u8", "/edge/7/a.ts", "/edge/b.ts"},
        {"/gz/index.m3u8", "/gz/a.ts", "/b.ts"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        HlsVariantList &l = validList();
        ASSERT_TRUE(l.parseM3u8(url(QLatin1String(c.path)), -1));
        const HlsVariant v = l.variant(0);
        ASSERT_EQ(v.segments.size(), 2u);
        EXPECT_EQ(v.segments[0]->remoteUrl, url(QLatin1String(c.first)).toUtf8());
        EXPECT_EQ(v.segments[1]->remoteUrl, url(QLatin1String(c.second)).toUtf8());
    }
}

} // namespace
