// Download throughput against the curl program: 50 files of 2 MiB served by the loopback
// fixture (in a process of its own), fetched into a folder under /dev/shm, alternating rounds
// in one run. Prints the throughput ratio and the peak resident memory of each side.
//   download_bench [rounds=5] [client|engine]
// client: the range client alone, piece after piece, as the task thread drives it.
// engine: one task of the 50 files from StarTask to OnTaskFinish; then five such tasks at
//         once, for the engine's memory growth over its idle state.

#include "ComDownloader/downloader/cdownloader.h"
#include "ComDownloader/downloader/taskworker.h"
#include "bench/benchaims.h"

#include "TestKit/fixtureserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFiles = 50;
constexpr qint64 kFileSize = 2 * 1024 * 1024;

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// What the task thread does for each piece: prepare, then chunk after chunk.
double rangeClient(const std::vector<std::string> &urls, const QString &into)
{
    const auto start = std::chrono::steady_clock::now();
    taskWorker worker;
    for (size_t i = 0; i < urls.size(); ++i) {
        std::string address = urls[i];
        const std::string path = (into + "/c" + QString::number(i) + ".bin").toStdString();
        uint64_t done = 0;
        uint64_t length = 0;
        if (worker.prepareDownloadSeg(address, length, path, done) != 0)
            return -1;
        bool connected = false;
        while (done < length) {
            const uint64_t stop = std::min<uint64_t>(done + taskWorker::kChunk, length);
            if (worker.downloadSeg(connected, length, address, done, stop, path) != 0)
                return -1;
            done = stop;
        }
    }
    return seconds(start);
}

// Counts finished tasks for the engine rounds.
class FinishCounter final : public IDownloadCallback
{
public:
    void OnTaskAppend(const std::string &) override {}
    void OnTaskFinish(DownloadTaskInfo) override { bump(); }
    void OnTaskFail(const std::string &, uint32_t, DownloadTaskStatus) override
    {
        failed = true;
        bump();
    }
    void OnTaskSpeed(const std::string &, DownloadTaskStatus) override {}

    bool waitFor(int count)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_done.wait_for(lock, std::chrono::seconds(120), [&] { return m_count >= count; }) && !failed;
    }
    std::atomic<bool> failed{false};

private:
    void bump()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_count;
        m_done.notify_all();
    }
    std::mutex m_lock;
    std::condition_variable m_done;
    int m_count = 0;
};

DownloadTaskInfo benchTask(const std::string &id, const std::vector<std::string> &urls)
{
    DownloadTaskInfo info;
    info.taskId = id;
    info.segments = urls;
    return info;
}

double engineTask(const std::vector<std::string> &urls, const QString &into)
{
    FinishCounter finished;
    CDownloader engine;
    if (engine.Initialize(into.toStdString().c_str(), &finished) != DL_OK
        || engine.AddTask(benchTask("bench", urls)) != DL_OK)
        return -1;
    const auto start = std::chrono::steady_clock::now();
    engine.StarTask("bench");
    return finished.waitFor(1) ? seconds(start) : -1;
}

long statusKiB(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    }
    return -1;
}

// Resident memory of an idle engine and its peak while five tasks of the 50 files run.
bool engineMemory(const std::vector<std::string> &urls, long &idleKiB, long &peakKiB)
{
    QTemporaryDir target(QStringLiteral("/dev/shm/orva-bench-XXXXXX"));
    FinishCounter finished;
    CDownloader engine;
    if (!target.isValid() || engine.Initialize(target.path().toStdString().c_str(), &finished) != DL_OK)
        return false;
    for (int t = 0; t < 5; ++t) {
        if (engine.AddTask(benchTask("m" + std::to_string(t), urls)) != DL_OK)
            return false;
    }
    idleKiB = statusKiB("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";   // the peak starts again from here
    for (int t = 0; t < 5; ++t)
        engine.StarTask("m" + std::to_string(t));
    const bool ok = finished.waitFor(5);
    peakKiB = statusKiB("VmHWM:");
    return ok;
}

// The fixture server runs in a child, so that its buffers are not counted as ours.
pid_t serveInChild(const QString &folder, quint16 &port)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        testkit::FixtureServer server;
        server.serveFiles("/f/", folder);
        quint16 p = server.start() ? server.port() : 0;
        if (::write(fds[1], &p, sizeof p) != sizeof p)
            ::_exit(1);
        ::close(fds[1]);
        for (;;)
            ::pause();
    }
    ::close(fds[1]);
    const bool got = ::read(fds[0], &port, sizeof port) == sizeof port && port != 0;
    ::close(fds[0]);
    return got ? child : -1;
}

double curlProgram(const std::vector<std::string> &urls, const QString &into)
{
    std::vector<std::string> args = {"curl", "-s", "-f"};
    for (size_t i = 0; i < urls.size(); ++i) {
        args.push_back("-o");
        args.push_back((into + "/p" + QString::number(i) + ".bin").toStdString());
        args.push_back(urls[i]);
    }
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execvp("curl", argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds(start) : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const bool engineMode = argc > 2 && std::strcmp(argv[2], "engine") == 0;

    QTemporaryDir served;
    QByteArray block(kFileSize, '\0');
    for (qint64 i = 0; i < kFileSize; ++i)
        block[static_cast<int>(i)] = static_cast<char>(i * 31 % 253);
    for (int i = 0; i < kFiles; ++i) {
        QFile file(served.path() + "/s" + QString::number(i) + ".bin");
        if (!file.open(QIODevice::WriteOnly) || file.write(block) != block.size())
            return 1;
    }
    quint16 port = 0;
    const pid_t server = serveInChild(served.path(), port);
    if (server < 0)
        return 1;
    std::vector<std::string> urls;
    for (int i = 0; i < kFiles; ++i)
        urls.push_back("http://127.0.0.1:" + std::to_string(port) + "/f/s" + std::to_string(i) + ".bin");

    std::vector<double> ours;
    std::vector<double> program;
    int failedRound = -1;
    for (int round = 0; round < rounds && failedRound < 0; ++round) {
        QTemporaryDir target(QStringLiteral("/dev/shm/orva-bench-XXXXXX"));
        if (!target.isValid())
            return 1;
        const double c = engineMode ? engineTask(urls, target.path()) : rangeClient(urls, target.path());
        const double p = curlProgram(urls, target.path());
        if (c < 0 || p < 0)
            failedRound = round;
        ours.push_back(c);
        program.push_back(p);
    }
    long idleKiB = 0;
    long peakKiB = 0;
    const bool memoryOk = !engineMode || failedRound >= 0 || engineMemory(urls, idleKiB, peakKiB);
    ::kill(server, SIGKILL);
    ::waitpid(server, nullptr, 0);
    if (failedRound >= 0 || !memoryOk) {
        std::fprintf(stderr, "a download failed (round %d)\n", failedRound);
        return 1;
    }

    std::sort(ours.begin(), ours.end());
    std::sort(program.begin(), program.end());
    const double mb = kFiles * kFileSize / 1048576.0;
    const double ourRate = mb / ours[ours.size() / 2];
    const double programRate = mb / program[program.size() / 2];
    const char *name = engineMode ? "engine task" : "range client";
    std::printf("%s: median %.3f s, %.1f MiB/s\n", name, ours[ours.size() / 2], ourRate);
    std::printf("curl program: median %.3f s, %.1f MiB/s\n", program[program.size() / 2], programRate);
    benchkit::Aims aims;
    aims.atLeast(engineMode ? "throughput ratio (engine task / curl)" : "throughput ratio (range client / curl)",
                 benchkit::ratio(ourRate, programRate), 0.95);
    if (engineMode) {
        std::printf("engine memory: idle %ld KiB, peak with 5 tasks %ld KiB\n", idleKiB, peakKiB);
        aims.atMost("engine memory growth with 5 tasks, MiB", (peakKiB - idleKiB) / 1024.0, 16);
    } else {
        rusage self{};
        rusage children{};
        ::getrusage(RUSAGE_SELF, &self);
        ::getrusage(RUSAGE_CHILDREN, &children);
        std::printf("peak resident memory: this process %ld KiB, curl %ld KiB\n", self.ru_maxrss,
                    children.ru_maxrss);
    }
    return aims.status();
}
