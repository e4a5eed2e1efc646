#include "OrvaBusinessData/orvacommondata.h"
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The group-0 object with handlers put in place by the test.
class ProbePlayListAdvertData : public OrvaPlayListAdvertData
{
public:
    using OrvaPlayListAdvertData::OrvaPlayListAdvertData;
    using OrvaPlayListAdvertData::setHandler;
};

class PlayListAdvertDataTest : public ::testing::Test
{
protected:
    void run(unsigned long long cmd)
    {
        InputMessage message(cmd, Poco::DynamicStruct());
        data.dispatchTask(message);
    }

    OrvaCommonData commonData;
    ProbePlayListAdvertData data{&commonData};
};

} // namespace

TEST_F(PlayListAdvertDataTest, CommandsThatRunNothingStoreNothing)
{
    for (unsigned long long cmd : {1944ull, 2538ull, 2644ull, 1637ull}) {
        InputMessage message(cmd, Poco::DynamicStruct());
        CommandResult result = new Poco::JSON::Object();
        EXPECT_EQ(data.handleMessage(message, result), cmd == 1944 ? 0 : 1) << cmd;
        run(cmd);
        EXPECT_TRUE(commonData.getData(cmd).isNull()) << cmd;
    }
}

TEST_F(PlayListAdvertDataTest, CommandWithoutItsHandlerIsAnsweredAsFailure)
{
    data.setHandler(2337, nullptr);
    run(2337);
    CommandResult result = commonData.getData(2337);
    ASSERT_FALSE(result.isNull());
    EXPECT_EQ(result->getValue<int>("SUCCESS"), 0);
    EXPECT_NE(result->getValue<std::string>("errMsg").find("LoadPlaylistFromCatalog"), std::string::npos);
}

TEST_F(PlayListAdvertDataTest, ThrowingHandlerLeavesNoResultAndTheNextCommandRuns)
{
    data.setHandler(3142, [](InputMessage &, CommandResult &) -> int { throw std::runtime_error("boom"); });
    data.setHandler(3143, [this](InputMessage &message, CommandResult &result) {
        result->set("SUCCESS", 1);
        commonData.notifyUI(message, result);
        return 1;
    });
    InputMessage like(3142, Poco::DynamicStruct());
    CommandResult result = new Poco::JSON::Object();
    EXPECT_EQ(data.handleMessage(like, result), 0);
    run(3142);
    EXPECT_TRUE(commonData.getData(3142).isNull());

    run(3143);
    ASSERT_FALSE(commonData.getData(3143).isNull());
    EXPECT_EQ(commonData.getData(3143)->getValue<int>("SUCCESS"), 1);
}

TEST_F(PlayListAdvertDataTest, OnlySomeCommandsPassTheirHandlersResultOn)
{
    for (unsigned long long cmd : {1943ull, 2638ull, 2646ull, 2337ull, 3136ull}) {
        data.setHandler(cmd, [](InputMessage &, CommandResult &) { return 7; });
        InputMessage message(cmd, Poco::DynamicStruct());
        CommandResult result = new Poco::JSON::Object();
        const bool passesOn = cmd == 1943 || cmd == 2638 || cmd == 2646;
        EXPECT_EQ(data.handleMessage(message, result), passesOn ? 7 : 1) << cmd;
    }
}

TEST_F(PlayListAdvertDataTest, HandlerMayAnswerUnderAnotherId)
{
    data.setHandler(2337, [this](InputMessage &message, CommandResult &result) {
        message.cmd = 3152;
        result->set("SUCCESS", 1);
        commonData.notifyUI(message, result);
        return 1;
    });
    run(2337);
    EXPECT_TRUE(commonData.getData(2337).isNull());
    EXPECT_FALSE(commonData.getData(3152).isNull());
}
