/*
 * Checks the table that gives each address type its configuration key, host setting, path and
 * scheme, and the rules that turn a row into a full address. The first tests look at the table
 * itself. The later ones load small main configurations through document() and compare the address
 * that comes out. The fixture resets the configuration and the hosts around each test, and both
 * are shared by the whole process, so a test that loads several configurations has to reset them
 * in between.
 */
#include "Common/config/urlhosts.h"
#include "Common/config/urlmanager.h"
#include "Common/tests/serverconfigreset.h"

#include <QMetaEnum>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using configtest::document;
using configtest::freshServerConfig;

namespace {

using UrlTableTest = configtest::ServerConfigTest;

// Expected addresses are built from the current host table, so a changed default host does not
// break them.
QString host(const char *setting)
{
    return UrlHosts::value(QLatin1String(setting));
}

QString url(UrlManager::URL_TYPE type)
{
    return UrlManager::instance()->mainUrlWithData(type);
}

// Together the checks prove a one-to-one match between enum and table: equal counts, no type
// twice, and every value from 0 to 182 present. A new type therefore needs its own row, and the
// counts and the upper bound here have to move with it.
TEST_F(UrlTableTest, HasOneRowForEachOfTheHundredEightyThreeTypes)
{
    const QVector<UrlManager::UrlRow> &table = UrlManager::urlTable();
    ASSERT_EQ(table.size(), 183);
    EXPECT_EQ(QMetaEnum::fromType<UrlManager::URL_TYPE>().keyCount(), 183);

    QSet<int> types;
    QSet<QString> keys;
    for (const UrlManager::UrlRow &row : table) {
        EXPECT_FALSE(types.contains(row.type)) << "type twice: " << row.type;
        types.insert(row.type);
        const UrlManager::UrlRow *found = UrlManager::findRow(row.type);
        // Stops the test here, because the next line reads through the pointer.
        ASSERT_NE(found, nullptr);
        EXPECT_STREQ(found->key, row.key);
        const QString key = QString::fromUtf8(row.key);
        // The one row allowed to be blank. It is left out of the checks below, which would reject
        // its empty key.
        if (row.type == UrlManager::UNKNOW_URL) {
            EXPECT_TRUE(key.isEmpty());
            EXPECT_STREQ(row.hostSetting, "");
            EXPECT_STREQ(row.path, "");
            continue;
        }
        EXPECT_FALSE(key.isEmpty()) << row.type;
        EXPECT_FALSE(keys.contains(key)) << "key twice: " << key.toStdString();
        keys.insert(key);
        // A row names its host by setting, so a misspelt name would leave the address without a
        // known host.
        EXPECT_TRUE(UrlHosts::isKnown(QLatin1String(row.hostSetting))) << row.hostSetting;
        const QString path = QString::fromUtf8(row.path);
        // The path is joined straight onto the host, so it has to bring its own slash.
        EXPECT_TRUE(path.isEmpty() || path.startsWith(QLatin1Char('/'))) << row.path;
    }
    for (int v = 0; v <= 182; ++v)
        EXPECT_TRUE(types.contains(v)) << "no row for " << v;
    EXPECT_EQ(UrlHosts::names().size(), 42);
}

TEST_F(UrlTableTest, FixedHttpsRowsAreExactlyTheConfigurationVdnAndLoginRows)
{
    // Twenty types by number: the thirteen listed and 116 to 122. Comparing whole sets catches a
    // row that loses its fixed scheme as well as one that gains it. Renumbering the enum breaks
    // this list even if no scheme changes.
    QSet<int> expected = {0, 1, 2, 35, 36, 89, 90, 91, 92, 109, 112, 124, 125};
    for (int v = 116; v <= 122; ++v)
        expected.insert(v);
    QSet<int> https;
    for (const UrlManager::UrlRow &row : UrlManager::urlTable()) {
        if (row.scheme == UrlManager::Scheme::Https)
            https.insert(row.type);
    }
    EXPECT_EQ(https, expected);
}

TEST_F(UrlTableTest, SpotChecksOfRowsAndLookups)
{
    freshServerConfig();
    UrlManager *m = UrlManager::instance();
    EXPECT_EQ(m->getDomainName(UrlManager::LIVE_CONFIG_URL), "live_config_url");
    // The {channel} placeholder comes back as it stands; filling it in is not part of the lookup.
    EXPECT_EQ(m->getChildUrl(UrlManager::LIVE_VIDEO_IMG_URL), "/pic/{channel}_2.png");
    EXPECT_EQ(m->getDomainAndParam(UrlManager::VDN_ADVERT_URL),
              qMakePair(host("vdn_vod_host"), QStringLiteral("/api/getVideoInfoAd.do")));
    EXPECT_EQ(m->getChildUrl(UrlManager::ALI_VV_STATISTIC_URL), "");
    EXPECT_EQ(m->getDomainName(UrlManager::USER_CENTER_SINA_WEIBO_APP_LOGIN), "user_center_sina_weibo_APP_login");

    const auto unknown = static_cast<UrlManager::URL_TYPE>(500);
    EXPECT_EQ(m->getDomainAndParam(unknown), qMakePair(QString(), QString()));
    EXPECT_EQ(m->getDomainName(unknown), "");
    EXPECT_EQ(m->getChildUrl(unknown), "");
    EXPECT_EQ(m->getMainUrl(unknown, 1).getMainUrlAndData(), "");
    EXPECT_EQ(url(UrlManager::UNKNOW_URL), "http://");
    // This is the enumerator's own spelling, not the configuration key that getDomainName returns.
    EXPECT_EQ(UrlManager::typeName(UrlManager::USER_PAYMENT_URL), "USER_PAYMENT_URL");
}

TEST_F(UrlTableTest, MessageNotifyCarriesTheServiceIdAsQueryParameters)
{
    freshServerConfig();
    // With 1 as the second argument the query is also handed out as post data; with 0 the post
    // data is empty. The full address carries the query in both cases.
    CDealHttpData split = UrlManager::instance()->getMainUrl(UrlManager::MESSAGE_NOTIFY_URL, 1);
    EXPECT_EQ(split.getPostData(), "serviceId=roveda&version=5100");
    EXPECT_EQ(split.getMainUrlAndData(),
              ("http://" + host("content_api_host") + "/message/MessageInfo?serviceId=roveda&version=5100").toStdString());

    CDealHttpData whole = UrlManager::instance()->getMainUrl(UrlManager::MESSAGE_NOTIFY_URL, 0);
    EXPECT_EQ(whole.getPostData(), "");
    EXPECT_EQ(whole.getMainUrlAndData(), split.getMainUrlAndData());
}

// The protocol rule against configuration fixtures: one configuration, one type, one address.
struct ProtocolCase {
    const char *name;
    // Members of the "main" object, such as default_protocol or an address under a row's own key.
    QJsonObject main;
    // Protocol lists, which document() places beside "main" and not inside it.
    QJsonObject lists;
    UrlManager::URL_TYPE type;
    QString expected;
};

// The cases pin an order of precedence for rows without a fixed scheme: an address list beats a
// domain list, a domain list beats default_protocol, and default_protocol beats the row's own
// default. That last default is https for rows such as tokens, payment and posting, and http for
// others, even on the same host.
TEST_F(UrlTableTest, ProtocolRuleFollowsTheConfiguration)
{
    // The expected texts below are built once from these hosts, while every case resets the hosts
    // again. Both must start from the defaults to agree.
    UrlHosts::resetToDefaults();
    const QString live = host("live_api_host");
    const QString livePath = QStringLiteral("/liveconfig/bcspcliveorva_000.json");
    const QString vod = host("vdn_vod_host");
    const QString account = host("account_host");
    const QString httpsDefault = QStringLiteral("default_protocol");

    const ProtocolCase cases[] = {
        {"empty config, fixed https row", {}, {}, UrlManager::GLOBAL_CONFIG_MAC_URL,
         "https://" + host("client_host") + "/orvapcvip/global/mac/config.json"},
        {"empty config, rule row is http", {}, {}, UrlManager::LIVE_CONFIG_URL, "http://" + live + livePath},
        {"default https turns rule rows https", {{httpsDefault, "https"}}, {}, UrlManager::LIVE_CONFIG_URL,
         "https://" + live + livePath},
        {"default in upper case means https", {{httpsDefault, "HTTP"}}, {}, UrlManager::LIVE_CONFIG_URL,
         "https://" + live + livePath},
        {"http domain beats an https default", {{httpsDefault, "https"}},
         {{"http_domain_list", QJsonObject{{live, "1"}}}}, UrlManager::LIVE_CONFIG_URL, "http://" + live + livePath},
        {"https domain beats an http default", {},
         {{"https_domain_list", QJsonObject{{live, "1"}}}}, UrlManager::LIVE_CONFIG_URL, "https://" + live + livePath},
        {"http address replaces host and path", {{httpsDefault, "https"}},
         {{"http_addr_list", QJsonObject{{live + livePath, "10.0.0.1/other.json"}}}}, UrlManager::LIVE_CONFIG_URL,
         "http://10.0.0.1/other.json"},
        {"address list wins over domain list", {},
         {{"https_addr_list", QJsonObject{{live + livePath, "10.0.0.2/x"}}},
          {"http_domain_list", QJsonObject{{live, "1"}}}}, UrlManager::LIVE_CONFIG_URL, "https://10.0.0.2/x"},
        {"configured address is taken whole", {{"live_config_url", "ftp://example.test/live.json?a=1"}}, {},
         UrlManager::LIVE_CONFIG_URL, "ftp://example.test/live.json?a=1"},
        {"configured empty address falls back", {{"live_config_url", ""}}, {}, UrlManager::LIVE_CONFIG_URL,
         "http://" + live + livePath},
        {"advert row follows the http address list", {{httpsDefault, "https"}},
         {{"http_addr_list", QJsonObject{{vod + "/api/getVideoInfoAd.do", "127.0.0.9/ad.do"}}}},
         UrlManager::VDN_ADVERT_URL, "http://127.0.0.9/ad.do"},
        {"fixed https row ignores the lists", {},
         {{"http_addr_list", QJsonObject{{vod + "/api/getHttpVideoInfo.do", "127.0.0.9/v.do"}}}},
         UrlManager::VDN_VOD_URL, "https://" + vod + "/api/getHttpVideoInfo.do"},
        {"token row defaults to https", {}, {}, UrlManager::USER_CENTER_GET_USER_INFO,
         "https://" + account + "/openapi/v2/user/info"},
        {"media-account row defaults to https", {}, {}, UrlManager::MEDIA_SUB_URL,
         "https://" + host("media_account_host") + "/vapi/media/sub.do"},
        {"like row defaults to https", {}, {}, UrlManager::MEDIA_VIEW_VIDEO_LIKED_INFOS,
         "https://" + host("like_host") + "/ktyy"},
        {"refresh token row defaults to https", {}, {}, UrlManager::USER_CENTER_REFRESH_TOKEN,
         "https://" + account + "/openapi/v2/user/refreshToken"},
        {"payment row defaults to https", {}, {}, UrlManager::USER_PAYMENT_URL,
         "https://" + host("client_host") + "/orvapcvip/online2022/pay/index.shtml"},
        {"membership token row defaults to https", {}, {}, UrlManager::USER_VIP_GET_TOKEN,
         "https://" + host("vip_api_host") + "/cmos-facade-server/openapi/token/generate"},
        {"login cookie row defaults to https", {}, {}, UrlManager::USER_CENTER_IS_AUTH,
         "https://" + account + "/openapi/v2/user/isAuth"},
        {"credential row defaults to https", {}, {}, UrlManager::USER_CENTER_REGISTER_By_Email,
         "https://" + account + "/openapi/v2/user/register/email"},
        {"feedback post row defaults to https", {}, {}, UrlManager::FEEDBACK_INFO_URL,
         "https://" + host("feedback_host") + "/fb/service?cmd=4"},
        {"feedback list row stays http", {}, {}, UrlManager::FEEDBACK_LIST_URL,
         "http://" + host("feedback_host") + "/fb/service?category=1&cmd=3&versionId=5"},
        {"comment post row defaults to https", {}, {}, UrlManager::CHAT_COMMENT_POST,
         "https://" + host("comment_host") + "/comment/post"},
        {"comment list row stays http", {}, {}, UrlManager::CHAT_GET_COMMENT_LIST,
         "http://" + host("comment_host") + "/comment/list"},
        {"other row of the same host stays http", {}, {}, UrlManager::USER_CENTER_GET_NICKNAME_FACE,
         "http://" + account + "/openapi/v2/user/getNickNameAndFace"},
        {"configured http default applies to token rows", {{httpsDefault, "http"}}, {},
         UrlManager::USER_CENTER_GET_USER_INFO, "http://" + account + "/openapi/v2/user/info"},
        {"http domain applies to token rows", {}, {{"http_domain_list", QJsonObject{{account, "1"}}}},
         UrlManager::USER_CENTER_GET_USER_INFO, "http://" + account + "/openapi/v2/user/info"},
        {"unknown row is the bare scheme", {}, {}, UrlManager::UNKNOW_URL, "http://"},
        {"first web page row", {}, {}, UrlManager::FIRST_WEB_PAGE_URL,
         "http://" + host("client_host") + "/orvapcvip/online2022/homepage/index.shtml"},
    };
    for (const ProtocolCase &c : cases) {
        // Without a fresh object, settings from earlier cases would carry over. The https default
        // set by the third case, for example, would turn the http address expected by the
        // empty-address case into https.
        ComServerConfig *config = freshServerConfig();
        ASSERT_TRUE(config->initServerConfig(document(c.main, c.lists))) << c.name;
        EXPECT_EQ(url(c.type), c.expected) << c.name;
    }
}

TEST_F(UrlTableTest, ConfigurationFallbackGetters)
{
    // With nothing configured, each getter has to return the same address as its table row.
    ComServerConfig *config = freshServerConfig();
    EXPECT_EQ(config->getFirstWebPage(), url(UrlManager::FIRST_WEB_PAGE_URL));
    EXPECT_EQ(config->getAdInfaceUrl(), url(UrlManager::ADVERT_URL));
    EXPECT_EQ(config->getLibraryMainUrl(), url(UrlManager::VIDEO_LIBRARY_MAIN_URL));

    // The row's own key still applies to the fallback.
    config->initServerConfig(document({{"first_web_page", "http://a.test/p?b=2&a=1"}}));
    // The parameters come back in name order, so "b=2&a=1" is returned as "a=1&b=2" and not as it
    // was configured.
    EXPECT_EQ(config->getFirstWebPage(), "http://a.test/p?a=1&b=2");

    // The first_web_page value from the step above is still loaded, yet the empty
    // recommend_page_url wins: for this getter the member's presence counts, not its content. In
    // the table rule above, an empty configured address falls back to the row instead.
    config->initServerConfig(document({{"recommend_page_url", ""}, {"ad_config", "http://ads.test/x.js"}}));
    EXPECT_EQ(config->getFirstWebPage(), "");
    EXPECT_EQ(config->getAdInfaceUrl(), "http://ads.test/x.js");
}

} // namespace
