/*
 * Sends one programme-guide command through the hub to a fixture server and checks both the reply
 * event and the requested path. The server address must be in ComServerConfig and the channel in
 * LiveConfig before the command is sent. Both singletons are freed before the outcome is asserted,
 * so a missing reply does not leave them set for later tests.
 */
#include "Common/config/comserverconfig.h"
#include "Common/config/liveconfig.h"
#include "OrvaBusinessData/common/commandid.h"
#include "TaskHub/tests/taskhubfixture.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/signalwait.h"

// The group-3 object is made by the hub's factory and its answer reaches the main thread.
TEST_F(TaskHubTest, ProgrammeGuideArrivesOnTheMainThreadAsItsOwnEvent)
{
    testkit::FixtureServer server;
    server.onPrefix("GET", "/api/getEPG/", testkit::FixtureReply::json(200, R"({"code":204})"));
    ASSERT_TRUE(server.start());
    const QString config = QStringLiteral(R"({"data":{"main":{"one_day_epg":"%1"}}})").arg(server.url("/api/getEPG"));
    ASSERT_TRUE(ComServerConfig::instance()->initServerConfig(config));
    LiveConfig::freeinstance();
    ASSERT_TRUE(LiveConfig::instance()->ParseChannels(R"({"channel_info":[{"channel":"c1","lb":"1"}]})"));

    Poco::DynamicStruct params;
    params["channeldata"] = std::string("c1");
    params["dateinfo"] = std::string("20240501");
    hub->addTask(cmd::LoadChannelEPGINF, &params);
    const bool arrived = testkit::waitUntil([&] { return !reader.of(cmd::LoadChannelEPGINF).empty(); }, 10000);
    LiveConfig::freeinstance();
    ComServerConfig::freeinstance();
    ASSERT_TRUE(arrived);
    EXPECT_EQ(reader.of(cmd::LoadChannelEPGINF).front().success, 1);
    // The date 20240501 is split into year, month and day after the channel.
    EXPECT_EQ(server.request(0).target, "/api/getEPG/c1/2024/05/01");
}
