/*
 * Checks how the hub and its pool end: with idle workers, with a handler that returns during the
 * wait and with one that outlasts it. The hub tests destroy the hub through hub.reset() and then
 * read g_exit, the captured log or the BusinessLog, which outlive it. Where a Gate holds a
 * handler, the test first waits for entered to reach 1, so that shutdown meets a busy worker.
 */
#include "Common/base/common_global.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/orvacommondata.h"
#include "TaskHub/orvathreadpool.h"
#include "TaskHub/tests/taskhubfixture.h"
#include "TestKit/logcapture.h"
#include "TestKit/signalwait.h"

#include <future>
#include <thread>

namespace {

const char kQuitLine[] = "[OrvaTaskManager] quitThread: queues stopped, exit flag set";

} // namespace

TEST_F(TaskHubTest, ShutdownOfIdleWorkersFreesEveryGroupOnce)
{
    LogCapture log;
    // The flag is global and may still be set by an earlier shutdown; clearing it ties the check
    // below to this one.
    g_exit = false;
    hub.reset();
    EXPECT_TRUE(g_exit);
    EXPECT_EQ(log.count(kQuitLine), 1);
    for (const char *name : {"OrvaPlayListAdvertData", "OrvaUserCenterData", "OrvaVideolibraryData",
                             "OrvaPlayerOtherInfoData"})
        EXPECT_EQ(log.count(QString("[OrvaTaskManager] Free task %1").arg(name)), 1) << name;
    // The order matters because business objects keep a pointer to the store: the pool goes first,
    // then the factory, then the store.
    const QStringList lines = log.lines();
    EXPECT_LT(lines.indexOf("TaskHub Destruct [ ~OrvaThreadPool ]"), lines.indexOf("TaskHub Destruct [ ~OrvaTaskFactory ]"));
    EXPECT_LT(lines.indexOf("TaskHub Destruct [ ~OrvaTaskFactory ]"), lines.indexOf("OrvaBusinessData Destruct [ ~OrvaCommonData ]"));
    EXPECT_EQ(lines.last(), "TaskHub Destruct [ ~TaskHub ]");
}

TEST_F(TaskHubTest, ShutdownWaitsForAHandlerThatReturns)
{
    Gate gate;
    useFake(InputMessage::UserCenter, [&](InputMessage &) { gate.waitOpen(); });
    g_exit = false;
    send(cmd::LoadLoginData, "login");
    ASSERT_TRUE(testkit::waitUntil([&] { return business.entered == 1; }, 5000));
    EXPECT_FALSE(g_exit);
    // hub.reset() blocks this thread, so another one has to open the gate.
    auto opener = std::async(std::launch::async, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate.open();
    });
    hub.reset();
    EXPECT_EQ(business.finished, 1);
    EXPECT_EQ(business.destroyed, 1);
    EXPECT_TRUE(g_exit);
    opener.get();
}

// A handler that does not return in time cannot hold shutdown: the hub goes, and what the
// handler still uses goes with the worker once it returns.
TEST_F(TaskHubTest, ShutdownDoesNotWaitForeverForAStuckHandler)
{
    LogCapture log;
    Gate gate;
    useFake(InputMessage::PlayerOtherInfo, [&](InputMessage &) { gate.waitOpen(); });
    // Replaces the default of 3000 ms, so the test gives up on the handler quickly.
    hub->setShutdownWait(50);
    send(cmd::LoadChannelEPGINF, "epg");
    ASSERT_TRUE(testkit::waitUntil([&] { return business.entered == 1; }, 5000));
    hub.reset();
    EXPECT_EQ(business.finished, 0);
    EXPECT_EQ(business.destroyed, 0);
    EXPECT_TRUE(g_exit);
    EXPECT_EQ(log.countContaining("group 3 worker did not end within 50 ms"), 1);

    // The handler still uses the local gate and the fixture's log, so the test must release it and
    // see the object destroyed before leaving.
    gate.open();
    ASSERT_TRUE(testkit::waitUntil([&] { return business.destroyed == 1; }, 5000));
    EXPECT_EQ(business.finished, 1);
    // Delivers whatever the late handler may have posted; its answer must not reach the reader
    // once the hub is gone.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(reader.replies.empty());
}

TEST(OrvaThreadPool, QuitsOnceAndDropsLaterMessages)
{
    IsolatedUserData userData;
    LogCapture log;
    OrvaCommonData commonData;
    g_exit = false;
    {
        // Scoped so that the pool is destroyed before the log is counted: two clear calls and the
        // destructor together may write the quit line once.
        OrvaThreadPool pool(&commonData);
        pool.initThreadPool();
        EXPECT_TRUE(pool.clear());
        EXPECT_TRUE(pool.clear());
        EXPECT_TRUE(g_exit);
        EXPECT_EQ(pool.addTask(InputMessage(cmd::LoadCatalogList, Poco::DynamicStruct())),
                  OrvaThreadPool::AddResult::Stopped);
        // An id without a group is reported as NoGroup even after the stop.
        EXPECT_EQ(pool.addTask(InputMessage(9999, Poco::DynamicStruct())), OrvaThreadPool::AddResult::NoGroup);
    }
    EXPECT_EQ(log.count(kQuitLine), 1);
    EXPECT_TRUE(commonData.getData(cmd::LoadCatalogList).isNull());
}

TEST(TaskManagerFactory, CreatesAndFreesThroughTheInterface)
{
    IsolatedUserData userData;
    ITaskHub *hub = create_taskmanager();
    ASSERT_NE(hub, nullptr);
    auto *object = dynamic_cast<QObject *>(hub);
    ASSERT_NE(object, nullptr);
    // The metacast must give the address of the ITaskHub part, which can differ from that of the
    // QObject part.
    EXPECT_EQ(object->qt_metacast("ITaskHub"), static_cast<void *>(hub));
    EXPECT_NE(object->qt_metacast("TaskHub"), nullptr);
    free_taskmanager(hub);
    EXPECT_EQ(hub, nullptr);
    // The first call set the pointer to null; a second call must accept that.
    free_taskmanager(hub);
    EXPECT_EQ(hub, nullptr);
}
