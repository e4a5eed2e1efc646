/*
 * Checks what callers of the downloader get before, during and after initialisation, with a
 * recording engine put in place of the real one through the engine factory. Calls go in through
 * the public interface, and static counters show which of them got as far as the recording engine.
 * The fixture resets those counters and installs the factory before each of its tests, then
 * removes it afterwards. The lifetime test stands outside the fixture and so runs without the
 * recording engine.
 */
#include "ComDownloader/downloader/context.h"
#include "ComDownloader/downloader/downloader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A working engine that records what reaches it.
struct RecordingEngine : Context::UninitStatus
{
    // Static because the factory hands the engine away as a unique_ptr, so the tests hold no
    // pointer to it; the counts also outlive any instance.
    static int initializeCalls;
    static int addTaskCalls;
    int32_t Initialize(const char *folder, IDownloadCallback *cb) override
    {
        ++initializeCalls;
        // Counted before the arguments are checked, so a refused attempt shows in the counter too.
        return folder && cb ? DL_OK : DL_BAD_ARGUMENT;
    }
    int32_t Initialize(IDownloadCallback *cb) override
    {
        ++initializeCalls;
        return cb ? DL_OK : DL_BAD_ARGUMENT;
    }
    int32_t AddTask(const DownloadTaskInfo &) override
    {
        ++addTaskCalls;
        return DL_OK;
    }
};
int RecordingEngine::initializeCalls = 0;
int RecordingEngine::addTaskCalls = 0;

// Stands in where a non-null callback is required; the recording engine only tests the pointer and
// never calls it.
struct NoCallback final : IDownloadCallback
{
    void OnTaskAppend(const std::string &) override {}
    void OnTaskFinish(DownloadTaskInfo) override {}
    void OnTaskFail(const std::string &, uint32_t, DownloadTaskStatus) override {}
    void OnTaskSpeed(const std::string &, DownloadTaskStatus) override {}
};

class Boundary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Statics keep their values between tests in one process, so each test has to start them
        // from zero.
        RecordingEngine::initializeCalls = 0;
        RecordingEngine::addTaskCalls = 0;
        // Installed before createDownloader, so the fake is available whenever the engine gets
        // built.
        Context::setEngineFactory([] { return std::unique_ptr<IDownload>(new RecordingEngine()); });
        engine = createDownloader();
    }
    void TearDown() override
    {
        destoryDownloader(engine);
        // Takes the fake out again so that it does not leak into later tests of the same process.
        Context::setEngineFactory(nullptr);
    }
    IDownload *engine = nullptr;
    NoCallback callback;
};

TEST_F(Boundary, EveryCallBeforeInitializeGivesTheNotInitialisedAnswer)
{
    DownloadTaskInfo info;
    info.title = "untouched";
    DownloadTaskStatus status{};
    // An arbitrary non-zero mark: if a refused call cleared or filled the status, the check for 7
    // after the loop would fail.
    status.percent = 7;
    const std::string id = "t1";
    // int64_t holds status codes, yes/no answers and sizes alike, so one table covers calls with
    // different return types.
    struct Case { const char *call; std::function<int64_t()> run; int64_t expected; };
    // Most calls answer with a status code. Those expecting 0 report a size, a count or a yes/no,
    // where 0 means nothing was found or done.
    const Case cases[] = {
        {"AddPathTask", [&] { return engine->AddPathTask("/tmp"); }, DL_NOT_INITIALIZED},
        {"ChangePath", [&] { return engine->ChangePath("/tmp"); }, DL_NOT_INITIALIZED},
        {"AddTask", [&] { return engine->AddTask(info); }, DL_NOT_INITIALIZED},
        {"DelTask", [&] { return engine->DelTask(id); }, DL_NOT_INITIALIZED},
        {"StarTask", [&] { return engine->StarTask(id); }, DL_NOT_INITIALIZED},
        {"StopTask", [&] { return engine->StopTask(id); }, DL_NOT_INITIALIZED},
        {"GetTaskStatus", [&] { return engine->GetTaskStatus(id, status); }, DL_NOT_INITIALIZED},
        {"GetTaskInfo", [&] { return engine->GetTaskInfo(id, info); }, DL_NOT_INITIALIZED},
        {"GetTaskNetInfo", [&] { return engine->GetTaskNetInfo(id, info); }, DL_NOT_INITIALIZED},
        {"EnumNext", [&] { return static_cast<int64_t>(engine->EnumNext("").size()); }, 0},
        {"GetErrorMessage 0", [&] { return engine->GetErrorMessage(0); }, DL_NO_MESSAGE},
        {"GetErrorMessage 106", [&] { return engine->GetErrorMessage(106); }, DL_NO_MESSAGE},
        {"SetUserData", [&] { return engine->SetUserData(id, 0, 1); }, 0},
        // Nothing was downloaded, so the answer is no.
        {"DownloadFile", [&] { return engine->DownloadFile("/tmp", "http://127.0.0.1/x"); }, 0},
        {"HasExistTask", [&] { return engine->HasExistTask("t1"); }, 0},
    };
    // EXPECT lets the loop go on after a mismatch, and the call's name tells which row failed.
    for (const Case &c : cases)
        EXPECT_EQ(c.run(), c.expected) << c.call;
    EXPECT_EQ(info.title, "untouched");
    EXPECT_EQ(status.percent, 7);
    EXPECT_EQ(RecordingEngine::addTaskCalls, 0);
}

// The folder is valid and only the callback is null, which is enough for a refusal. The AddTask
// that follows must still get the uninitialised answer, with the counter at 0.
TEST_F(Boundary, AFailedInitializeLeavesTheEngineUnreached)
{
    EXPECT_EQ(engine->Initialize("/tmp", nullptr), DL_BAD_ARGUMENT);
    EXPECT_EQ(engine->AddTask(DownloadTaskInfo()), DL_NOT_INITIALIZED);
    EXPECT_EQ(RecordingEngine::addTaskCalls, 0);
}

TEST_F(Boundary, AFailedSecondInitializeKeepsTheWorkingEngine)
{
    ASSERT_EQ(engine->Initialize("/tmp", &callback), DL_OK);
    EXPECT_EQ(engine->Initialize(nullptr), DL_BAD_ARGUMENT);
    // Two counted attempts prove that the refused one reached a recording engine too, rather than
    // being turned away earlier.
    EXPECT_EQ(RecordingEngine::initializeCalls, 2);
    // DL_OK and a count of 1 show that the engine from the first Initialize still receives the
    // calls.
    EXPECT_EQ(engine->AddTask(DownloadTaskInfo()), DL_OK);
    EXPECT_EQ(RecordingEngine::addTaskCalls, 1);
    // The recording engine does not override GetErrorMessage, so even after a successful start the
    // answer is the one inherited from UninitStatus.
    EXPECT_EQ(engine->GetErrorMessage(0), DL_NO_MESSAGE);
}

TEST(BoundaryLifetime, DestroyingNullAndMakingTwiceInOneProcess)
{
    IDownload *none = nullptr;
    destoryDownloader(none);
    EXPECT_EQ(none, nullptr);
    // The second round shows that destroying one downloader leaves the process able to make
    // another.
    for (int round = 0; round < 2; ++round) {
        IDownload *engine = createDownloader();
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(engine->GetErrorMessage(0), DL_NO_MESSAGE);
        destoryDownloader(engine);
        // The pointer is passed by reference and comes back null, so the caller is not left with a
        // dangling one.
        EXPECT_EQ(engine, nullptr);
    }
}

} // namespace
