// The command road without network work: addTask on the main thread, the group-0 worker runs
// the command, the result store posts the event, the main thread reads and deletes the result.
// Aim: a command's p99 within 10 ms; exit status 2 when it is missed.
#include "OrvaBusinessData/common/commandid.h"
#include "TaskHub/taskhub.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// A group-0 command answered without any network work: with no on-demand record open, the
// handler answers "SUCCESS" 0 at once. (GetPopAdInfo is not such a command: with no service it
// looks up the advert slot table's host on every call, and that waits on the system resolver.)
constexpr unsigned long kCommand = cmd::GetDownLoadListData;
constexpr double kAimP99Micros = 10000;
// The latency run's p99, judged after all runs; negative when that run did not take place.
double g_p99Micros = -1;

class ResultReader : public QObject
{
public:
    ITaskHub *hub = nullptr;
    long long read = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() < 0x601)
            return QObject::event(event);
        const auto cmd = static_cast<unsigned long>(event->type());
        if (hub->getTaskData(cmd))
            ++read;
        hub->delTaskData(cmd);
        return true;
    }
};

struct Road
{
    Road()
    {
        ready = hub.Init();
        reader.hub = &hub;
        // Wakes the waiting loop now and then so its deadline is checked even when nothing arrives.
        tick.start(100);
        hub.setMessageHandle(&reader);
    }

    void send()
    {
        // Distinct parameters: equal requests would replace each other in the queue.
        params["n"] = ++sent;
        hub.addTask(kCommand, &params);
    }

    // False when the results stop coming: a broken road must fail the run, not hang it.
    bool waitUntilRead(long long count)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (reader.read < count) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return true;
    }

    TaskHub hub;
    bool ready = false;
    QTimer tick;
    ResultReader reader;
    Poco::DynamicStruct params;
    long long sent = 0;
};

void BM_CommandLatency(benchmark::State &state)
{
    Road road;
    if (!road.ready) {
        state.SkipWithError("the task hub did not start");
        return;
    }
    std::vector<double> micros;
    micros.reserve(1 << 20);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        road.send();
        if (!road.waitUntilRead(road.sent)) {
            state.SkipWithError("a result never arrived");
            return;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    g_p99Micros = std::max(g_p99Micros, micros[micros.size() * 99 / 100]);
}
BENCHMARK(BM_CommandLatency)->MinTime(2.0)->UseRealTime();

// Commands kept in flight up to a window, as view models do when several ask at once.
void BM_CommandThroughput(benchmark::State &state)
{
    const long long window = state.range(0);
    constexpr long long kBatch = 2000;
    Road road;
    if (!road.ready) {
        state.SkipWithError("the task hub did not start");
        return;
    }
    for (auto _ : state) {
        const long long target = road.sent + kBatch;
        bool flowing = true;
        while (flowing && road.sent < target) {
            while (road.sent < target && road.sent - road.reader.read < window)
                road.send();
            flowing = road.waitUntilRead(road.reader.read + 1);
        }
        if (!flowing || !road.waitUntilRead(target)) {
            state.SkipWithError("a result never arrived");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_CommandThroughput)->Arg(1)->Arg(8)->Arg(16)->MinTime(2.0)->UseRealTime()->Unit(benchmark::kMillisecond);

void discardLog(QtMsgType, const QMessageLogContext &, const QString &)
{
}

} // namespace

int main(int argc, char **argv)
{
    // The application writes log lines on a log thread of its own; here they are not the
    // subject and are dropped.
    qInstallMessageHandler(discardLog);
    // The task hub opens the local database in the user-data folder: keep it out of the real one.
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_p99Micros < 0)
        return 0;
    const bool met = g_p99Micros <= kAimP99Micros;
    std::printf("command latency p99 %.3f ms (aim <= %.0f ms)%s\n", g_p99Micros / 1000, kAimP99Micros / 1000,
                met ? "" : ": MISSED");
    return met ? 0 : 2;
}
