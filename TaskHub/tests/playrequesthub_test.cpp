/*
 * Runs a panel command and a play command through the hub with the real OrvaPlayListAdvertData,
 * and checks which events reach the reader. The fixture installs that object's maker and replaces
 * the network check before a command is sent.
 */
#include "TaskHub/tests/taskhubfixture.h"

#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"
#include "TestKit/signalwait.h"

namespace {

bool offline()
{
    return false;
}

class PlayRequestHubTest : public TaskHubTest
{
protected:
    void SetUp() override
    {
        // Goes first because the lines below use the base fixture's hub.
        TaskHubTest::SetUp();
        // Signing the stream address must not measure a server clock over the network.
        comnettool_testing::setNetworkCheck(&offline);
        // The first function builds the object on the hub's store; the second decides whether it
        // is kept, so a failed Init discards it.
        hub->taskFactory()->setGroupMaker(
            InputMessage::PlayListAdvert, [](IOrvaCommonData *store) { return new OrvaPlayListAdvertData(store); },
            [](IOrvaBusinessData *object) { return static_cast<OrvaPlayListAdvertData *>(object)->Init(); });
    }

    void TearDown() override
    {
        // The replaced network check stays in place until the base fixture is torn down.
        TaskHubTest::TearDown();
        comnettool_testing::setNetworkCheck(nullptr);
    }
};

} // namespace

TEST_F(PlayRequestHubTest, PanelCommandComesBackAsItsEvent)
{
    Poco::DynamicStruct params;
    params.insert("data", R"({"vtype":"3"})");
    params.insert("lastTimestamp", "1");
    hub->addTask(cmd::LoadPlayerVTypeInfo, &params);
    ASSERT_TRUE(testkit::waitUntil([&] { return !reader.of(cmd::LoadPlayerVTypeInfo).empty(); }, 5000));
    EXPECT_EQ(reader.of(cmd::LoadPlayerVTypeInfo).front().success, 0);
}

TEST_F(PlayRequestHubTest, PlayCommandAnnouncesLoadingThenThePlay)
{
    // A downloaded video: no request leaves the machine.
    Poco::DynamicStruct params;
    params.insert("videocatalogdata",
                  R"({"videoType":2,"videoId":"V1","fc":"F","sc":"S","sharedUrl":"u","isLocalVideo":true})");
    params.insert("sessionId", "s1");
    hub->addTask(cmd::LoadPlaylistFromCatalog, &params);
    ASSERT_TRUE(testkit::waitUntil([&] { return reader.replies.size() >= 2; }, 10000));
    ASSERT_EQ(reader.replies.size(), 2u);
    // The command gets two replies, neither under its own id, and the loading notice must precede
    // the play.
    EXPECT_EQ(reader.replies[0].cmd, cmd::PlayLoadingNotice);
    EXPECT_EQ(reader.replies[0].success, 1);
    EXPECT_EQ(reader.replies[1].cmd, cmd::PlayMediaReply);
    EXPECT_EQ(reader.replies[1].success, 1);
}
