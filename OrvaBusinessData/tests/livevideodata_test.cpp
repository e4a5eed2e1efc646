#include "OrvaBusinessData/tests/recordfixture.h"

#include "OrvaBusinessData/videorecord/clivevideodata.h"

using recordtest::RecordTest;

namespace {

class LiveRecord : public RecordTest
{
protected:
    // A live record that knows its flag and type, so reading it asks nothing.
    CLiveVideoData knownChannel(const char *title = "Page title")
    {
        CLiveVideoData record(factory());
        QJsonObject media{{"channel", "ketu1"}, {"vipFlag", 0}, {"liveType", "sat"}, {"title", title}};
        record.setPlayerData(media);
        return record;
    }
};

} // namespace

TEST_F(LiveRecord, FlagRequestAsksForTheChannelWithItsOption)
{
    answer("/epg/chlist", R"([{"vip_flag":"2","chn":"K1","type":"sat"}])");
    CLiveVideoData record(nullptr);
    EXPECT_EQ(record.getLiveVipFlag("ketu1"), 2);
    ASSERT_EQ(countOf("/epg/chlist"), 1);
    EXPECT_EQ(requestsTo("/epg/chlist").first().rawQuery, "c=ketu1&opt=1&serviceId=roveda");
}

TEST_F(LiveRecord, ChannelIdIsEncodedInTheFlagRequest)
{
    answer("/epg/chlist", "[]");
    CLiveVideoData record(nullptr);
    record.getLiveVipFlag("a&b c");
    ASSERT_EQ(countOf("/epg/chlist"), 1);
    EXPECT_EQ(requestsTo("/epg/chlist").first().rawQuery, "c=a%26b%20c&opt=1&serviceId=roveda");
}

TEST_F(LiveRecord, FlagAnswersDecideFlagTitleAndType)
{
    struct Case
    {
        QByteArray answer;
        int flag;
        std::string title;
        std::string liveType;
    };
    const Case cases[] = {
        {"[]", 0, "", ""},
        {"<html>busy</html>", 0, "", ""},
        {R"([{"chn":"K1","type":"sat"}])", 0, "", ""},
        {R"([{"vip_flag":3,"chn":"K1","type":"sat"}])", 3, "K1", "sat"},
        {R"([{"vip_flag":"3","chn":"K1"}])", 3, "K1", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        answer("/epg/chlist", c.answer);
        CLiveVideoData record(nullptr);
        EXPECT_EQ(record.getLiveVipFlag("ketu1"), c.flag);
        EXPECT_EQ(record.getMediaTitle(), c.title);
        EXPECT_EQ(record.getLiveType(), c.liveType);
    }
}

TEST_F(LiveRecord, KnownTitleStaysAndEmptyChannelAsksNothing)
{
    answer("/epg/chlist", R"([{"vip_flag":1,"chn":"K1"}])");
    CLiveVideoData record(nullptr);
    record.setMediaTitle("Mine");
    EXPECT_EQ(record.getLiveVipFlag("ketu1"), 1);
    EXPECT_EQ(record.getMediaTitle(), "Mine");

    server.clearRequests();
    EXPECT_EQ(record.getLiveVipFlag(""), -1);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(LiveRecord, PageThatKnowsFlagAndTypeAsksNothing)
{
    answer("/epg/chlist", R"([{"vip_flag":0,"type":"ter"}])");
    struct Case
    {
        QJsonObject media;
        int requests;
        int flag;
    };
    const Case cases[] = {
        {{{"channel", "ketu1"}, {"vipFlag", 1}, {"liveType", "sat"}}, 0, 1},
        {{{"channel", "ketu1"}, {"vipFlag", 1}}, 1, 0},
        {{{"channel", "ketu1"}, {"liveType", "sat"}}, 1, 0},
        {{{"liveType", "sat"}}, 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QJsonDocument(c.media).toJson().toStdString());
        server.clearRequests();
        CLiveVideoData record(nullptr);
        EXPECT_TRUE(record.setPlayerData(c.media));
        EXPECT_EQ(countOf("/epg/chlist"), c.requests);
        EXPECT_EQ(record.getVipFlagStatus(), c.flag);
    }
}

TEST_F(LiveRecord, LiveSourceKindDefaultsToFour)
{
    const std::pair<QJsonObject, int> cases[] = {
        {{{"channel", "c"}, {"vipFlag", 0}, {"liveType", "t"}}, 4},
        {{{"channel", "c"}, {"vipFlag", 0}, {"liveType", "t"}, {"sourceType", 0}}, 4},
        {{{"channel", "c"}, {"vipFlag", 0}, {"liveType", "t"}, {"sourceType", 2}}, 2},
    };
    for (const auto &c : cases) {
        CLiveVideoData record(nullptr);
        record.setPlayerData(c.first);
        EXPECT_EQ(record.getSourceType(), c.second);
    }
}

TEST_F(LiveRecord, FlagshipListGetsThePageNames)
{
    answer("/newVideoset/getOrvaVideoAlbumList",
           R"({"data":{"total":2,"list":[{"title":"A","image":"a.png","vsetid":"S1","extra":7},{"title":"B"}]}})");
    CLiveVideoData record(nullptr);
    const QJsonObject list = object(record.getWangpaijiemuData("ketu1"));
    EXPECT_EQ(list.value("total").toInt(), 2);
    const QJsonArray entries = list.value("list").toArray();
    ASSERT_EQ(entries.size(), 2);
    const QJsonObject first = entries.at(0).toObject();
    EXPECT_EQ(first.value("name").toString(), "A");
    EXPECT_EQ(first.value("img").toString(), "a.png");
    EXPECT_EQ(first.value("vsid").toString(), "S1");
    EXPECT_EQ(first.value("extra").toInt(), 7);
    const QJsonObject second = entries.at(1).toObject();
    EXPECT_TRUE(second.value("vsid").isString());
    EXPECT_EQ(second.value("vsid").toString(), "");
    EXPECT_TRUE(second.value("vsetid").isNull());
    EXPECT_TRUE(second.value("image").isNull());

    ASSERT_EQ(countOf("/newVideoset/getOrvaVideoAlbumList"), 1);
    EXPECT_EQ(requestsTo("/newVideoset/getOrvaVideoAlbumList").first().rawQuery,
              "c=ketu1&cs=1&n=30&p=1&serviceId=roveda");
}

TEST_F(LiveRecord, FlagshipAnswersWithoutAListGiveAnEmptyList)
{
    const std::pair<QByteArray, std::string> cases[] = {
        {R"({"code":1})", R"({"list":[],"total":0})"},
        {"not json", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        answer("/newVideoset/getOrvaVideoAlbumList", c.first);
        CLiveVideoData record(nullptr);
        EXPECT_EQ(record.getWangpaijiemuData("ketu1"), c.second) << c.first.toStdString();
    }
    CLiveVideoData record(nullptr);
    EXPECT_EQ(record.getMediaList(), "");
}

TEST_F(LiveRecord, GuideAroundNowIsPassedOnWhenItIsJson)
{
    answer("/epg/getScopeEpg", R"({"code":200,"EPG":[]})");
    CLiveVideoData record(nullptr);
    EXPECT_EQ(record.getLiveEpg("a b", "2", "3"), R"({"code":200,"EPG":[]})");
    ASSERT_EQ(countOf("/epg/getScopeEpg"), 1);
    EXPECT_EQ(requestsTo("/epg/getScopeEpg").first().rawQuery, "c=a%20b&preNum=2&serviceId=roveda&sufNum=3");

    answer("/epg/getScopeEpg", "<html>");
    EXPECT_EQ(record.getLiveEpg("ketu1", "2", "2"), "");
    server.clearRequests();
    EXPECT_EQ(record.getLiveEpg("", "2", "2"), "");
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(LiveRecord, GuideWalkFindsTheProgrammeOnAir)
{
    struct Case
    {
        const char *name;
        qint64 now;
        QByteArray guide;
        qint64 begin;
        qint64 end;
        const char *title;
    };
    const Case cases[] = {
        {"code as text", 1000, R"({"code":"200","EPG":[{"startTime":"900","endTime":"1100","title":"P"}]})", 0, 0,
         "Page title"},
        {"starts exactly now", 1000,
         R"({"code":200,"EPG":[{"startTime":"1000","endTime":"1100","title":"Next"},{"startTime":"950","endTime":"1050","title":"Covers"}]})",
         950, 1050, "Covers"},
        {"times as numbers", 1000, R"({"code":200,"EPG":[{"startTime":900,"endTime":1100,"title":"N"}]})", 0, 0,
         "Page title"},
        {"earlier programme first", 1000,
         R"({"code":200,"EPG":[{"startTime":"100","endTime":"200","title":"Past"},{"startTime":"900","endTime":"1100","title":"On air"}]})",
         900, 1100, "On air"},
        {"after 2038", 4102444800,
         R"({"code":200,"EPG":[{"startTime":"4102444000","endTime":"4102448000","title":"Far"}]})", 4102444000,
         4102448000, "Far"},
        {"title served percent-encoded", 1000,
         R"({"code":200,"EPG":[{"startTime":"900","endTime":"1100","title":"%E6%99%A8%E9%97%B4 7%"}]})", 900, 1100,
         "晨间 7%"},
        {"not json", 1000, "<html>", 0, 0, "Page title"},
        {"nothing covers now", 1000, R"({"code":200,"EPG":[{"startTime":"100","endTime":"1000","title":"Ended"}]})", 0,
         0, "Page title"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setNow(c.now);
        answer("/epg/getScopeEpg", c.guide);
        CLiveVideoData record = knownChannel();
        const QJsonObject data = object(record.getMediaData());
        EXPECT_EQ(data.value("beginTime").toDouble(), c.begin);
        EXPECT_EQ(data.value("endTime").toDouble(), c.end);
        EXPECT_EQ(data.value("videoLength").toDouble(), c.end - c.begin);
        EXPECT_EQ(data.value("videoTitle").toString(), QString::fromUtf8(c.title));
        EXPECT_EQ(record.getBeginTime(), c.begin);
    }
    EXPECT_EQ(requestsTo("/epg/getScopeEpg").first().rawQuery, "c=ketu1&preNum=2&serviceId=roveda&sufNum=2");
}

TEST_F(LiveRecord, OneDayGuidePutsChannelAndDateBeforeTheConfiguredQuery)
{
    setZone("Asia/Shanghai");
    useMain({{"one_day_epg", server.url("/api/getEPG?src=pc")}});
    server.onPrefix("GET", "/api/getEPG/", testkit::FixtureReply::json(200, R"({"ketu1":{}})"));
    CLiveVideoData record(nullptr);
    // 2023-01-01 00:30 in Shanghai is still 2022-12-31 in UTC.
    EXPECT_EQ(record.getOneDayLiveEpgInfo("a/b c", "1672504200"), R"({"ketu1":{}})");
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.request(0).target, "/api/getEPG/a%2Fb%20c/2023/01/01?src=pc");

    // No channel given: the record's own; no channel at all: nothing is asked.
    record.setMediaId("ketu1");
    setNow(1672504200);
    EXPECT_FALSE(record.getOneDayLiveEpgInfo("", "").empty());
    EXPECT_EQ(server.request(1).target, "/api/getEPG/ketu1/2023/01/01?src=pc");
    CLiveVideoData nobody(nullptr);
    EXPECT_EQ(nobody.getOneDayLiveEpgInfo("", ""), "");
    EXPECT_EQ(server.requestCount(), 2);

    server.onPrefix("GET", "/api/getEPG/", testkit::FixtureReply::json(200, "oops"));
    EXPECT_EQ(record.getOneDayLiveEpgInfo("ketu1", "1672504200"), "");
}
