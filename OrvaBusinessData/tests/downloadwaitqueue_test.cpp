// Videos waiting to be resolved: the queue, the wait file that mirrors it, and what a killed
// or closing program leaves of them.
#include "OrvaBusinessData/tests/downloadtest.h"

#include "Common/base/comfile.h"

#include <QCoreApplication>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// POSIX leaves this declaration to the program. startChild copies its child's environment from it.
extern char **environ;

using downloadtest::DownloadTest;

namespace {

using Ids = std::vector<std::string>;

// SIGKILL cannot be caught, so no destructor, exit handler or buffer flush runs after the point
// where this is called.
void killSelf()
{
    ::raise(SIGKILL);
}

// Waits for the child to end, killing it after `timeoutMs`; its wait status.
int reap(pid_t child, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    // With WNOHANG the call gives 0 while the child still runs. An error gives -1, which also ends
    // the loop and leaves status at 0, and WIFSIGNALED rejects that.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            // The status of this kill is not returned: callers expect a SIGKILL end, and a timeout
            // must not look like one.
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status;
}

// One byte from the pipe within `timeoutMs`.
bool readSignal(int fd, int timeoutMs)
{
    pollfd watch {fd, POLLIN, 0};
    char byte = 0;
    // poll also reports a closed pipe. If the child dies without writing, read then gives 0 and
    // the result is false, provided the parent has closed its own write end.
    return ::poll(&watch, 1, timeoutMs) == 1 && ::read(fd, &byte, 1) == 1;
}

// The pipe end a child started by startChild signals on.
constexpr char kChildSignalVar[] = "ORVA_WAITQUEUE_CHILD_FD";

// This test program again, running only `test`, with the pipe end `signalFd` inherited: a fresh
// process, as a program the user starts is, and not a copy of this one with its threads.
pid_t startChild(const char *test, int signalFd)
{
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    // These strings are named locals because argv and env hold bare pointers into them, which must
    // stay valid until posix_spawn returns.
    const std::string filter = std::string("--gtest_filter=") + test;
    const std::string signal = std::string(kChildSignalVar) + "=" + std::to_string(signalFd);
    char *argv[] = {const_cast<char *>(program.c_str()), const_cast<char *>(filter.c_str()), nullptr};
    // The variable is added to a copy, so this process never has it set and the child's test skips
    // itself when run here.
    std::vector<char *> env;
    for (char **entry = environ; *entry; ++entry)
        env.push_back(*entry);
    env.push_back(const_cast<char *>(signal.c_str()));
    env.push_back(nullptr);
    pid_t child = -1;
    // Null file actions let the child inherit the open pipe end under the same number. posix_spawn
    // returns an error number, not -1, on failure, so it is compared with 0.
    return ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, env.data()) == 0 ? child : -1;
}

class WaitQueue : public DownloadTest
{
protected:
    bool settles(const std::function<bool()> &done) { return testkit::waitUntil(done, 5000); }

    // The index is a JSON value so that a test can write it as a number or as text. Leaving the
    // picture out gives a record that a restore stops at.
    static QJsonObject record(const char *id, const QJsonValue &index, bool withPicture = true)
    {
        QJsonObject object{{"videoId", id},          {"videoIndex", index},      {"videoSetImg", "img"},
                           {"videoSetTitle", "Set"}, {"videoTitle", "Title"},    {"videoVsid", "S1"}};
        if (withPicture)
            object.insert("videoPic", "pic");
        return object;
    }

    // Call it before make(), because the manager takes up the file when it is constructed.
    void writeWaitFile(const QJsonArray &records)
    {
        writeFile(waitFile(), QJsonDocument(records).toJson(QJsonDocument::Compact));
    }

    // TearDown destroys the manager before the fixture's members go, so this outlives any thread
    // of the manager that still asks it.
    VdnDouble vdn;
};

// The program that the test below kills. Its user is the one it was started with, taken before
// the fixture gives it a fresh one: the parent's, which reads what the kill left.
class WaitQueueChild : public WaitQueue
{
protected:
    // Puts the saved variables back and drops the configuration instance made under the fixture's
    // user. It has to run before the engine and manager are made.
    void useStartingUser()
    {
        qputenv("HOME", m_home);
        qputenv("XDG_DATA_HOME", m_dataHome);
        ComConfig::freeinstance();
    }

private:
    // Member initialisers run when GoogleTest constructs the fixture, which is before SetUp.
    const QByteArray m_home = qgetenv("HOME");
    const QByteArray m_dataHome = qgetenv("XDG_DATA_HOME");
};

} // namespace

TEST_F(WaitQueueChild, QueuesThreeAndWaitsOnTheSecondsAnswer)
{
    const QByteArray signalFd = qgetenv(kChildSignalVar);
    if (signalFd.isEmpty())
        GTEST_SKIP() << "started only as a child";
    useStartingUser();
    // V1 is answered at once and V2 is not, so the add thread stops with one video finished and
    // two still queued.
    vdn.hold("V2");
    useVdn(vdn);
    make();
    add({{"V1", "S1", 1, "Set", ""}, {"V2", "S1", 2, "Set", ""}, {"V3", "S1", 3, "Set", ""}});
    const bool waiting = vdn.waitUntilAsked("V2");
    const char byte = waiting ? 'w' : 'x';
    // _exit skips TearDown, so no manager destructor runs and the wait file is not touched on the
    // way out.
    if (::write(signalFd.toInt(), &byte, 1) != 1 || !waiting)
        ::_exit(3);
    // Keeps the manager alive until the parent's kill arrives, with a bound so that the child ends
    // even if the parent is gone.
    std::this_thread::sleep_for(std::chrono::seconds(20));
    ::_exit(4);
}

TEST_F(WaitQueue, TheWaitFileMirrorsTheQueueAsTheAddThreadWorksThroughIt)
{
    // Holding the first answer stops the add thread there, so the file can be read with all three
    // videos in it.
    vdn.hold("V1");
    useVdn(vdn);
    make();
    // Handed over as 3, 1, 2, while the file is expected in episode order.
    const Reply reply = add({{"V3", "S1", 3, "Set", ""}, {"V1", "S1", 1, "Set", ""}, {"V2", "S1", 2, "Set", ""}});
    EXPECT_EQ(reply.number("SUCCESS"), 1);
    EXPECT_EQ(reply.number("addownloadtaskmsg"), 0);
    ASSERT_TRUE(vdn.waitUntilAsked("V1"));

    const QJsonArray records = waitFileRecords();
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(waitFileIds(), (Ids{"V1", "V2", "V3"}));
    const QJsonObject first = records[0].toObject();
    // QJsonObject gives its keys sorted, so this list is alphabetical and does not show the order
    // of writing.
    EXPECT_EQ(first.keys(), (QStringList{"videoId", "videoIndex", "videoPic", "videoSetImg", "videoSetTitle",
                                         "videoTitle", "videoVsid"}));
    EXPECT_EQ(first.value("videoIndex").toInt(), 1);
    // The pick carries the episode as the text "1", and the file must hold it as a number.
    EXPECT_TRUE(first.value("videoIndex").isDouble());
    EXPECT_EQ(first.value("videoPic").toString(), "http://127.0.0.1:9/snap/V1");
    EXPECT_EQ(first.value("videoTitle").toString(), "Title V1");
    EXPECT_EQ(first.value("videoSetTitle").toString(), "Set");
    EXPECT_EQ(first.value("videoVsid").toString(), "S1");
    EXPECT_TRUE(manager->FindTaskInWaitDownTask("V2"));

    vdn.release();
    ASSERT_TRUE(settles([&] { return waitFileIds().empty(); }));
    // A missing or unparsable file would also yield no ids, so the raw text is compared.
    EXPECT_EQ(readFile(waitFile()), "[]");
    EXPECT_TRUE(engineHas("V1") && engineHas("V2") && engineHas("V3"));
    EXPECT_FALSE(manager->FindTaskInWaitDownTask("V2"));
}

TEST_F(WaitQueue, AProgramKilledWhileResolvingLosesNoQueuedVideo)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = startChild("WaitQueueChild.QueuesThreeAndWaitsOnTheSecondsAnswer", ready[1]);
    ::close(ready[1]);
    // ASSERT_GT leaves the function on failure, so the read end has to be closed before it.
    if (child < 0)
        ::close(ready[0]);
    ASSERT_GT(child, 0);
    // The child starts a whole test program first.
    const bool childWaits = readSignal(ready[0], 30000);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    // The child is collected before the assertions, so a failed one leaves no zombie process.
    const int status = reap(child, 5000);
    ASSERT_TRUE(childWaits);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // V1 was added before the kill; V2, on its way, and V3 are still queued in the file.
    EXPECT_EQ(waitFileIds(), (Ids{"V2", "V3"}));

    VdnDouble later;
    useVdn(later);
    make();
    ASSERT_TRUE(settles([&] { return engineHas("V2") && engineHas("V3") && waitFileIds().empty(); }));
    // A new double records only what the second manager asks. V1 had left the file, so it is not
    // asked for again.
    EXPECT_EQ(later.asked(), (Ids{"V2", "V3"}));
    // The fake engine keeps its tasks in memory, so V1 went with the child.
    EXPECT_FALSE(engineHas("V1"));
    EXPECT_TRUE(manager->waitQueue().empty());
}

TEST_F(WaitQueue, AWriterKilledInsideAWaitFileWriteLeavesAWholeFile)
{
    useVdn(vdn);
    make();
    stuTaskInfo info;
    info.videoId = "V1";
    manager->AddWaitDownTask("V1", info);
    const QByteArray before = readFile(waitFile());
    ASSERT_EQ(waitFileIds(), Ids{"V1"});

    // A fork, unlike startChild, gives the child this manager with V1 already queued. The hook is
    // set after it, so the parent's own writes are unaffected.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        comfile_testing::setMidWriteHook(&killSelf);
        info.videoId = "V2";
        // The long title makes the new content far larger than the old, so a half-written file
        // would not parse.
        info.videoTitle = std::string(100000, 't');
        manager->AddWaitDownTask("V2", info);
        ::_exit(0);
    }
    const int status = reap(child, 10000);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const QByteArray after = readFile(waitFile());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(after, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << after.left(200).toStdString();
    // Either the old bytes or the complete new queue is accepted, but nothing between them.
    EXPECT_TRUE(after == before || waitFileIds() == (Ids{"V1", "V2"}));
}

TEST_F(WaitQueue, AnEmptyWaitFileStaysAndStartsNoThread)
{
    writeFile(waitFile(), "[]");
    useVdn(vdn);
    make();
    EXPECT_EQ(readFile(waitFile()), "[]");
    // Gives a wrongly started thread time to ask for something before the check that nothing was
    // asked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(vdn.asked().empty());
    EXPECT_TRUE(manager->waitQueue().empty());
}

TEST_F(WaitQueue, ARestoreStopsAtAnUnreadableRecordAndKeepsTheOnesBefore)
{
    writeWaitFile({record("V1", 1), record("V2", 2), record("V3", 3, false)});
    useVdn(vdn);
    make();
    const auto queue = manager->waitQueue();
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue.at("V2").videoIndex, 2);
    EXPECT_EQ(queue.at("V1").videoPic, "pic");
    // The record holds neither the status nor the speed, so these values do not come from the
    // file.
    EXPECT_EQ(queue.at("V1").itemStatus, 5);
    EXPECT_EQ(queue.at("V1").itemSpeed, "0KB/S");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(vdn.asked().empty());
    // The file now matches the shortened queue, and closing the manager leaves it so.
    EXPECT_EQ(waitFileIds(), (Ids{"V1", "V2"}));
    manager.reset();
    EXPECT_EQ(waitFileIds(), (Ids{"V1", "V2"}));
}

TEST_F(WaitQueue, RestoredRecordsAreResolvedInFileOrder)
{
    // An order written as text, and one id twice: the first record is kept, both are added.
    writeWaitFile({record("V1", "7"), record("V1", 9), record("V2", 2)});
    // Without the hold, V1 could leave the queue before the snapshot below is taken.
    vdn.hold("V1");
    useVdn(vdn);
    make();
    const auto queue = manager->waitQueue();
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue.at("V1").videoIndex, 7);
    vdn.release();
    ASSERT_TRUE(settles([&] { return engineHas("V2") && manager->waitQueue().empty(); }));
    // The queue has one entry for each id, yet all three records are resolved.
    EXPECT_EQ(vdn.asked(), (Ids{"V1", "V1", "V2"}));
    const auto calls = engine->calls();
    // The fake logs a call before it refuses a duplicate, so both attempts count although only the
    // first is stored.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "AddTask V1"), 2);
    DownloadTaskInfo info;
    ASSERT_EQ(engine->GetTaskInfo("V1", info), DL_OK);
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(info.duration)).object().value("videoIndex").toInt(), 7);
    EXPECT_EQ(readFile(waitFile()), "[]");
}

TEST_F(WaitQueue, DeletingAQueuedVideoLeavesTheEngineAlone)
{
    useVdn(vdn);
    make();
    stuTaskInfo info;
    info.videoId = "V1";
    info.videoVsid = "S1";
    manager->AddWaitDownTask("V1", info);
    // Drops what making the manager logged, so the later check sees only the deletion.
    engine->clearCalls();
    EXPECT_EQ(manager->delTaskOrWaitDOwnTask("V1"), 0u);
    EXPECT_TRUE(engine->calls().empty());
    EXPECT_EQ(readFile(waitFile()), "[]");
    // Neither queued nor a task: the engine's answer.
    EXPECT_EQ(manager->delTaskOrWaitDOwnTask("V1"), static_cast<std::uint32_t>(DL_NO_SUCH_TASK));
}

TEST_F(WaitQueue, ClosingWhileAnAddThreadWaitsForAnAnswerWaitsForThatThread)
{
    vdn.hold("V1");
    useVdn(vdn);
    make();
    add({{"V1", "", 1}, {"V2", "", 2}});
    ASSERT_TRUE(vdn.waitUntilAsked("V1"));
    // The answer has to come from another thread, because the reset below blocks this one until
    // the add thread ends.
    std::thread answer([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        vdn.release();
    });
    manager.reset();
    // The thread's answer came back before the manager went; nothing reached the engine after.
    EXPECT_EQ(vdn.answered(), 1);
    answer.join();
    const auto calls = engine->calls();
    // Matches only calls that begin with AddTask, so an AddPathTask entry is not counted.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string &c) { return c.rfind("AddTask", 0) == 0; }),
              0);
    // V1 was answered but not added, so it stays queued beside V2 for the next start.
    EXPECT_EQ(waitFileIds(), (Ids{"V1", "V2"}));
}
