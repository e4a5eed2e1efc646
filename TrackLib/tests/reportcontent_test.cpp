#include "TrackLib/tests/reporterfixture.h"

#include "Common/base/comcode.h"
#include "Common/base/orvaerror.h"
#include "Common/config/comconfig.h"
#include "Common/net/comversioninfo.h"
#include "Common/nettool/comnettool.h"
#include "TrackLib/usersysinfo.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <iterator>

namespace {

// The pieces of a raw query in order, split at "&" only.
QStringList pieces(const testkit::RecordedRequest &request)
{
    return QString::fromUtf8(request.rawQuery).split(QLatin1Char('&'));
}

} // namespace

TEST_F(ReporterTest, LifecycleReportsKeepEveryValueInsideItsParameter)
{
    putSetting("Service/analytics_visitor_id", "VisitorFromSettings0001");
    putSetting("Service/analytics_page_id", "a.b.c.d.e");
    putSetting("Service/analytics_app_key", "12345678");
    ComVersionInfo::instance()->setOrvaFileVersion("1.0&act=evil");
    ComFile::writeMemoryContent("channel/main", "a=b&c");
    RizAzeriroro &s = newSession();
    s.onLaunch();
    s.onReLaunch();
    s.onSetupInst();
    s.onUpdateSetup();
    ASSERT_NO_FATAL_FAILURE(flush());
    ComFile::writeMemoryContent("channel/main", "");
    ComVersionInfo::instance()->setOrvaFileVersion(QString());

    const QList<testkit::RecordedRequest> sent = reports();
    ASSERT_EQ(sent.size(), 4);
    const char *acts[] = {"launch", "relaunch", "inst", "update"};
    for (int i = 0; i < 4; ++i) {
        const testkit::RecordedRequest &r = sent[i];
        EXPECT_EQ(r.path, "/v.gif");
        EXPECT_TRUE(r.rawQuery.startsWith("gmkey=EXP&logtype=1&cna=VisitorFromSettings0001&spm-cnt=a.b.c.d.e"
                                          "&pre=&title=&gokey=playScene=orvapc&scr="))
            << r.rawQuery.constData();
        EXPECT_EQ(pieces(r).filter(QRegularExpression("^act=")), QStringList{QStringLiteral("act=") + acts[i]});
        EXPECT_EQ(r.queryValue("app_ver"), "1.0&act=evil");
        EXPECT_EQ(r.queryValue("appkey"), "12345678");
        EXPECT_TRUE(pieces(r).contains("aplus") && pieces(r).contains(""));
        EXPECT_EQ(r.queryValue("timeZone"), "8");
        EXPECT_NEAR(r.queryValue("cache").toLongLong(), QDateTime::currentSecsSinceEpoch(), 60);
    }
    EXPECT_EQ(sent[0].queryValue("chnl"), "a=b&c");
    EXPECT_EQ(sent[1].queryValue("chnl"), "a=b&c");
    EXPECT_FALSE(sent[2].hasQueryItem("chnl"));
    EXPECT_EQ(sent[2].queryValue("c"), UserSysInfo().getCpuInfo());
    EXPECT_EQ(sent[2].queryValue("opengl_v"), "0");
    EXPECT_TRUE(sent[2].hasQueryItem("men") && sent[2].queryValue("men").isEmpty());
    EXPECT_TRUE(sent[2].hasQueryItem("o_ver") && sent[2].queryValue("o_ver").isEmpty());
    EXPECT_TRUE(sent[3].rawQuery.endsWith("&appkey=12345678&act=update"));
}

TEST_F(ReporterTest, ClickReports)
{
    putSetting("Service/analytics_click_visitor_id", "ClickVisitor000000000001");
    putSetting("Service/analytics_click_page_id", "c.l.i.c.k");
    const struct {
        const char *path;
        const char *sent;
    } paths[] = {{"p-q-r-s", "p-q-r~s"}, {"a-b", "a-b-"}, {"abc", "abc-"}, {"", "-"}, {"a-b-c", "a-b-c"}};
    RizAzeriroro &s = newSession();
    for (const auto &p : paths)
        s.sendClickEvent(QJsonDocument(QJsonObject{{"item", "x"}, {"path", p.path}}).toJson());
    s.sendClickEvent(R"({"item":"x"})");
    s.sendClickEvent(R"({"path":"a-b"})");
    s.sendClickEvent("not json");
    ASSERT_NO_FATAL_FAILURE(flush());

    const QList<testkit::RecordedRequest> sent = reports();
    ASSERT_EQ(sent.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(sent[i].path, "/spec.1.1");
        EXPECT_TRUE(sent[i].rawQuery.startsWith("gmkey=&gokey=cache%3D68605ec%26")) << sent[i].rawQuery.constData();
        EXPECT_EQ(gokey(sent[i]).value("item"), "x");
        const QMap<QString, QString> pairs = gokey(sent[i]);
        EXPECT_EQ(pairs.value("path"), paths[i].sent);
        EXPECT_EQ(pairs.value("cna"), "ClickVisitor000000000001");
        EXPECT_EQ(pairs.value("spm-cnt"), "c.l.i.c.k");
        EXPECT_EQ(pairs.value("product"), "roveda");
        EXPECT_EQ(pairs.value("logtype"), "2");
        EXPECT_EQ(pairs.value("mac_id"), QString::fromStdString(ComNetTool::GetMacAddress()));
    }
}

TEST_F(ReporterTest, PlayerActionsCarryTheirLastValue)
{
    RizAzeriroro &s = newSession();
    s.onLoading(live);
    s.sendPlayerAction(QJsonObject{{"type", "changeVolume"}, {"volume", 35}});
    s.sendPlayerAction(QJsonObject{{"type", "ChangeVolume"}, {"volume", 99}});
    s.sendPlayerAction(QJsonObject{{"volume", 98}});
    s.sendRequest(UrlManager::ALI_VV_STATISTIC_PLAY1_16_URL, OrvaError(), QString());
    s.sendPlayerAction(QJsonObject{{"type", "seekPlay"}});
    s.sendPlayerAction(QJsonObject{{"type", "saveVideo"}});
    s.sendPlayerAction(QJsonObject{{"type", "miniMode"}, {"isMiniMode", true}});
    s.sendPlayerAction(QJsonObject{{"type", "changeBitrateSuccess"}, {"bitrate", "HD"}});
    s.sendPlayerAction(QJsonObject{{"type", "setPlaySpeed"}, {"speed", "1.5"}});
    s.sendPlayerAction(QJsonObject{{"type", "shareMedia"}});
    ASSERT_NO_FATAL_FAILURE(flush());

    const QList<testkit::RecordedRequest> sent = reports();
    const struct {
        const char *path;
        const char *btVal; // null: no "bt_val"
    } expected[] = {{"/play.1.3", nullptr},  {"/play.1.16", "35"}, {"/play.1.16", "35"}, {"/play.1.15", nullptr},
                    {"/play.1.25", "0"},     {"/play.1.26", "1"},  {"/play.1.13", "HD"},  {"/play.1.21", "1.5"},
                    {"/play.1.11", nullptr}};
    ASSERT_EQ(sent.size(), int(std::size(expected)));
    for (int i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].path, expected[i].path);
        const QMap<QString, QString> pairs = gokey(sent[i]);
        EXPECT_EQ(pairs.contains("bt_val"), expected[i].btVal != nullptr) << expected[i].path;
        if (expected[i].btVal) {
            EXPECT_EQ(pairs.value("bt_val"), expected[i].btVal) << expected[i].path;
        }
    }
}

TEST_F(ReporterTest, LivePlayActionBlocksAreCompletedFromTheStore)
{
    RizAzeriroro &s = newSession();
    s.onLoading(live);
    s.onBitrateChanged(800);
    ComFile::writePlaySessionMessage(QString::fromStdString(live), {{"playUrl", "http://cdn/a.m3u8"}, {"tsUrl", "http://cdn/seg1.ts"}});
    s.onPlay();
    ComFile::writePlaySessionMessage(QString::fromStdString(live), {{"cdnsip", "1.1.1.1"}, {"tssip", "2.2.2.2"}, {"cdncip", "3.3.3.3"}});
    s.onPause();
    ASSERT_NO_FATAL_FAILURE(flush());

    const QList<testkit::RecordedRequest> sent = reports();
    ASSERT_EQ(sent.size(), 3);
    const QMap<QString, QString> loading = gokey(sent[0]);
    EXPECT_EQ(sent[0].rawQuery.left(15), "gokey=P2PStyle%");
    EXPECT_EQ(loading.value("P2PStyle"), "F");
    EXPECT_EQ(loading.value("bit"), "1500"); // the reporter knew none yet
    EXPECT_EQ(loading.value("ch_n"), "News");
    EXPECT_EQ(loading.value("ch_id"), "cctv1");
    EXPECT_EQ(loading.value("ch_url"), "http://cdn/live.m3u8");
    EXPECT_EQ(loading.value("player_n"), "LIVE_PLAYER");
    EXPECT_EQ(loading.value("cdnsip"), "0"); // no address record
    EXPECT_EQ(loading.value("cdncip"), "0");
    EXPECT_EQ(loading.value("title"), "News");
    EXPECT_EQ(loading.value("gmkey"), "EXP");
    EXPECT_EQ(loading.value("bfirstframeplayed"), "0");
    EXPECT_EQ(loading.value("utdid"), QString::fromStdString(ComCode::getMd5(ComNetTool::GetMacAddress())));
    EXPECT_FALSE(loading.contains("appkey"));
    EXPECT_FALSE(loading.contains("v_sec"));
    EXPECT_TRUE(loading.contains("lc_isp") && loading.value("lc_isp").isEmpty());
    EXPECT_EQ(sent[0].queryValue("cna"), ComConfig::instance()->getAnalyticsVisitorId());

    const QMap<QString, QString> play = gokey(sent[1]);
    EXPECT_EQ(play.value("bit"), "800");
    EXPECT_EQ(play.value("ch_url"), "http://cdn/a.m3u8");
    EXPECT_EQ(play.value("source_req_url"), "http://cdn/seg1.ts");
    EXPECT_EQ(play.value("cdnsip"), "NV"); // a record without CDN addresses
    EXPECT_EQ(play.value("cdncip"), "NV");
    EXPECT_EQ(play.value("bfirstframeplayed"), "1");

    const QMap<QString, QString> pause = gokey(sent[2]);
    EXPECT_EQ(pause.value("cdnsip"), "2.2.2.2");
    EXPECT_EQ(pause.value("cdncip"), "3.3.3.3");
}

TEST_F(ReporterTest, OnDemandPlayActionBlock)
{
    setVideoInfo(R"({"len":120,"vsetid":"set1","vset_title":"Set","em":"e","fc":"f","sc":"s","tc":"t"})");
    RizAzeriroro &s = newSession();
    s.onLoading(vod);
    s.onPostionChanged(59999);
    s.sendPlayerAction(QJsonObject{{"type", "seekPlay"}});
    s.onPostionChanged(0);
    s.onPause();
    ASSERT_NO_FATAL_FAILURE(flush());

    const QList<testkit::RecordedRequest> sent = reports();
    ASSERT_EQ(sent.size(), 3);
    const QMap<QString, QString> seek = gokey(sent[1]);
    EXPECT_EQ(seek.value("type"), "VOD");
    EXPECT_EQ(seek.value("v_sec"), "59");
    EXPECT_EQ(seek.value("v_len"), ""); // a number is not text
    EXPECT_TRUE(seek.contains("v_len"));
    EXPECT_EQ(seek.value("v_ch"), "store-channel");
    EXPECT_EQ(seek.value("v_set"), "set1");
    EXPECT_EQ(seek.value("v_set_n"), "Set");
    EXPECT_EQ(seek.value("v_tc"), "t");
    EXPECT_EQ(seek.value("v_n"), "Film");
    EXPECT_EQ(seek.value("v_id"), "v42");
    EXPECT_EQ(seek.value("v_url"), "http://cdn/vod.m3u8");
    EXPECT_FALSE(seek.contains("ch_url"));
    EXPECT_EQ(gokey(sent[2]).value("v_sec"), "0");
    bool fetched = false;
    for (const auto &request : collector.requests())
        fetched |= request.path == "/videoinfo" && request.queryValue("guid") == "v42";
    EXPECT_TRUE(fetched);
}

TEST_F(ReporterTest, ExceptionReports)
{
    ComFile::writeMemoryContent("Statistics/user_id", "");
    ComFile::writeMemoryContent("Statistics/user_name", "");
    RizAzeriroro &s = newSession();
    s.onLoading(live);
    // A crash asked for at the play-error row still goes out once, as a system report.
    s.onError(OrvaError(ORVA_ERR_CRASH, QString()));
    OrvaError xp2p(ORVA_ERR_CDN_XP2P_TS_DOWNLOAD, QStringLiteral("own message"));
    xp2p.setErrUrl("http://127.0.0.1:9000/live.m3u8");
    xp2p.setCdnsip("9.9.9.9");
    s.onError(xp2p);
    ComFile::writeMemoryContent("Statistics/user_id", "u1");
    ComFile::writeMemoryContent("Statistics/user_name", "name");
    ComFile::writePlaySessionMessage(QString::fromStdString(live), {{"playUrl", "http://cdn/a.m3u8"}});
    s.sendEvent(OrvaError(ORVA_ERR_META_NO_COPYRIGHT, QString()));
    ComFile::writeMemoryContent("Statistics/user_id", "");
    ComFile::writeMemoryContent("Statistics/user_name", "");
    ASSERT_NO_FATAL_FAILURE(flush());

    const QList<testkit::RecordedRequest> sent = reports();
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(sent[1].path, "/play.1.24");
    const QMap<QString, QString> crash = gokey(sent[1]);
    EXPECT_EQ(crash.value("type"), "sysm");
    EXPECT_EQ(crash.value("code"), "Orva crash");
    EXPECT_EQ(crash.value("msg"), "System exception crash");
    EXPECT_EQ(crash.value("appkey"), ComConfig::instance()->getAnalyticsAppKey());
    for (const char *key : {"gmkey", "title", "ch_n", "ch_url", "createTime", "bfirstframeplayed"})
        EXPECT_FALSE(crash.contains(key)) << key;
    EXPECT_EQ(crash.size(), 20);

    EXPECT_EQ(sent[2].path, "/play.1.4");
    const QMap<QString, QString> error = gokey(sent[2]);
    EXPECT_EQ(error.value("msg"), "own message");
    EXPECT_EQ(error.value("code"), "C-599");
    EXPECT_EQ(error.value("P2PStyle"), "T");
    EXPECT_EQ(error.value("ch_url"), "http://127.0.0.1:9000/live.m3u8");
    EXPECT_EQ(error.value("cdnsip"), "9.9.9.9"); // the error's, with no address record
    EXPECT_EQ(error.value("cdncip"), "0");
    EXPECT_EQ(error.value("VSFcodeFlag"), "1");
    EXPECT_FALSE(error.contains("uid") || error.contains("usrname") || error.contains("utdid"));
    EXPECT_FALSE(error.contains("playtime"));

    EXPECT_EQ(sent[3].path, "/play.1.24");
    const QMap<QString, QString> event = gokey(sent[3]);
    EXPECT_EQ(event.value("type"), "LIVE");
    EXPECT_EQ(event.value("msg"), OrvaError(ORVA_ERR_META_NO_COPYRIGHT, QString()).getConvivaErrMsg());
    EXPECT_EQ(event.value("ch_url"), "http://cdn/a.m3u8");
    EXPECT_EQ(event.value("P2PStyle"), "F"); // from the store
    EXPECT_EQ(event.value("cdnsip"), ""); // a record without CDN addresses
    EXPECT_EQ(event.value("uid"), "u1");
    EXPECT_EQ(event.value("usrname"), "name");
}

TEST_F(ReporterTest, DebugModeMarksTheVersion)
{
    putSetting("Debug/debug", ComConfig::debugAccessCode());
    ComVersionInfo::instance()->setOrvaFileVersion("1.2.3");
    RizAzeriroro &s = newSession();
    EXPECT_EQ(s.getOrvaVersion(), "1.2.3_test");
    s.onLoading(live);
    ASSERT_NO_FATAL_FAILURE(flush());
    ComVersionInfo::instance()->setOrvaFileVersion(QString());
    const QMap<QString, QString> loading = gokey(reports().value(0));
    EXPECT_EQ(loading.value("app_ver"), "1.2.3_test");
    EXPECT_EQ(loading.value("playerversion"), "1.2.3_test");
}
