#include "ComDownloader/downloader/engineseams.h"
#include "ComDownloader/downloader/piecefile.h"
#include "ComDownloader/downloader/taskfiles.h"
#include "ComDownloader/tests/enginefixture.h"

#include "TestKit/tempuserdata.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <random>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

// Crash and resume: a child process (this test program again, running only the child case
// below) downloads into a root and is killed; a fresh engine must finish from what it left.

namespace {

using Event = CallbackRecorder::Event;
constexpr char kRootVar[] = "ORVA_DL_CHILD_ROOT";
constexpr char kTasksVar[] = "ORVA_DL_CHILD_TASKS";      // id=url,url;id=url,...
constexpr char kKillInMetaVar[] = "ORVA_DL_CHILD_KILL_IN_META";
constexpr char kFileLimitVar[] = "ORVA_DL_CHILD_FILE_LIMIT";
constexpr char kSlowVar[] = "ORVA_DL_CHILD_SLOW";         // each chunk write takes 20 ms

std::atomic<int> g_metaWrites{0};
int g_killAtMetaWrite = 0;

void killInsideMetaWrite()
{
    if (++g_metaWrites == g_killAtMetaWrite)
        ::raise(SIGKILL);
}

std::vector<DownloadTaskInfo> tasksFrom(const std::string &text)
{
    std::vector<DownloadTaskInfo> tasks;
    for (const QString &entry : QString::fromStdString(text).split(';', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split('=');
        std::vector<std::string> urls;
        for (const QString &url : parts.value(1).split(',', Qt::SkipEmptyParts))
            urls.push_back(url.toStdString());
        tasks.push_back(taskOf(parts.value(0).toStdString(), "", urls));
    }
    return tasks;
}

QProcess *startChild(const QProcessEnvironment &environment)
{
    auto *child = new QProcess;
    child->setProcessEnvironment(environment);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DownloadChild.Run"});
    return child;
}

// Reads the child's output until it says its tasks are added and started; false when it ended
// first or `ms` passed. A slow start (a loaded machine, a sanitizer's runtime) must not let a
// kill meant for the middle of the download land before the tasks are even added.
bool waitUntilStarted(QProcess &child, std::string *output, int ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        *output += child.readAllStandardOutput().toStdString();
        if (output->find("STARTED\n") != std::string::npos)
            return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || child.state() == QProcess::NotRunning)
            return false;
        child.waitForReadyRead(static_cast<int>(std::min<long long>(left.count(), 500)));
    }
}

} // namespace

// Runs only inside a child started by the tests below.
TEST(DownloadChild, Run)
{
    const QByteArray rootPath = qgetenv(kRootVar);
    if (rootPath.isEmpty())
        GTEST_SKIP() << "started only as a child";
    downloader_testing::setNetworkUp([] { return true; });
    downloader_testing::setServerSeconds([] { return int64_t(1); });
    g_killAtMetaWrite = qEnvironmentVariableIntValue(kKillInMetaVar);
    if (g_killAtMetaWrite > 0)
        taskfiles::testing::setHalfWrittenHook(&killInsideMetaWrite);
    const int fileLimit = qEnvironmentVariableIntValue(kFileLimitVar);
    if (fileLimit > 0) {
        // A real short write: the reservation is skipped so that the limit is met mid-piece.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(fileLimit), static_cast<rlim_t>(fileLimit)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        piecefile_testing::setReserve([](int, off_t, off_t) { return 0; });
    }
    if (qEnvironmentVariableIsSet(kSlowVar)) {
        piecefile_testing::setWrite([](int fd, const void *data, size_t size, off_t offset) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return ::pwrite(fd, data, size, offset);
        });
    }
    CallbackRecorder recorder;
    CDownloader engine;
    ASSERT_EQ(engine.Initialize(rootPath.constData(), &recorder), DL_OK);
    const std::vector<DownloadTaskInfo> tasks = tasksFrom(qgetenv(kTasksVar).toStdString());
    for (const DownloadTaskInfo &task : tasks) {
        if (!engine.HasExistTask(task.taskId.c_str())) {
            ASSERT_EQ(engine.AddTask(task), DL_OK);
        }
        ASSERT_EQ(engine.StarTask(task.taskId), DL_OK);
    }
    // Every task is known to the engine from here on: a kill after this line is one mid-download.
    std::printf("STARTED\n");
    std::fflush(stdout);
    for (const DownloadTaskInfo &task : tasks) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (recorder.eventsOf(Event::Finish, task.taskId).empty()
               && recorder.eventsOf(Event::Fail, task.taskId).empty()
               && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const Event &failure : recorder.eventsOf(Event::Fail, task.taskId))
            std::printf("FAIL %s %u\n", task.taskId.c_str(), failure.code);
        if (!recorder.eventsOf(Event::Finish, task.taskId).empty())
            std::printf("FINISH %s\n", task.taskId.c_str());
    }
    std::fflush(stdout);
}

namespace {

class CrashResume : public ::testing::Test
{
protected:
    QProcessEnvironment childEnvironment(const std::string &tasks) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kRootVar, QString::fromStdString(root.path()));
        environment.insert(kTasksVar, QString::fromStdString(tasks));
        environment.insert("HOME", userData.home());
        environment.insert("XDG_DATA_HOME", userData.dataHome());
        return environment;
    }

    testkit::TempUserData userData;
    SeamReset seams;
    SegmentServer segments;
    TempRoot root;
};

TEST_F(CrashResume, KilledRunsResumeToWholePieces)
{
    std::map<std::string, std::string> bodies;   // local path relative to the root -> bytes
    std::string tasks;
    for (int t = 0; t < 3; ++t) {
        const std::string id = "k" + std::to_string(t);
        tasks += id + "=";
        for (int p = 0; p < 4; ++p) {
            const std::string name = id + "-" + std::to_string(p) + ".ts";
            const std::string body = patternBytes(700000 + 4099 * p, 100 * t + p);
            bodies[id + "/" + name] = body;
            tasks += segments.add(name, body) + ",";
        }
        tasks += ";";
    }
    segments.setDelayMs(15);

    // The first run dies inside a meta write, the others at random moments of their download.
    std::mt19937 random(20261217);
    for (int round = 0; round < 5; ++round) {
        QProcessEnvironment environment = childEnvironment(tasks);
        environment.insert(kSlowVar, "1");
        if (round == 0)
            environment.insert(kKillInMetaVar, "7");
        std::unique_ptr<QProcess> child(startChild(environment));
        ASSERT_TRUE(child->waitForStarted(10000));
        if (round > 0) {
            std::string output;
            ASSERT_TRUE(waitUntilStarted(*child, &output, 60000)) << "round " << round << ": " << output;
            std::this_thread::sleep_for(std::chrono::milliseconds(100 + random() % 300));
            child->kill();
        }
        ASSERT_TRUE(child->waitForFinished(60000)) << "round " << round;
        // Later runs may find little left to do; the first ones surely die mid-download.
        if (round < 2) {
            EXPECT_EQ(child->exitStatus(), QProcess::CrashExit) << "round " << round;
        }
    }

    CallbackRecorder recorder;
    CDownloader engine;
    ASSERT_EQ(engine.Initialize(root.path().c_str(), &recorder), DL_OK);
    for (int t = 0; t < 3; ++t) {
        const std::string id = "k" + std::to_string(t);
        ASSERT_TRUE(engine.HasExistTask(id.c_str())) << id;
        ASSERT_EQ(engine.StarTask(id), DL_OK);
    }
    for (int t = 0; t < 3; ++t)
        EXPECT_TRUE(recorder.waitFor(Event::Finish, "k" + std::to_string(t), 60000)) << t;
    engine.destoryAll();
    for (const auto &entry : bodies)
        EXPECT_EQ(sha256Of(root.path() + entry.first), sha256OfBytes(entry.second)) << entry.first;
}

TEST_F(CrashResume, AShortWriteAtTheFileLimitFailsTheTaskWith103)
{
    const std::string body = patternBytes(2 * 1024 * 1024, 77);
    QProcessEnvironment environment = childEnvironment("big=" + segments.add("big.ts", body) + ";");
    environment.insert(kFileLimitVar, QString::number(1024 * 1024 + 1000));
    std::unique_ptr<QProcess> child(startChild(environment));
    ASSERT_TRUE(child->waitForFinished(60000));
    const QString output = QString::fromUtf8(child->readAllStandardOutput());
    EXPECT_TRUE(output.contains("FAIL big 103")) << output.toStdString();
    EXPECT_FALSE(output.contains("FINISH big")) << output.toStdString();
}

} // namespace
