// Download throughput of the engine's range client against the curl program: 50 files of
// 2 MiB served by the loopback fixture, fetched into a folder under /dev/shm, alternating
// rounds in one run. Prints the throughput ratio and the peak resident memory of each side.
//   download_bench [rounds=5]

#include "taskworker.h"

#include "fixtureserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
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

    QTemporaryDir served;
    QByteArray block(kFileSize, '\0');
    for (qint64 i = 0; i < kFileSize; ++i)
        block[static_cast<int>(i)] = static_cast<char>(i * 31 % 253);
    std::vector<std::string> urls;
    testkit::FixtureServer server;
    server.serveFiles("/f/", served.path());
    if (!server.start())
        return 1;
    for (int i = 0; i < kFiles; ++i) {
        QFile file(served.path() + "/s" + QString::number(i) + ".bin");
        if (!file.open(QIODevice::WriteOnly) || file.write(block) != block.size())
            return 1;
        urls.push_back(server.url("/f/s" + QString::number(i) + ".bin").toStdString());
    }

    std::vector<double> client;
    std::vector<double> program;
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir target(QStringLiteral("/dev/shm/orva-bench-XXXXXX"));
        if (!target.isValid())
            return 1;
        const double c = rangeClient(urls, target.path());
        const double p = curlProgram(urls, target.path());
        if (c < 0 || p < 0) {
            std::fprintf(stderr, "a download failed (round %d)\n", round);
            return 1;
        }
        client.push_back(c);
        program.push_back(p);
    }
    std::sort(client.begin(), client.end());
    std::sort(program.begin(), program.end());
    const double mb = kFiles * kFileSize / 1048576.0;
    const double clientRate = mb / client[client.size() / 2];
    const double programRate = mb / program[program.size() / 2];
    rusage self{};
    rusage children{};
    ::getrusage(RUSAGE_SELF, &self);
    ::getrusage(RUSAGE_CHILDREN, &children);
    std::printf("range client: median %.3f s, %.1f MiB/s\n", client[client.size() / 2], clientRate);
    std::printf("curl program: median %.3f s, %.1f MiB/s\n", program[program.size() / 2], programRate);
    std::printf("throughput ratio (client / curl): %.3f (aim >= 0.95)\n", clientRate / programRate);
    std::printf("peak resident memory: this process %ld KiB (fixture server included), curl %ld KiB\n",
                self.ru_maxrss, children.ru_maxrss);
    return 0;
}
