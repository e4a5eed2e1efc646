// The engine's reports as the pages hear them: progress and failure notices under DownloadProgress, a
// finished download under GetDownloadOneFinishTask, and the running count they keep.
#include "OrvaBusinessData/tests/downloadtest.h"

#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/recordingstore.h"

#include <atomic>
#include <random>
#include <thread>

using downloadtest::DownloadTest;

namespace {

// The engine's reports go to the manager, which posts notices into the recording store and adjusts
// its running count. Tests trigger a report through the engine, then look at both.
class Notices : public DownloadTest
{
protected:
    // Until this is called the manager has no store and posts nothing; reports still change the
    // count and the queue.
    void attach() { manager->setOrvaCommonData(&store); }

    // The maximum limits how many tasks run at once; tasks added beyond it wait. With quiet set, a
    // finish posts no notice.
    void setMaximum(int count, bool quiet = false)
    {
        stuDownloadCfgInfo info;
        info.maxDownloadCount = static_cast<std::uint32_t>(count);
        info.isDownOkNotTip = quiet;
        ASSERT_TRUE(manager->SetCfgInfo(info));
    }

    // Searches a snapshot of the store and copies the matches, so the result does not change when
    // more notices arrive.
    std::vector<RecordingStore::Posted> postedUnder(unsigned long long cmd) const
    {
        std::vector<RecordingStore::Posted> found;
        for (const RecordingStore::Posted &p : store.snapshot()) {
            if (p.cmd == cmd)
                found.push_back(p);
        }
        return found;
    }

    static std::string episode(const std::string &id, const std::string &setId)
    {
        QJsonObject video = QJsonDocument::fromJson(QByteArray::fromStdString(resolved(id))).object();
        video.insert("videoVsid", QString::fromStdString(setId));
        video.insert("videoSetTitle", "Set");
        return QJsonDocument(video).toJson(QJsonDocument::Compact).toStdString();
    }

    RecordingStore store;
};

} // namespace

TEST_F(Notices, ProgressIsPostedAsTheShortRecordOfTheTask)
{
    make();
    attach();
    ASSERT_EQ(manager->AddTask(resolved("V1"), ""), 0u);
    // Adding a task may leave posts of its own, so the store is emptied before the report under
    // test.
    store.posted.clear();
    engine->progress("V1", 45, 120);
    const auto posted = postedUnder(cmd::DownloadProgress);
    ASSERT_EQ(posted.size(), 1u);
    const CommandResult &notice = posted[0].result;
    std::vector<std::string> keys;
    notice->getNames(keys);
    // The names come back sorted, and comparing the whole list shows that a progress notice has no
    // failure keys.
    EXPECT_EQ(keys, (std::vector<std::string>{"SUCCESS", "data", "reqdownloaditenid"}));
    EXPECT_TRUE(notice->get("SUCCESS").isInteger());
    EXPECT_EQ(notice->getValue<int>("SUCCESS"), 1);
    EXPECT_EQ(notice->getValue<std::string>("reqdownloaditenid"), "V1");
    EXPECT_EQ(notice->getValue<std::string>("data"),
              R"({"itemId":"V1","itemPercent":"45","itemSpeed":"120KB/s","itemStatus":0})");

    // A report that carries an error number is not progress.
    engine->setError("V1", 7);
    // The count of notices stays at one: with error 7 set on the task, the second report is
    // dropped.
    engine->progress("V1", 46, 100);
    EXPECT_EQ(postedUnder(cmd::DownloadProgress).size(), 1u);
}

TEST_F(Notices, AFailureFreesItsSlotAndSaysWhy)
{
    make();
    // Two slots let V1 and V2 run together, so a failure has to bring the count from 2 to 1 and
    // not to 0.
    setMaximum(2);
    attach();
    ASSERT_EQ(manager->AddTask(resolved("V1"), ""), 0u);
    ASSERT_EQ(manager->AddTask(resolved("V2"), ""), 0u);
    engine->progress("V1", 30, 50);
    store.posted.clear();
    engine->fail("V1", 103);
    EXPECT_EQ(manager->runningCount(), 1u);
    const auto posted = postedUnder(cmd::DownloadProgress);
    ASSERT_EQ(posted.size(), 1u);
    const CommandResult &notice = posted[0].result;
    // The flag is the text "true" while the reason is a number; the pages receive exactly these
    // types.
    EXPECT_EQ(notice->getValue<std::string>("taskfail"), "true");
    EXPECT_TRUE(notice->get("taskfail").isString());
    EXPECT_EQ(notice->getValue<int>("taskfailreason"), 103);
    EXPECT_TRUE(notice->get("taskfailreason").isInteger());
    EXPECT_EQ(notice->getValue<int>("SUCCESS"), 1);
    EXPECT_EQ(notice->getValue<std::string>("reqdownloaditenid"), "V1");
    // The percent reached stays at 30, but the speed is 0 and no longer the 50 last reported.
    EXPECT_EQ(notice->getValue<std::string>("data"),
              R"({"itemFailReason":"磁盘空间已满或无法写入","itemId":"V1","itemPercent":"30","itemSpeed":"0KB/s","itemStatus":4})");
    // A second report for the same task takes nothing more off: V2 still counts.
    engine->fail("V1", 103);
    EXPECT_EQ(manager->runningCount(), 1u);
}

TEST_F(Notices, AFinishedEpisodeIsAnnouncedWithItsSetsRecord)
{
    make();
    attach();
    // With the default settings E1 runs and E2 waits, which is what lets the finish below hand the
    // slot over.
    ASSERT_EQ(manager->AddTask(episode("E1", "S1"), ""), 0u);
    ASSERT_EQ(manager->AddTask(episode("E2", "S1"), ""), 0u);
    store.posted.clear();
    engine->finish("E1");
    // The waiting episode takes the freed slot.
    EXPECT_EQ(engine->runningIds(), std::vector<std::string>{"E2"});
    EXPECT_EQ(manager->runningCount(), 1u);
    const auto posted = postedUnder(cmd::GetDownloadOneFinishTask);
    ASSERT_EQ(posted.size(), 1u);
    const CommandResult &notice = posted[0].result;
    EXPECT_EQ(notice->getValue<std::string>("reqdownloadfinishoneid"), "E1");
    // This record differs from the ones in the list: the percent is the number 100, not a text,
    // and the speed is written "0kb/s" in lower case.
    EXPECT_EQ(notice->getValue<std::string>("reqdownloadfinishonetask"),
              R"({"itemId":"E1","itemIsVsVideo":0,"itemPercent":100,"itemPicture":"","itemSpeed":"0kb/s",)"
              R"("itemStatus":3,"itemTitle":"E1"})");
    // task_data holds the record of the whole set, so the page can update the set's entry from the
    // same notice. E1 is finished and E2 is not, hence "1/2".
    const QJsonObject set =
        QJsonDocument::fromJson(QByteArray::fromStdString(notice->getValue<std::string>("task_data"))).object();
    EXPECT_EQ(set.value("itemId").toString(), "S1");
    EXPECT_EQ(set.value("itemIsVsVideo").toInt(), 1);
    EXPECT_EQ(set.value("itemPercent").toString(), "1/2");
}

// The quiet option silences the notice and nothing else: V1's slot still passes to V2.
TEST_F(Notices, QuietFinishesStillStartTheNextTask)
{
    make();
    setMaximum(1, true);
    attach();
    ASSERT_EQ(manager->AddTask(resolved("V1"), ""), 0u);
    ASSERT_EQ(manager->AddTask(resolved("V2"), ""), 0u);
    engine->finish("V1");
    EXPECT_TRUE(postedUnder(cmd::GetDownloadOneFinishTask).empty());
    EXPECT_EQ(engine->runningIds(), std::vector<std::string>{"V2"});
}

// The option is kept in a file and must stay on while another task takes over. If the first finish
// cleared it, the computer would not shut down after the last download.
TEST_F(Notices, TheShutDownOptionIsSwitchedOffOnlyByTheLastFinish)
{
    make();
    attach();
    EXPECT_EQ(send(cmd::IsFinishDownloadShutdown, "finishshutdown", true).number("SUCCESS"), 1);
    ASSERT_EQ(manager->AddTask(resolved("V1"), ""), 0u);
    ASSERT_EQ(manager->AddTask(resolved("V2"), ""), 0u);
    engine->finish("V1");
    // V2 started in V1's place: the option stays on.
    EXPECT_EQ(readFile(dataFile("/downloadshutdown.txt")), "true");
    // Nothing is left to start after V2, so this finish writes "false", and the command then
    // reports 0.
    engine->finish("V2");
    EXPECT_EQ(readFile(dataFile("/downloadshutdown.txt")), "false");
    EXPECT_EQ(send(cmd::GetFinishDownloadShutdown).number("downlaodshutdowndata"), 0);
}

// Finished downloads are told by posted notices. A page that sends the command itself gets code 1
// and a result without any keys.
TEST_F(Notices, TheFinishedRequestIsAnsweredEmpty)
{
    make();
    const Reply reply = send(cmd::GetDownloadOneFinishTask);
    EXPECT_EQ(reply.code, 1);
    EXPECT_EQ(reply.result->size(), 0u);
}

TEST_F(Notices, NothingIsPostedBeforeTheManagerHasItsStore)
{
    make();
    ASSERT_EQ(manager->AddTask(resolved("V1"), ""), 0u);
    ASSERT_EQ(manager->AddTask(resolved("V2"), ""), 0u);
    ASSERT_EQ(manager->AddTask(resolved("V3"), ""), 0u);
    // Progress, a failure, a start and a finish are all run without a store, so a path that posts
    // without checking for one would fail here.
    engine->progress("V1", 10, 10);
    engine->fail("V1", 110);
    EXPECT_EQ(manager->runningCount(), 0u);
    // The failure freed V1's slot but did not start V2, as the count of 0 shows, so the next task
    // is started by hand.
    manager->StartNextTask();
    engine->finish("V2");
    // The finish still moved the queue on.
    EXPECT_EQ(engine->runningIds(), std::vector<std::string>{"V3"});
    EXPECT_TRUE(store.snapshot().empty());
    // The store may be attached late: reports after this point are posted, and those from before
    // are not made up for.
    attach();
    engine->progress("V3", 10, 10);
    EXPECT_EQ(postedUnder(cmd::DownloadProgress).size(), 1u);
}

// The engine marks a run ended before it tells of it; a start of the same task in between
// (by the user, or the next-task scheduling on another thread) is a new run the late report
// must not take off the count.
TEST_F(Notices, TheEndOfARunToldAfterTheTaskStartedAgainLeavesTheNewRunCounted)
{
    make();
    setMaximum(3);
    attach();
    // Both kinds of report are tried, with an id of their own, as each goes through a separate
    // method of the manager.
    for (const bool failed : {true, false}) {
        SCOPED_TRACE(failed ? "failed" : "finished");
        const std::string id = failed ? "F" : "D";
        ASSERT_EQ(manager->AddTask(resolved(id), ""), 0u);
        ASSERT_EQ(manager->runningCount(), 1u);

        // Ends the run in the engine without a report, which leaves the manager still counting it
        // when the task is started again.
        engine->set(id, false, 0);
        // From here the task has a second run, while the end of the first has not been told yet.
        ASSERT_EQ(manager->StartTask(id), 0u);
        if (failed) {
            // The late report is handed to the manager directly. Taking one off for it blindly
            // would leave a count of 0 with a task running, and one task too many could then
            // start.
            manager->OnTaskFail(id, 110, DownloadTaskStatus{});
        } else {
            DownloadTaskInfo info;
            info.taskId = id;
            manager->OnTaskFinish(info);
        }
        EXPECT_EQ(engine->runningIds(), std::vector<std::string>{id});
        EXPECT_EQ(manager->runningCount(), 1u);

        // The end of the new run is counted in the normal way, which also brings the count to 0
        // for the next round.
        engine->finish(id);
        EXPECT_EQ(manager->runningCount(), 0u);
    }
}

// A task can end while its start is still on its way (the engine reports from the task's own
// thread): its slot is given back, by an added task's start and by the next task's alike.
TEST_F(Notices, ATaskThatEndsWhileItStartsGivesItsSlotBack)
{
    make();
    setMaximum(1);
    attach();
    // Makes the engine report the end of A before its start has returned, so the manager hears of
    // the end while still inside AddTask.
    engine->finishDuringStart("A");
    ASSERT_EQ(manager->AddTask(resolved("A"), ""), 0u);
    EXPECT_TRUE(engine->runningIds().empty());
    EXPECT_EQ(manager->runningCount(), 0u);

    // B takes the single slot, so C has to wait and will be started by B's finish instead of by
    // its own AddTask.
    ASSERT_EQ(manager->AddTask(resolved("B"), ""), 0u);
    engine->finishDuringStart("C");
    ASSERT_EQ(manager->AddTask(resolved("C"), ""), 0u);
    ASSERT_EQ(engine->runningIds(), std::vector<std::string>{"B"});
    // B's finish starts C, the waiting one, which ends at once in turn.
    engine->finish("B");
    EXPECT_TRUE(engine->runningIds().empty());
    EXPECT_EQ(manager->runningCount(), 0u);
}

// Three threads report ends while the test's own thread starts and stops tasks. The count may lag
// while they run, so it is compared with the engine once they have stopped.
TEST_F(Notices, ReportsFromManyThreadsKeepTheCountEqualToTheRunningTasks)
{
    make();
    setMaximum(3);
    attach();
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(manager->AddTask(resolved("T" + std::to_string(i)), ""), 0u);
    std::atomic<bool> stop{false};
    std::vector<std::thread> reporters;
    for (int r = 0; r < 3; ++r) {
        // r is captured by value because the loop changes it while the thread starts. The fixed
        // seeds repeat the random choices, though the threads may still interleave differently on
        // each run.
        reporters.emplace_back([this, r, &stop] {
            std::mt19937 random(static_cast<unsigned>(r));
            for (int round = 0; round < 40 && !stop; ++round) {
                // The list may be out of date as soon as it is returned: another thread can end
                // the chosen task first, so reports for one that no longer runs are part of the
                // test.
                const std::vector<std::string> running = engine->runningIds();
                if (running.empty()) {
                    std::this_thread::yield();
                    // A round without running tasks still counts towards the 40, so the thread
                    // ends even if nothing is started again.
                    continue;
                }
                const std::string &id = running[random() % running.size()];
                if (random() % 2)
                    engine->finish(id);
                else
                    engine->fail(id, 110);
            }
        });
    }
    // The command thread meanwhile starts and stops tasks.
    std::mt19937 random(99);
    // This thread has its own generator, as std::mt19937 must not be shared between threads
    // without a lock.
    for (int round = 0; round < 60; ++round) {
        switch (random() % 3) {
        case 0: manager->StartNextTask(); break;
        case 1: manager->StopNextTask(); break;
        default: manager->StartTask("T" + std::to_string(random() % 12)); break;
        }
    }
    // Reporters still busy leave their loop at the next check. They have to be joined before the
    // comparison, and a std::thread destroyed while joinable would end the program.
    stop = true;
    for (std::thread &reporter : reporters)
        reporter.join();
    // A slot lost or given back twice in any of the interleavings leaves a lasting difference
    // here.
    EXPECT_EQ(manager->runningCount(), engine->runningIds().size());
}
