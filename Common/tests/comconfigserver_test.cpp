/*
 * Checks how addresses and the log switch are worked out from three sources: built-in defaults,
 * the user's setting.ini and the server configuration. Tests of stored values write the file while
 * no settings object is alive, then fetch a new one. Tests of the server configuration feed a
 * document to ComServerConfig and ask the same settings object again, which must follow without a
 * restart.
 */
#include "Common/config/comconfig.h"
#include "Common/config/urlmanager.h"
#include "Common/log/comlog.h"
#include "Common/tests/serverconfigreset.h"

#include <QDir>
#include <QSettings>
#include <gtest/gtest.h>

using configtest::document;

namespace {

using ServerAddressSettingsTest = configtest::ServerConfigTest;

QString settingFile()
{
    return ComConfig::instance()->getUserDataDir() + QStringLiteral("config/setting.ini");
}

// Writes keys into setting.ini and starts the settings again so that they read them.
void writeSettings(const QList<QPair<QString, QString>> &values)
{
    // The path is taken before the instance is freed, because settingFile() goes through the
    // instance and would start the settings again before the keys are stored.
    const QString path = settingFile();
    ComConfig::freeinstance();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        // The block ends the life of this QSettings, whose destructor writes pending changes to
        // disk, so the next instance finds a complete file.
        QSettings s(path, QSettings::IniFormat);
        for (const auto &v : values)
            s.setValue(v.first, v.second);
    }
}

TEST_F(ServerAddressSettingsTest, AddressDefaultsComeFromTheUrlTable)
{
    ComConfig *settings = ComConfig::instance();
    settings->init();
    UrlManager *urls = UrlManager::instance();
    EXPECT_EQ(settings->m_updateUrl, urls->mainUrlWithData(UrlManager::UPDATE_URL));
    EXPECT_EQ(settings->m_adStartpageDetail, urls->mainUrlWithData(UrlManager::AD_STARTPAGE_DETAIL_URL));
    EXPECT_TRUE(settings->m_updateUrl.endsWith(QLatin1String("/orva/update_config.txt")));

    // A stored value, even an empty one, is used unchanged.
    writeSettings({{"UPDATE/update_url", ""}, {"AD/ad_startpage_detail", "http://ad.test/x"}});
    // writeSettings() has freed the old instance, so the pointer must be fetched again.
    settings = ComConfig::instance();
    settings->init();
    EXPECT_EQ(settings->m_updateUrl, "");
    EXPECT_EQ(settings->m_adStartpageDetail, "http://ad.test/x");
}

TEST_F(ServerAddressSettingsTest, HostsComeFromTheHostsGroupOfTheSettings)
{
    // An empty host falls back to its default, unlike an empty address, which is kept as stored. A
    // name outside the known hosts is not taken in: its stored value still reads as empty.
    writeSettings({{"Hosts/live_api_host", "127.0.0.1:8080"},
                   {"Hosts/no_such_host", "x.test"},
                   {"Hosts/client_host", ""}});
    ComConfig *settings = ComConfig::instance();
    EXPECT_EQ(UrlManager::instance()->mainUrlWithData(UrlManager::LIVE_CONFIG_URL),
              "http://127.0.0.1:8080/liveconfig/bcspcliveorva_000.json");
    EXPECT_EQ(settings->getComServerConfigAdd(),
              "https://" + UrlHosts::defaultValue(QStringLiteral("client_host")) + "/orvapcvip/global/mac/config.json");
    EXPECT_EQ(UrlHosts::value(QStringLiteral("no_such_host")), "");
}

TEST_F(ServerAddressSettingsTest, ConfigurationAddressFollowsItsKey)
{
    ComConfig *settings = ComConfig::instance();
    EXPECT_EQ(settings->getComServerConfigAdd(),
              "https://" + UrlHosts::value(QStringLiteral("client_host")) + "/orvapcvip/global/mac/config.json");
    ComServerConfig::instance()->initServerConfig(document({{"mac_config", "http://c.test/config.json?v=2&a=1"}}));
    // The query comes back with its keys reordered: v=2&a=1 is returned as a=1&v=2.
    EXPECT_EQ(settings->getComServerConfigAdd(), "http://c.test/config.json?a=1&v=2");
}

TEST_F(ServerAddressSettingsTest, LogSwitchFollowsTheConfiguration)
{
    ComConfig *settings = ComConfig::instance();
    ComServerConfig::instance()->initServerConfig(document({{"log_local_enable", "true"}}));
    EXPECT_TRUE(settings->IsOutPutLog());
    EXPECT_TRUE(ComLog::instance()->isOpenLog());
    ComServerConfig::instance()->initServerConfig(document({{"log_local_enable", "false"}}));
    EXPECT_FALSE(settings->IsOutPutLog());
    EXPECT_FALSE(ComLog::instance()->isOpenLog());
    // The switch is off here and is turned on first, so that a log still open after the unusable
    // text shows that the held value counts.
    ComServerConfig::instance()->initServerConfig(document({{"log_local_enable", "true"}}));
    ComServerConfig::instance()->initServerConfig(QStringLiteral("<html>")); // recomputed from what is held
    EXPECT_TRUE(ComLog::instance()->isOpenLog());
}

} // namespace
