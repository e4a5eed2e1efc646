/*
 * Runs the emulator as a child process and gives the tests small file helpers. The constructor
 * spawns the child with its standard error in a file of a new temporary folder; wait() polls for
 * the end and notes that the child was reaped, after which neither terminate() nor the destructor
 * signals it. Folders from tempDir() go into one list under a mutex, which a gtest listener
 * empties when a test or the whole run ends.
 */
#include "tools/devservice/tests/program.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace devtest {

Program::Program(const std::vector<std::string> &args)
{
    m_errorFile = tempDir() + "/stderr.txt";
    std::vector<std::string> all = {DEVSERVICE_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers lead into the strings of all, which is complete by now; adding to it later
    // could move them.
    std::vector<char *> argv;
    for (std::string &a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, m_errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (posix_spawn(&m_pid, DEVSERVICE_PROGRAM, &actions, nullptr, argv.data(), environ) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

Program::~Program()
{
    // A reaped child's pid may already belong to another process, so it must not be signalled. The
    // blocking waitpid after SIGKILL leaves no zombie.
    if (m_pid > 0 && !m_ended) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

int Program::wait(int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_ended = true;
            // A death by signal is reported as shells do: SIGKILL, number 9, gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

void Program::terminate()
{
    if (m_pid > 0 && !m_ended)
        kill(m_pid, SIGTERM);
}

std::string Program::errors() const
{
    return readFile(m_errorFile);
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool waitForFile(const std::string &path, int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        if (access(path.c_str(), F_OK) == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

namespace {

std::mutex g_tempMutex;
std::vector<std::string> g_tempDirs;

void removeTempDirs()
{
    std::lock_guard<std::mutex> lock(g_tempMutex);
    for (const std::string &dir : g_tempDirs) {
        // With an error code remove_all reports a failure instead of throwing, so the remaining
        // folders still get their turn.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    g_tempDirs.clear();
}

// A test's folders go when it ends; a suite's when the program ends.
class TempDirCleaner : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo &) override { removeTempDirs(); }
    void OnTestProgramEnd(const ::testing::UnitTest &) override { removeTempDirs(); }
};

// Initialised before main, and after the mutex and the list defined above it. gtest takes
// ownership of the listener.
const bool g_cleanerAdded = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TempDirCleaner);
    return true;
}();

} // namespace

std::string tempDir()
{
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/devservice-test-XXXXXX";
    const char *dir = mkdtemp(pattern);
    if (!dir)
        return "/tmp";
    std::lock_guard<std::mutex> lock(g_tempMutex);
    g_tempDirs.push_back(dir);
    return dir;
}

} // namespace devtest
