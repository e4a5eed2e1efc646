#include "Common/tests/settingsfixture.h"

#include "Common/base/comfile.h"
#include "Common/config/comconfig.h"

#include <QRegularExpression>
#include <QSettings>
#include <QVariant>
#include <atomic>
#include <thread>
#include <vector>

using orvatest::SettingsTest;

namespace {

QVariant iniValue(const QString &file, const QString &key)
{
    QSettings settings(file, QSettings::IniFormat);
    return settings.value(key);
}

} // namespace

TEST_F(SettingsTest, FreshUserGetsTheDefaultTable)
{
    ComConfig *c = ComConfig::instance();
    c->init();

    struct Case { const char *name; QVariant actual; QVariant expected; };
    const Case cases[] = {
        {"Service/lastVodBitrate", c->m_lastVodBitrate, "HD"},
        {"Service/lastLiveBitrate", c->m_lastLiveBitrate, "AD"},
        {"VOLUME/vol_value", c->m_volume, 100},
        {"VOLUME/vol_mute", c->m_isMute, false},
        {"UPDATE/last_run", c->m_lastRun, "1900/01/01"},
        {"UPDATE/checkorvatime", c->m_checkOrvaTime, 1800},
        {"UPDATE/updateorvatime", c->m_updateOrvaTime, 120},
        {"UPDATE/checksilenttime", c->m_checkSilentTime, 150},
        {"FIRST_RUN/first_run", c->m_isFirstRun, true},
        {"FIRSTUSE/isFirstUse", c->m_isFirstUse, true},
        {"Debug/debug", c->m_isDebug, false},
        {"Debug/crash_test_enable", c->m_crashTestEnable, "0"},
        {"Log/log_type", c->m_logType, 0},
        {"Log/log_enable", c->m_logEnable, false},
        {"Service/ispCode", c->m_ispCode, -1},
        {"Service/shutdowntime", c->m_shutdownTime, 0},
        {"CopyRightDebug/channel", c->m_debugChannel, "ERROR_CHANNEL"},
        {"CopyRightDebug/vodVideoId", c->m_debugVideoId, "ERROR_VIDEOID"},
        {"REDPACKET/current_timequantum", c->m_currentTimequantum, 0},
        {"ShortCut/cutplay", c->m_cutPlay, "Space"},
        {"ShortCut/cutstop", c->m_cutStop, "Ctrl+S"},
        {"ShortCut/cutnext", c->m_cutNext, "Alt+Right"},
        {"ShortCut/cutsoundadd", c->m_cutSoundAdd, "Up"},
        {"ShortCut/cutsoundsub", c->m_cutSoundSub, "Down"},
        {"ShortCut/cutfullscreen", c->m_cutFullScreen, "Alt+Enter"},
        {"ShortCut/cutbosskey", c->m_cutBossKey, "Alt+L"},
        {"NormalSetting/AUTOSTART", c->getAutoStart(), false},
        {"NormalSetting/MINSCALEDOWNSYSTRAY", c->getMinScaleDownSysTray(), false},
        {"NormalSetting/CLOSESCALEDOWNSYSTRAY", c->getCloseScaleDownSysTray(), true},
        {"NormalSetting/PLAYERMODE", c->getPlayerMode(), false},
        {"NormalSetting/ENABLEHIGHTSCALING", c->getEnableHightScaling(), false},
        {"NormalSetting/ENABLENOTIFYMSG", c->getEnableNotifyMsg(), true},
        {"Network/port (no default)", c->getListenPort(false), 0},
        {"Network/port", c->getListenPort(true), 51081},
    };
    for (const Case &tc : cases)
        EXPECT_EQ(tc.actual.toString(), tc.expected.toString()) << tc.name;

    // The default port is stored; the other defaults are not written on their own.
    EXPECT_EQ(iniValue(settingFile(), "Network/port").toInt(), 51081);
    EXPECT_FALSE(iniValue(settingFile(), "VOLUME/vol_value").isValid());
    EXPECT_EQ(c->getUserRsaPublicKey().size(), 219);
    EXPECT_EQ(c->getUserRsaPublicKey().count('\n'), 3);
    EXPECT_EQ(c->m_userCenterAppId.size(), 16);
    EXPECT_EQ(c->getUserCenterAppId(), c->m_userCenterAppId);
}

TEST_F(SettingsTest, DeploymentSettingsReplaceTheBuiltInAccountValues)
{
    ComConfig *c = ComConfig::instance();
    // The outside-login placeholders have the shape of real ids: numbers for QQ and Weibo,
    // "wx" and 16 hex digits for WeChat, an https return page.
    EXPECT_TRUE(QRegularExpression("^[0-9]{9}$").match(c->getOauthAppIdQQ()).hasMatch());
    EXPECT_TRUE(QRegularExpression("^[0-9]{10}$").match(c->getOauthAppIdWeibo()).hasMatch());
    EXPECT_TRUE(QRegularExpression("^wx[0-9a-f]{16}$").match(c->getOauthAppIdWeixin()).hasMatch());
    EXPECT_TRUE(c->getOauthBackUrl().startsWith("https://")) << c->getOauthBackUrl().toStdString();

    writeFile(settingFile(), "[Service]\nusercenter_app_id=DeployedApp\nuser_rsa_public_key=QUJD\n"
                             "oauth_appid_qq=q1\noauth_appid_weibo=w2\noauth_appid_weixin=x3\n"
                             "oauth_backurl=\"http://127.0.0.1:9/passport/ssologin.html\"\n");
    c = restart();
    EXPECT_EQ(c->getUserCenterAppId(), "DeployedApp");
    EXPECT_EQ(c->getUserRsaPublicKey(), "QUJD");
    EXPECT_EQ(c->getOauthAppIdQQ(), "q1");
    EXPECT_EQ(c->getOauthAppIdWeibo(), "w2");
    EXPECT_EQ(c->getOauthAppIdWeixin(), "x3");
    EXPECT_EQ(c->getOauthBackUrl(), "http://127.0.0.1:9/passport/ssologin.html");
}

TEST_F(SettingsTest, UserDataFolderFollowsXdgDataHomeAndEndsInSlash)
{
    EXPECT_EQ(ComConfig::instance()->getUserDataDir(), userData());
    EXPECT_TRUE(QFileInfo(userData()).isDir());

    ComConfig::freeinstance();
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(ComConfig::instance()->getUserDataDir(), home() + "/.local/share/Orva/userdata/");
}

TEST_F(SettingsTest, FirstStartSeedsUserDataFromTheApplicationFolder)
{
    const QString seed = g_appPath + "/userdata/";
    writeFile(seed + "config/setting.ini", "[VOLUME]\nvol_value=55\n");
    writeFile(seed + "stale.tmp", "old log");
    writeFile(seed + "videolibrary/list.json", "[]");
    writeFile(seed + "userdata.db", "shipped db");

    ComConfig *c = ComConfig::instance();
    EXPECT_EQ(c->m_volume, 55);
    EXPECT_TRUE(QFile::exists(userData() + "videolibrary/list.json"));
    EXPECT_TRUE(QFile::exists(userData() + "userdata.db"));
    EXPECT_FALSE(QFile::exists(userData() + "stale.tmp"));

    // A deleted database comes back from the shipped one at the next start; settings stay.
    QFile::remove(userData() + "userdata.db");
    c->setUserIP("10.1.2.3");
    ComConfig::freeinstance();
    writeFile(seed + "config/setting.ini", "[VOLUME]\nvol_value=1\n");
    c = ComConfig::instance();
    EXPECT_EQ(readFile(userData() + "userdata.db"), QByteArray("shipped db"));
    EXPECT_EQ(c->m_volume, 55);
    EXPECT_EQ(c->m_userIp, "10.1.2.3");
}

TEST_F(SettingsTest, OnlyTheExactAccessCodeSwitchesDebugModeOn)
{
    EXPECT_STREQ(ComConfig::debugAccessCode(), "pzqm_tvlah");
    struct Case { const char *stored; bool debug; };
    const Case cases[] = {
        {"pzqm_tvlah", true}, {"PZQM_TVLAH", false}, {"1", false},
        {"true", false},      {"false", false},      {"\"pzqm_tvlah \"", false},
    };
    for (const Case &tc : cases) {
        ComConfig::freeinstance();
        writeFile(settingFile(), QByteArray("[Debug]\ndebug=") + tc.stored + "\n");
        EXPECT_EQ(ComConfig::instance()->m_isDebug, tc.debug) << tc.stored;
    }
}

TEST_F(SettingsTest, ShutdownWritesBackTheRunValuesOwnerOnly)
{
    ComConfig *c = ComConfig::instance();
    c->setIsMute(true);
    c->setOrvaVolume(30);
    c->setAdCookie("ad_session=abc");
    c->setLastVodBitrate("SD");
    c->setLastLiveBitrate("HD");
    // Memory only until shutdown.
    EXPECT_FALSE(iniValue(settingFile(), "VOLUME/vol_value").isValid());

    c = restart();
    EXPECT_TRUE(c->m_isMute);
    EXPECT_EQ(c->m_volume, 30);
    EXPECT_EQ(c->m_adCookie, "ad_session=abc");
    EXPECT_EQ(c->getLastVodBitrate(), "SD");
    EXPECT_EQ(c->getLastLiveBitrate(), "HD");
    EXPECT_EQ(iniValue(settingFile(), "VOLUME/vol_mute").toString(), "true");
    EXPECT_EQ(fileMode(settingFile()), 0600);
    EXPECT_EQ(fileMode(userData() + "config/shortcut.ini"), 0600);
    c->setIsFirstUse(false);
    EXPECT_EQ(fileMode(userData() + "VODOREZOZUVA.ini"), 0600);
}

TEST_F(SettingsTest, SeededSettingsFileLosesGroupAndOtherAccess)
{
    writeFile(settingFile(), "[AD]\ncookie=c\n");
    QFile::setPermissions(settingFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                             | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    ComConfig::instance();
    EXPECT_EQ(fileMode(settingFile()), 0600);
}

TEST_F(SettingsTest, BooleanTextsFollowTheSettingsRules)
{
    struct Case { const char *stored; bool muted; };
    const Case cases[] = {{"true", true}, {"1", true}, {"yes", true}, {"false", false},
                          {"0", false},   {"FALSE", false}, {"", false}};
    for (const Case &tc : cases) {
        ComConfig::freeinstance();
        writeFile(settingFile(), QByteArray("[VOLUME]\nvol_mute=") + tc.stored + "\n");
        EXPECT_EQ(ComConfig::instance()->m_isMute, tc.muted) << tc.stored;
    }

    ComConfig *c = ComConfig::instance();
    c->setIsFirstRun(false);
    EXPECT_EQ(iniValue(settingFile(), "FIRST_RUN/first_run").toString(), "0");
    c->setRedpacket_ketu4y(true);
    EXPECT_EQ(iniValue(settingFile(), "REDPACKET/Channel_ketu4y").toString(), "1");
    c = restart();
    EXPECT_FALSE(c->m_isFirstRun);
    EXPECT_TRUE(c->m_redpacketKetu4y);
}

TEST_F(SettingsTest, ShortcutFileFlagsAreTrueOnlyForExactTrue)
{
    writeFile(userData() + "config/shortcut.ini",
              "[NormalSetting]\nENABLENOTIFYMSG=True\nPLAYERMODE=true\nMINSCALEDOWNSYSTRAY=1\n");
    ComConfig *c = ComConfig::instance();
    c->init();
    EXPECT_FALSE(c->getEnableNotifyMsg());
    EXPECT_TRUE(c->getPlayerMode());
    EXPECT_FALSE(c->getMinScaleDownSysTray());

    c->setEnableNotifyMsg(true);
    c->setCutBoxKey("Ctrl+B");
    c = restart();
    EXPECT_TRUE(c->getEnableNotifyMsg());
    EXPECT_EQ(c->m_cutBossKey, "Ctrl+B");
}

TEST_F(SettingsTest, ListenPortDefaultsOnlyOnRequest)
{
    ComConfig *c = ComConfig::instance();
    EXPECT_EQ(c->getListenPort(false), 0);
    EXPECT_FALSE(QFile::exists(settingFile()));

    // A stored 0 counts as missing; another process's value is re-read.
    writeFile(settingFile(), "[Network]\nport=0\n");
    EXPECT_EQ(c->getListenPort(true), 51081);
    writeFile(settingFile(), "[Network]\nport = 4000\n");
    EXPECT_EQ(c->getListenPort(true), 4000);

    // The stored value is not written again (the hand-made spacing survives).
    EXPECT_TRUE(c->setListenPort(4000));
    EXPECT_EQ(readFile(settingFile()), QByteArray("[Network]\nport = 4000\n"));
    EXPECT_TRUE(c->setListenPort(4001));
    EXPECT_EQ(c->getListenPort(false), 4001);
}

TEST_F(SettingsTest, LogModuleTextSplitsAtBlanks)
{
    struct Case { const char *stored; QStringList modules; };
    const Case cases[] = {
        {"  [OrvaMain]   [UserAction]  ", {"[OrvaMain]", "[UserAction]"}},
        {"", {}},
        {"   ", {""}},
    };
    for (const Case &tc : cases) {
        ComConfig::freeinstance();
        writeFile(settingFile(), QByteArray("[Log]\nlog_module=\"") + tc.stored + "\"\n");
        EXPECT_EQ(ComConfig::instance()->getLogModule(), tc.modules) << tc.stored;
    }
}

TEST_F(SettingsTest, LogKeysAreCollectedFromEverySection)
{
    writeFile(settingFile(), "logkey_top=true\n"
                             "[Alpha]\nlogkey_http=0\nLOGKEY_UPPER=true\n"
                             "[Log]\nlogkey_player_detail=true\nlogkey_http=1\nother=1\n");
    const QMap<QString, bool> keys = ComConfig::instance()->m_logKeys;
    const QMap<QString, bool> expected{{"logkey_player_detail", true}, {"logkey_http", true}};
    EXPECT_EQ(keys, expected);
}

TEST_F(SettingsTest, DebugChannelAndVideoMatchOnlyInDebugMode)
{
    writeFile(settingFile(), "[CopyRightDebug]\nchannel=CCTV\nvodVideoId=\ncopyright_url=\"\\\"http://rights.test/x\\\"\"\n");
    ComConfig *c = ComConfig::instance();
    EXPECT_FALSE(c->IsDebugChannel("xxCCTVyy"));
    EXPECT_FALSE(c->IsDebugVideoId("anything"));
    EXPECT_EQ(c->getCopyRightUrl(), "http://rights.test/x");
    EXPECT_EQ(c->getCopyRightUrl(), "http://rights.test/x");

    ComConfig::freeinstance();
    writeFile(settingFile(), "[Debug]\ndebug=pzqm_tvlah\n[CopyRightDebug]\nchannel=CCTV\nvodVideoId=\n");
    c = ComConfig::instance();
    EXPECT_TRUE(c->IsDebugChannel("xxCCTVyy"));
    EXPECT_FALSE(c->IsDebugChannel("abc"));
    EXPECT_TRUE(c->IsDebugVideoId("anything"));
}

TEST_F(SettingsTest, AutoStartWritesAnXdgEntryAndRemembersTheChoice)
{
    ComConfig *c = ComConfig::instance();
    c->init();
    EXPECT_FALSE(c->getAutoStart());

    c->setAutoStart(true);
    const QString entry = home() + "/.config/autostart/Ravo-Orva.desktop";
    EXPECT_EQ(ComConfig::autoStartEntryPath(), entry);
    const QString text = QString::fromUtf8(readFile(entry));
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains(" -autostart\n"));
    EXPECT_TRUE(text.contains("Exec=\"/")) << text.toStdString();
    EXPECT_EQ(iniValue(userData() + "config/shortcut.ini", "NormalSetting/AUTOSTART").toString(), "true");

    // Once chosen, the stored flag wins over the entry's presence.
    QFile::remove(entry);
    EXPECT_TRUE(restart()->getAutoStart());
    restart()->setAutoStart(false);
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_FALSE(restart()->getAutoStart());

    // Without the stored flag, an existing entry means on.
    QFile::remove(userData() + "config/shortcut.ini");
    writeFile(entry, "[Desktop Entry]\n");
    EXPECT_TRUE(restart()->getAutoStart());
}

TEST_F(SettingsTest, SettersReplaceTheFileWholeRatherThanInPlace)
{
    ComConfig *c = ComConfig::instance();
    c->setUserIP("1.1.1.1");
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(settingFile()).constData(), &before), 0);
    c->setUserIP("2.2.2.2");
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(settingFile()).constData(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(iniValue(settingFile(), "USERIP/IP").toString(), "2.2.2.2");
}

TEST_F(SettingsTest, ThreadsShareTheSettingsSafely)
{
    ComConfig *c = ComConfig::instance();
    c->init();
    std::atomic<bool> mismatch{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([c, t, &mismatch] {
            for (int i = 0; i < 30; ++i) {
                c->setPublicIp(QString("10.0.%1.%2").arg(t).arg(i));
                c->setIspCode(t * 1000 + i);
                c->setCutPlay(QString("Ctrl+%1").arg(i));
                if (c->getListenPort(true) != 51081)
                    mismatch = true;
                if (!c->getPublicIp().startsWith("10.0."))
                    mismatch = true;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_FALSE(mismatch);
    c = restart();
    EXPECT_TRUE(c->getPublicIp().startsWith("10.0."));
    EXPECT_EQ(c->getIspCode() % 1000, 29);
    EXPECT_EQ(c->m_cutPlay, "Ctrl+29");
}

TEST_F(SettingsTest, StoredServerAddressesAreUsedAsTheyAre)
{
    struct Case { QByteArray stored; QString expected; };
    const Case cases[] = {{"\"\"", ""}, {"http://u.test/update?a=1", "http://u.test/update?a=1"}};
    for (const Case &tc : cases) {
        ComConfig::freeinstance();
        writeFile(settingFile(), "[UPDATE]\nupdate_url=" + tc.stored + "\n[AD]\nad_startpage_detail=" + tc.stored
                                     + "\n");
        ComConfig *c = ComConfig::instance();
        c->init();
        EXPECT_EQ(c->m_updateUrl, tc.expected);
        EXPECT_EQ(c->m_adStartpageDetail, tc.expected);
    }
}
