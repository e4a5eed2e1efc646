#include "OrvaMain/tests/mediadatafixture.h"

namespace {

using namespace mediadatatest;
using LookBackPlayInfo = MediaDataTest;

TEST_F(LookBackPlayInfo, APastProgrammePlaysFromTheTimeShiftAddress)
{
    play(MediaVideoType_LookBack, lookBackInfo());

    EXPECT_EQ(log.events, (QStringList{"mediaTitleInfoChanged(Morning Show)",
                                       "sigRefreshProgramItemStatus(1699920000,202311140800ketu1)",
                                       "sigCurrentChannel(202311140800ketu1)", "sigPlayMedia"}));
    ASSERT_EQ(log.played.size(), 1u);
    const MediaPlayerData &r = log.played.front();
    EXPECT_EQ(r.mediaVideoType, MediaVideoType_LookBack);
    EXPECT_EQ(r.playSessionKey, "session-back");
    EXPECT_EQ(r.title, "Morning Show");
    EXPECT_EQ(r.videoVsid, "ketu1");
    EXPECT_EQ(r.channelId, "ketu1");
    EXPECT_EQ(r.videoId, "202311140800ketu1");
    EXPECT_EQ(r.startTime, 90);
    EXPECT_EQ(r.bitrateType, "LD");
    EXPECT_EQ(r.videoDuration, 3600);
    EXPECT_EQ(r.lookBackBeginTime, 1699920000);
    EXPECT_EQ(r.beginTime, 1699920000);
    EXPECT_EQ(r.lookBackEndTime, 1699923600);
    EXPECT_EQ(r.hls4Url, "http://127.0.0.1:8080/shift/ketu1/index.m3u8?contentid=ketu1");
    EXPECT_EQ(r.clientSid, "dev-live-1");
    EXPECT_TRUE(r.isHaveCopyRight);
    EXPECT_EQ(media.getBackChannel(), "ketu1");
    EXPECT_EQ(media.getCurrentChannel(), "202311140800ketu1");
    EXPECT_EQ(media.mediaTitleInfo(), "Morning Show");
}

TEST_F(LookBackPlayInfo, StartPositionAndTimes)
{
    const struct {
        QJsonValue startTime;
        int expected;
    } starts[] = {{"90", 90}, {90, 90}, {"x", 0}, {90.7, 90}, {true, 0}};
    for (const auto &c : starts) {
        QJsonObject info = lookBackInfo();
        info.insert("startTime", c.startTime);
        play(MediaVideoType_LookBack, info);
        EXPECT_EQ(record().startTime, c.expected) << compact(QJsonObject{{"startTime", c.startTime}}).toStdString();
    }

    QJsonObject info = lookBackInfo();
    info.insert("lookBackBeginTime", 1700000000.9);
    info.insert("lookBackEndTime", "1700003600");
    play(MediaVideoType_LookBack, info);
    EXPECT_EQ(record().lookBackBeginTime, 1700000000);
    EXPECT_EQ(record().beginTime, 1700000000);
    EXPECT_EQ(record().lookBackEndTime, 0);
}

TEST_F(LookBackPlayInfo, WithoutRightsNothingIsPlayedAndTheAnswerIsNotRead)
{
    QJsonObject info = lookBackInfo();
    info.insert("public", false);
    info.insert("videoInfo", "not json");
    info.insert("errMsg", errorJson(ORVA_ERR_META_NO_COPYRIGHT));
    play(MediaVideoType_LookBack, info);

    EXPECT_TRUE(log.played.empty());
    EXPECT_EQ(log.events.mid(log.events.size() - 3),
              (QStringList{"sigCurrentChannel(202311140800ketu1)", "isHaveCopyRightChanged(false)",
                           "sigVodPlayerinsightEvent(1080)"}));
    EXPECT_EQ(log.failure().getErrCode(), "M-4005");
    EXPECT_FALSE(media.bHaveCopyRight());
    EXPECT_FALSE(record().isHaveCopyRight);

    // An answer that would play is not read either.
    info.insert("videoInfo", compact(liveAnswer()));
    play(MediaVideoType_LookBack, info);
    EXPECT_TRUE(log.played.empty());
    EXPECT_EQ(record().hls4Url, "");
    EXPECT_EQ(record().clientSid, "");
}

TEST_F(LookBackPlayInfo, OnlyATrueBooleanGivesRights)
{
    const struct {
        QJsonValue value;
        bool played;
    } cases[] = {{true, true}, {"1", false}, {1, false}, {QJsonValue(), true}};
    for (const auto &c : cases) {
        QJsonObject info = lookBackInfo();
        if (c.value.isNull())
            info.remove("public");
        else
            info.insert("public", c.value);
        play(MediaVideoType_LookBack, info);
        const std::string name = compact(QJsonObject{{"public", c.value}}).toStdString();
        EXPECT_EQ(log.played.size(), c.played ? 1u : 0u) << name;
        EXPECT_EQ(record().isHaveCopyRight, c.played) << name;
    }
}

TEST_F(LookBackPlayInfo, TheChannelIsNamedLastWithTheProgrammeId)
{
    QJsonObject info = lookBackInfo();
    info.remove("videoId");
    info.remove("videoTitle");
    info.insert("title", "Part;Two");
    play(MediaVideoType_LookBack, info);

    EXPECT_EQ(log.events, (QStringList{"mediaTitleInfoChanged(Part)", "sigRefreshProgramItemStatus(1699920000,)",
                                       "sigCurrentChannel()", "sigPlayMedia"}));
    EXPECT_EQ(record().videoId, "");
    EXPECT_EQ(record().title, "Part;Two");
}

TEST_F(LookBackPlayInfo, AnAnswerWithoutTheTimeShiftAddressFails)
{
    for (const QJsonValue &hls4 : {QJsonValue(), QJsonValue(""), QJsonValue(4)}) {
        QJsonObject answer = liveAnswer();
        QJsonObject hls = answer.value("hls_url").toObject();
        if (hls4.isNull())
            hls.remove("hls4");
        else
            hls.insert("hls4", hls4);
        answer.insert("hls_url", hls);
        play(MediaVideoType_LookBack, lookBackInfo(answer));

        const std::string name = compact(hls).toStdString();
        EXPECT_TRUE(log.played.empty()) << name;
        EXPECT_EQ(log.events.last(), "vodVdnRequestFailed(1010)") << name;
        EXPECT_EQ(log.failure().getErrMsg(), "Vdn hls4 is empty") << name;
        EXPECT_EQ(record().clientSid, "") << name;
    }
}

TEST_F(LookBackPlayInfo, ALookBackNeedsNoLiveAddressAndIgnoresTheLiveRights)
{
    QJsonObject answer = liveAnswer();
    answer.insert("hls_url", QJsonObject{{"hls4", "http://h/shift.m3u8?x=1&b=800&y=2"}});
    answer.insert("public", "0");
    play(MediaVideoType_LookBack, lookBackInfo(answer));

    ASSERT_EQ(log.played.size(), 1u);
    EXPECT_EQ(log.played.front().hls4Url, "http://h/shift.m3u8?x=1&y=2");
    EXPECT_EQ(log.played.front().hls1Url, "");
    EXPECT_TRUE(log.played.front().isHaveCopyRight);
}

using TimeShiftPlayInfo = MediaDataTest;

TEST_F(TimeShiftPlayInfo, TheRecordCarriesTheAddressesWithoutTheirBitrate)
{
    const QJsonObject info{{"playSessionKey", "session-shift"},
                           {"videoTitle", "Live Now"},
                           {"videoId", "ketu2"},
                           {"isCollect", 2},
                           {"hls1", "http://h/live.m3u8?x=1&b=800-1600&y=2"},
                           {"hls4", "http://h/shift.m3u8?x=1&b=800"},
                           {"userid", "u-42"}};
    play(MediaVideoType_TimeShift, info);

    EXPECT_EQ(log.events,
              (QStringList{"isMediaSavedChanged(false)", "sigCurrentChannel(ketu2)", "sigPlayMedia"}));
    ASSERT_EQ(log.played.size(), 1u);
    const MediaPlayerData &r = log.played.front();
    EXPECT_EQ(r.mediaVideoType, MediaVideoType_TimeShift);
    EXPECT_EQ(r.hls1Url, "http://h/live.m3u8?x=1&y=2");
    EXPECT_EQ(r.hls4Url, "http://h/shift.m3u8?x=1");
    EXPECT_EQ(r.channelId, "ketu2");
    EXPECT_EQ(r.videoId, "ketu2");
    EXPECT_EQ(r.title, "Live Now");
    EXPECT_EQ(r.isCollect, 2);
    EXPECT_EQ(media.getChannelTitle(), "Live Now");
}

TEST_F(TimeShiftPlayInfo, WithoutAddressesTheRecordIsStillPlayed)
{
    play(MediaVideoType_TimeShift, QJsonObject{{"videoId", "ketu2"}});

    ASSERT_EQ(log.played.size(), 1u);
    EXPECT_EQ(log.played.front().hls1Url, "");
    EXPECT_EQ(log.played.front().hls4Url, "");
}

TEST_F(TimeShiftPlayInfo, AnEarlierPlaysFailuresAreNotReportedAgain)
{
    QJsonObject live = liveInfo();
    live.insert("httpDnsErrorIp", "203.0.113.9");
    live.insert("videoInfo", "not json");
    play(MediaVideoType_Live, live);
    ASSERT_EQ(log.insight.size(), 1u);
    ASSERT_EQ(log.failed.size(), 1u);

    play(MediaVideoType_TimeShift, QJsonObject{{"videoId", "ketu1"}, {"hls1", "http://h/live.m3u8"}});
    EXPECT_TRUE(log.insight.empty());
    EXPECT_TRUE(log.failed.empty());
    EXPECT_EQ(log.played.size(), 1u);
    EXPECT_EQ(media.playError().getErrType(), ORVA_ERR_UNKNOWN);
    EXPECT_EQ(media.playError().getErrMsg(), "");
}

} // namespace
