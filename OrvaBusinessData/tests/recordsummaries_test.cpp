#include "OrvaBusinessData/tests/recordfixture.h"

#include "OrvaBusinessData/tests/jsoncompare.h"
#include "OrvaBusinessData/videorecord/clivevideodata.h"
#include "OrvaBusinessData/videorecord/clookbackvideodata.h"
#include "OrvaBusinessData/videorecord/cvodvideodata.h"

#include <functional>
#include <memory>

using recordtest::RecordTest;

namespace {

class RecordSummaries : public RecordTest
{
protected:
    std::shared_ptr<KtVideo> live()
    {
        auto record = std::make_shared<CLiveVideoData>(nullptr);
        record->setMediaType(MEDIA_VIDEO_LIVE);
        record->setMediaSessionId("S-1");
        record->setPlayerData(QJsonObject{{"channel", "ketu1"}, {"vipFlag", 2}, {"liveType", "sat"}, {"title", "K1"},
                                          {"adid", "A1"}});
        return record;
    }

    std::shared_ptr<KtVideo> lookback()
    {
        setNow(1700000000);
        auto record = std::make_shared<CLookbackVideoData>(nullptr);
        record->setMediaType(MEDIA_VIDEO_LOOKBACK);
        record->setMediaSessionId("S-2");
        record->setPlayerData(QJsonObject{{"channel", "ketu1"}, {"vipFlag", 0}, {"title", "Show"},
                                          {"startTime", "1699990000"}, {"endTime", "1699993600"}});
        return record;
    }

    std::shared_ptr<CVodVideoData> vod(const char *set, bool local = false)
    {
        auto record = std::make_shared<CVodVideoData>(nullptr);
        record->setMediaType(MEDIA_VIDEO_VOD);
        record->setMediaSessionId("S-3");
        record->setPlayerData(QJsonObject{{"videoId", "V1"}, {"vsetId", set}, {"fc", "F"}, {"sc", "S"},
                                          {"sharedUrl", "u"}, {"title", "Episode"}, {"vipFlag", 1},
                                          {"isLocalVideo", local}, {"adid", "A3"}, {"videoType", 2}});
        return record;
    }
};

} // namespace

TEST_F(RecordSummaries, EachKindWritesItsThreeSummaries)
{
    answer("/newVideoset/getVideoAlbumInfoByVmsId", R"({"data":{"title":"Album","cs":"0","ep_count":24}})");
    struct Case
    {
        const char *name;
        std::function<std::shared_ptr<KtVideo>()> make;
        QJsonObject payment;
        QJsonObject loading;
        QJsonObject advert; // empty: no advert asked
        int albumRequests;
    };
    const Case cases[] = {
        {"live",
         [this] { return live(); },
         {{"sessionId", "S-1"}, {"guid", ""}, {"channelId", "ketu1"}, {"vipFlag", "2"}, {"videoType", "0"},
          {"title", "K1"}, {"videoSetCount", "1"}},
         {{"videoType", "0"}, {"title", "K1"}, {"channelId", "ketu1"}},
         {{"videoId", "ketu1"}, {"videoType", 0}, {"adid", "A1"}, {"title", "K1"}, {"bPaymentUser", false}},
         0},
        {"look-back",
         [this] { return lookback(); },
         {{"sessionId", "S-2"}, {"guid", ""}, {"channelId", "ketu1"}, {"vipFlag", "0"}, {"videoType", "1"},
          {"title", "Show"}, {"videoSetCount", "1"}},
         {{"videoType", "1"}, {"title", "Show"}, {"channelId", "ketu1"}},
         {{"videoId", "ketu1"}, {"videoType", 1}, {"adid", ""}, {"title", "Show"}, {"bPaymentUser", false}},
         0},
        {"single video",
         [this] { return vod(""); },
         {{"sessionId", "S-3"}, {"guid", "V1"}, {"channelId", ""}, {"vipFlag", "1"}, {"videoType", "2"},
          {"title", "Episode"}, {"videoSetCount", "1"}},
         {{"videoType", "2"}, {"title", "Episode"}, {"videoId", "V1"}},
         {{"videoId", "V1"}, {"videoVsid", ""}, {"videoType", 2}, {"adid", "A3"}, {"title", "Episode"}, {"fc", "F"},
          {"sc", "S"}, {"bPaymentUser", false}},
         0},
        {"video of a set",
         [this] { return vod("summary-set"); },
         {{"sessionId", "S-3"}, {"guid", "V1"}, {"channelId", ""}, {"vipFlag", "1"}, {"videoType", "2"},
          {"title", "Album"}, {"videoSetCount", "24"}},
         {{"videoType", "2"}, {"title", "Episode"}, {"videoId", "V1"}},
         {{"videoId", "V1"}, {"videoVsid", "summary-set"}, {"videoType", 2}, {"adid", "A3"}, {"title", "Episode"},
          {"fc", "F"}, {"sc", "S"}, {"bPaymentUser", false}},
         1},
        {"downloaded video",
         [this] { return vod("", true); },
         {{"sessionId", "S-3"}, {"guid", "V1"}, {"channelId", ""}, {"vipFlag", "1"}, {"videoType", "2"},
          {"title", "Episode"}, {"videoSetCount", "1"}},
         {{"videoType", "2"}, {"title", "Episode"}, {"videoId", "V1"}},
         {},
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<KtVideo> record = c.make();
        server.clearRequests();
        expectSameJson(object(record->getPaymentInfo()), c.payment);
        expectSameJson(object(record->getPaymentInfo()), c.payment);
        expectSameJson(object(record->getLoadingStatisticsData()), c.loading);
        if (c.advert.isEmpty())
            EXPECT_EQ(record->getMediaInfoForAd(), "");
        else
            expectSameJson(object(record->getMediaInfoForAd()), c.advert);
        EXPECT_EQ(countOf("/newVideoset/getVideoAlbumInfoByVmsId"), c.albumRequests);
        EXPECT_EQ(server.requestCount(), c.albumRequests);
    }
}

TEST_F(RecordSummaries, PaidUserFlagAndUnknownKindShowInTheSummaries)
{
    CLiveVideoData record(nullptr);
    record.setPaymentOrVipUser(true);
    const QJsonObject payment = object(record.getPaymentInfo());
    EXPECT_EQ(payment.value("vipFlag").toString(), "-1");
    EXPECT_EQ(payment.value("videoType").toString(), "-1");
    EXPECT_TRUE(object(record.getMediaInfoForAd()).value("bPaymentUser").toBool(false));
}
