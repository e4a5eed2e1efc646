#include "Common/config/urlhosts.h"
#include "Common/tests/settingsfixture.h"
#include "Common/web/webbridgeguard.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace {

TEST(WebBridgeGuard, OriginMatchingTable)
{
    const QStringList origins = {"https://portal.orva.example", "http://127.0.0.1:8080",
                                 "https://*.help.orva.example", "HTTPS://Client.Orva.Example:443/",
                                 "ftp://files.orva.example", "https://bad.example/path",
                                 "not an origin", "https://user@creds.example"};
    struct Case {
        const char *url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://portal.orva.example/index.shtml?x=1", true},
        {"https://portal.orva.example:443/", true},
        {"https://PORTAL.orva.example/", true},
        {"http://portal.orva.example/", false},        // other scheme
        {"https://portal.orva.example:8443/", false},  // other port
        {"https://portal.orva.example.evil.example/", false},
        {"https://evilportal.orva.example/", false},
        {"http://127.0.0.1:8080/page.html", true},
        {"http://127.0.0.1/page.html", false},
        {"http://127.0.0.1:8081/page.html", false},
        {"https://a.help.orva.example/faq", true},
        {"https://a.b.help.orva.example/faq", true},
        {"https://help.orva.example/faq", false},      // the wildcard is for hosts below it
        {"https://xhelp.orva.example/faq", false},
        {"https://client.orva.example/home", true},
        {"ftp://files.orva.example/", false},
        {"https://bad.example/path", false},           // an entry with a path is ignored
        {"https://creds.example/", false},
        {"file:///home/user/page.html", false},
        {"qrc:/page.html", false},
        {"about:blank", false},
        {"data:text/html,hi", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WebBridgeGuard::isAllowed(QUrl(c.url), origins), c.allowed) << c.url;
}

using WebBridgeGuardSetting = orvatest::SettingsTest;

TEST_F(WebBridgeGuardSetting, DefaultIsTheServicesOwnSitesAndFollowsTheHostSettings)
{
    WebBridgeGuard::setAllowedOrigins({});
    const QStringList defaults = WebBridgeGuard::defaultOrigins();
    EXPECT_TRUE(defaults.contains("https://" + UrlHosts::value("client_host")));
    EXPECT_TRUE(defaults.contains("http://" + UrlHosts::value("portal_host")));
    EXPECT_TRUE(defaults.contains("https://" + UrlHosts::value("help_host")));
    EXPECT_FALSE(defaults.contains("https://" + UrlHosts::value("weibo_api_host")));
    EXPECT_TRUE(WebBridgeGuard::isAllowed(QUrl("https://" + UrlHosts::value("account_host") + "/login.html")));
    EXPECT_FALSE(WebBridgeGuard::isAllowed(QUrl("https://" + UrlHosts::value("qzone_share_host") + "/")));
    EXPECT_FALSE(WebBridgeGuard::isAllowed(QUrl("http://127.0.0.1:8080/")));

    ASSERT_TRUE(UrlHosts::setValue("portal_host", "www.broadcaster.example"));
    EXPECT_TRUE(WebBridgeGuard::isAllowed(QUrl("https://www.broadcaster.example/")));
    UrlHosts::resetToDefaults();
    EXPECT_FALSE(WebBridgeGuard::isAllowed(QUrl("https://www.broadcaster.example/")));

    WebBridgeGuard::setAllowedOrigins({"http://127.0.0.1:8080"});
    EXPECT_TRUE(WebBridgeGuard::isAllowed(QUrl("http://127.0.0.1:8080/")));
    EXPECT_FALSE(WebBridgeGuard::isAllowed(QUrl("https://" + UrlHosts::value("client_host") + "/")));
    WebBridgeGuard::setAllowedOrigins({});
}

TEST_F(WebBridgeGuardSetting, TheSettingReplacesTheDefaultList)
{
    writeFile(settingFile(), "[WebBridge]\nallowed_origins=\"https://www.broadcaster.example, http://127.0.0.1:8080 https://*.cdn.example\"\n");
    restart();
    EXPECT_EQ(ComConfig::instance()->getWebBridgeOrigins(),
              (QStringList{"https://www.broadcaster.example", "http://127.0.0.1:8080", "https://*.cdn.example"}));
    EXPECT_TRUE(WebBridgeGuard::isAllowed(QUrl("http://127.0.0.1:8080/page.html")));
    EXPECT_TRUE(WebBridgeGuard::isAllowed(QUrl("https://img.cdn.example/")));
    EXPECT_FALSE(WebBridgeGuard::isAllowed(QUrl("https://" + UrlHosts::value("client_host") + "/")));
    EXPECT_TRUE(WebBridgeGuard::guardScriptSource().contains("\"host\":\"www.broadcaster.example\""));

    // Unquoted, the settings file splits the list itself.
    writeFile(settingFile(), "[WebBridge]\nallowed_origins=https://a.example, https://b.example\n");
    restart();
    EXPECT_EQ(ComConfig::instance()->getWebBridgeOrigins(),
              (QStringList{"https://a.example", "https://b.example"}));

    // Present but empty: no page gets the bridge.
    writeFile(settingFile(), "[WebBridge]\nallowed_origins=\n");
    restart();
    EXPECT_TRUE(ComConfig::instance()->getWebBridgeOrigins().isEmpty());
    EXPECT_FALSE(WebBridgeGuard::isAllowed(QUrl("https://" + UrlHosts::value("client_host") + "/")));
}

} // namespace
