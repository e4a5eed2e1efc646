#include "OrvaBusinessData/tests/recordfixture.h"

#include "OrvaBusinessData/videorecord/cvodvideodata.h"

using recordtest::RecordTest;

namespace {

class VodRecord : public RecordTest
{
};

} // namespace

TEST_F(VodRecord, PageAndVideoInformationFillTheRecord)
{
    struct Case
    {
        const char *name;
        QJsonObject media;
        const char *reply; // null: the information route answers nothing
        bool ok;
        int infoRequests;
        int vipFlag;
        std::string adid;
        std::string sharedUrl;
        std::string fc;
        std::string img;
        std::string vsetId;
    };
    const QJsonObject single{{"videoId", "V1"}, {"vipFlag", 2}, {"adid", "A9"}, {"sharedUrl", "page-url"}, {"fc", " F "}};
    const Case cases[] = {
        {"first set key wins even when empty", {{"vsetId", ""}, {"videoVsid", "S1"}, {"videoId", "V1"}}, "{}", true, 1, 0,
         "", "", "", "", ""},
        {"neither set nor video", {{"title", "x"}}, "{}", false, 0, -1, "", "", "", "", ""},
        {"page gave everything", {{"videoId", "V1"}, {"vipFlag", 2}, {"fc", "a"}, {"sc", "b"}, {"sharedUrl", "u"}},
         "{}", true, 0, 2, "", "u", "a", "", ""},
        {"reply without a flag makes it free", single, R"({"img":"i.png"})", true, 1, 0, "A9", "page-url", "", "i.png", ""},
        {"flag as text", single, R"({"vip_flag":"1"})", true, 1, 1, "A9", "page-url", "", "", ""},
        {"flag as number", single, R"({"vip_flag":1})", true, 1, 1, "A9", "page-url", "", "", ""},
        {"no adverts", single, R"({"ad":"0"})", true, 1, 0, "0", "page-url", "", "", ""},
        {"other advert value", single, R"({"ad":"1"})", true, 1, 0, "A9", "page-url", "", "", ""},
        {"blank share address", single, R"({"url":"   ","fc":"f"})", true, 1, 0, "A9", "page-url", "f", "", ""},
        {"share address trimmed", single, R"({"url":" http://s "})", true, 1, 0, "A9", "http://s", "", "", ""},
        {"reply not json", single, "<html>", true, 1, 2, "A9", "page-url", "F", "", ""},
        {"no reply", single, nullptr, true, 1, 2, "A9", "page-url", "F", "", ""},
        {"reply is an array", single, R"([{"img":"x","vip_flag":"3"}])", true, 1, 0, "A9", "page-url", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        if (c.reply)
            answer("/video/videoinfoByGuid", c.reply);
        else
            server.on("GET", "/video/videoinfoByGuid", testkit::FixtureReply::text(200, ""));
        CVodVideoData record(nullptr);
        EXPECT_EQ(record.setPlayerData(c.media), c.ok);
        EXPECT_EQ(countOf("/video/videoinfoByGuid"), c.infoRequests);
        EXPECT_EQ(server.requestCount(), c.infoRequests);
        EXPECT_EQ(record.getVipFlagStatus(), c.vipFlag);
        EXPECT_EQ(record.getAdid(), c.adid);
        EXPECT_EQ(record.getSharedUrl(), c.sharedUrl);
        EXPECT_EQ(record.getFc(), c.fc);
        EXPECT_EQ(record.getImg(), c.img);
        EXPECT_EQ(record.getVSetId(), c.vsetId);
        if (!c.ok) {
            EXPECT_EQ(record.getErrorInfo().getErrType(), ORVA_ERR_META_VIDEO_INFO);
            EXPECT_EQ(record.getErrorInfo().getErrMsg(), "vsetId and guid is empty.");
        }
    }
    const QList<testkit::RecordedRequest> info = requestsTo("/video/videoinfoByGuid");
    ASSERT_FALSE(info.isEmpty());
    EXPECT_EQ(info.first().queryValue("guid"), "V1");
    EXPECT_EQ(info.first().queryValue("serviceId"), "roveda");
}

TEST_F(VodRecord, VideoInformationTakesTitleCategoriesAndLength)
{
    answer("/video/videoinfoByGuid",
           R"({"title":"Full","fc":"F","sc":"S","cvid":"C1","len":"00:45:10","vset_cs":"1","img":"i"})");
    CVodVideoData record(nullptr);
    const QJsonObject media{{"videoId", "V1"}, {"title", "Page"}, {"length", "00:01:00"}, {"lastPlayTime", 42},
                            {"isLocalVideo", false}, {"vide", "page-vide"}, {"videoType", 2}};
    ASSERT_TRUE(record.setPlayerData(media));
    EXPECT_EQ(record.getMediaTitle(), "Full");
    EXPECT_EQ(record.getSc(), "S");
    EXPECT_EQ(record.getVide(), "C1");
    EXPECT_EQ(record.getVideoDuration(), 2710);
    EXPECT_EQ(record.getVSetType(), "1");
    EXPECT_EQ(record.getLastPlayTime(), 42);
    EXPECT_EQ(record.getMediaType(), MEDIA_VIDEO_VOD);

    answer("/video/videoinfoByGuid", R"({"title":""})");
    CVodVideoData keeps(nullptr);
    ASSERT_TRUE(keeps.setPlayerData(media));
    EXPECT_EQ(keeps.getMediaTitle(), "Page");
    EXPECT_EQ(keeps.getVideoDuration(), 60);
}

TEST_F(VodRecord, DurationTextIsHoursMinutesSeconds)
{
    const std::pair<const char *, qint64> cases[] = {
        {"01:02:03", 3723},
        {"00:45:10", 2710},
        {"1::5", 3605},
        {"45:10", 0},
        {"2710", 0},
        {"", 0},
        {"a:b:c", 0},
        {"999999:00:00", 3599996400LL},
        {"9999999999999999:00:00", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CVodVideoData::stringToLongForVodDuration(c.first), c.second) << c.first;
}

TEST_F(VodRecord, ResourceAndDownloadTypesFollowTheSetKind)
{
    struct Case
    {
        std::string vsetId;
        std::string vsetType;
        int resource;
        int download;
    };
    const Case cases[] = {{"", "0", 2, 3}, {"S", "0", 3, 5}, {"S", "1", 1, 6}, {"S", "2", 4, 3}, {"S", "", 4, 3}};
    for (const Case &c : cases) {
        CVodVideoData record(nullptr);
        record.setVSetId(c.vsetId);
        record.setVSetType(c.vsetType);
        EXPECT_EQ(record.getVodResouceType(), c.resource) << c.vsetId << "/" << c.vsetType;
        EXPECT_EQ(record.getVodDownloadType(), c.download) << c.vsetId << "/" << c.vsetType;
    }
}

TEST_F(VodRecord, StreamInformationCarriesThePlayTokenAndSkipsDownloads)
{
    answer("/api/getHttpVideoInfo.do", R"({"hls_url":"vod"})");
    CVodVideoData record(nullptr);
    ASSERT_TRUE(record.setPlayerData(QJsonObject{{"videoId", "V1"}, {"fc", "a"}, {"sc", "b"}, {"sharedUrl", "u"}}));
    const std::string url = record.getVdnRequestUrl();
    EXPECT_NE(url.find("pid=V1"), std::string::npos) << url;
    record.setPlayToken("token-1");
    EXPECT_EQ(record.getVdnInfo(url), R"({"hls_url":"vod"})");
    const QList<testkit::RecordedRequest> vdn = requestsTo("/api/getHttpVideoInfo.do");
    ASSERT_EQ(vdn.size(), 1);
    EXPECT_EQ(vdn.first().header("vtoken"), "token-1");
    EXPECT_EQ(record.getErrorInfo().getErrType(), ORVA_ERR_UNKNOWN);

    server.clearRequests();
    CVodVideoData local(nullptr);
    ASSERT_TRUE(local.setPlayerData(
        QJsonObject{{"videoId", "V1"}, {"isLocalVideo", true}, {"fc", "a"}, {"sc", "b"}, {"sharedUrl", "u"}}));
    EXPECT_EQ(local.getVdnInfo(local.getVdnRequestUrl()), "{}");
    EXPECT_EQ(server.requestCount(), 0);
}
