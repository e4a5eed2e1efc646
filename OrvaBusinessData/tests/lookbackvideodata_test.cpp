#include "OrvaBusinessData/tests/recordfixture.h"

#include "OrvaBusinessData/videorecord/clookbackvideodata.h"

using recordtest::RecordTest;

namespace {

constexpr qint64 kNow = 1700000000;
constexpr qint64 kStart = kNow - 7200;
constexpr qint64 kEnd = kStart + 3600;

class LookbackRecord : public RecordTest
{
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        setZone("Asia/Shanghai");
        setNow(kNow);
        answer("/api2/liveTimeshift.do", R"({"ack":"yes","status":"1","public":"1"})");
        answer("/api2/live.do", R"({"hls_url":"live"})");
    }

    static QString text(qint64 seconds) { return QString::number(seconds); }

    static QJsonObject errorOf(const CLookbackVideoData &record)
    {
        return object(record.getErrorInfo().toJson().toStdString());
    }
};

} // namespace

TEST_F(LookbackRecord, ProgrammeTimesComeFromTheirKeys)
{
    struct Case
    {
        const char *name;
        QJsonObject media;
        bool ok;
        qint64 begin;
        qint64 end;
        qint64 length;
        QString message;
    };
    const QJsonObject base{{"channel", "ketu1"}, {"vipFlag", 0}};
    auto with = [&base](std::initializer_list<QPair<QString, QJsonValue>> extra) {
        QJsonObject media = base;
        for (const auto &item : extra)
            media.insert(item.first, item.second);
        return media;
    };
    const Case cases[] = {
        {"start as number, end as text", with({{"videoStartTime", kStart}, {"endTime", text(kEnd)}}), true, kStart, kEnd,
         3600, {}},
        {"videoStartTime as text reads 0", with({{"videoStartTime", text(kStart)}, {"endTime", text(kEnd)}}), false, 0,
         kEnd, 0, QString("the begin time is incorrect. begin time:0, end time:%1").arg(kEnd)},
        {"startTime as number reads 0", with({{"startTime", kStart}, {"endTime", text(kEnd)}}), false, 0, kEnd, 0,
         QString("the begin time is incorrect. begin time:0, end time:%1").arg(kEnd)},
        {"times in one text",
         with({{"startTimeAndEndTimeInfo", QString("title=x,startTime=%1,endTime=%2,").arg(kStart).arg(kEnd)}}), true,
         kStart, kEnd, 3600, {}},
        {"duration 0 is worked out", with({{"startTime", text(kStart)}, {"endTime", text(kEnd)}, {"duration", "0"}}),
         true, kStart, kEnd, 3600, {}},
        {"duration kept", with({{"startTime", text(kStart)}, {"endTime", text(kEnd)}, {"duration", "1800"}}), true,
         kStart, kEnd, 1800, {}},
        {"end before start", with({{"startTime", text(kStart)}, {"endTime", text(kStart - 60)}}), true, kStart,
         kStart - 60, 0, {}},
        {"start without end", with({{"startTime", text(kStart)}}), false, kStart, 0, 0,
         QString("the begin time is incorrect. begin time:%1, end time:0").arg(kStart)},
        {"end without start", with({{"endTime", text(kEnd)}}), false, 0, kEnd, 0,
         QString("the begin time is incorrect. begin time:0, end time:%1").arg(kEnd)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CLookbackVideoData record(nullptr);
        EXPECT_EQ(record.setPlayerData(c.media), c.ok);
        EXPECT_EQ(record.getBeginTime(), c.begin);
        EXPECT_EQ(record.getEndTime(), c.end);
        EXPECT_EQ(record.getVideoLength(), c.length);
        const QJsonObject error = errorOf(record);
        if (c.ok) {
            EXPECT_EQ(error.value("errType").toInt(), 0);
        } else {
            EXPECT_EQ(error.value("errType").toInt(), 1088);
            EXPECT_EQ(error.value("errCode").toString(), "M-4013");
            EXPECT_EQ(error.value("errMsg").toString(), c.message);
        }
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(LookbackRecord, ProgrammesOfTheLastSevenDaysOnly)
{
    const std::pair<qint64, bool> cases[] = {{kNow - 604800, true}, {kNow - 604801, false}, {kNow + 3600, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        CLookbackVideoData record(nullptr);
        const QJsonObject media{{"channel", "ketu1"}, {"vipFlag", 0}, {"startTime", text(c.first)},
                                {"endTime", text(c.first + 60)}};
        EXPECT_EQ(record.setPlayerData(media), c.second);
        if (!c.second) {
            const QJsonObject error = errorOf(record);
            EXPECT_EQ(error.value("errCode").toString(), "M-4014");
            EXPECT_EQ(error.value("errMsg").toString(), QString("the begin time is incorrect. begin time:%1").arg(c.first));
        }
    }
}

TEST_F(LookbackRecord, ProgrammeAfter2038IsAccepted)
{
    const qint64 now2040 = 2208988800; // 2040-01-01 00:00 UTC
    setNow(now2040);
    CLookbackVideoData record(nullptr);
    const QJsonObject media{{"channel", "ketu1"}, {"vipFlag", 0}, {"startTime", text(now2040 - 3600)},
                            {"endTime", text(now2040)}};
    ASSERT_TRUE(record.setPlayerData(media));
    EXPECT_EQ(record.getVideoLength(), 3600);
    EXPECT_EQ(currentPlayId(), "204001010700ketu1");
    const QJsonObject data = object(record.getMediaData());
    EXPECT_EQ(data.value("lookBackBeginTime").toDouble(), now2040 - 3600);
    EXPECT_EQ(data.value("videoId").toString(), "204001010700ketu1");
}

TEST_F(LookbackRecord, ProgrammeKeyUsesLocalTime)
{
    setNow(1672545600 + 3600);
    CLookbackVideoData record(nullptr);
    const QJsonObject media{{"channel", "ketu1"}, {"vipFlag", 0}, {"startTime", "1672545600"}, {"endTime", "1672549200"}};
    ASSERT_TRUE(record.setPlayerData(media));
    EXPECT_EQ(currentPlayId(), "202301011200ketu1");
    EXPECT_EQ(object(record.getMediaData()).value("videoId").toString(), "202301011200ketu1");

    setZone("UTC");
    EXPECT_EQ(object(record.getMediaData()).value("videoId").toString(), "202301010400ketu1");
}

TEST_F(LookbackRecord, RightsDecideTheStreamRequest)
{
    const QJsonObject media{{"channel", "ketu1"}, {"vipFlag", 0}, {"startTime", text(kStart)}, {"endTime", text(kEnd)}};
    {
        CLookbackVideoData record(nullptr);
        ASSERT_TRUE(record.setPlayerData(media));
        const std::string url = record.getVdnRequestUrl();
        EXPECT_NE(url.find("/api2/live.do?"), std::string::npos) << url;
        EXPECT_NE(url.find("channel=ketu1"), std::string::npos) << url;
        const QList<testkit::RecordedRequest> rights = requestsTo("/api2/liveTimeshift.do");
        ASSERT_EQ(rights.size(), 1);
        EXPECT_EQ(rights.first().queryValue("channel"), "ketu1");
        EXPECT_EQ(rights.first().queryValue("starttime"), text(kStart));
        EXPECT_TRUE(object(record.getMediaData()).value("public").toBool(false));
    }
    answer("/api2/liveTimeshift.do", R"({"ack":"yes","status":"1","public":"0"})");
    {
        CLookbackVideoData record(nullptr);
        ASSERT_TRUE(record.setPlayerData(media));
        EXPECT_EQ(record.getVdnRequestUrl(), "");
        EXPECT_EQ(record.getErrorInfo().getErrType(), ORVA_ERR_META_NO_COPYRIGHT);
        const QJsonValue isPublic = object(record.getMediaData()).value("public");
        EXPECT_TRUE(isPublic.isBool());
        EXPECT_FALSE(isPublic.toBool(true));
    }
    // A missing rights answer fails the play as well, but the programme is not marked as barred.
    server.on("GET", "/api2/liveTimeshift.do", testkit::FixtureReply::text(200, ""));
    {
        CLookbackVideoData record(nullptr);
        ASSERT_TRUE(record.setPlayerData(media));
        EXPECT_EQ(record.getVdnRequestUrl(), "");
        EXPECT_NE(record.getErrorInfo().getErrType(), ORVA_ERR_UNKNOWN);
        EXPECT_TRUE(object(record.getMediaData()).value("public").toBool(false));
    }
}

TEST_F(LookbackRecord, FlagIsAskedOnlyWhenThePageGivesNone)
{
    answer("/epg/chlist", R"([{"vip_flag":2,"chname":"K1","type":"sat"}])");
    QJsonObject media{{"channel", "ketu1"}, {"startTime", text(kStart)}, {"endTime", text(kEnd)}};
    CLookbackVideoData record(nullptr);
    ASSERT_TRUE(record.setPlayerData(media));
    EXPECT_EQ(record.getVipFlagStatus(), 2);
    EXPECT_EQ(record.getMediaTitle(), "K1");
    ASSERT_EQ(countOf("/epg/chlist"), 1);
    EXPECT_EQ(requestsTo("/epg/chlist").first().rawQuery, "c=ketu1&serviceId=roveda");

    server.clearRequests();
    media.insert("vipFlag", 0);
    CLookbackVideoData free(nullptr);
    ASSERT_TRUE(free.setPlayerData(media));
    EXPECT_EQ(countOf("/epg/chlist"), 0);
}
