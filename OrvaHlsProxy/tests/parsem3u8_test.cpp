/*
 * Checks how a playlist's addresses are made absolute and what ParseM3U8 returns for playlists
 * fetched over HTTP. The first test calls FormatSubAddress directly; the others use a fixture that
 * starts a local origin server, on which each test scripts its answers before calling Parse. A
 * call returns 0 or -1 and fills two outputs: info with the facts about the playlist or the
 * failure text, records with the segments or variants. Two tests depend on real delays, so the
 * time limits of the fetch are part of what is tested.
 */
#include "OrvaHlsProxy/m3u8parser.h"
#include "TestKit/fixtureserver.h"

#include <atomic>
#include <gtest/gtest.h>

using testkit::FixtureReply;
using testkit::FixtureServer;
using testkit::RecordedRequest;

namespace {

TEST(FormatSubAddressTest, RelativeAddressesBecomeAbsolute)
{
    struct Case {
        std::string base;
        std::string address;
        std::string expected;
    };
    // A relative address replaces what follows the last slash of the base path, so the base's
    // query goes too, and a leading slash replaces the whole path. With "../s.ts" the /live/
    // directory is left, giving /s.ts, and "//" borrows just the scheme. An address with its own
    // scheme stays as written, capitals included.
    const std::vector<Case> cases = {
        {"http://h.example:8080/live/a/index.m3u8?k=1", "seg1.ts", "http://h.example:8080/live/a/seg1.ts"},
        {"http://h.example:8080/live/a/index.m3u8", "/x/seg1.ts", "http://h.example:8080/x/seg1.ts"},
        {"http://h.example/live/a/", "seg1.ts", "http://h.example/live/a/seg1.ts"},
        {"http://h.example/index.m3u8", "HTTPS://o.example/s.ts", "HTTPS://o.example/s.ts"},
        {"https://h.example/live/index.m3u8", "../s.ts?t=1", "https://h.example/s.ts?t=1"},
        {"https://h.example/live/index.m3u8", "//cdn.example/x.ts", "https://cdn.example/x.ts"},
        {"https://h.example/", "s.ts", "https://h.example/s.ts"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.base + " + " + test.address);
        Dic record;
        record.insert({"address", test.address});
        std::vector<Dic> records = {record};
        ASSERT_TRUE(FormatSubAddress(test.base, records));
        EXPECT_EQ(records[0].get<std::string>("address", ""), test.expected);
    }
    std::vector<Dic> records(1);
    EXPECT_FALSE(FormatSubAddress("http://h.example", records));
}

class ParseM3U8Test : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(origin.start()); }

    int Parse(const char *path, Dic &info, std::vector<Dic> &records)
    {
        return ParseM3U8(origin.url(QString::fromLatin1(path)).toStdString(), info, records);
    }

    FixtureServer origin;
};

TEST_F(ParseM3U8Test, MediaPlaylistAfterARedirect)
{
    origin.redirect("/old.m3u8", "/live/a/index.m3u8", 302);
    origin.on("GET", "/live/a/index.m3u8",
              FixtureReply::text(200, "#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXT-X-MEDIA-SEQUENCE:3\n#EXTINF:6,\ns3.ts\n#EXTINF:6,\n/abs/s4.ts\n")
                  .withHeader("cdnsip", "1.2.3.4")
                  .withHeader("cdncip", "5.6.7.8"));
    Dic info;
    std::vector<Dic> records;
    ASSERT_EQ(Parse("/old.m3u8", info, records), 0) << info.get<std::string>("message", "");
    EXPECT_EQ(info.get<int>("master", -1), 0);
    EXPECT_EQ(info.get<std::string>("type", ""), "LIVE");
    EXPECT_EQ(info.get<long long>("targetDuration", -1), 6);
    // The address reported is the one after the redirect, and the segments resolve against it:
    // s3.ts lands in /live/a/, not beside /old.m3u8.
    EXPECT_EQ(info.get<std::string>("address", ""), origin.url("/live/a/index.m3u8").toStdString());
    EXPECT_EQ(info.get<std::string>("cdnsip", ""), "1.2.3.4");
    EXPECT_EQ(info.get<std::string>("cdncip", ""), "5.6.7.8");
    EXPECT_EQ(info.get<std::string>("message", ""), "OK");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].get<std::string>("address", ""), origin.url("/live/a/s3.ts").toStdString());
    EXPECT_EQ(records[1].get<std::string>("address", ""), origin.url("/abs/s4.ts").toStdString());
    EXPECT_EQ(records[1].get<long long>("no", -1), 4);
}

TEST_F(ParseM3U8Test, SlowFirstAnswerIsRetriedWithTheLongerLimit)
{
    std::atomic<int> calls{0};
    origin.on("GET", "/m.m3u8", [&](const RecordedRequest &) {
        FixtureReply reply = FixtureReply::text(200, "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=9\nv/index.m3u8\n");
        // Delaying just the first answer makes the first attempt give up before 2000 ms; the
        // second gets its reply at once. The two calls counted below show that the retry happened.
        if (calls++ == 0)
            reply.withDelay(2000);
        return reply;
    });
    Dic info;
    std::vector<Dic> records;
    ASSERT_EQ(Parse("/m.m3u8", info, records), 0) << info.get<std::string>("message", "");
    EXPECT_EQ(calls.load(), 2);
    EXPECT_EQ(info.get<int>("master", -1), 1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].get<std::string>("address", ""), origin.url("/v/index.m3u8").toStdString());
}

TEST_F(ParseM3U8Test, FailureTexts)
{
    struct Case {
        const char *name;
        FixtureReply reply;
        // Compared as a prefix of the reported text; empty marks the case whose whole text is
        // compared instead.
        std::string message;
    };
    const QByteArray errcode = R"({"errcode":"E7","msg":"geo","httpcode":1})";
    const std::vector<Case> cases = {
        {"errcode object", FixtureReply::json(403, errcode).withHeader("cdnsip", "9.9.9.9"), ""},
        {"array", FixtureReply::json(403, R"([{"errcode":1}])"), "http_request_error_"},
        {"object without errcode", FixtureReply::json(403, R"({"code":1})"), "http_request_error_"},
        {"no content", FixtureReply::text(204, ""), "http respon code 204"},
        {"empty body", FixtureReply::text(200, ""), "invalid m3u8"},
        {"not a playlist", FixtureReply::text(200, "<html>\n</html>\n\n"), "invalid m3u8"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // The same path is registered again for each case, so the test relies on the newer reply
        // replacing the older.
        origin.on("GET", "/f.m3u8", test.reply);
        Dic info;
        std::vector<Dic> records;
        ASSERT_EQ(Parse("/f.m3u8", info, records), -1);
        const std::string message = info.get<std::string>("message", "");
        if (test.message.empty()) {
            const std::string url = origin.url("/f.m3u8").toStdString();
            // The JSON text takes errcode and msg from the body, but httpcode is the real status
            // 403, not the 1 the body claims. cdnsip comes from the reply header, and cdncip is
            // empty because no such header was sent.
            EXPECT_EQ(message, R"({"cdncip":"","cdnsip":"9.9.9.9","errcode":"E7","httpcode":403,"httpurl":")" + url
                                   + R"(","msg":"geo"})");
        } else {
            EXPECT_EQ(message.rfind(test.message, 0), 0u) << message;
        }
    }
}

TEST_F(ParseM3U8Test, BothAttemptsTimingOutGiveTheSecondLimit)
{
    // Six seconds outlast both attempts. The text names 4005 ms, the limit of the second one
    // alone, so changing that limit changes this message.
    origin.on("GET", "/slow.m3u8", FixtureReply::text(200, "#EXTM3U\n").withDelay(6000));
    Dic info;
    std::vector<Dic> records;
    ASSERT_EQ(Parse("/slow.m3u8", info, records), -1);
    EXPECT_EQ(info.get<std::string>("message", ""), "timeout(4005ms)");
}

// A playlist from the network names network addresses only: the segments on local files, or
// whose key or initialisation section is one, and the variants on local files, are dropped
// before anything is handed on.
TEST_F(ParseM3U8Test, LinesNamingLocalFilesAreDropped)
{
    // Walked in order: passwd goes for its address, a.ts stays as no key is in force yet, b.ts
    // goes for its key. METHOD=NONE then lifts the key, but c.ts goes for its map, which also
    // shows that the scheme is recognised in capitals and with a single slash. The next map
    // replaces that one, so d.ts stays.
    origin.on("GET", "/f/index.m3u8",
              FixtureReply::text(200,
                                 "#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:2,\nfile:///etc/passwd\n#EXTINF:2,\na.ts\n"
                                 "#EXT-X-KEY:METHOD=AES-128,URI=\"file:///etc/hostname\"\n#EXTINF:2,\nb.ts\n"
                                 "#EXT-X-KEY:METHOD=NONE\n#EXT-X-MAP:URI=\"FILE:/etc/hosts\"\n#EXTINF:2,\nc.ts\n"
                                 "#EXT-X-MAP:URI=\"init.mp4\"\n#EXTINF:2,\nd.ts\n#EXT-X-ENDLIST\n"));
    origin.on("GET", "/f/master.m3u8",
              FixtureReply::text(200, "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\nfile:///etc/v.m3u8\n"
                                      "#EXT-X-STREAM-INF:BANDWIDTH=2\nv/index.m3u8\n"));
    Dic info;
    std::vector<Dic> records;
    ASSERT_EQ(Parse("/f/index.m3u8", info, records), 0) << info.get<std::string>("message", "");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].get<std::string>("address", ""), origin.url("/f/a.ts").toStdString());
    EXPECT_EQ(records[1].get<std::string>("address", ""), origin.url("/f/d.ts").toStdString());

    Dic masterInfo;
    // records still holds the two segments from the call above; a size of 1 shows that a parse
    // replaces the old content.
    ASSERT_EQ(Parse("/f/master.m3u8", masterInfo, records), 0);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].get<std::string>("address", ""), origin.url("/f/v/index.m3u8").toStdString());
}

// A key written into the playlist itself is no local file: its segments are handed on, the key
// in the one form the player decodes; a data: address that is no 16-byte key drops them.
TEST_F(ParseM3U8Test, AnInlineKeyIsHandedOnWithItsSegments)
{
    // The first data address has 24 base64 characters, two of them padding, which makes 16 bytes,
    // a full AES-128 key; "AAEC" gives 3 bytes, so b.ts is dropped.
    origin.on("GET", "/k/index.m3u8",
              FixtureReply::text(200,
                                 "#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:0\n"
                                 "#EXT-X-KEY:METHOD=AES-128,URI=\"data:text/plain;base64,AAECAwQFBgcICQoLDA0ODw==\"\n"
                                 "#EXTINF:2,\na.ts\n#EXT-X-KEY:METHOD=AES-128,URI=\"data:;base64,AAEC\"\n"
                                 "#EXTINF:2,\nb.ts\n#EXT-X-ENDLIST\n"));
    Dic info;
    std::vector<Dic> records;
    ASSERT_EQ(Parse("/k/index.m3u8", info, records), 0) << info.get<std::string>("message", "");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].get<std::string>("address", ""), origin.url("/k/a.ts").toStdString());
    // The media type is rewritten from text/plain to application/octet-stream. The playlist gives
    // no IV, so the segment's number, 0, is written out as 32 hex digits.
    EXPECT_EQ(records[0].get<std::string>("key", ""),
              "#EXT-X-KEY:METHOD=AES-128,URI=\"data:application/octet-stream;base64,AAECAwQFBgcICQoLDA0ODw==\","
              "IV=0x00000000000000000000000000000000");
}

} // namespace
