// The road option chooses the switches the client's engine reads, and a reset keeps them.
#include "tools/devservice/options.h"
#include "tools/devservice/tests/testservice.h"

namespace {

// One road and the texts its switches must have. The switches are spelled differently: the cache
// ones are "true" or "false", the proxy one "1" or "0".
struct RoadCase
{
    const char *road;
    const char *cache;
    const char *proxy;
};

TEST(RoadOption, SetsTheSwitchesOfItsRoadAndAResetKeepsThem)
{
    for (const RoadCase &c :
         {RoadCase{"direct", "false", "0"}, RoadCase{"cache", "true", "0"}, RoadCase{"proxy", "true", "1"}}) {
        SCOPED_TRACE(c.road);
        devservice::Options options = devtest::testOptions();
        options.road = c.road;
        // Each road gets a service of its own, gone before the next one starts.
        devservice::Service service(options);
        service.start();
        // The first pass reads the switches as started, the second after the reset that ends the
        // first. A reset falling back to defaults would fail in pass two.
        for (int pass = 0; pass < 2; ++pass) {
            const devtest::Response r = devtest::get(service.httpPort(), "/orvapcvip/global/mac/config.json");
            ASSERT_EQ(r.status, 200);
            const devservice::JObject main = r.object()->getObject("data")->getObject("main");
            EXPECT_EQ(main->getValue<std::string>("live_cache_enable"), c.cache);
            EXPECT_EQ(main->getValue<std::string>("vod_cache_enable"), c.cache);
            EXPECT_EQ(main->getValue<std::string>("isUseHlsProxy202207"), c.proxy);
            ASSERT_EQ(devtest::postJson(service.httpPort(), "/_dev/reset", "{}").status, 200);
        }
    }
}

TEST(RoadOption, OnlyTheThreeRoadsAreTaken)
{
    EXPECT_EQ(devservice::Options::parse({"--road", "cache"}).road, "cache");
    // An unknown road and a missing value are both refused while parsing, before a service exists.
    EXPECT_THROW(devservice::Options::parse({"--road", "p2p"}), std::invalid_argument);
    EXPECT_THROW(devservice::Options::parse({"--road"}), std::invalid_argument);
}

} // namespace
