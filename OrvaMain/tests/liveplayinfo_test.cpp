#include "OrvaMain/tests/mediadatafixture.h"

#include <QFileInfo>
#include <QSettings>
#include <sys/stat.h>

namespace {

using namespace mediadatatest;
using LivePlayInfo = MediaDataTest;

TEST_F(LivePlayInfo, APlayableChannelReachesThePlayerWithItsAddresses)
{
    play(MediaVideoType_Live, liveInfo());

    EXPECT_EQ(log.events, (QStringList{"isMediaSavedChanged(true)", "sigCurrentChannel(ketu1)",
                                       "sigRefreshProgramItemStatus(1700000000,ketu1)", "sigPlayMedia"}));
    ASSERT_EQ(log.played.size(), 1u);
    const MediaPlayerData &r = log.played.front();
    EXPECT_EQ(r.mediaVideoType, MediaVideoType_Live);
    EXPECT_EQ(r.playSessionKey, "session-live");
    EXPECT_EQ(r.title, "Evening News");
    EXPECT_EQ(r.channelId, "ketu1");
    EXPECT_EQ(r.videoId, "ketu1");
    EXPECT_EQ(r.liveType, 1);
    EXPECT_EQ(r.videoDuration, 3600);
    EXPECT_EQ(r.videoLength, "3600");
    EXPECT_EQ(r.beginTime, 1699999200);
    EXPECT_EQ(r.endTime, 1700002800);
    EXPECT_EQ(r.userId, "u-42");
    EXPECT_EQ(r.isCollect, 1);
    EXPECT_EQ(r.hls1Url, "http://127.0.0.1:8080/live/ketu1/index.m3u8?contentid=ketu1");
    EXPECT_EQ(r.originHls1Url, r.hls1Url);
    EXPECT_EQ(r.hls4Url, "http://127.0.0.1:8080/shift/ketu1/index.m3u8?contentid=ketu1");
    EXPECT_EQ(r.clientSid, "dev-live-1");
    EXPECT_EQ(r.hlsCdnInfo, "{\n    \"cdn_code\": \"DEV\"\n}\n");
    EXPECT_EQ(r.bitrateType, "AD");
    EXPECT_TRUE(r.isHaveCopyRight);
    EXPECT_EQ(media.getChannelTitle(), "Evening News");
    EXPECT_EQ(media.getCurrentChannel(), "ketu1");
    EXPECT_EQ(media.sourceType(), ComMediaData::SOURCE_LIVE);
    EXPECT_TRUE(media.isMediaSaved());
    EXPECT_TRUE(media.canReqBannerAd());
}

// The live record names the programme on air; a channel asked for by its name keeps that name,
// and the programme is the title shown beside it.
TEST_F(LivePlayInfo, AChannelAskedForByItsNameKeepsItAndShowsTheProgrammeOnAir)
{
    media.setUIMediaInfoData(R"({"videoType": 0, "title": "Ketu-1 综合"})");
    play(MediaVideoType_Live, liveInfo());

    EXPECT_EQ(media.getChannelTitle(), QStringLiteral("Ketu-1 综合"));
    EXPECT_EQ(media.mediaTitleInfo(), "Evening News");
    EXPECT_EQ(record().title, "Evening News");
}

TEST_F(LivePlayInfo, AFailedHttpDnsAddressIsReportedBeforeThePlay)
{
    QJsonObject info = liveInfo();
    info.insert("httpDnsErrorIp", "203.0.113.9");
    play(MediaVideoType_Live, info);

    EXPECT_EQ(log.events.mid(2), (QStringList{"sigRefreshProgramItemStatus(1700000000,ketu1)",
                                              "sigVodPlayerinsightEvent(1013)", "sigPlayMedia"}));
    ASSERT_EQ(log.insight.size(), 1u);
    const OrvaError &report = log.insight.front();
    EXPECT_EQ(report.getErrCode(), "V-4024");
    EXPECT_EQ(report.getErrMsg(), "Vdn ip access failed");
    EXPECT_TRUE(report.getHttpDnsIpStatus());
    EXPECT_EQ(report.getHttpDnsErrIpAddress(), "203.0.113.9");
    EXPECT_EQ(report.getVSFcodeFlag(), 0);
    EXPECT_EQ(media.playError().getErrType(), ORVA_ERR_UNKNOWN);
    EXPECT_FALSE(media.playError().getHttpDnsIpStatus());
}

TEST_F(LivePlayInfo, TheVerdictOfTheAnswer)
{
    const QJsonObject hls = liveAnswer().value("hls_url").toObject();
    auto answer = [](QJsonObject changes, QStringList drop = {}) {
        QJsonObject a = liveAnswer();
        for (const QString &key : drop)
            a.remove(key);
        for (auto it = changes.begin(); it != changes.end(); ++it)
            a.insert(it.key(), it.value());
        return compact(a);
    };
    struct Case {
        const char *name;
        QString videoInfo;
        int type; // 0: played
        QString message;
        const char *signal;
        QString errMsg = errorJson();
    };
    const Case cases[] = {
        {"status 1 with ack YES", answer({{"ack", "YES"}}), 0, "", ""},
        {"status 1 with ack no", answer({{"ack", "no"}}), 1011, "channel exception, status:1, ack:no",
         "vodVdnRequestFailed"},
        {"offline", answer({{"status", "0"}}), 1007, "channel offline, status:0, ack:yes", "sigVodPlayerinsightEvent"},
        {"no such channel", answer({{"status", "2"}}), 1008, "channel not exist, status:2, ack:yes",
         "sigVodPlayerinsightEvent"},
        {"other status", answer({{"status", "5"}}), 1011, "channel exception, status:5, ack:yes",
         "vodVdnRequestFailed"},
        {"status that is no number", answer({{"status", "abc"}, {"ack", "maybe"}}), 1007,
         "channel offline, status:abc, ack:maybe", "sigVodPlayerinsightEvent"},
        {"numeric status skips the check", answer({{"status", 0}}), 0, "", ""},
        {"no ack skips the check", answer({{"status", "0"}}, {"ack"}), 0, "", ""},
        {"not JSON", "{\"ack\":", 1002, "Vdn parse error", "vodVdnRequestFailed"},
        {"empty hls1", answer({{"hls_url", QJsonObject{{"hls1", ""}, {"hls4", hls.value("hls4")}}}}), 1010,
         "Vdn hls1 is empty", "vodVdnRequestFailed"},
        {"hls1 only a bitrate",
         answer({{"hls_url", QJsonObject{{"hls1", "&b=800"}, {"hls4", hls.value("hls4")}}}}), 1010,
         "Vdn hls1 is empty", "vodVdnRequestFailed"},
        {"no hls_url", answer({}, {"hls_url"}), 1010, "Vdn hls1 is empty", "vodVdnRequestFailed"},
        {"hls_url not an object", answer({{"hls_url", "http://h/a.m3u8"}}), 1010, "Vdn hls1 is empty",
         "vodVdnRequestFailed"},
        {"hls1 not a text", answer({{"hls_url", QJsonObject{{"hls1", 1}, {"hls4", hls.value("hls4")}}}}), 1010,
         "Vdn hls1 is empty", "vodVdnRequestFailed"},
        {"business error then a refusal", answer({{"status", "2"}}), 1008, "channel not exist, status:2, ack:yes",
         "sigVodPlayerinsightEvent", errorJson(ORVA_ERR_VDN_REQUEST, "request failed")},
        {"business error then unparsable", "not json", 1002, "request failed", "vodVdnRequestFailed",
         errorJson(ORVA_ERR_VDN_REQUEST, "request failed")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject info = liveInfo();
        info.insert("videoInfo", c.videoInfo);
        info.insert("errMsg", c.errMsg);
        media.setCanReqBannerAd(false);
        play(MediaVideoType_Live, info);
        if (c.type == 0) {
            EXPECT_EQ(log.played.size(), 1u);
            EXPECT_TRUE(log.failed.empty() && log.insight.empty());
            continue;
        }
        EXPECT_TRUE(log.played.empty());
        EXPECT_EQ(log.events.last(), QString("%1(%2)").arg(c.signal).arg(c.type));
        EXPECT_EQ(log.failure().getErrType(), c.type);
        EXPECT_EQ(log.failure().getErrMsg(), c.message);
        EXPECT_FALSE(media.canReqBannerAd());
    }
}

TEST_F(LivePlayInfo, AFailureNeverCarriesAnEarlierPlaysMessage)
{
    QJsonObject answer = liveAnswer();
    answer.insert("status", "0");
    play(MediaVideoType_Live, liveInfo(answer));
    ASSERT_EQ(log.failure().getErrMsg(), "channel offline, status:0, ack:yes");

    QJsonObject info = liveInfo();
    info.remove("errMsg");
    info.insert("videoInfo", "not json");
    play(MediaVideoType_Live, info);
    EXPECT_EQ(log.failure().getErrType(), ORVA_ERR_VDN_PARSE);
    EXPECT_EQ(log.failure().getErrMsg(), "Vdn parse error");
}

TEST_F(LivePlayInfo, NothingAfterAnEmptyLiveAddressIsRead)
{
    QJsonObject answer = liveAnswer();
    answer.insert("hls_url", QJsonObject{{"hls1", "&b=800"}, {"hls4", "http://h/shift.m3u8"}});
    play(MediaVideoType_Live, liveInfo(answer));

    EXPECT_EQ(record().hls4Url, "");
    EXPECT_EQ(record().clientSid, "");
    EXPECT_EQ(record().hlsCdnInfo, "");
    EXPECT_EQ(memory("Statistics/client_sid"), "");
    EXPECT_EQ(memory("Statistics/lastcdnid"), "");
}

TEST_F(LivePlayInfo, OnlyTheTextZeroTakesTheRightsAway)
{
    const struct {
        QJsonValue value;
        bool rights;
    } cases[] = {{"0", false}, {"00", true}, {"false", true}, {0, true}, {QJsonValue(), true}};
    for (const auto &c : cases) {
        QJsonObject answer = liveAnswer();
        if (c.value.isNull())
            answer.remove("public");
        else
            answer.insert("public", c.value);
        play(MediaVideoType_Live, liveInfo(answer));
        ASSERT_EQ(log.played.size(), 1u) << compact(answer).toStdString();
        EXPECT_EQ(log.played.front().isHaveCopyRight, c.rights) << compact(answer).toStdString();
    }
}

TEST_F(LivePlayInfo, RemovingTheFirstBitrateParameter)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"a.m3u8?x=1&b=200&y=2", "a.m3u8?x=1&y=2"},
        {"a.m3u8?b=200&y=2", "a.m3u8?b=200&y=2"},
        {"a.m3u8?x=1&b=1&b=2", "a.m3u8?x=1&b=2"},
        {"a.m3u8?x=1", "a.m3u8?x=1"},
        {"a.m3u8?x=1&&y=2&b=3", "a.m3u8?x=1&&y=2"},
        {"a.m3u8?x=1&bb=2", "a.m3u8?x=1&bb=2"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ComMediaData::delUrlParam(c.in, "b="), c.out) << c.in;
}

TEST_F(LivePlayInfo, TheViewersLocationGoesToTheRecordAndTheStatistics)
{
    play(MediaVideoType_Live, liveInfo());

    EXPECT_EQ(record().userIp, "10.1.2.3");
    EXPECT_EQ(record().countryCode, "CN");
    EXPECT_EQ(record().provinceCode, "11");
    EXPECT_EQ(record().cityCode, "1100");
    EXPECT_EQ(record().ispCode, "7");
    EXPECT_EQ(memory("Statistics/user_id"), "u-42");
    EXPECT_EQ(memory("Statistics/user_name"), "viewer");
    EXPECT_EQ(memory("Statistics/user_ip"), "10.1.2.3");
    EXPECT_EQ(memory("Statistics/client_sid"), "dev-live-1");
    EXPECT_EQ(memory("Statistics/lastcdnid"), "DEV");
    EXPECT_EQ(ComConfig::instance()->getPublicIp(), "10.1.2.3");
    EXPECT_EQ(ComConfig::instance()->getIspCode(), 7);
    QSettings saved(settingFile(), QSettings::IniFormat);
    EXPECT_EQ(saved.value("Service/publicIp").toString(), "10.1.2.3");
    EXPECT_EQ(saved.value("Service/ispCode").toInt(), 7);

    // A logged-out account leaves an empty id and name behind.
    account.logOut();
    play(MediaVideoType_Live, liveInfo());
    EXPECT_EQ(memory("Statistics/user_id"), "");
    EXPECT_EQ(memory("Statistics/user_name"), "");
}

TEST_F(LivePlayInfo, KnownLocationValuesAreNotWrittenAgain)
{
    auto inode = [this] {
        struct stat st {};
        return ::stat(QFile::encodeName(settingFile()).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    play(MediaVideoType_Live, liveInfo());
    const ino_t written = inode();
    ASSERT_NE(written, ino_t(0));

    // The settings file is replaced whole on every write: the same file means no write.
    play(MediaVideoType_Live, liveInfo());
    EXPECT_EQ(inode(), written);

    QJsonObject answer = liveAnswer();
    answer.insert("lc", QJsonObject{{"ip", "10.1.2.3"}, {"isp_code", "12abc"}});
    play(MediaVideoType_Live, liveInfo(answer));
    EXPECT_NE(inode(), written);
    EXPECT_EQ(ComConfig::instance()->getIspCode(), 12);
    EXPECT_EQ(QSettings(settingFile(), QSettings::IniFormat).value("Service/ispCode").toInt(), 12);
    EXPECT_EQ(ComConfig::instance()->getPublicIp(), "10.1.2.3");
}

TEST_F(LivePlayInfo, ALocationThatIsNoObjectIsIgnored)
{
    QJsonObject answer = liveAnswer();
    answer.insert("lc", "10.9.9.9");
    play(MediaVideoType_Live, liveInfo(answer));

    ASSERT_EQ(log.played.size(), 1u);
    EXPECT_EQ(record().userIp, "");
    EXPECT_EQ(memory("Statistics/user_ip"), "");
    EXPECT_EQ(ComConfig::instance()->getPublicIp(), "");
    EXPECT_FALSE(QSettings(settingFile(), QSettings::IniFormat).contains("Service/publicIp"));
}

TEST_F(LivePlayInfo, AnIspCodeThatDoesNotFitReadsAsZero)
{
    QJsonObject answer = liveAnswer();
    answer.insert("lc", QJsonObject{{"isp_code", "7"}});
    play(MediaVideoType_Live, liveInfo(answer));
    ASSERT_EQ(ComConfig::instance()->getIspCode(), 7);

    answer.insert("lc", QJsonObject{{"isp_code", "99999999999"}});
    play(MediaVideoType_Live, liveInfo(answer));
    EXPECT_EQ(record().ispCode, "99999999999");
    EXPECT_EQ(ComConfig::instance()->getIspCode(), 0);
}

} // namespace
