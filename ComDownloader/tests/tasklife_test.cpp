#include "ComDownloader/downloader/context.h"
#include "ComDownloader/downloader/engineseams.h"
#include "ComDownloader/downloader/taskfiles.h"
#include "ComDownloader/tests/enginefixture.h"

#include "TestKit/testfiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

using Event = CallbackRecorder::Event;
using Clock = std::chrono::steady_clock;
constexpr size_t kChunk = 102400;

class TaskLife : public ::testing::Test
{
protected:
    void SetUp() override
    {
        downloader_testing::setServerSeconds([] { return int64_t(2); });
        downloader_testing::setNetworkUp([] { return true; });
        engine = std::make_unique<CDownloader>();
        ASSERT_EQ(engine->Initialize(root.path().c_str(), &recorder), DL_OK);
        cover = segments.add("cover.jpg", "picture");
    }
    void TearDown() override
    {
        // Handlers may still call the engine while it stops its tasks.
        if (engine)
            engine->destoryAll();
        engine.reset();
    }

    // A task of `pieces` files of `size` bytes each; two chunks each give one progress report.
    DownloadTaskInfo slowTask(const std::string &id, int pieces, size_t size = kChunk + 1000)
    {
        std::vector<std::string> urls;
        for (int i = 0; i < pieces; ++i)
            urls.push_back(segments.add(id + "-" + std::to_string(i) + ".ts", patternBytes(size, i + 1)));
        return taskOf(id, cover, urls);
    }

    bool running(const std::string &id)
    {
        DownloadTaskStatus status {};
        return engine->GetTaskStatus(id, status) == DL_OK && status.running == 1;
    }

    SeamReset seams;
    SegmentServer segments;
    TempRoot root;
    CallbackRecorder recorder;
    std::unique_ptr<CDownloader> engine;
    std::string cover;
};

TEST_F(TaskLife, StoppingATaskThatNeverStartedAnswersAtOnce)
{
    ASSERT_EQ(engine->AddTask(slowTask("n", 1)), DL_OK);
    EXPECT_EQ(engine->StopTask("n"), DL_OK);
    EXPECT_FALSE(running("n"));
}

TEST_F(TaskLife, TwoStartsRunOneThread)
{
    segments.setDelayMs(200);
    ASSERT_EQ(engine->AddTask(slowTask("two", 4)), DL_OK);
    ASSERT_EQ(engine->StarTask("two"), DL_OK);
    ASSERT_TRUE(engine->SetUserData("two", 0, 1));
    ASSERT_EQ(engine->StarTask("two"), DL_OK);
    DownloadTaskStatus status {};
    ASSERT_EQ(engine->GetTaskStatus("two", status), DL_OK);
    EXPECT_EQ(status.running, 1);
    EXPECT_EQ(status.userData[0], 0);
    ASSERT_TRUE(recorder.waitFor(Event::Finish, "two"));
    ASSERT_EQ(engine->StopTask("two"), DL_OK);
    EXPECT_EQ(recorder.eventsOf(Event::Finish, "two").size(), 1u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(segments.rangesAskedFor("two-" + std::to_string(i) + ".ts").size(), 1u) << i;
}

TEST_F(TaskLife, AStoppedTaskResumesAfterTheLastSavedOffset)
{
    const std::string body = patternBytes(30 * kChunk + 17, 9);
    ASSERT_EQ(engine->AddTask(taskOf("r", cover, {segments.add("r.ts", body)})), DL_OK);
    // Stopped from its own progress report once past the first saved ten chunks.
    std::atomic<bool> stopped{false};
    recorder.handler = [&](const Event &event) {
        if (event.kind == Event::Speed && event.status.running == 1 && event.status.percent >= 40
            && !stopped.exchange(true)) {
            EXPECT_EQ(engine->StopTask("r"), DL_OK);
        }
    };
    ASSERT_EQ(engine->StarTask("r"), DL_OK);
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!stopped.load() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(stopped.load());
    ASSERT_EQ(engine->StopTask("r"), DL_OK);   // waits for the thread
    recorder.handler = nullptr;
    EXPECT_TRUE(recorder.eventsOf(Event::Finish, "r").empty());
    EXPECT_FALSE(running("r"));

    taskInfo saved;
    saved.rootPath = root.path();
    ASSERT_TRUE(taskfiles::readMeta("r", saved, ""));
    const int64_t savedOffset = saved.progs[1].downloaded;
    EXPECT_GE(savedOffset, static_cast<int64_t>(10 * kChunk));
    EXPECT_EQ(savedOffset % static_cast<int64_t>(10 * kChunk), 0);

    ASSERT_EQ(engine->StarTask("r"), DL_OK);
    ASSERT_TRUE(recorder.waitFor(Event::Finish, "r"));
    engine->StopTask("r");
    const std::vector<long long> asked = segments.rangesAskedFor("r.ts");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], 0);
    EXPECT_GE(asked[1], savedOffset);
    EXPECT_EQ(sha256Of(root.path() + "r/r.ts"), sha256OfBytes(body));
}

TEST_F(TaskLife, DeletingARunningTaskEndsItsThreadBeforeItsFilesGo)
{
    QTemporaryDir outside;
    const QString target = outside.path() + "/keep.txt";
    ASSERT_TRUE(testkit::writeFile(target, "keep"));
    segments.setDelayMs(150);
    ASSERT_EQ(engine->AddTask(slowTask("del", 20)), DL_OK);
    ASSERT_TRUE(QFile::link(target, root.dir.path() + "/del/link.txt"));
    ASSERT_EQ(engine->StarTask("del"), DL_OK);
    ASSERT_TRUE(recorder.waitFor(Event::Speed, "del"));
    ASSERT_EQ(engine->DelTask("del"), DL_OK);
    const size_t reports = recorder.events().size();
    EXPECT_FALSE(QFileInfo::exists(root.dir.path() + "/del"));
    EXPECT_EQ(testkit::readFile(target), "keep");
    DownloadTaskStatus status {};
    EXPECT_EQ(engine->GetTaskStatus("del", status), DL_NO_SUCH_TASK);
    EXPECT_EQ(engine->EnumNext(""), "");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(recorder.events().size(), reports);
    EXPECT_FALSE(QFileInfo::exists(root.dir.path() + "/del"));
}

TEST_F(TaskLife, DeletingLeavesSubfoldersAndHiddenEntries)
{
    ASSERT_EQ(engine->AddTask(slowTask("sub", 1)), DL_OK);
    ASSERT_TRUE(QDir().mkpath(root.dir.path() + "/sub/inner"));
    ASSERT_TRUE(testkit::writeFile(root.dir.path() + "/sub/.hidden", "h"));
    ASSERT_EQ(engine->DelTask("sub"), DL_OK);
    EXPECT_TRUE(QFileInfo(root.dir.path() + "/sub/inner").isDir());
    EXPECT_TRUE(QFileInfo::exists(root.dir.path() + "/sub/.hidden"));
    EXPECT_FALSE(QFileInfo::exists(root.dir.path() + "/sub/cover.jpg"));
    EXPECT_FALSE(QFileInfo::exists(root.dir.path() + "/sub/list.wzd"));
    EXPECT_FALSE(engine->HasExistTask("sub"));
}

TEST_F(TaskLife, HandlersThatDriveTheEngineFromATaskThreadNeverHang)
{
    segments.setDelayMs(100);
    ASSERT_EQ(engine->AddTask(slowTask("quick", 1)), DL_OK);
    for (const char *id : {"other", "slow", "doomed", "self"})
        ASSERT_EQ(engine->AddTask(slowTask(id, 30)), DL_OK);
    std::atomic<int> handled{0};
    std::atomic<bool> restarted{false};
    recorder.handler = [&](const Event &event) {
        if (event.kind == Event::Finish && event.id == "quick") {
            EXPECT_EQ(engine->StarTask("other"), DL_OK);
            EXPECT_EQ(engine->StopTask("slow"), DL_OK);
            EXPECT_EQ(engine->DelTask("doomed"), DL_OK);
            ++handled;
        }
        if (event.kind == Event::Speed && event.id == "self" && event.status.running == 1) {
            EXPECT_EQ(engine->StopTask("self"), DL_OK);
            ++handled;
        }
        // A finished task may start itself again, as a retry would.
        if (event.kind == Event::Finish && event.id == "other" && !restarted.exchange(true)) {
            EXPECT_EQ(engine->StarTask("other"), DL_OK);
        }
    };
    for (const char *id : {"slow", "doomed", "self"})
        ASSERT_EQ(engine->StarTask(id), DL_OK);
    ASSERT_TRUE(recorder.waitFor(Event::Speed, "slow"));
    ASSERT_EQ(engine->StarTask("quick"), DL_OK);
    ASSERT_TRUE(recorder.waitFor(Event::Finish, "quick"));

    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while ((engine->HasExistTask("doomed") || running("slow")) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(engine->HasExistTask("doomed"));
    EXPECT_FALSE(running("slow"));
    EXPECT_GE(handled.load(), 2);
    EXPECT_FALSE(running("self"));
    ASSERT_TRUE(recorder.waitFor(Event::Finish, "other", 30000));
    const auto again = Clock::now() + std::chrono::seconds(20);
    while (recorder.eventsOf(Event::Finish, "other").size() < 2 && Clock::now() < again)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(recorder.eventsOf(Event::Finish, "other").size(), 2u);
}

TEST_F(TaskLife, AStopEndsARunThatWaitsForAnAnswer)
{
    ASSERT_EQ(engine->AddTask(slowTask("wait", 1)), DL_OK);
    segments.setDelayMs(20000);
    const int before = segments.server().requestCount();
    ASSERT_EQ(engine->StarTask("wait"), DL_OK);
    ASSERT_TRUE(segments.server().waitForRequests(before + 1, 10000));
    const auto start = Clock::now();
    ASSERT_EQ(engine->StopTask("wait"), DL_OK);
    // Bounded so that a stop that waited out the answer fails here instead of hanging.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(recorder.eventsOf(Event::Fail, "wait").empty());
}

QStringList g_debugLines;
std::mutex g_debugLock;
void keepDebugLines(QtMsgType, const QMessageLogContext &, const QString &text)
{
    std::lock_guard<std::mutex> lock(g_debugLock);
    g_debugLines << text;
}

TEST_F(TaskLife, DestroyingTheEngineEndsEveryRunAndNothingIsReportedAfter)
{
    engine.reset();
    IDownload *facade = createDownloader();
    ASSERT_EQ(facade->Initialize(root.path().c_str(), &recorder), DL_OK);
    segments.setDelayMs(100);
    for (const char *id : {"x", "y"}) {
        ASSERT_EQ(facade->AddTask(slowTask(id, 40)), DL_OK);
        ASSERT_EQ(facade->StarTask(id), DL_OK);
    }
    ASSERT_TRUE(recorder.waitFor(Event::Speed, "x"));
    ASSERT_TRUE(recorder.waitFor(Event::Speed, "y"));
    const QtMessageHandler previous = qInstallMessageHandler(keepDebugLines);
    destoryDownloader(facade);
    qInstallMessageHandler(previous);
    const size_t reports = recorder.events().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(recorder.events().size(), reports);
    std::lock_guard<std::mutex> lock(g_debugLock);
    const int context = g_debugLines.indexOf("ComDownloader Destruct [ ~Context ]");
    const int engineLine = g_debugLines.indexOf("ComDownloader Destruct [ ~CDownloader ]");
    ASSERT_GE(context, 0) << g_debugLines.join("\n").toStdString();
    EXPECT_GT(engineLine, context);
}

} // namespace
