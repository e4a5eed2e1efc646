/*
 * Runs LiveConfig against a loopback server that hands out a small channel table, and follows the
 * table from download through parsing to lookup. The fixture frees the LiveConfig and
 * BitrateConfig singletons around each test, so a table loaded by one test can't answer for the
 * next, and points the main configuration at the server before a test calls Init. Tests then swap
 * the server's reply to see which source fills the table: a good document, the cache file left by
 * an earlier load, or the table already in memory.
 */
#include "Common/base/comfile.h"
#include "Common/config/bitrateconfig.h"
#include "Common/config/comconfig.h"
#include "Common/config/liveconfig.h"
#include "Common/tests/serverconfigreset.h"
#include "TestKit/fixtureserver.h"

#include <QFile>
#include <gtest/gtest.h>

using configtest::document;
using testkit::FixtureReply;
using testkit::FixtureServer;

namespace {

// The elements cover lb as "1", "01", "2", "yes" and a bare number, audio as 2 and 1.5, a repeated
// name and a missing one. The same bytes are both the server's reply and the expected cache
// content, so an edit here reaches several tests.
const QByteArray kLiveDoc = R"({
  "channel_info": [
    {"channel": "ketu1", "lb": "1", "bitrate": "HD|hsd_pd|SD|LD_PD", "Priority": "HD", "login_bitrate": "SD|HSD", "audio": 2},
    {"channel": "ketu2", "lb": "01", "bitrate": "", "Priority": "AD"},
    {"channel": "ketu3", "lb": "2"},
    {"channel": "ketu4", "lb": "yes"},
    {"channel": "ketu5", "lb": 1, "audio": 1.5},
    {"channel": "dup", "bitrate": "LD"},
    {"channel": "dup", "bitrate": "SD"},
    {"bitrate": "HD"}
  ],
  "userbitrate_info": {"VIP": "b=1-2"}
})";

// Each test gets its own user-data folder, main configuration and live table; the live
// address points at a loopback fixture.
class LiveConfigTest : public configtest::ServerConfigTest
{
protected:
    void SetUp() override
    {
        ServerConfigTest::SetUp();
        LiveConfig::freeinstance();
        BitrateConfig::freeinstance();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // server. The start also comes before url() is read for the configuration below.
        ASSERT_TRUE(server.start());
        server.on("GET", "/live.json", FixtureReply::json(200, kLiveDoc));
        server.on("GET", "/vod.json", FixtureReply::notFound());
        ComServerConfig::instance()->initServerConfig(document(
            {{"live_config_url", server.url("/live.json")}, {"bitrate_vod", server.url("/vod.json")}}));
    }
    void TearDown() override
    {
        LiveConfig::freeinstance();
        BitrateConfig::freeinstance();
        ServerConfigTest::TearDown();
    }
    int liveRequests() const
    {
        int n = 0;
        for (const auto &r : server.requests())
            n += r.path == "/live.json";
        return n;
    }

    FixtureServer server;
};

TEST_F(LiveConfigTest, ParsesChannelsFromTheDocument)
{
    LiveConfig *live = LiveConfig::instance();
    ASSERT_TRUE(live->Init());

    const ChannelConfig k1 = live->GetChannelConfig("ketu1");
    EXPECT_EQ(k1.bitrate, "HD|SD"); // parts naming "pd" in any case are dropped
    EXPECT_EQ(k1.Priority, "HD");
    EXPECT_EQ(k1.audio, 2);
    EXPECT_EQ(k1.video_type, 0);
    EXPECT_EQ(live->GetChannelConfig("ketu1").bitrate, "HD|SD");

    struct Case {
        const char *channel;
        bool lb;
    };
    // A channel supports shifting when lb is text that reads as 1: "1" and "01" pass, while "2",
    // "yes" and the JSON number 1 do not.
    for (const Case &c : {Case{"ketu1", true}, Case{"ketu2", true}, Case{"ketu3", false},
                          Case{"ketu4", false}, Case{"ketu5", false}})
        EXPECT_EQ(live->IsSupportShifting(c.channel), c.lb) << c.channel;

    EXPECT_EQ(live->GetChannelConfig("ketu5").audio, 0); // not a whole number
    EXPECT_EQ(live->GetChannelConfig("dup").bitrate, "SD"); // the later element wins
    EXPECT_EQ(live->GetChannelConfig("").bitrate, "HD");    // no "channel": stored under ""

    const ChannelConfig unknown = live->GetChannelConfig("nowhere");
    EXPECT_EQ(unknown.bitrate, "AD");
    EXPECT_EQ(unknown.Priority, "AD");
    EXPECT_FALSE(unknown.lb);
}

// For ketu1 the login list is "SD|HSD", so "hsd" matches, while "HD" does not although it stands
// in the channel's bitrate list. A channel without login_bitrate and an unknown channel both
// answer false.
TEST_F(LiveConfigTest, LoginBitratesCompareWithoutCase)
{
    LiveConfig *live = LiveConfig::instance();
    ASSERT_TRUE(live->Init());
    EXPECT_TRUE(live->bLoginBitrate("ketu1", "hsd"));
    EXPECT_TRUE(live->bLoginBitrate("ketu1", "SD"));
    EXPECT_FALSE(live->bLoginBitrate("ketu1", "HD"));
    EXPECT_FALSE(live->bLoginBitrate("ketu1", ""));
    EXPECT_FALSE(live->bLoginBitrate("ketu2", "SD"));
    EXPECT_FALSE(live->bLoginBitrate("nowhere", "SD"));
}

TEST_F(LiveConfigTest, ADocumentFeedsTheBitrateConfiguration)
{
    ASSERT_TRUE(LiveConfig::instance()->Init());
    EXPECT_TRUE(BitrateConfig::instance()->isLiveLoaded());
    // The document spells the key "VIP"; the lower-case name finds the same entry.
    EXPECT_EQ(BitrateConfig::instance()->getLiveCdnBitrateParam(QStringLiteral("vip")), "b=1-2");
}

TEST_F(LiveConfigTest, CacheIsBase64OfTheLastGoodDocument)
{
    ASSERT_TRUE(LiveConfig::instance()->Init());
    QFile file(LiveConfig::cachePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    // The file holds the server's exact bytes in Base64, not a re-serialised document. Passing
    // true to getFileContent decodes them again.
    EXPECT_EQ(stored, kLiveDoc.toBase64());
    EXPECT_EQ(ComFile::getFileContent(LiveConfig::cachePath(), true), QString::fromUtf8(kLiveDoc));
}

TEST_F(LiveConfigTest, FailedDownloadFallsBackToTheCache)
{
    ASSERT_TRUE(LiveConfig::instance()->Init());
    // Both singletons go, so the answers below can't come from memory; with the server now
    // replying not found, the cache file is the source left.
    LiveConfig::freeinstance();
    BitrateConfig::freeinstance();

    server.on("GET", "/live.json", FixtureReply::notFound());
    LiveConfig *live = LiveConfig::instance();
    ASSERT_TRUE(live->Init());
    EXPECT_TRUE(live->IsSupportShifting("ketu1"));
    EXPECT_EQ(BitrateConfig::instance()->getLiveCdnBitrateParam(QStringLiteral("VIP")), "b=1-2");
}

TEST_F(LiveConfigTest, ErrorPageWithStatus200LeavesTheCacheUntouched)
{
    ASSERT_TRUE(LiveConfig::instance()->Init());
    const QString cached = ComFile::getFileContent(LiveConfig::cachePath(), false);
    LiveConfig::freeinstance();

    const QByteArray replies[] = {
        "<html><body>Service unavailable</body></html>",
        R"({"errcode": 500})", // JSON, but not a live configuration
    };
    for (const QByteArray &reply : replies) {
        server.on("GET", "/live.json", FixtureReply::text(200, reply, "text/html"));
        LiveConfig *live = LiveConfig::instance();
        EXPECT_TRUE(live->Init()) << reply.toStdString(); // served from the cache
        EXPECT_TRUE(live->IsSupportShifting("ketu1"));
        EXPECT_EQ(ComFile::getFileContent(LiveConfig::cachePath(), false), cached);
        // Without this the second reply would meet a table already filled by the first round, and
        // the lookup would no longer show that the cache was read.
        LiveConfig::freeinstance();
    }
}

TEST_F(LiveConfigTest, NoReplyAndNoCacheFailsWithAnEmptyTable)
{
    server.on("GET", "/live.json", FixtureReply::text(200, "not json"));
    LiveConfig *live = LiveConfig::instance();
    EXPECT_FALSE(live->Init());
    EXPECT_TRUE(live->isEmpty());
    // Text that fails to parse must not be stored, or a later start would fall back to it.
    EXPECT_FALSE(QFile::exists(LiveConfig::cachePath()));
    // A null peekInstance passes too, because the right side is then not evaluated.
    EXPECT_FALSE(BitrateConfig::peekInstance() && BitrateConfig::peekInstance()->isLiveLoaded());
}

TEST_F(LiveConfigTest, LookupsOnAnEmptyTableReloadAtMostOncePerInterval)
{
    server.on("GET", "/live.json", FixtureReply::notFound());
    BitrateConfig::instance(); // its own download of the document is not counted
    server.clearRequests();
    LiveConfig *live = LiveConfig::instance();
    live->setReloadInterval(60000);
    // Twenty rounds of two lookups make forty, yet one request is expected: the first lookup finds
    // the table empty and tries a load, and the rest fall within the interval and answer with
    // defaults.
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(live->IsSupportShifting("ketu1"));
        EXPECT_EQ(live->GetChannelConfig("ketu1").bitrate, "AD");
    }
    EXPECT_EQ(liveRequests(), 1);

    // Once the interval has passed, the next lookup tries again and finds the document.
    server.on("GET", "/live.json", FixtureReply::json(200, kLiveDoc));
    live->setReloadInterval(0);
    EXPECT_TRUE(live->IsSupportShifting("ketu1"));
    EXPECT_EQ(liveRequests(), 2);
    // The interval is still 0 here, so the unchanged count shows that a filled table is not loaded
    // again by a lookup.
    EXPECT_TRUE(live->IsSupportShifting("ketu2"));
    EXPECT_EQ(liveRequests(), 2);
}

TEST_F(LiveConfigTest, AnEmptyChannelListParses)
{
    LiveConfig *live = LiveConfig::instance();
    // The return value tells whether the text is an object with a "channel_info" member, not
    // whether channels were found. An empty list therefore succeeds, and a root array or a missing
    // member fails.
    EXPECT_TRUE(live->ParseChannels(QStringLiteral(R"({"channel_info": []})")));
    EXPECT_TRUE(live->isEmpty());
    EXPECT_FALSE(live->ParseChannels(QStringLiteral(R"({"channels": []})")));
    EXPECT_FALSE(live->ParseChannels(QStringLiteral("[]")));
    EXPECT_TRUE(live->ParseChannels(QStringLiteral(R"({"channel_info": {"channel": "x"}})")));
    EXPECT_TRUE(live->isEmpty()); // not an array: no channels
}

TEST_F(LiveConfigTest, AFailedReloadKeepsTheTableItHad)
{
    LiveConfig *live = LiveConfig::instance();
    ASSERT_TRUE(live->Init());
    // With the cache gone and the server failing, Init has no source left. It must report failure
    // without clearing the channels loaded before.
    QFile::remove(LiveConfig::cachePath());
    server.on("GET", "/live.json", FixtureReply::notFound());
    EXPECT_FALSE(live->Init());
    EXPECT_TRUE(live->IsSupportShifting("ketu1"));
}

// The match is exact: upper case, a trailing space and the empty name are all refused.
TEST(LiveConfigChannels, MainChannelsAreKetuOneToFive)
{
    for (const char *id : {"ketu1", "ketu2", "ketu3", "ketu4", "ketu5"})
        EXPECT_TRUE(LiveConfig::isKetuChannel(id)) << id;
    for (const char *id : {"ketu6", "KETU1", "ketu1 ", ""})
        EXPECT_FALSE(LiveConfig::isKetuChannel(id)) << id;
}

} // namespace
