// The command road: addTask on the main thread, the group-0 worker runs the command, the result
// store posts the event, the main thread reads and deletes the result. Two commands: one that
// needs no network (with no on-demand record open, GetDownLoadListData answers "SUCCESS" 0 at
// once) and the pop-up advert with no service, whose slot table cannot be fetched: a command the
// viewer's plays queue behind must not wait on a name look-up each time.
// Aim: each command's p99 within 10 ms. Exit status 2 when an aim is missed, 3 when an answer
// never arrived or was not the command's own answer.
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
#include <map>
#include <vector>

namespace {

constexpr double kAimP99Micros = 10000;
// Both commands answer "SUCCESS" 0 here: no record is open and no service answers.
constexpr int kExpectedSuccess = 0;

struct Judged
{
    const char *name = "";
    // The p99 of the measured run (the last one), negative until it took place.
    double p99Micros = -1;
    long long wrongAnswers = 0;
    bool lost = false;
};
std::map<unsigned long, Judged> g_judged;

class ResultReader : public QObject
{
public:
    ITaskHub *hub = nullptr;
    long long read = 0;
    // Answers that came but did not say what the command answers here.
    long long wrong = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() < 0x601)
            return QObject::event(event);
        const auto cmd = static_cast<unsigned long>(event->type());
        if (const CommandResult result = hub->getTaskData(cmd)) {
            ++read;
            if (!result->has("SUCCESS") || result->getValue<int>("SUCCESS") != kExpectedSuccess)
                ++wrong;
        }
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

    void send(unsigned long command)
    {
        // Distinct parameters: equal requests would replace each other in the queue.
        params["n"] = ++sent;
        hub.addTask(command, &params);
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

void BM_CommandLatency(benchmark::State &state, unsigned long command, const char *name)
{
    Judged &judged = g_judged[command];
    judged.name = name;
    Road road;
    if (!road.ready) {
        state.SkipWithError("the task hub did not start");
        judged.lost = true;
        return;
    }
    std::vector<double> micros;
    micros.reserve(1 << 20);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        road.send(command);
        if (!road.waitUntilRead(road.sent)) {
            state.SkipWithError("a result never arrived");
            judged.lost = true;
            return;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["wrong_answers"] = static_cast<double>(road.reader.wrong);
    // The framework calls this once or more to size the run and measures the last call: only
    // that one's figure is judged, not a sizing run of a single (first, cold) command.
    judged.p99Micros = micros[micros.size() * 99 / 100];
    judged.wrongAnswers += road.reader.wrong;
}
BENCHMARK_CAPTURE(BM_CommandLatency, GetDownLoadListData, cmd::GetDownLoadListData, "GetDownLoadListData")
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_CommandLatency, GetPopAdInfo, cmd::GetPopAdInfo, "GetPopAdInfo")->MinTime(2.0)->UseRealTime();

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
                road.send(cmd::GetDownLoadListData);
            flowing = road.waitUntilRead(road.reader.read + 1);
        }
        if (!flowing || !road.waitUntilRead(target)) {
            state.SkipWithError("a result never arrived");
            g_judged[cmd::GetDownLoadListData].lost = true;
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    g_judged[cmd::GetDownLoadListData].wrongAnswers += road.reader.wrong;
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
    int status = 0;
    for (const auto &entry : g_judged) {
        const Judged &judged = entry.second;
        if (judged.lost || judged.wrongAnswers > 0) {
            std::printf("%s: %s%lld answers not its own: BROKEN\n", judged.name,
                        judged.lost ? "a result never arrived; " : "", judged.wrongAnswers);
            status = 3;
            continue;
        }
        if (judged.p99Micros < 0)
            continue;
        const bool met = judged.p99Micros <= kAimP99Micros;
        std::printf("%s latency p99 %.3f ms (aim <= %.0f ms)%s\n", judged.name, judged.p99Micros / 1000,
                    kAimP99Micros / 1000, met ? "" : ": MISSED");
        if (!met && status == 0)
            status = 2;
    }
    return status;
}
