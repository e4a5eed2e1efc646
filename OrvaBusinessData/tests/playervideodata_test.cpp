#include "OrvaBusinessData/tests/recordfixture.h"

#include "OrvaBusinessData/tests/jsoncompare.h"
#include "OrvaBusinessData/videorecord/clivevideodata.h"
#include "OrvaBusinessData/videorecord/clookbackvideodata.h"
#include "OrvaBusinessData/videorecord/cvodvideodata.h"

using recordtest::RecordTest;

namespace {

const char kLiveInfo[] = R"({"hls_url":"live"})";
const char kVodInfo[] = R"({"hls_url":"vod"})";

class PlayerVideoData : public RecordTest
{
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        answer("/api2/live.do", kLiveInfo);
        answer("/api/getHttpVideoInfo.do", kVodInfo);
        answer("/api2/liveTimeshift.do", R"({"ack":"yes","status":"1","public":"1"})");
        account.logged = true;
        account.userId = "U1";
    }

    // A streamed on-demand video whose page gave everything, so reading asks nothing.
    static QJsonObject streamedVideo()
    {
        return QJsonObject{{"videoId", "V1"}, {"fc", "F"}, {"sc", "S"}, {"sharedUrl", "share"}, {"title", "Video"}};
    }

    static QString errorText(const KtVideo &record) { return record.getErrorInfo().toJson(); }
};

} // namespace

TEST_F(PlayerVideoData, LiveTextHoldsTheProgrammeOnAir)
{
    setNow(1000);
    answer("/epg/getScopeEpg", R"({"code":200,"EPG":[{"startTime":"900","endTime":"1100","title":"News"}]})");
    CLiveVideoData record(nullptr);
    record.setMediaType(MEDIA_VIDEO_LIVE);
    record.setMediaSessionId("S-1");
    ASSERT_TRUE(record.setPlayerData(
        QJsonObject{{"channel", "ketu1"}, {"vipFlag", 0}, {"liveType", "sat"}, {"title", "K1"}, {"sourceType", "2"}}));
    record.getVdnInfo(record.getVdnRequestUrl());
    record.setAdData("AD");
    const QJsonObject expected{{"videoId", "ketu1"},    {"playSessionKey", "S-1"}, {"userid", "U1"},
                               {"videoInfo", kLiveInfo}, {"errMsg", errorText(record)}, {"liveType", "sat"},
                               {"sourceType", 2},        {"beginTime", 900},         {"endTime", 1100},
                               {"videoLength", 200},     {"videoTitle", "News"},     {"isCollect", 0},
                               {"advert", "AD"}};
    expectSameJson(object(record.getMediaData()), expected);
    EXPECT_EQ(object(errorText(record).toStdString()).value("errType").toInt(-1), 0);
}

TEST_F(PlayerVideoData, LookbackTextHoldsTheProgrammeTimes)
{
    setZone("Asia/Shanghai");
    setNow(1672545600 + 7200);
    CLookbackVideoData record(nullptr);
    record.setMediaType(MEDIA_VIDEO_LOOKBACK);
    record.setMediaSessionId("S-2");
    ASSERT_TRUE(record.setPlayerData(QJsonObject{{"channel", "ketu1"}, {"vipFlag", 0}, {"title", "Show"},
                                                 {"startTime", "1672545600"}, {"endTime", "1672549200"},
                                                 {"lastPlayTime", 30}}));
    record.getVdnInfo(record.getVdnRequestUrl());
    const QJsonObject expected{{"playSessionKey", "S-2"},
                               {"videoTitle", "Show"},
                               {"channelId", "ketu1"},
                               {"videoId", "202301011200ketu1"},
                               {"lookBackBeginTime", 1672545600},
                               {"lookBackEndTime", 1672549200},
                               {"videoLength", 3600},
                               {"public", true},
                               {"videoVsid", "ketu1"},
                               {"userid", "U1"},
                               {"videoInfo", kLiveInfo},
                               {"errMsg", errorText(record)},
                               {"advert", ""},
                               {"startTime", 30}};
    expectSameJson(object(record.getMediaData()), expected);
}

TEST_F(PlayerVideoData, OnDemandTextDescribesVideoAndSet)
{
    CVodVideoData record(nullptr);
    record.setMediaSessionId("S-3");
    QJsonObject media = streamedVideo();
    media.insert("videoVsid", "S1");
    media.insert("vide", "AL");
    media.insert("lastPlayTime", 12);
    media.insert("videoType", 2);
    ASSERT_TRUE(record.setPlayerData(media));
    record.setVSetType("1");
    record.getVdnInfo(record.getVdnRequestUrl());
    record.setAdData("AD");
    const QJsonObject expected{{"videoId", "V1"},       {"videoVsid", "S1"},       {"videoTitle", "Video"},
                               {"startTime", 12},       {"playSessionKey", "S-3"}, {"userid", "U1"},
                               {"videoInfo", kVodInfo}, {"errMsg", errorText(record)}, {"isLocalVideo", false},
                               {"sharedUrl", "share"},  {"sourceType", 1},         {"vide", "AL"},
                               {"isCollect", 0},        {"vodVideoType", 1},       {"vodDownloadType", 6},
                               {"advert", "AD"}};
    expectSameJson(object(record.getMediaData()), expected);
}

TEST_F(PlayerVideoData, OnDemandSourceKindFollowsTheSetKind)
{
    struct Case
    {
        int sourceType;
        std::string vsetType;
        int written;
    };
    const Case cases[] = {{1, "0", 3}, {1, "1", 2}, {1, "2", 1}, {0, "0", 1}, {7, "0", 7}, {2, "1", 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.sourceType) + "/" + c.vsetType);
        CVodVideoData record(nullptr);
        QJsonObject media = streamedVideo();
        media.insert("sourceType", c.sourceType);
        ASSERT_TRUE(record.setPlayerData(media));
        record.setVSetType(c.vsetType);
        EXPECT_EQ(object(record.getMediaData()).value("sourceType").toInt(-1), c.written);
        EXPECT_EQ(record.getSourceType(), c.written);
    }
}

TEST_F(PlayerVideoData, FavouritesAreAskedByVideoOrBySet)
{
    useLookups();
    favouritesDouble.ids = {"V1", "ketu1"};
    favouritesDouble.setIds = {"S9"};
    struct Case
    {
        const char *set;
        bool withFactory;
        int collected;
        QStringList asked;
    };
    const Case cases[] = {
        {"", true, 1, {"HasId:V1"}},
        {"S1", true, 0, {"HasVSetId:S1"}},
        {"S9", true, 1, {"HasVSetId:S9"}},
        {"", false, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.set) + (c.withFactory ? "" : " without factory"));
        favouritesDouble.asked.clear();
        CVodVideoData record(c.withFactory ? factory() : nullptr);
        QJsonObject media = streamedVideo();
        media.insert("vsetId", c.set);
        ASSERT_TRUE(record.setPlayerData(media));
        EXPECT_EQ(object(record.getMediaData()).value("isCollect").toInt(-1), c.collected);
        EXPECT_EQ(favouritesDouble.asked, c.asked);
    }

    favouritesDouble.asked.clear();
    answer("/epg/getScopeEpg", "{}");
    CLiveVideoData live(factory());
    ASSERT_TRUE(live.setPlayerData(QJsonObject{{"channel", "ketu1"}, {"vipFlag", 0}, {"liveType", "sat"}}));
    EXPECT_EQ(object(live.getMediaData()).value("isCollect").toInt(-1), 1);
    EXPECT_EQ(favouritesDouble.asked, QStringList({"HasId:ketu1"}));
}

TEST_F(PlayerVideoData, DownloadedVideoCarriesItsChapters)
{
    downloadsDouble.videoId = "V1";
    downloadsDouble.chapters = QJsonArray{QJsonObject{{"url", "/tmp/1.mp4"}, {"duration", 60}, {"image", "i"}}};
    struct Case
    {
        const char *name;
        bool local;
        bool lookups;
        bool withFactory;
        bool hasChapters;
    };
    const Case cases[] = {
        {"local video", true, true, true, true},
        {"streamed video", false, true, true, false},
        {"no download item", true, false, true, false},
        {"no factory", true, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setDownloadLookupSource(nullptr);
        if (c.lookups)
            useLookups();
        CVodVideoData record(c.withFactory ? factory() : nullptr);
        QJsonObject media = streamedVideo();
        media.insert("isLocalVideo", c.local);
        ASSERT_TRUE(record.setPlayerData(media));
        const QJsonObject data = object(record.getMediaData());
        EXPECT_EQ(data.contains("mp4info"), c.hasChapters);
        if (c.hasChapters) {
            EXPECT_EQ(data.value("mp4info").toObject(), (QJsonObject{{"chapters", downloadsDouble.chapters}}));
        }
        EXPECT_EQ(data.value("isLocalVideo").toBool(!c.local), c.local);
    }
}

TEST_F(PlayerVideoData, UserIdIsTheAccountsOrTheDevicesDigest)
{
    for (bool logged : {true, false}) {
        account.logged = logged;
        CVodVideoData record(nullptr);
        ASSERT_TRUE(record.setPlayerData(streamedVideo()));
        EXPECT_EQ(object(record.getMediaData()).value("userid").toString().toStdString(),
                  logged ? "U1" : account.macDigest);
    }
}

TEST_F(PlayerVideoData, StreamFailureIsCarriedInTheText)
{
    server.on("GET", "/api/getHttpVideoInfo.do", testkit::FixtureReply::text(503, ""));
    CVodVideoData record(nullptr);
    ASSERT_TRUE(record.setPlayerData(streamedVideo()));
    EXPECT_EQ(record.getVdnInfo(record.getVdnRequestUrl()), "");
    const QJsonObject data = object(record.getMediaData());
    const QJsonObject error = object(data.value("errMsg").toString().toStdString());
    EXPECT_EQ(error.value("errType").toInt(), record.getErrorInfo().getErrType());
    EXPECT_NE(record.getErrorInfo().getErrType(), ORVA_ERR_UNKNOWN);
    EXPECT_EQ(data.contains("httpDnsErrorIp"), record.getErrorInfo().getHttpDnsIpStatus());
}
