/*
 * Checks how BitrateConfig answers lookups from its built-in defaults, an on-demand document and a
 * live document. The fixture drops the singleton around each test and starts a server whose two
 * routes answer 404 until a test replaces them. Creating the instance downloads both documents;
 * after that, only a live document that failed to load is requested again. The long retry interval
 * from SetUp keeps such retries out of a test, and a test that wants one sets the interval to 0.
 */
#include "Common/config/bitrateconfig.h"
#include "Common/tests/serverconfigreset.h"
#include "TestKit/fixtureserver.h"

#include <gtest/gtest.h>

using configtest::document;
using testkit::FixtureReply;
using testkit::FixtureServer;

namespace {

const int kLive = 1;
// The type that tells the lookups apart: GetBitrateName treats it as live, GetBitrateTypeFromName
// as on-demand.
const int kTimeShift = 2;
const int kVod = 5;

// The live and on-demand documents come from a loopback fixture; each test chooses what
// it serves before the first instance() downloads them.
class BitrateConfigTest : public configtest::ServerConfigTest
{
protected:
    // The server has to be running before the configuration is filled, since the configuration
    // carries its URLs. BitrateConfig::instance() must not be called here: it would download the
    // 404 replies before the test can replace them.
    void SetUp() override
    {
        ServerConfigTest::SetUp();
        BitrateConfig::freeinstance();
        BitrateConfig::setRetryInterval(60000);
        ASSERT_TRUE(server.start());
        server.on("GET", "/live.json", FixtureReply::notFound());
        server.on("GET", "/vod.json", FixtureReply::notFound());
        ComServerConfig::instance()->initServerConfig(document(
            {{"live_config_url", server.url("/live.json")}, {"bitrate_vod", server.url("/vod.json")}}));
    }
    // The retry interval is static and outlives the freed instance, so it is put back for tests
    // that run later.
    void TearDown() override
    {
        BitrateConfig::freeinstance();
        BitrateConfig::setRetryInterval(30000);
        ServerConfigTest::TearDown();
    }
    // Also works after instance() exists: the next retry then gets the new document.
    void serveLive(const QByteArray &doc) { server.on("GET", "/live.json", FixtureReply::json(200, doc)); }
    void serveVod(const QByteArray &doc) { server.on("GET", "/vod.json", FixtureReply::json(200, doc)); }
    // Each comparison adds 1 or 0. Requests answered with 404 count as well.
    int requestsFor(const QByteArray &path) const
    {
        int n = 0;
        for (const auto &r : server.requests())
            n += r.path == path;
        return n;
    }

    FixtureServer server;
};

TEST_F(BitrateConfigTest, LookupsWithTheBuiltInDefaults)
{
    BitrateConfig *b = BitrateConfig::instance();
    // Both routes answer 404 here, yet the two flags differ: the on-demand defaults count as
    // loaded, while the live side stays unloaded and so open to a retry.
    EXPECT_TRUE(b->isVodLoaded());
    EXPECT_FALSE(b->isLiveLoaded());

    struct Case {
        const char *name;
        QString actual;
        QString expected;
    };
    // A failed lookup has no common answer: an unknown key gives a Chinese display name, an
    // unknown display name gives "Unknown", and a missing CDN parameter or chapter gives an empty
    // string. An unknown user level gets the same range as no level at all.
    const Case cases[] = {
        {"no user level", b->getLiveCdnBitrateParam(QString()), "b=800-1600"},
        {"VIP", b->getLiveCdnBitrateParam(QStringLiteral("VIP")), "b=800-3600"},
        {"vip", b->getLiveCdnBitrateParam(QStringLiteral("vip")), "b=800-3600"},
        {"logged in", b->getLiveCdnBitrateParam(QStringLiteral("LOGIN")), "b=800-2100"},
        {"not logged in", b->getLiveCdnBitrateParam(QStringLiteral("NLOGIN")), "b=800-1600"},
        {"unknown level", b->getLiveCdnBitrateParam(QStringLiteral("gold")), "b=800-1600"},
        {"HSD CDN parameter", b->GetLiveBitrateParam(QStringLiteral("HSD")), "adapt=0&BR=pd"},
        {"LD CDN parameter", b->GetLiveBitrateParam(QStringLiteral("LD")), "adapt=0&BR=md"},
        {"automatic has no CDN parameter", b->GetLiveBitrateParam(QStringLiteral("AD")), ""},
        {"unknown live name", b->GetBitrateName(QStringLiteral("8K"), kLive), QStringLiteral("未知")},
        {"unknown vod name", b->GetBitrateName(QStringLiteral("8K"), kVod), QStringLiteral("未知")},
        {"unknown display name", b->GetBitrateTypeFromName(QStringLiteral("超超清"), kVod), "Unknown"},
        {"live automatic", b->GetBitrateName(QStringLiteral("AD"), kLive), QStringLiteral("自动")},
        {"vod 4K", b->GetBitrateName(QStringLiteral("4K"), kVod), "4K"},
        {"vod name to key", b->GetBitrateTypeFromName(QStringLiteral("高清"), kVod), "HD"},
        {"live bottom bar", b->getBottomBarBitrateDesc(QStringLiteral("HSD"), kLive), QStringLiteral("蓝光1080P")},
        {"vod bottom bar", b->getBottomBarBitrateDesc(QStringLiteral("HSD"), kVod), QStringLiteral("蓝光")},
        {"chapter default", b->GetBitrateTypeFromChapter(QStringLiteral("chapters4")), "SD"},
        {"no chapter", b->GetBitrateTypeFromChapter(QStringLiteral("chapters9")), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST_F(BitrateConfigTest, BandwidthBelongsToTheRangeItClosesFromAbove)
{
    BitrateConfig *b = BitrateConfig::instance();
    // A range excludes its lower bound and includes its upper one. LD runs from 307200 to 614400,
    // so 614400 is still LD, 614401 is already STD, and 307200 belongs to no range.
    const struct {
        int bandwidth;
        const char *key;
    } cases[] = {
        {614400, "LD"}, {614401, "STD"}, {307200, ""}, {307201, "LD"},
        {46080000, "4K"}, {46080001, ""}, {0, ""}, {-5, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(b->GetTypeFromBitrate(c.bandwidth), QLatin1String(c.key)) << c.bandwidth;
    EXPECT_EQ(b->GetBitrateRange(QStringLiteral("4K")).maxBitrate, 46080000);
    EXPECT_EQ(b->GetBitrateRange(QStringLiteral("LD")).minBitrate, 307200);
    // Range keys are case-sensitive, unlike user levels; an unknown key gives a range whose
    // maximum is 0.
    EXPECT_EQ(b->GetBitrateRange(QStringLiteral("ld")).maxBitrate, 0);
    EXPECT_EQ(b->GetBitrateRangeMap().size(), 7);
}

TEST_F(BitrateConfigTest, OnDemandDocumentFillsItsTables)
{
    // Range bounds are given in units of 1024, so "900,2000" covers 921600 to 2048000. The
    // document also holds entries that cannot be used: an empty key, a bare 7 and the bound x.
    serveVod(R"({"data": {
        "bitrate_desc": [{"key": "HD", "value": "vod-HD"}, {"key": "SD", "value": "vod-SD"}],
        "bitrate_range": [{"key": "HSD", "value": "1500,4000"}, {"key": "HD", "value": "900,2000"},
                          {"key": "STD", "value": "100,300"}, {"key": "SD", "value": "100,300"},
                          {"key": "LD", "value": "50,x"}],
        "bitrate_mapping": [{"key": "chapters4", "value": "4K"}],
        "bitrate_description": [{"key": "", "value": "skipped"}, 7, {"key": "HD", "value": "bar-HD"}],
        "login_bitrate": "HD||ld"}})");
    // The live document has its tables at the top level, as objects, where the on-demand one wraps
    // arrays in "data".
    serveLive(R"({"bitrate_desc": {"HD": "live-HD"}, "bitrate_match": {"HD": "1280x720"}})");
    BitrateConfig *b = BitrateConfig::instance();

    // 1800 lies in both 900-2000 and 1500-4000. The first match in key order wins, although the
    // document lists HSD first.
    EXPECT_EQ(b->GetTypeFromBitrate(1800 * 1024), "HD");  // overlap: HD before HSD in key order
    EXPECT_EQ(b->GetTypeFromBitrate(200 * 1024), "SD");   // overlap: SD before STD
    EXPECT_EQ(b->GetBitrateRange(QStringLiteral("LD")).maxBitrate, 0); // upper bound not a number
    // 60 is above LD's lower bound of 50, but the unreadable upper bound keeps LD from matching.
    EXPECT_EQ(b->GetTypeFromBitrate(60 * 1024), "");
    EXPECT_EQ(b->GetBitrateRange(QStringLiteral("4K")).maxBitrate, 0); // no defaults once a document loaded
    EXPECT_EQ(b->GetBitrateTypeFromChapter(QStringLiteral("chapters4")), "4K");
    // This entry follows the bare 7, so here an unusable element is skipped and reading goes on,
    // whereas bitrate_range and bitrate_mapping stop at one.
    EXPECT_EQ(b->getBottomBarBitrateDesc(QStringLiteral("HD"), kVod), "bar-HD");

    // Name lookups choose their tables by different tests of the media type.
    EXPECT_EQ(b->GetBitrateName(QStringLiteral("HD"), kTimeShift), "live-HD");
    EXPECT_EQ(b->GetBitrateTypeFromName(QStringLiteral("vod-HD"), kTimeShift), "HD");
    EXPECT_EQ(b->GetBitrateTypeFromName(QStringLiteral("live-HD"), kTimeShift), "Unknown");
    EXPECT_EQ(b->GetBitrateTypeFromName(QStringLiteral("live-HD"), kLive), "HD");
    // The document writes the resolution with a small x; case does not matter.
    EXPECT_EQ(b->GetTypeFromResolution(QStringLiteral("1280X720")), "HD");

    // The argument is matched in upper case against the list as written, so "hd" finds "HD" but
    // "ld" misses the "ld" entry. With true as second argument the answer is false even for a
    // listed key.
    EXPECT_TRUE(b->bLoginBitrate(QStringLiteral("hd"), false));
    EXPECT_TRUE(b->bLoginBitrate(QString(), false)); // the empty part between "||"
    EXPECT_FALSE(b->bLoginBitrate(QStringLiteral("ld"), false)); // listed in lower case
    EXPECT_FALSE(b->bLoginBitrate(QStringLiteral("HD"), true));
}

TEST_F(BitrateConfigTest, ABadArrayElementStopsOnlyItsOwnArray)
{
    serveVod(R"({"data": {
        "bitrate_desc": [{"key": "HD", "value": "d"}],
        "bitrate_range": [{"key": "HD", "value": "900,1600"}, {"key": "SD", "value": "1600,4000"},
                          "not an object", {"key": "LD", "value": "300,600"}],
        "bitrate_mapping": [{"key": "chapters", "value": "LD"}, {"key": 3, "value": "x"}, {"key": "chapters2", "value": "HD"}],
        "login_bitrate": ""}})");
    BitrateConfig *b = BitrateConfig::instance();
    // HD and SD stand before the bad element and are kept; LD comes after it and is lost. The
    // mapping array that follows is still read, up to its numeric key.
    EXPECT_EQ(b->GetBitrateRangeMap().keys(), QStringList({"HD", "SD"}));
    EXPECT_EQ(b->GetBitrateTypeFromChapter(QStringLiteral("chapters")), "LD");
    EXPECT_EQ(b->GetBitrateTypeFromChapter(QStringLiteral("chapters2")), "STD"); // stopped; live default
    EXPECT_TRUE(b->bLoginBitrate(QString(), false)); // "" adds one empty entry
}

TEST_F(BitrateConfigTest, AnObjectWithDataCountsAsLoadedEvenWhenEmpty)
{
    serveVod(R"({"data": {}})");
    BitrateConfig *b = BitrateConfig::instance();
    EXPECT_TRUE(b->isVodLoaded());
    // An empty "data" removes the default ranges, where a 404 would have left seven.
    EXPECT_TRUE(b->GetBitrateRangeMap().isEmpty());
    EXPECT_EQ(b->GetTypeFromBitrate(1000000), "");
}

TEST_F(BitrateConfigTest, LiveRetryNeverOverwritesTheOnDemandChapterMapping)
{
    serveVod(R"({"data": {"bitrate_mapping": [{"key": "chapters4", "value": "4K"}, {"key": "chapters", "value": "HSD"}]}})");
    BitrateConfig *b = BitrateConfig::instance();
    EXPECT_FALSE(b->isLiveLoaded());

    // The first download met a 404. Serving the document now and setting the interval to 0 lets a
    // lookup on the existing instance fetch it.
    serveLive(R"({"cdnbitrate_info": {"HD": "adapt=0&BR=xx"}})");
    BitrateConfig::setRetryInterval(0);
    EXPECT_EQ(b->GetBitrateTypeFromChapter(QStringLiteral("chapters4")), "4K");
    EXPECT_TRUE(b->isLiveLoaded());
    EXPECT_EQ(b->GetBitrateTypeFromChapter(QStringLiteral("chapters")), "HSD");
    // Chapters fall back to their defaults one by one, even with a document loaded; ranges do not.
    EXPECT_EQ(b->GetBitrateTypeFromChapter(QStringLiteral("chapters3")), "HD"); // absent: default
    EXPECT_EQ(b->GetLiveBitrateParam(QStringLiteral("HD")), "adapt=0&BR=xx");  // document over default
    EXPECT_EQ(b->GetLiveBitrateParam(QStringLiteral("SD")), "adapt=0&BR=td");
}

TEST_F(BitrateConfigTest, ALiveDocumentThatIsNotAnObjectKeepsTheDefaults)
{
    // Valid JSON, but an array at the top level is not accepted as a live document.
    serveLive("[1, 2, 3]");
    BitrateConfig *b = BitrateConfig::instance();
    EXPECT_FALSE(b->isLiveLoaded());
    EXPECT_EQ(b->GetLiveBitrateParam(QStringLiteral("SD")), "adapt=0&BR=td");
    EXPECT_FALSE(b->parseLiveConfig(QStringLiteral("{broken")));
    // The key "Vip" is found by a lookup for "VIP", so level names in the document match in any
    // case.
    EXPECT_TRUE(b->parseLiveConfig(QStringLiteral(R"({"userbitrate_info": {"Vip": "b=1-9"}})")));
    EXPECT_EQ(b->getLiveCdnBitrateParam(QStringLiteral("VIP")), "b=1-9");
    // The return value reports that the document was parsed, not that its user levels were taken
    // over.
    EXPECT_TRUE(b->parseLiveConfig(QStringLiteral(R"({"userbitrate_info": {"vip": "b=0-0"}})")));
    EXPECT_EQ(b->getLiveCdnBitrateParam(QStringLiteral("VIP")), "b=1-9"); // read once per instance
}

TEST_F(BitrateConfigTest, UnreachableLiveDocumentIsRetriedAtMostOncePerInterval)
{
    BitrateConfig *b = BitrateConfig::instance();
    EXPECT_EQ(requestsFor("/live.json"), 1);
    EXPECT_EQ(requestsFor("/vod.json"), 1);
    // Ten lookups within the interval cause no further request.
    for (int i = 0; i < 10; ++i)
        b->GetTypeFromBitrate(700000);
    EXPECT_EQ(requestsFor("/live.json"), 1);

    // The interval takes effect on an existing instance. One request at creation plus one for each
    // of the two lookups below makes three.
    BitrateConfig::setRetryInterval(0);
    b->GetTypeFromBitrate(700000);
    b->GetBitrateName(QStringLiteral("HD"), kLive);
    EXPECT_EQ(requestsFor("/live.json"), 3);
    EXPECT_EQ(requestsFor("/vod.json"), 1); // the on-demand tables are in place from the start
}

} // namespace
