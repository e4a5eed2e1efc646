#include "Common/base/comfile.h"
#include "Common/config/comconfig.h"
#include "Common/config/urlmanager.h"
#include "Common/tests/serverconfigreset.h"
#include "TestKit/fixtureserver.h"

#include <QFile>
#include <gtest/gtest.h>

using configtest::document;
using testkit::FixtureReply;
using testkit::FixtureServer;

namespace {

const QByteArray kConfigDoc = R"({"data": {"main": {"ad_enable": "false", "xp2p_model": "3"}}})";

// The main configuration's address is taken from the settings, which honour the row's
// own key, so a first document pointing "mac_config" at the fixture redirects it there.
class WebConfigTest : public configtest::ServerConfigTest
{
protected:
    void SetUp() override
    {
        ServerConfigTest::SetUp();
        ASSERT_TRUE(server.start());
        pointAtFixture();
    }
    void pointAtFixture()
    {
        ComServerConfig::instance()->initServerConfig(document({{"mac_config", server.url("/config.json")}}));
    }
    void restartConfig()
    {
        configtest::freshServerConfig();
        pointAtFixture();
    }
    QString cachePath() const { return UrlManager::webConfigCachePath(); }
    QString rawCache() const { return ComFile::getFileContent(cachePath(), false); }

    FixtureServer server;
};

TEST_F(WebConfigTest, DownloadsOnceAndCachesTheDocumentInBase64)
{
    server.on("GET", "/config.json", FixtureReply::json(200, kConfigDoc));
    UrlManager::instance()->getWebConfig();
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_FALSE(ComServerConfig::instance()->getHasAdvert());
    EXPECT_EQ(rawCache(), QString::fromLatin1(kConfigDoc.toBase64()));
    EXPECT_EQ(ComFile::getFileContent(cachePath(), true), QString::fromUtf8(kConfigDoc));

    // The next start reads the cache and sends nothing.
    restartConfig();
    UrlManager::instance()->getWebConfig();
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(ComServerConfig::instance()->getXP2PModel(), "3");
}

TEST_F(WebConfigTest, RepliesThatAreNotConfigurationsWriteNoCache)
{
    struct Case {
        const char *name;
        FixtureReply reply;
    };
    const Case cases[] = {
        {"not found", FixtureReply::notFound()},
        {"empty 200", FixtureReply::json(200, "")},
        {"HTML error page with 200", FixtureReply::text(200, "<html><body>Bad gateway</body></html>", "text/html")},
        {"JSON without data", FixtureReply::json(200, R"({"code": 1})")},
    };
    for (const Case &c : cases) {
        server.on("GET", "/config.json", c.reply);
        restartConfig();
        UrlManager::instance()->getWebConfig();
        EXPECT_FALSE(QFile::exists(cachePath())) << c.name;
        EXPECT_TRUE(ComServerConfig::instance()->getHasAdvert()) << c.name;
    }
}

TEST_F(WebConfigTest, RefreshReplacesTheCacheOnlyWithAConfiguration)
{
    server.on("GET", "/config.json", FixtureReply::json(200, kConfigDoc));
    UrlManager::instance()->getWebConfig();
    const QString good = rawCache();
    ASSERT_FALSE(good.isEmpty());

    UrlManager *urls = UrlManager::instance();
    for (const QString &bad : {QStringLiteral("<html>503</html>"), QStringLiteral(R"({"data": "x"})")}) {
        EXPECT_FALSE(urls->applyWebConfig(bad)) << bad.toStdString();
        EXPECT_FALSE(UrlManager::storeWebConfig(bad)) << bad.toStdString();
    }
    EXPECT_EQ(rawCache(), good);
    EXPECT_FALSE(ComServerConfig::instance()->getHasAdvert());

    const QString fresh = QStringLiteral(R"({"data": {"main": {"ad_enable": "true"}}})");
    EXPECT_TRUE(urls->applyWebConfig(fresh));
    EXPECT_TRUE(ComServerConfig::instance()->getHasAdvert());
    EXPECT_EQ(rawCache(), good) << "applying leaves the cache to the fetch";
    EXPECT_TRUE(UrlManager::storeWebConfig(fresh));
    EXPECT_EQ(ComFile::getFileContent(cachePath(), true), fresh);
}

TEST_F(WebConfigTest, ADamagedCacheIsReplacedByADownload)
{
    ASSERT_TRUE(ComFile::writeContent(cachePath(), QStringLiteral("<html>"), true));
    server.on("GET", "/config.json", FixtureReply::json(200, kConfigDoc));
    UrlManager::instance()->getWebConfig();
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(ComFile::getFileContent(cachePath(), true), QString::fromUtf8(kConfigDoc));
}

} // namespace
