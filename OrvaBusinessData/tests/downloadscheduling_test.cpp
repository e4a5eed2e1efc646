// Registering engine tasks and keeping the configured number of them running.
#include "OrvaBusinessData/tests/downloadtest.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <thread>

using downloadtest::DownloadTest;
using downloadtest::userValue;

namespace {

using Ids = std::vector<std::string>;

int callsOf(const FakeDownloadEngine &engine, const std::string &call)
{
    const auto calls = engine.calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

class Scheduling : public DownloadTest
{
protected:
    void setMaximum(int count)
    {
        stuDownloadCfgInfo info;
        info.maxDownloadCount = static_cast<std::uint32_t>(count);
        ASSERT_TRUE(manager->SetCfgInfo(info));
    }

    // The task fails, as the engine reports it: its slot is free and nothing starts by itself.
    void end(const std::string &id) { engine->fail(id, 110); }
};

} // namespace

TEST_F(Scheduling, WaitingTasksStartOneAfterAnotherAroundTheEnginesOrder)
{
    make();
    for (const char *id : {"T1", "T2", "T3"})
        ASSERT_EQ(manager->AddTask(resolved(id), ""), 0u);
    EXPECT_EQ(engine->runningIds(), Ids{"T1"});
    EXPECT_EQ(userValue(*engine, "T2"), 1);
    EXPECT_EQ(userValue(*engine, "T3"), 1);
    // Each waiting mark was reported at once, as the engine does.
    EXPECT_EQ(engine->speedReports(), 2);

    end("T1");
    EXPECT_TRUE(manager->StartNextTask());
    EXPECT_EQ(engine->runningIds(), Ids{"T2"});
    end("T2");
    EXPECT_TRUE(manager->StartNextTask());
    EXPECT_EQ(engine->runningIds(), Ids{"T3"});

    // Nothing waits after T3: the scan goes round to the first task that does.
    engine->set("T1", false, 1);
    end("T3");
    EXPECT_TRUE(manager->StartNextTask());
    EXPECT_EQ(engine->runningIds(), Ids{"T1"});
    EXPECT_EQ(manager->runningCount(), 1u);
    EXPECT_EQ(userValue(*engine, "T1"), 0);
    EXPECT_EQ(manager->startedList(), (std::list<std::string>{"T1", "T2", "T3", "T1"}));

    end("T1");
    EXPECT_FALSE(manager->StartNextTask());
    EXPECT_EQ(manager->runningCount(), 0u);
}

TEST_F(Scheduling, AStartOverTheMaximumSendsTheNextRunningTaskBackToWaiting)
{
    const struct
    {
        Ids running;
        std::string started;
        std::string stopped;
    } cases[] = {
        {{"A", "B"}, "C", "A"},   // none runs after C: from the first
        {{"A", "D"}, "B", "D"},   // the first running after B
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.started);
        useFreshEngine();
        for (const char *id : {"A", "B", "C", "D"})
            engine->store(id, root(), {"http://127.0.0.1:9/a.ts"});
        make();
        setMaximum(2);
        for (const std::string &id : c.running)
            ASSERT_EQ(manager->StartTask(id), 0u);
        ASSERT_EQ(manager->runningCount(), 2u);

        EXPECT_EQ(manager->StartTask(c.started), 0u);
        const Ids running = engine->runningIds();
        EXPECT_EQ(running.size(), 2u);
        EXPECT_EQ(std::count(running.begin(), running.end(), c.started), 1);
        EXPECT_EQ(std::count(running.begin(), running.end(), c.stopped), 0);
        EXPECT_EQ(userValue(*engine, c.stopped), 1);
        EXPECT_EQ(manager->runningCount(), 2u);
    }
}

// The engine marks a run ended before it reports it: a start in between finds the slot still
// counted, and the task that just ended is not there to be sent back.
TEST_F(Scheduling, AStartJustAfterTheOtherTaskEndedKeepsRunning)
{
    for (const char *id : {"A", "B"})
        engine->store(id, root(), {"http://127.0.0.1:9/a.ts"});
    make();
    setMaximum(1);
    ASSERT_EQ(manager->StartTask("A"), 0u);
    engine->set("A", false, 0, 100);

    EXPECT_EQ(manager->StartTask("B"), 0u);
    EXPECT_EQ(engine->runningIds(), Ids{"B"});
    EXPECT_EQ(userValue(*engine, "B"), 0);
    engine->finish("A");
    EXPECT_EQ(manager->runningCount(), 1u);
    EXPECT_EQ(engine->runningIds(), Ids{"B"});
}

TEST_F(Scheduling, AStartOfARunningOrUnknownTaskCountsNothing)
{
    make();
    ASSERT_EQ(manager->AddTask(resolved("T1"), ""), 0u);
    ASSERT_EQ(manager->runningCount(), 1u);
    EXPECT_EQ(manager->StartTask("T1"), 0u);
    EXPECT_EQ(manager->runningCount(), 1u);
    EXPECT_EQ(manager->startedList().size(), 1u);
    EXPECT_EQ(manager->StartTask("nope"), static_cast<std::uint32_t>(DL_NO_SUCH_TASK));
    EXPECT_EQ(manager->runningCount(), 1u);
    EXPECT_EQ(manager->AddTask(resolved("T1"), ""), static_cast<std::uint32_t>(DL_TASK_EXISTS));
    EXPECT_EQ(manager->runningCount(), 1u);
}

TEST_F(Scheduling, DeletingARunningTaskStartsTheNextWaitingOne)
{
    make();
    for (const char *id : {"T1", "T2", "T3"})
        ASSERT_EQ(manager->AddTask(resolved(id), ""), 0u);
    EXPECT_EQ(manager->DelTask("T3"), DL_OK);
    EXPECT_EQ(engine->runningIds(), Ids{"T1"});

    EXPECT_EQ(manager->DelTask("T1"), DL_OK);
    EXPECT_EQ(engine->runningIds(), Ids{"T2"});
    EXPECT_EQ(manager->runningCount(), 1u);
    EXPECT_FALSE(QDir(QString::fromStdString(root() + "T1")).exists());
    EXPECT_EQ(manager->DelTask("T1"), DL_NO_SUCH_TASK);
    EXPECT_EQ(manager->runningCount(), 1u);
}

TEST_F(Scheduling, ATaskOfAnEarlierRootStartsWhereItsFilesAre)
{
    QTemporaryDir earlier;
    ASSERT_TRUE(earlier.isValid());
    engine->store("OLD", earlier.path().toStdString(), {"http://127.0.0.1:9/a.ts"});
    make();
    EXPECT_EQ(manager->StartTask("OLD"), 0u);
    EXPECT_EQ(engine->runningIds(), Ids{"OLD"});
    EXPECT_EQ(callsOf(*engine, "DelTask OLD"), 0);
    EXPECT_EQ(callsOf(*engine, "AddTask OLD"), 0);
    EXPECT_EQ(engine->folderOf("OLD"), earlier.path().toStdString() + "/OLD");
}

TEST_F(Scheduling, ATaskWhoseFolderIsGoneIsRegisteredAgainOnce)
{
    make();
    ASSERT_EQ(manager->AddTask(resolved("T1", 3), "http://cdn.test/snap.jpg"), 0u);
    ASSERT_TRUE(manager->StopNextTask());
    ASSERT_EQ(manager->runningCount(), 0u);
    ASSERT_TRUE(engine->runningIds().empty());
    DownloadTaskInfo before;
    engine->GetTaskNetInfo("T1", before);
    ASSERT_TRUE(QDir(QString::fromStdString(engine->folderOf("T1"))).removeRecursively());
    engine->clearCalls();

    EXPECT_EQ(manager->StartTask("T1"), 0u);
    EXPECT_EQ(engine->calls(), (Ids{"DelTask T1", "AddTask T1", "StarTask T1"}));
    EXPECT_EQ(engine->runningIds(), Ids{"T1"});
    EXPECT_EQ(manager->runningCount(), 1u);
    DownloadTaskInfo after;
    engine->GetTaskNetInfo("T1", after);
    EXPECT_EQ(after.segments, before.segments);
    EXPECT_EQ(after.coverImage, "http://cdn.test/snap.jpg");
    EXPECT_EQ(after.duration, before.duration);
    EXPECT_EQ(after.title, before.title);

    // A folder that cannot be made again ends the attempt after one repeat.
    manager->StopNextTask();
    ASSERT_TRUE(QDir(QString::fromStdString(engine->folderOf("T1"))).removeRecursively());
    engine->makeFolders = false;
    engine->clearCalls();
    manager->StartTask("T1");
    EXPECT_EQ(engine->calls(), (Ids{"DelTask T1", "AddTask T1"}));
    EXPECT_TRUE(engine->runningIds().empty());
    EXPECT_EQ(manager->runningCount(), 0u);
}

TEST_F(Scheduling, ARunningTaskIsNotRepeated)
{
    make();
    ASSERT_EQ(manager->AddTask(resolved("T1"), ""), 0u);
    engine->clearCalls();
    EXPECT_FALSE(manager->RepeatDownloadTask("T1"));
    EXPECT_TRUE(engine->calls().empty());
    EXPECT_EQ(manager->runningCount(), 1u);
    EXPECT_FALSE(manager->RepeatDownloadTask("nope"));
}

TEST_F(Scheduling, AdditionsFromSeveralThreadsNeverRunMoreThanTheMaximum)
{
    make();
    setMaximum(3);
    std::vector<std::thread> adders;
    for (int t = 0; t < 4; ++t) {
        adders.emplace_back([this, t] {
            for (int i = 0; i < 6; ++i)
                manager->AddTask(resolved("T" + std::to_string(t) + "-" + std::to_string(i)), "");
        });
    }
    // Tasks end and free their slots while the others are added.
    std::thread finisher([this] {
        for (int round = 0; round < 20; ++round) {
            const Ids running = engine->runningIds();
            if (!running.empty()) {
                engine->finish(running.front());
                manager->StartNextTask();
            }
            std::this_thread::yield();
        }
    });
    for (std::thread &adder : adders)
        adder.join();
    finisher.join();
    EXPECT_EQ(manager->runningCount(), engine->runningIds().size());
    EXPECT_LE(manager->runningCount(), 3u);
    // Whatever did not run waits for a slot.
    int waiting = 0;
    for (std::string id = engine->EnumNext(""); !id.empty(); id = engine->EnumNext(id)) {
        DownloadTaskStatus status {};
        engine->GetTaskStatus(id, status);
        waiting += status.userData[0] == 1;
        EXPECT_TRUE(status.running || status.percent == 100 || status.userData[0] == 1) << id;
    }
    if (waiting > 0) {
        EXPECT_EQ(manager->runningCount(), 3u);
    }
}
