#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/orvadispatchtask.h"
#include "OrvaBusinessData/playlistadvert/advertdata.h"
#include "OrvaBusinessData/playlistadvert/iadvertfetcher.h"
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"
#include "TaskHub/taskhub.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

class DispatchTaskTest : public ::testing::Test
{
protected:
    void SetUp() override { OrvaDispatchTask::instance()->init_task_fun(); }
    void TearDown() override { OrvaDispatchTask::freeinstance(); }
    OrvaDispatchTask &table() { return *OrvaDispatchTask::instance(); }
};

} // namespace

TEST_F(DispatchTaskTest, EveryRowHasItsGroup)
{
    std::map<int, int> perGroup;
    for (std::uint64_t cmd = 0; cmd < 10000; ++cmd) {
        const auto group = table().getGroup(cmd);
        if (group != InputMessage::NoGroup)
            ++perGroup[group];
    }
    EXPECT_EQ(perGroup, (std::map<int, int>{{0, 38}, {1, 3}, {2, 61}, {3, 21}}));
    EXPECT_EQ(table().getGroup(static_cast<std::uint64_t>(-1)), InputMessage::NoGroup);
}

TEST_F(DispatchTaskTest, GroupZeroRowsRunTheGroupSwitch)
{
    const Task_PlayListAdvert_info row = table().getPlayAdvertTask(2337);
    EXPECT_EQ(row.cmd, 2337);
    EXPECT_EQ(row.group, InputMessage::PlayListAdvert);
    EXPECT_TRUE(row.handler == &OrvaPlayListAdvertData::handleMessage);

    const Task_PlayListAdvert_info fallback = table().getPlayAdvertTask(1637);
    EXPECT_EQ(fallback.cmd, -1);
    EXPECT_TRUE(fallback.handler == &OrvaPlayListAdvertData::emptyTask);
}

TEST_F(DispatchTaskTest, AnIdOfAnotherGroupYieldsTheFallbackRow)
{
    const Task_UserCenter_info row = table().getUserCenterTask(1637);
    EXPECT_EQ(row.cmd, -1);
    EXPECT_EQ(row.group, InputMessage::UserCenter);
    EXPECT_STREQ(row.name, "emptyTask");
}

TEST_F(DispatchTaskTest, RowsNameTheirHandlers)
{
    const struct
    {
        std::uint64_t cmd;
        const char *name;
    } cases[] = {
        {2438, "MediaPlayerMsgHandler"}, {2450, "MediaPlayerMsgHandler"}, {1637, "LoadCatalogList"},
        {1945, "favoriteHandleMessage"}, {2250, "downloadHandleMessage"}, {2262, "reqMainConfig"},
        {3236, "OnVideoCopyrightOneDay"}, {2337, "handleMessage"},        {3152, ""},
    };
    for (const auto &c : cases)
        EXPECT_STREQ(table().handlerName(c.cmd), c.name) << c.cmd;
    EXPECT_EQ(table().getPlayerinfoTask(2438).cmd, 2438);
    EXPECT_EQ(table().getPlayerinfoTask(2438).group, InputMessage::PlayerOtherInfo);
}

TEST_F(DispatchTaskTest, EveryPlayerInformationRowHasItsHandler)
{
    const struct
    {
        std::uint64_t cmd;
        const char *name;
    } cases[] = {
        {1537, "OnStartIsFirstRun"}, {1538, "OnStartReqAdMsg"}, {2262, "reqMainConfig"},
        {2341, "LoadChannelEPGINF"}, {2342, "LoadHotWord"}, {2343, "LoadAssociationalWord"},
        {2350, "GetIsNeedUpdate"}, {2438, "MediaPlayerMsgHandler"}, {2442, "MediaPlayerMsgHandler"},
        {2449, "OnMediaPlayerOneEPG"}, {2450, "MediaPlayerMsgHandler"}, {2536, "receiveStatisticsInfo"},
        {2647, "AsyncInitData"}, {2736, "GetLiveTalkInfo"}, {2737, "SendLiveTalkInfo"},
        {2738, "SendAgreeTalkInfo"}, {2739, "GetAndReqTalkInfo"}, {2740, "ReqreqTalkInfo"},
        {3036, "GetFeedbackInfo"}, {3037, "SetFeedbackInfo"}, {3236, "OnVideoCopyrightOneDay"},
    };
    for (const auto &c : cases) {
        const Task_PlayerOther_info row = table().getPlayerinfoTask(c.cmd);
        EXPECT_EQ(row.cmd, static_cast<std::int32_t>(c.cmd));
        EXPECT_STREQ(row.name, c.name) << c.cmd;
        EXPECT_TRUE(row.handler != nullptr) << c.cmd;
    }
}

TEST_F(DispatchTaskTest, LaterRowReplacesTheEarlierOne)
{
    table().set_fun(2337, InputMessage::PlayListAdvert, &OrvaPlayListAdvertData::emptyTask, "emptyTask");
    EXPECT_TRUE(table().getPlayAdvertTask(2337).handler == &OrvaPlayListAdvertData::emptyTask);
    table().clearMap();
    EXPECT_EQ(table().getGroup(2337), InputMessage::NoGroup);
    EXPECT_EQ(table().getPlayAdvertTask(2337).handler, nullptr);
}

TEST_F(DispatchTaskTest, EachNumberHasOneName)
{
    std::set<unsigned long> numbers;
    for (const cmd::Row &row : cmd::kRows)
        EXPECT_TRUE(numbers.insert(row.id).second) << row.name << " repeats " << row.id;
}

// The dispatch table routes exactly the named ids, each to the group its name says.
TEST_F(DispatchTaskTest, TheDispatchTableAgreesWithTheNames)
{
    for (std::uint64_t number = 0; number < 10000; ++number) {
        const cmd::Row *row = cmd::find(number);
        const int expected = row ? static_cast<int>(row->group) : InputMessage::NoGroup;
        EXPECT_EQ(table().getGroup(number), expected) << number << (row ? row->name : "");
    }
}

TEST_F(DispatchTaskTest, EveryRoutedIdHasAHandler)
{
    // The real advert fetcher, whatever an earlier test left in place: its commands are
    // handled only with one.
    setAdvertFetcherMaker([] { return std::make_shared<AdvertData>(); });
    OrvaPlayListAdvertData groupZero(nullptr);
    ASSERT_TRUE(groupZero.Init());
    // These three run nothing in the group's switch: one is answered on the caller's thread,
    // one is only a notice's id, one is answered by no one.
    const std::set<unsigned long> idle = {cmd::VSetListNothing, cmd::PlayLoadingNotice, cmd::GetStartPageAdInfo};
    for (const cmd::Row &row : cmd::kRows) {
        SCOPED_TRACE(row.name);
        if (row.group == cmd::Group::A) {
            EXPECT_EQ(groupZero.handles(row.id), !idle.count(row.id));
        } else if (row.group != cmd::Group::N) {
            EXPECT_STRNE(table().handlerName(row.id), "emptyTask");
        }
    }
}

// The six play commands of the source pages, by their wire numbers, and no other id.
TEST_F(DispatchTaskTest, TheHubThrottlesThePlayCommandsOnly)
{
    const std::set<unsigned long> plays = {2337, 2338, 2339, 2344, 2345, 2346};
    for (const cmd::Row &row : cmd::kRows)
        EXPECT_EQ(TaskHub::isPlayCommand(row.id), plays.count(row.id) == 1) << row.name;
    EXPECT_FALSE(TaskHub::isPlayCommand(3152));
}
