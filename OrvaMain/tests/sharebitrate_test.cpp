// Share addresses of the current media, bitrate preferences and login bitrates, and the
// start-up arguments.
#include "Common/config/liveconfig.h"
#include "OrvaMain/tests/mediadatafixture.h"
#include "TestKit/fixtureserver.h"

#include <QSignalSpy>
#include <functional>

namespace {

using namespace mediadatatest;
using testkit::FixtureReply;
using testkit::FixtureServer;

// Serves the live and on-demand bitrate lists from a local server and fills the main configuration
// with share addresses, some with a query of their own and some without, because the addresses
// built from them differ.
class ShareBitrateTest : public MediaDataTest
{
protected:
    void SetUp() override
    {
        MediaDataTest::SetUp();
        // The server has to run before the configuration is built, since url() supplies the
        // addresses stored in it.
        ASSERT_TRUE(server.start());
        server.on("GET", "/live.json",
                  FixtureReply::json(200, R"({"channel_info":[{"channel":"ketu1","login_bitrate":"SD|HSD"}]})"));
        server.on("GET", "/vod.json", FixtureReply::json(200, R"({"data":{"login_bitrate":"HD"}})"));
        // Dropped so that channel data loaded by an earlier test cannot answer for this one.
        LiveConfig::freeinstance();
        ASSERT_TRUE(ComServerConfig::instance()->initServerConfig(configtest::document({
            {"live_config_url", server.url("/live.json")},
            {"bitrate_vod", server.url("/vod.json")},
            {"vod_share", "http://share.test/vide/index.shtml?from=pc"},
            {"column_share", "http://share.test/vida/column.shtml"},
            {"program_share", "http://share.test/vida/program.shtml"},
            {"customize_share", "http://share.test/zj/index.shtml"},
            {"live_ketu_share", "http://live.test/live"},
            {"live_local_share", "http://local.test/#page5"},
            {"medium_share", "http://share.test/mid/index.shtml"},
            {"multivideo_share", "http://share.test/ydzb/index.shtml"},
            {"game_share", "http://sports.test/match.html"},
            {"orva_download_web", "http://app.test/#page5"},
        })));
    }
    void TearDown() override
    {
        LiveConfig::freeinstance();
        server.stop();
        MediaDataTest::TearDown();
    }

    FixtureServer server;
};

struct ShareCase
{
    const char *name;
    // Alters this case's own copies of the play information before they are played.
    std::function<void(QJsonObject &vod, QJsonObject &live)> edit;
    bool live;
    int kind;         // -1: the play information's own "sourceType"
    const char *id;   // with kind: setSharedId's id
    QString address;
};

TEST_F(ShareBitrateTest, ShareAddressPerSource)
{
    const auto none = [](QJsonObject &, QJsonObject &) {};
    // Each address is a configured page plus an id. The joining sign depends on the page:
    // vod_share already has "?from=pc" and gets "&vide=A9", column_share has no query and gets
    // "?vsetid=VS7". Ids are percent-encoded, so "a&b" becomes "a%26b" and cannot split the query.
    // A page given in "sharedUrl" wins over the built address, and a video without an id falls
    // back to orva_download_web.
    const std::vector<ShareCase> cases = {
        {"vod", none, false, -1, nullptr, "http://share.test/vide/index.shtml?from=pc&vide=A9"},
        {"vod own page", [](QJsonObject &v, QJsonObject &) { v["sharedUrl"] = "http://own/page?x=1"; }, false, -1,
         nullptr, "http://own/page?x=1"},
        {"vod without vide", [](QJsonObject &v, QJsonObject &) { v["vide"] = ""; }, false, -1, nullptr,
         "http://app.test/#page5"},
        {"vod id with ampersand", [](QJsonObject &v, QJsonObject &) { v["vide"] = "a&b"; }, false, -1, nullptr,
         "http://share.test/vide/index.shtml?from=pc&vide=a%26b"},
        {"column", [](QJsonObject &v, QJsonObject &) { v["sourceType"] = 2; }, false, -1, nullptr,
         "http://share.test/vida/column.shtml?vsetid=VS7"},
        {"programme", [](QJsonObject &v, QJsonObject &) { v["sourceType"] = 3; }, false, -1, nullptr,
         "http://share.test/vida/program.shtml?vsetid=VS7"},
        {"programme own page",
         [](QJsonObject &v, QJsonObject &) {
             // Both fields are set to show that the item's own page also wins when the source is a
             // programme.
             v["sourceType"] = 3;
             v["sharedUrl"] = "http://own/p";
         },
         false, -1, nullptr, "http://own/p"},
        {"national channel", none, true, -1, nullptr, "http://live.test/live/ketu1"},
        {"national channel id with hash", [](QJsonObject &, QJsonObject &l) { l["videoId"] = "ketu#1"; }, true, -1,
         nullptr, "http://live.test/live/ketu%231"},
        {"local channel", [](QJsonObject &, QJsonObject &l) { l.remove("liveType"); }, true, -1, nullptr,
         "http://local.test/#page5"},
        {"multi-angle", none, false, ComMediaData::SOURCE_MULTIVIDEO, "m1", "http://share.test/ydzb/index.shtml?id=m1"},
        {"multi-angle empty id", none, false, ComMediaData::SOURCE_MULTIVIDEO, "",
         "http://share.test/ydzb/index.shtml?id="},
        {"match id with ampersand", none, false, ComMediaData::SOURCE_GAME, "a&b",
         "http://sports.test/match.html?id=a%26b"},
        {"customised set", none, false, ComMediaData::SOURCE_CUSTOMIZE, "a b&c",
         "http://share.test/zj/index.shtml?vsetid=a%20b%26c"},
        {"media account", none, false, ComMediaData::SOURCE_MEDIUM, "md1",
         "http://share.test/mid/index.shtml?mid=md1&vide=A9"},
        {"media account without vide", [](QJsonObject &v, QJsonObject &) { v["vide"] = ""; }, false,
         ComMediaData::SOURCE_MEDIUM, "md1", "http://share.test/mid/index.shtml?mid=md1"},
        {"none", none, false, ComMediaData::SOURCE_NONE, "x", ""},
        {"unknown kind", none, false, 9, "x", ""},
    };
    for (const ShareCase &c : cases) {
        // Taken afresh for each case, so one case's edits do not reach the next.
        QJsonObject vod = vodInfo();
        QJsonObject live = liveInfo();
        c.edit(vod, live);
        if (c.live)
            play(MediaVideoType_Live, live);
        else
            play(MediaVideoType_Vod, vod);
        // Called after play(), so the id set here decides the address even though a video is
        // loaded. With -1 the source stays the one in the play information.
        if (c.kind >= 0)
            media.setSharedId(static_cast<ComMediaData::SourceType>(c.kind), QString::fromUtf8(c.id));
        EXPECT_EQ(media.getSharedUrls(), c.address) << c.name;
    }
}

TEST_F(ShareBitrateTest, SharedIdIsReplacedEvenByNothing)
{
    media.setSharedId(ComMediaData::SOURCE_GAME, "g1");
    // An empty id is stored like any other. Were it ignored, the address would still end in "g1".
    media.setSharedId(ComMediaData::SOURCE_GAME, "");
    EXPECT_EQ(media.getSharedUrls(), "http://sports.test/match.html?id=");
}

struct LoginCase
{
    int kind;
    const char *bitrate;
    bool needsLogin;
};

TEST_F(ShareBitrateTest, LoginBitrateDependsOnTheMediaPlayingNow)
{
    // Loads the channel list from the local server; the live cases below need its entry for
    // "ketu1".
    ASSERT_TRUE(LiveConfig::instance()->Init());
    media.setCurrentChannel("ketu1");
    // On-demand video is checked against "HD" from the vod list, a live channel against its own
    // "SD|HSD". Case does not matter, and "HD" is not taken for part of "HSD". Time shift needs no
    // login for "SD" although the channel lists it, so the channel's list counts for live play
    // alone.
    const std::vector<LoginCase> cases = {
        {OrvaMedia::Type_Vod, "hd", true},       {OrvaMedia::Type_Vod, "SD", false},
        {OrvaMedia::Type_Live, "sd", true},      {OrvaMedia::Type_Live, "HD", false},
        {OrvaMedia::Type_TimeShift, "SD", false}, {OrvaMedia::Type_LookBack, "HD", false},
        {OrvaMedia::Type_Ad, "HD", false},       {-1, "HD", false},
    };
    for (const LoginCase &c : cases) {
        media.setCurrentMediaType(c.kind);
        EXPECT_EQ(media.bLoginBitrate(c.bitrate), c.needsLogin) << c.kind << " " << c.bitrate;
    }

    // From here on the on-demand list "HD" applies, so a media list needs a login as soon as it
    // offers "hd".
    media.setCurrentMediaType(OrvaMedia::Type_Vod);
    media.setMediaListBitrates(R"([{"bit":"ld"},{"bit":"sd"}])");
    EXPECT_FALSE(media.bContainsLoginBitrate());
    media.setMediaListBitrates(R"([{"bit":"ld"},{"bit":"hd"}])");
    EXPECT_TRUE(media.bContainsLoginBitrate());
    // The previous list contained "hd", so false here shows that unreadable text replaces the list
    // and does not leave the old one in force.
    media.setMediaListBitrates("not a list");
    EXPECT_FALSE(media.bContainsLoginBitrate());
}

TEST_F(ShareBitrateTest, CurrentBitrateMustBeInTheList)
{
    media.setMediaListBitrates(R"([{"bit":"hd"},{"bit":"sd"}])");
    QSignalSpy changed(&media, &ComMediaData::mediaCurrentBitrateChanged);
    // A bitrate missing from the list is ignored: no signal is sent and the value stays as it was.
    media.setMediaCurrentBitrate("4k");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(media.mediaCurrentBitrate(), "");
    media.setMediaCurrentBitrate("sd");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(media.mediaCurrentBitrate(), "sd");
}

TEST_F(ShareBitrateTest, LastBitratesAreKeptInUpperCase)
{
    media.setLastLiveBitrate("hd");
    media.setLastVodBitrate("sd");
    EXPECT_EQ(ComConfig::instance()->getLastLiveBitrate(), "HD");
    EXPECT_EQ(ComConfig::instance()->getLastVodBitrate(), "SD");
    // Reading through a new configuration shows that the values reached the settings file and not
    // just memory.
    ComConfig *again = restart();
    EXPECT_EQ(again->getLastLiveBitrate(), "HD");
    EXPECT_EQ(again->getLastVodBitrate(), "SD");
}

TEST_F(ShareBitrateTest, DesktopVideoIsASubstringOfAnArgument)
{
    EXPECT_FALSE(media.hasDesktopVideo());
    media.setArguments({"/opt/orva/Orva", "-autostart"});
    EXPECT_FALSE(media.hasDesktopVideo());
    media.setArguments({"/opt/orva/Orva", "--desktop=ketu1"});
    EXPECT_TRUE(media.hasDesktopVideo());
    // The text may stand anywhere in an argument, the first one included, and each call replaces
    // the earlier arguments.
    media.setArguments({"x--playmediafromserver"});
    EXPECT_TRUE(media.hasDesktopVideo());
    // The comparison is case-sensitive, so "--Desktop" does not match where "--desktop=ketu1" did.
    media.setArguments({"--Desktop"});
    EXPECT_FALSE(media.hasDesktopVideo());
    EXPECT_FALSE(media.isWinXP());
}

} // namespace
