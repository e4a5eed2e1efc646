// Fetching a finished download again after its files were removed.
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/downloadtest.h"

using downloadtest::DownloadTest;

namespace {

using Ids = std::vector<std::string>;

class Repeat : public DownloadTest
{
protected:
    Reply repeat(const std::string &id) { return send(cmd::RepeatDownloadTask, "repeatdownloadtaskid", id); }
};

} // namespace

TEST_F(Repeat, AFinishedTaskComesBackFromItsStoredAddressesAndTakesASlot)
{
    make();
    ASSERT_EQ(manager->AddTask(setEpisode("A", "S1", 3, "C1"), "http://127.0.0.1:9/a.jpg"), 0u);
    engine->finish("A");
    ASSERT_EQ(manager->AddTask(resolved("B"), ""), 0u);
    ASSERT_EQ(engine->runningIds(), Ids{"B"});
    DownloadTaskInfo before;
    ASSERT_EQ(engine->GetTaskNetInfo("A", before), DL_OK);

    const Reply reply = repeat("A");
    EXPECT_EQ(reply.result->size(), 0u);
    DownloadTaskInfo after;
    ASSERT_EQ(engine->GetTaskNetInfo("A", after), DL_OK);
    EXPECT_EQ(after.duration, before.duration);
    EXPECT_EQ(after.title, before.title);
    EXPECT_EQ(after.coverImage, "http://127.0.0.1:9/a.jpg");
    EXPECT_EQ(after.segments, before.segments);
    DownloadTaskStatus status {};
    ASSERT_EQ(engine->GetTaskStatus("A", status), DL_OK);
    EXPECT_EQ(status.percent, 0);
    // The maximum is 1: the task running before goes back to waiting.
    EXPECT_EQ(engine->runningIds(), Ids{"A"});
    DownloadTaskStatus other {};
    engine->GetTaskStatus("B", other);
    EXPECT_EQ(other.userData[0], 1);
    EXPECT_EQ(manager->runningCount(), 1u);
    EXPECT_EQ(objectOf(manager->GetDownloadInfoById("S1")).value("itemPercent").toString(), "0/1");
}

TEST_F(Repeat, AnUnknownOrRunningTaskIsLeftAlone)
{
    make();
    ASSERT_EQ(manager->AddTask(resolved("A"), ""), 0u);
    engine->clearCalls();
    for (const char *id : {"A", "unknown"}) {
        EXPECT_EQ(repeat(id).result->size(), 0u) << id;
        EXPECT_EQ(engine->calls(), std::vector<std::string>()) << id;
    }
    EXPECT_EQ(engine->runningIds(), Ids{"A"});
    EXPECT_EQ(manager->runningCount(), 1u);
}
