// Pausing, starting and deleting downloads from the pages, and deleting a whole set.
#include "OrvaBusinessData/tests/downloadtest.h"

#include "OrvaBusinessData/common/commandid.h"
#include "TestKit/logcapture.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

using downloadtest::DownloadTest;
using downloadtest::userValue;

namespace {

using Ids = std::vector<std::string>;

bool listed(const std::list<std::string> &started, const std::string &id)
{
    return std::find(started.begin(), started.end(), id) != started.end();
}

// Maximum 2: T1 and T2 run, T3 and T4 wait, in that engine order.
class TaskControl : public DownloadTest
{
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        make();
        stuDownloadCfgInfo settings;
        settings.maxDownloadCount = 2;
        ASSERT_TRUE(manager->SetCfgInfo(settings));
        for (const char *id : {"T1", "T2", "T3", "T4"})
            ASSERT_EQ(manager->AddTask(resolved(id), ""), 0u);
        ASSERT_EQ(engine->runningIds(), (Ids{"T1", "T2"}));
    }

    Reply stop(const std::string &id) { return send(cmd::StopDownloadVideoTask, "stopstakid", id); }
    Reply start(const std::string &id) { return send(cmd::StartDownloadVideoTask, "starttaskid", id); }

    // The task fails and the page asks for the next one, as the application does.
    void failAndContinue(const std::string &id)
    {
        engine->fail(id, 110);
        send(cmd::StartNextTask);
    }
};

} // namespace

TEST_F(TaskControl, PausingARunningTaskStartsTheNextWaitingOne)
{
    const Reply reply = stop("T1");
    EXPECT_EQ(reply.number("SUCCESS"), 1);
    EXPECT_EQ(reply.text("reqstopid"), "T1");
    EXPECT_EQ(reply.text("stopmsg"), R"({"itemId":"T1","itemPercent":"0","itemSpeed":"0KB/s","itemStatus":1})");
    EXPECT_EQ(engine->runningIds(), (Ids{"T2", "T3"}));
    EXPECT_EQ(manager->runningCount(), 2u);
    EXPECT_EQ(userValue(*engine, "T1"), 0);
    EXPECT_FALSE(listed(manager->startedList(), "T1"));

    // Paused twice: nothing left to stop, and no progress to show.
    const Reply again = stop("T1");
    EXPECT_EQ(again.number("SUCCESS"), 1);
    EXPECT_EQ(again.text("stopmsg"), "");
    EXPECT_EQ(manager->runningCount(), 2u);
}

TEST_F(TaskControl, StartingAPausedTaskSendsAnotherBackToWaiting)
{
    stop("T1");
    const Reply reply = start("T1");
    EXPECT_EQ(reply.number("SUCCESS"), 1);
    EXPECT_EQ(reply.text("reqstartid"), "T1");
    EXPECT_EQ(reply.text("startmsg"), R"({"itemId":"T1","itemPercent":0,"itemSpeed":"0KB/s","itemStatus":0})");
    EXPECT_EQ(engine->runningIds(), (Ids{"T1", "T3"}));
    EXPECT_EQ(userValue(*engine, "T2"), 1);
    EXPECT_EQ(manager->runningCount(), 2u);

    // A running task is left as it is.
    engine->progress("T3", 35, 12);
    const Reply running = start("T3");
    EXPECT_EQ(running.number("SUCCESS"), 1);
    EXPECT_EQ(running.text("startmsg"), R"({"itemId":"T3","itemPercent":35,"itemSpeed":"12KB/s","itemStatus":0})");
    EXPECT_EQ(manager->runningCount(), 2u);
    EXPECT_EQ(start("unknown").number("SUCCESS"), 0);
}

TEST_F(TaskControl, PausingAWaitingTaskKeepsItOutOfEveryFreedSlot)
{
    const Reply reply = stop("T3");
    EXPECT_EQ(reply.number("SUCCESS"), 1);
    EXPECT_EQ(userValue(*engine, "T3"), 0);
    EXPECT_EQ(objectOf(manager->GetDownloadInfoById("T3")).value("itemStatus").toInt(-1), 1);

    failAndContinue("T1");
    EXPECT_EQ(engine->runningIds(), (Ids{"T2", "T4"}));
    failAndContinue("T2");
    failAndContinue("T4");
    EXPECT_EQ(engine->runningIds(), Ids{});
    EXPECT_EQ(manager->runningCount(), 0u);
}

TEST_F(TaskControl, AStopTheEngineRefusesIsReportedAsAFailure)
{
    engine->refuseStop("T1");
    const Reply reply = stop("T1");
    EXPECT_EQ(reply.number("SUCCESS"), 0);
    EXPECT_EQ(engine->runningIds(), (Ids{"T1", "T2"}));
    EXPECT_EQ(manager->runningCount(), 2u);
    EXPECT_TRUE(listed(manager->startedList(), "T1"));
    EXPECT_EQ(userValue(*engine, "T3"), 1);
}

TEST_F(TaskControl, DeletingOneDownloadFreesItsSlotOrDropsItsQueuedVideo)
{
    queueVideo("Q1", "");
    const struct
    {
        const char *id;
        int code;
        Ids running;
    } cases[] = {{"T1", 0, {"T2", "T3"}}, {"Q1", 0, {"T2", "T3"}}, {"unknown", 106, {"T2", "T3"}}};
    for (const auto &c : cases) {
        Poco::DynamicStruct params;
        params.insert("deltaskid", c.id);
        params.insert("deltaskvsid", "S9");
        const Reply reply = send(cmd::DelDownloadVideoTask, params);
        EXPECT_EQ(reply.number("SUCCESS"), 1) << c.id;
        EXPECT_EQ(reply.text("reqdeltasjid"), c.id);
        EXPECT_EQ(reply.text("reqdeltaskvsid"), "S9");
        EXPECT_EQ(reply.number("data"), c.code) << c.id;
        EXPECT_EQ(engine->runningIds(), c.running) << c.id;
        EXPECT_FALSE(engineHas(c.id));
    }
    EXPECT_TRUE(manager->waitQueue().empty());
    EXPECT_EQ(manager->runningCount(), 2u);
}

TEST_F(DownloadTest, DeletingASetRemovesItsTasksAndQueuedVideosAndRefillsTheSlots)
{
    make();
    stuDownloadCfgInfo settings;
    settings.maxDownloadCount = 2;
    ASSERT_TRUE(manager->SetCfgInfo(settings));
    ASSERT_EQ(manager->AddTask(setEpisode("E1", "S1", 1), ""), 0u);
    ASSERT_EQ(manager->AddTask(resolved("X"), ""), 0u);
    ASSERT_EQ(manager->AddTask(setEpisode("E2", "S1", 2), ""), 0u);
    storeTask("Broken", "not a description");
    ASSERT_EQ(manager->AddTask(resolved("W1"), ""), 0u);
    ASSERT_EQ(manager->AddTask(setEpisode("E3", "S1", 3), ""), 0u);
    ASSERT_EQ(manager->AddTask(resolved("W2"), ""), 0u);
    queueVideo("Q1", "S1", 4);
    queueVideo("Q2", "S1", 5);
    queueVideo("Q3", "S2", 1);
    ASSERT_EQ(engine->runningIds(), (Ids{"E1", "X"}));

    LogCapture log;
    const Reply reply = send(cmd::DeleteDownloadVsidTask, "deletedownloadvsid", std::string("S1"));
    EXPECT_EQ(reply.number("SUCCESS"), 1);
    EXPECT_EQ(reply.text("reqdeletedownloadvsid"), "S1");
    EXPECT_EQ(log.countContaining("DeleteDownloadVsidTask"), 1);
    for (const char *id : {"E1", "E2", "E3"})
        EXPECT_FALSE(engineHas(id)) << id;
    EXPECT_TRUE(engineHas("Broken"));
    const auto queued = manager->waitQueue();
    EXPECT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued.count("Q3"), 1u);
    // E1's slot went to the first waiting task of the engine's order.
    EXPECT_EQ(engine->runningIds(), (Ids{"X", "W1"}));
    EXPECT_EQ(userValue(*engine, "W2"), 1);
    EXPECT_EQ(manager->runningCount(), 2u);
    EXPECT_TRUE(listed(manager->startedList(), "W1"));

    queueVideo("Q4", "", 1);
    const Reply refused = send(cmd::DeleteDownloadVsidTask, "deletedownloadvsid", std::string());
    EXPECT_EQ(refused.number("SUCCESS"), 0);
    EXPECT_EQ(refused.result->size(), 1u);
    EXPECT_EQ(manager->waitQueue().count("Q4"), 1u);
}

// The engine waits for the task's thread while it stops or deletes it, and that thread may be
// reporting the task's finish just then: the command must not hold what the report needs.
TEST_F(DownloadTest, AFinishReportedWhileTheTaskIsStoppedOrDeletedNeitherBlocksNorCountsTwice)
{
    const struct
    {
        const char *name;
        unsigned long long cmd;
        const char *key;
        const char *value;
    } cases[] = {{"pause", cmd::StopDownloadVideoTask, "stopstakid", "T1"},
                 {"delete", cmd::DelDownloadVideoTask, "deltaskid", "T1"},
                 {"delete the set", cmd::DeleteDownloadVsidTask, "deletedownloadvsid", "S1"}};
    for (const auto &c : cases) {
        useFreshEngine();
        make();
        ASSERT_EQ(manager->AddTask(setEpisode("T1", "S1", 1), ""), 0u);
        ASSERT_EQ(manager->AddTask(resolved("T2"), ""), 0u);
        ASSERT_EQ(manager->AddTask(resolved("T3"), ""), 0u);
        engine->finishDuringStop("T1");

        std::mutex lock;
        std::condition_variable answered;
        bool done = false;
        std::thread command([&] {
            send(c.cmd, c.key, std::string(c.value));
            std::lock_guard<std::mutex> guard(lock);
            done = true;
            answered.notify_all();
        });
        {
            std::unique_lock<std::mutex> guard(lock);
            if (!answered.wait_for(guard, std::chrono::seconds(10), [&] { return done; })) {
                // A deadlocked command cannot be joined; end the run loudly instead of hanging.
                std::fprintf(stderr, "%s: the command did not return within 10 s\n", c.name);
                std::abort();
            }
        }
        command.join();
        EXPECT_EQ(engine->runningIds(), Ids{"T2"}) << c.name;
        EXPECT_EQ(manager->runningCount(), 1u) << c.name;
    }
}
