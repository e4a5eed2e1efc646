#include "OrvaPlayer/playersessionmanager.h"
#include "OrvaPlayer/playsession.h"
#include "PlayMetrics/mediaplayerdata.h"
#include "StreamCore/orvamedia.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

const char kLiveLoading[] = R"({"videoType":"0","title":"News","channel":"ch01"})";

std::string answer(PlayerSessionManager &store, const std::string &key, const std::string &name)
{
    std::map<std::string, std::string> info{{name, std::string()}};
    if (store.GetPlaySessionInfo(key, info) != 0)
        return "<absent>";
    return info[name];
}

bool present(PlayerSessionManager &store, const std::string &key)
{
    std::map<std::string, std::string> info;
    return store.GetPlaySessionInfo(key, info) == 0;
}

// A clock that moves one second per reading, so creation order is unambiguous.
PlayerSessionManager::TimeSource tickingClock()
{
    auto now = std::make_shared<PlaySession::Clock::time_point>();
    return [now] { return *now += std::chrono::seconds(1); };
}

TEST(PlaySessionStore, KeyOfFiveBytesIsTheShortestAccepted)
{
    PlayerSessionManager store;
    EXPECT_EQ(store.CreateNewPlaySession("abcd", "t", "s", kLiveLoading), -1);
    EXPECT_FALSE(present(store, "abcd"));
    EXPECT_EQ(store.CreateNewPlaySession("abcde", "t", "s", kLiveLoading), 0);
    EXPECT_TRUE(present(store, "abcde"));
}

TEST(PlaySessionStore, DuplicateKeyKeepsTheFirstSession)
{
    PlayerSessionManager store;
    ASSERT_EQ(store.CreateNewPlaySession("key01", "first", "start1", kLiveLoading), 0);
    EXPECT_EQ(store.CreateNewPlaySession("key01", "second", "start2", R"({"videoType":"2","title":"Film"})"), -1);
    std::map<std::string, std::string> info{{"sessionType", ""}, {"sessionStartInfo", ""}, {"videoTitle", ""},
                                            {"player_n", ""}};
    ASSERT_EQ(store.GetPlaySessionInfo("key01", info), 0);
    EXPECT_EQ(info["sessionType"], "first");
    EXPECT_EQ(info["sessionStartInfo"], "start1");
    EXPECT_EQ(info["videoTitle"], "News");
    EXPECT_EQ(info["player_n"], "ZOREZI_CDN_LIVE_DRM_PLAYER");
}

TEST(PlaySessionStore, FiftyOneCreationsEvictTheOldest)
{
    struct Case { bool ticking; const char *gone; };
    // Keys are created in descending key order; with equal times the first in key order goes.
    const Case cases[] = {{true, "key1050"}, {false, "key1000"}};
    for (const Case &c : cases) {
        PlayerSessionManager store;
        if (c.ticking)
            store.setClock(tickingClock());
        else
            store.setClock([] { return PlaySession::Clock::time_point(); });
        for (int i = 50; i >= 0; --i)
            ASSERT_EQ(store.CreateNewPlaySession("key" + std::to_string(1000 + i), "t", "", "{}"), 0);
        int held = 0;
        for (int i = 0; i <= 50; ++i)
            held += present(store, "key" + std::to_string(1000 + i)) ? 1 : 0;
        EXPECT_EQ(held, 50);
        EXPECT_FALSE(present(store, c.gone)) << c.gone;
    }
}

TEST(PlaySessionStore, CloneKeyIsNineTimeDigitsThenAnInteger)
{
    PlayerSessionManager store;
    store.setTimeOfDay([] { return QTime(1, 2, 3, 4); });
    ASSERT_EQ(store.CreateNewPlaySession("live-1", "t", "", kLiveLoading), 0);
    for (int i = 0; i < 20; ++i) {
        std::string newKey;
        ASSERT_EQ(store.CloneLiveToShift("live-1", newKey), 0);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^010203004-?[0-9]+$"))
                        .match(QString::fromStdString(newKey)).hasMatch()) << newKey;
        EXPECT_TRUE(present(store, newKey));
    }
    std::string untouched = "kept";
    EXPECT_EQ(store.CloneLiveToShift("missing", untouched), -1);
    EXPECT_EQ(untouched, "kept");
}

TEST(PlaySessionStore, ClonesTakeTheirOwnLabelAndLeaveTheSource)
{
    struct Case { bool toShift; const char *loading; const char *source, *clone; };
    const Case cases[] = {
        {true, kLiveLoading, "ZOREZI_CDN_LIVE_DRM_PLAYER", "ZOREZI_LIVESHIFT_DRM_PLAYER"},
        {false, R"({"videoType":"3","title":"News","channel":"ch01"})", "ZOREZI_LIVESHIFT_DRM_PLAYER",
         "ZOREZI_CDN_LIVE_DRM_PLAYER"},
    };
    for (const Case &c : cases) {
        PlayerSessionManager store;
        ASSERT_EQ(store.CreateNewPlaySession("source", "type", "start", c.loading), 0);
        std::string newKey;
        ASSERT_EQ(c.toShift ? store.CloneLiveToShift("source", newKey) : store.CloneShiftToLive("source", newKey), 0);
        EXPECT_EQ(answer(store, "source", "player_n"), c.source);
        EXPECT_EQ(answer(store, newKey, "player_n"), c.clone);
        EXPECT_EQ(answer(store, newKey, "sessionType"), "type");
        EXPECT_EQ(answer(store, newKey, "sessionStartInfo"), "start");
        EXPECT_EQ(answer(store, newKey, "ch_id"), "ch01");
    }
}

TEST(PlaySessionStore, CloneOfTheOldestSessionAtCapacityStays)
{
    PlayerSessionManager store;
    store.setClock(tickingClock());
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(store.CreateNewPlaySession("key" + std::to_string(1000 + i), "t", "", kLiveLoading), 0);
    std::string newKey;
    ASSERT_EQ(store.CloneLiveToShift("key1000", newKey), 0);
    EXPECT_TRUE(present(store, newKey));
    EXPECT_FALSE(present(store, "key1000"));
    EXPECT_TRUE(present(store, "key1001"));
}

TEST(PlaySessionStore, P2PStyleFollowsTheLoopbackAddress)
{
    struct Case { const char *url; const char *style; };
    const Case cases[] = {
        {"http://127.0.0.1:9000/live/a.m3u8", "T"},
        {"http://10.0.0.1/127.0.0/a.m3u8", "F"},
        {"", "F"},
    };
    for (const Case &c : cases) {
        PlayerSessionManager store;
        ASSERT_EQ(store.CreateNewPlaySession("style", "t", "", "{}"), 0);
        ASSERT_EQ(store.UpdateSessionInfo("style", "vdnRequestUrl", c.url), 0);
        EXPECT_EQ(answer(store, "style", "P2PStyle"), c.style) << c.url;
    }
}

TEST(PlaySessionStore, VdnRequestAddressIsSetOnce)
{
    PlayerSessionManager store;
    ASSERT_EQ(store.CreateNewPlaySession("vdn01", "t", "", "{}"), 0);
    EXPECT_EQ(store.UpdateSessionInfo("vdn01", "vdnRequestUrl", "http://first/"), 0);
    EXPECT_EQ(store.UpdateSessionInfo("vdn01", "vdnRequestUrl", "http://second/"), 0);
    EXPECT_EQ(answer(store, "vdn01", "ch_url"), "http://first/");
    EXPECT_EQ(store.UpdateSessionInfo("nobody", "vdnRequestUrl", "http://x/"), -1);
}

TEST(PlaySessionStore, QueryKeepsTheCallersValuesAndIgnoresUnknownKeys)
{
    PlayerSessionManager store;
    ASSERT_EQ(store.CreateNewPlaySession("query", "t", "", kLiveLoading), 0);
    std::map<std::string, std::string> info{{"videoId", "mine"}, {"ch_id", ""}, {"whatever", ""}};
    ASSERT_EQ(store.GetPlaySessionInfo("query", info), 0);
    EXPECT_EQ(info["videoId"], "mine");
    EXPECT_EQ(info["ch_id"], "ch01");
    EXPECT_EQ(info["whatever"], "");
    const auto before = info;
    EXPECT_EQ(store.GetPlaySessionInfo("absent", info), -1);
    EXPECT_EQ(info, before);
}

MediaPlayerData playData()
{
    MediaPlayerData d;
    d.title = "Title";
    d.channelId = "ch09";
    d.videoId = "vid7";
    d.playChannel = "pc3";
    d.bitrate = 2500;
    d.hlsCdnInfo = R"({"cdn_name":"Edge"})";
    d.startTime = 5;
    d.lookBackBeginTime = 100;
    return d;
}

OrvaMedia mediaOf(int type, bool local)
{
    OrvaMedia m;
    m.type = static_cast<OrvaMedia::Type>(type);
    m.isLocalFile = local;
    m.slices.append(OrvaMediaSlice{0, QString(), QStringLiteral("http://cdn/a.m3u8"), QString()});
    return m;
}

TEST(PlaySessionMedia, CodesAndLabelsByMediaType)
{
    struct Case { int type; bool local; int result, code; const char *label, *videoType, *cdn, *bit, *title; };
    const Case cases[] = {
        {OrvaMedia::Type_Live, false, 0, 0, "ZOREZI_CDN_LIVE_DRM_PLAYER", "LIVE", "", "2", "Title"},
        {OrvaMedia::Type_Vod, false, 0, 1, "ZOREZI_VOD_DRM_PLAYER", "VOD", "", "2", "Title"},
        {OrvaMedia::Type_Vod, true, 0, 2, "ZOREZI_VOD_PLAYER", "VOD", "127.0.0.2", "2500", "Title"},
        {OrvaMedia::Type_LookBack, false, 0, 3, "ZOREZI_LIVEBACK_DRM_PLAYER", "LIVE", "", "2", "ch09 Title"},
        {OrvaMedia::Type_LookBackSeek, false, 0, 3, "ZOREZI_LIVEBACK_DRM_PLAYER", "LIVE", "", "2", "ch09 Title"},
        {OrvaMedia::Type_TimeShift, false, 0, 4, "ZOREZI_LIVESHIFT_DRM_PLAYER", "LIVE", "", "2", "Title"},
    };
    for (const Case &c : cases) {
        PlaySession s("media", "t");
        EXPECT_EQ(s.SetMediaInfo(playData(), mediaOf(c.type, c.local)), c.result) << c.type;
        EXPECT_EQ(s.videoTypeCode, c.code);
        std::string v;
        s.GetInfo("player_n", v);
        EXPECT_EQ(v, c.label);
        s.GetInfo("videoType", v);
        EXPECT_EQ(v, c.videoType);
        v = "x";
        s.GetInfo("cdn", v);
        EXPECT_EQ(v, c.cdn) << c.label;
        s.GetInfo("cdn_n", v);
        EXPECT_EQ(v, "Edge");
        s.GetInfo("bit", v);
        EXPECT_EQ(v, c.bit);
        s.GetInfo("videoTitle", v);
        EXPECT_EQ(v, c.title);
        s.GetInfo("ch_url", v);
        EXPECT_EQ(v, "http://cdn/a.m3u8");
    }
    PlaySession lookBack("media", "t");
    lookBack.SetMediaInfo(playData(), mediaOf(OrvaMedia::Type_LookBack, false));
    EXPECT_EQ(lookBack.statisticsData.startTime, "105000");
}

TEST(PlaySessionMedia, AnAdvertChangesOnlyTheCode)
{
    PlaySession s("media", "t");
    ASSERT_EQ(s.SetMediaInfo(playData(), mediaOf(OrvaMedia::Type_Live, false)), 0);
    EXPECT_EQ(s.SetMediaInfo(MediaPlayerData(), mediaOf(OrvaMedia::Type_Ad, false)), -1);
    EXPECT_EQ(s.videoTypeCode, -1);
    EXPECT_EQ(s.statisticsData.playerName, "ZOREZI_CDN_LIVE_DRM_PLAYER");
    EXPECT_EQ(s.statisticsData.title, "Title");
    EXPECT_EQ(s.statisticsData.bitrate, 2);
}

TEST(PlaySessionMedia, CdnTextThatIsNotJsonFailsButKeepsTheFieldsSet)
{
    PlayerSessionManager store;
    ASSERT_EQ(store.CreateNewPlaySession("cdnbad", "t", "", "{}"), 0);
    MediaPlayerData d = playData();
    d.hlsCdnInfo = "not json";
    EXPECT_EQ(store.UpdateSessionInfo("cdnbad", d, mediaOf(OrvaMedia::Type_Live, false)), -1);
    EXPECT_EQ(answer(store, "cdnbad", "player_n"), "ZOREZI_CDN_LIVE_DRM_PLAYER");
    EXPECT_EQ(store.UpdateSessionInfo("nobody", d, mediaOf(OrvaMedia::Type_Live, false)), -1);
}

TEST(PlaySessionStart, LoadingJsonKinds)
{
    struct Case { const char *json; int result, code; const char *label, *title, *videoId, *channel, *startTime; };
    const Case cases[] = {
        {R"({"videoType":"1","channel":"ch05","title":"Match","startTime":"1700000000000"})", 0, 3,
         "ZOREZI_LIVEBACK_DRM_PLAYER", "ch05 Match", "ch05", "ch05", "1700000000000"},
        {R"({"videoType":0,"title":"News","channelId":"ch02"})", 0, 0, "ZOREZI_CDN_LIVE_DRM_PLAYER", "News", "News",
         "ch02", ""},
        {R"({"videoVsid":"vs1","videoTitle":"Film","vsetId":"set9"})", 0, 1, "ZOREZI_VOD_DRM_PLAYER", "Film", "set9",
         "Film", ""},
        {R"({"videoType":"4","title":"P2P","id":"ch03"})", 0, 0, "ZOREZI_P2P_LIVE_PLAYER", "P2P", "P2P", "P2P", ""},
        {R"({"videoType":"3","title":"Shift","videoId":"ch04","startTime":12})", 0, 4, "ZOREZI_LIVESHIFT_DRM_PLAYER",
         "Shift", "ch04", "ch04", "12"},
        {R"({"videoType":"9","title":"Odd"})", 0, -1, "ZOREZI_UNKNOWN_PLAYER", "", "", "", ""},
        {R"({"title":"NoKind"})", 0, -1, "ZOREZI_UNKNOWN_PLAYER", "", "", "", ""},
        {"not json", -1, -1, "", "", "", "", ""},
    };
    for (const Case &c : cases) {
        PlaySession s("start", "t");
        EXPECT_EQ(s.SetStartInfo("brief", c.json), c.result) << c.json;
        EXPECT_EQ(s.startInfo, "brief");
        EXPECT_EQ(s.videoTypeCode, c.code) << c.json;
        EXPECT_EQ(s.statisticsData.playerName, c.label) << c.json;
        EXPECT_EQ(s.statisticsData.title, c.title) << c.json;
        EXPECT_EQ(s.statisticsData.videoId, c.videoId) << c.json;
        EXPECT_EQ(s.statisticsData.channelId, c.channel) << c.json;
        EXPECT_EQ(s.statisticsData.startTime, c.startTime) << c.json;
    }
}

} // namespace

namespace {

TEST(PlaySessionStore, TheProcessWideStoreIsOneObject)
{
    IPlaySessionManager *store = IPlaySessionManager::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store, IPlaySessionManager::Instance());
    EXPECT_NE(dynamic_cast<PlayerSessionManager *>(store), nullptr);
}

} // namespace
