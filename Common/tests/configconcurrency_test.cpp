#include "Common/config/bitrateconfig.h"
#include "Common/config/liveconfig.h"
#include "Common/config/urlmanager.h"
#include "Common/tests/serverconfigreset.h"
#include "TestKit/fixtureserver.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using configtest::document;
using testkit::FixtureReply;
using testkit::FixtureServer;

namespace {

// Readers on several threads while the main thread keeps refreshing the configurations:
// every answer must be one that some complete configuration gives.
class ConfigConcurrencyTest : public configtest::ServerConfigTest
{
protected:
    void SetUp() override
    {
        ServerConfigTest::SetUp();
        LiveConfig::freeinstance();
        BitrateConfig::freeinstance();
        BitrateConfig::setRetryInterval(0); // every lookup retries the live document
        ASSERT_TRUE(server.start());
        server.on("GET", "/live.json", FixtureReply::notFound());
        server.on("GET", "/vod.json", FixtureReply::notFound());
        ComServerConfig::instance()->initServerConfig(document(
            {{"live_config_url", server.url("/live.json")}, {"bitrate_vod", server.url("/vod.json")},
             {"vdn_live", "http://a.test/live"}}));
    }
    void TearDown() override
    {
        LiveConfig::freeinstance();
        BitrateConfig::freeinstance();
        BitrateConfig::setRetryInterval(30000);
        ServerConfigTest::TearDown();
    }

    FixtureServer server;
};

TEST_F(ConfigConcurrencyTest, ReadersSeeWholeConfigurationsDuringRefresh)
{
    const QString liveA = QStringLiteral(R"({"channel_info": [{"channel": "ketu1", "lb": "1", "bitrate": "HD|SD|HSD_PD", "login_bitrate": "SD"}]})");
    const QString liveB = QStringLiteral(R"({"channel_info": [{"channel": "ketu1", "lb": "0", "bitrate": "LD"}, {"channel": "ketu2", "lb": "1"}]})");
    LiveConfig *live = LiveConfig::instance();
    ASSERT_TRUE(live->ParseChannels(liveA));
    BitrateConfig *bitrates = BitrateConfig::instance();
    ComServerConfig *config = ComServerConfig::instance();
    UrlManager *urls = UrlManager::instance();

    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::atomic<long> reads{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            int lastDomains = 0;
            while (!done.load()) {
                const QString vdn = urls->mainUrlWithData(UrlManager::VDN_LIVE_URL);
                if (vdn != QLatin1String("http://a.test/live") && vdn != QLatin1String("http://b.test/live"))
                    ++bad;
                // One document adds one http and one https domain: a merge seen in part
                // would show the two lists at different sizes.
                const ComServerConfig::ProtocolLists lists = config->protocolLists();
                int count = 0;
                for (auto it = lists.httpDomains.constBegin(); it != lists.httpDomains.constEnd(); ++it)
                    count += it.value() == QLatin1String("1");
                if (count < lastDomains || count != lists.httpsDomains.size())
                    ++bad;
                lastDomains = count;
                if (config->getUrlByConfig(QStringLiteral("k%1").arg(count % 20)).isEmpty() && count > 0)
                    ++bad;
                config->getHasAdvert();

                const ChannelConfig k1 = live->GetChannelConfig("ketu1");
                if (k1.bitrate != "HD|SD" && k1.bitrate != "LD")
                    ++bad;
                live->bLoginBitrate("ketu1", "sd");
                live->IsSupportShifting("ketu2");

                if (bitrates->GetLiveBitrateParam(QStringLiteral("SD")) != QLatin1String("adapt=0&BR=td"))
                    ++bad;
                bitrates->GetTypeFromBitrate(1000000);
                ++reads;
            }
        });
    }

    const int refreshes = 1000;
    for (int i = 0; i < refreshes; ++i) {
        const bool even = i % 2 == 0;
        QJsonObject main{{"vdn_live", even ? "http://b.test/live" : "http://a.test/live"},
                         {"ad_enable", even ? "false" : "true"}};
        for (int k = 0; k < 20; ++k)
            main.insert(QStringLiteral("k%1").arg(k), QStringLiteral("v%1").arg(i));
        config->initServerConfig(document(main,
                                          {{"http_domain_list", QJsonObject{{QStringLiteral("h%1.test").arg(i), "1"}}},
                                           {"https_domain_list", QJsonObject{{QStringLiteral("s%1.test").arg(i), "1"}}}}));
        live->ParseChannels(even ? liveB : liveA);
        if (i % 200 == 0)
            urls->applyWebConfig(document({{"vdn_live", "http://a.test/live"}}));
    }
    // Let the readers run against the final state as well before stopping them.
    const long before = reads.load();
    while (reads.load() < before + 40)
        std::this_thread::yield();
    done = true;
    for (std::thread &t : readers)
        t.join();

    EXPECT_EQ(bad.load(), 0);
    EXPECT_GT(reads.load(), 40);
    EXPECT_EQ(config->getHttpDomainList().size(), refreshes);
}

} // namespace
