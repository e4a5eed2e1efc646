#include "OrvaBusinessData/common/commandid.h"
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
        EXPECT_EQ(data.handleMessage(message, result), cmd == cmd::VSetListNothing ? 0 : 1) << cmd;
        run(cmd);
        EXPECT_TRUE(commonData.getData(cmd).isNull()) << cmd;
    }
}

TEST_F(PlayListAdvertDataTest, CommandWithoutItsHandlerIsAnsweredAsFailure)
{
    data.setHandler(cmd::LoadPlaylistFromCatalog, nullptr);
    run(cmd::LoadPlaylistFromCatalog);
    CommandResult result = commonData.getData(cmd::LoadPlaylistFromCatalog);
    ASSERT_FALSE(result.isNull());
    EXPECT_EQ(result->getValue<int>("SUCCESS"), 0);
    EXPECT_NE(result->getValue<std::string>("errMsg").find("LoadPlaylistFromCatalog"), std::string::npos);
}

TEST_F(PlayListAdvertDataTest, ThrowingHandlerLeavesNoResultAndTheNextCommandRuns)
{
    data.setHandler(cmd::addLikeVideo,
                    [](InputMessage &, CommandResult &) -> int { throw std::runtime_error("boom"); });
    data.setHandler(cmd::delLikeVideo, [this](InputMessage &message, CommandResult &result) {
        result->set("SUCCESS", 1);
        commonData.notifyUI(message, result);
        return 1;
    });
    InputMessage like(cmd::addLikeVideo, Poco::DynamicStruct());
    CommandResult result = new Poco::JSON::Object();
    EXPECT_EQ(data.handleMessage(like, result), 0);
    run(cmd::addLikeVideo);
    EXPECT_TRUE(commonData.getData(cmd::addLikeVideo).isNull());

    run(cmd::delLikeVideo);
    ASSERT_FALSE(commonData.getData(cmd::delLikeVideo).isNull());
    EXPECT_EQ(commonData.getData(cmd::delLikeVideo)->getValue<int>("SUCCESS"), 1);
}

TEST_F(PlayListAdvertDataTest, OnlySomeCommandsPassTheirHandlersResultOn)
{
    for (unsigned long long cmd : {1943ull, 2638ull, 2646ull, 2337ull, 3136ull}) {
        data.setHandler(cmd, [](InputMessage &, CommandResult &) { return 7; });
        InputMessage message(cmd, Poco::DynamicStruct());
        CommandResult result = new Poco::JSON::Object();
        const bool passesOn =
            cmd == cmd::OnGetVSetList || cmd == cmd::sendAdMonitorData || cmd == cmd::sendAdMasterMonitorData;
        EXPECT_EQ(data.handleMessage(message, result), passesOn ? 7 : 1) << cmd;
    }
}

TEST_F(PlayListAdvertDataTest, HandlerMayAnswerUnderAnotherId)
{
    data.setHandler(cmd::LoadPlaylistFromCatalog, [this](InputMessage &message, CommandResult &result) {
        message.cmd = cmd::PlayMediaReply;
        result->set("SUCCESS", 1);
        commonData.notifyUI(message, result);
        return 1;
    });
    run(cmd::LoadPlaylistFromCatalog);
    EXPECT_TRUE(commonData.getData(cmd::LoadPlaylistFromCatalog).isNull());
    EXPECT_FALSE(commonData.getData(cmd::PlayMediaReply).isNull());
}
