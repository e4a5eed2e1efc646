// Cost of one qDebug() on the calling thread while the log thread writes: the time from the
// call until it returns, through the message handler into the log's queue.
// Usage: comlog_bench [calls]   (default 200000). The log's own lines go to /dev/null.
#include "Common/log/comlog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

int main(int argc, char **argv)
{
    const int calls = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 200000;
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    QCoreApplication app(argc, argv);

    // The log thread prints every line to standard output; the report goes to a copy of it.
    FILE *report = fdopen(dup(STDOUT_FILENO), "w");
    if (!report || !std::freopen("/dev/null", "w", stdout))
        return 1;

    qInstallMessageHandler(&ComLog::messageHandler);
    qDebug() << "[Bench] start";
    ComLog::instance()->flushPending();

    using Clock = std::chrono::steady_clock;
    std::vector<double> ns;
    ns.reserve(static_cast<size_t>(calls));
    constexpr int kBatch = 1000;
    for (int done = 0; done < calls; done += kBatch) {
        for (int i = 0; i < kBatch; ++i) {
            const auto start = Clock::now();
            qDebug() << "[Bench]" << "main" << " line: " << done + i << "play request sent for channel cctv1";
            const auto end = Clock::now();
            ns.push_back(std::chrono::duration<double, std::nano>(end - start).count());
        }
        // Keeps the queue short, as in a real run; not part of the measured time.
        ComLog::instance()->flushPending();
    }

    double clockCost = 0;
    for (int i = 0; i < 1000; ++i) {
        const auto a = Clock::now();
        const auto b = Clock::now();
        clockCost += std::chrono::duration<double, std::nano>(b - a).count();
    }
    clockCost /= 1000;

    std::sort(ns.begin(), ns.end());
    const auto at = [&ns](double q) { return ns[static_cast<size_t>(q * (ns.size() - 1))] / 1000.0; };
    double sum = 0;
    for (double v : ns)
        sum += v;
    std::fprintf(report,
                 "qDebug() on the calling thread, log thread running, %zu calls\n"
                 "median %.2f us  p90 %.2f us  p99 %.2f us  mean %.2f us  (clock read %.0f ns)\n",
                 ns.size(), at(0.5), at(0.9), at(0.99), sum / ns.size() / 1000.0, clockCost);
    std::fclose(report);
    qInstallMessageHandler(nullptr);
    return 0;
}
