#include "commandid.h"
#include "orvadispatchtask.h"
#include "orvaplaylistadvertdata.h"
#include "taskhub.h"

#include <gtest/gtest.h>
#include <set>

namespace {

class CommandIdsTest : public ::testing::Test
{
protected:
    void SetUp() override { OrvaDispatchTask::instance()->init_task_fun(); }
    void TearDown() override { OrvaDispatchTask::freeinstance(); }
    OrvaDispatchTask &table() { return *OrvaDispatchTask::instance(); }
};

} // namespace

TEST_F(CommandIdsTest, EachNumberHasOneName)
{
    std::set<unsigned long> numbers;
    for (const cmd::Row &row : cmd::kRows)
        EXPECT_TRUE(numbers.insert(row.id).second) << row.name << " repeats " << row.id;
}

// The dispatch table routes exactly the named ids, each to the group its name says.
TEST_F(CommandIdsTest, TheDispatchTableAgreesWithTheNames)
{
    for (std::uint64_t number = 0; number < 10000; ++number) {
        const cmd::Row *row = cmd::find(number);
        const int expected = row ? static_cast<int>(row->group) : InputMessage::NoGroup;
        EXPECT_EQ(table().getGroup(number), expected) << number << (row ? row->name : "");
    }
}

TEST_F(CommandIdsTest, EveryRoutedIdHasAHandler)
{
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
TEST_F(CommandIdsTest, TheHubThrottlesThePlayCommandsOnly)
{
    const std::set<unsigned long> plays = {2337, 2338, 2339, 2344, 2345, 2346};
    for (const cmd::Row &row : cmd::kRows)
        EXPECT_EQ(TaskHub::isPlayCommand(row.id), plays.count(row.id) == 1) << row.name;
    EXPECT_FALSE(TaskHub::isPlayCommand(3152));
}
