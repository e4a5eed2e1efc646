// Start-up of the program against the least Qt Quick + WebEngine window, in the same run.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/startup_bench [rounds] [stall runs]
//
// Start to first frame, every service host at a closed loopback port: `rounds` alternating
// rounds (15 by default) of the program with a fresh user-data folder, the program with a valid
// cached main configuration, and the reference; medians and the ratios to the reference.
// GUI-thread stall: every service host at a loopback listener that accepts and never answers,
// the network watch at an open loopback port, a valid cached configuration; the longest stall
// over `stall runs` runs (10 by default), each watched until 10 s after the first frame. Then
// the same dead hosts without a cache, whose configuration fetch waits before the window.
// Demo service: the emulator with its demo data (start advert, home page and the pages behind
// it); the longest stall over `demo runs` runs (3 by default) from the first event-loop turn
// until 30 s after the first frame, and what the GUI thread and the render threads were doing in
// each stall of over 50 ms, the worst one in full (their sampled stacks); for a first start on
// the machine and for starts that find the shaders an earlier one left in Mesa's cache.
//
//   ... startup_bench [rounds] [stall runs] [demo runs]    (0 rounds or runs: that part skipped)
//
// With ORVA_PLAY_TRACE set, the first part also prints, for the program and the reference, when
// each step of their start (main, application object, main scene, show, first frame…) comes,
// in ms from the spawn: the median over the rounds. ORVA_PLAY_TRACE=1 keeps no trace; any other
// value names a folder that keeps each run's trace (the probe marks every GUI-thread stall of
// over 50 ms in it).

#include "Common/base/comfile.h"
#include "Common/config/urlhosts.h"
#include "TestKit/closedport.h"
#include "TestKit/devserviceprocess.h"
#include "TestKit/tempuserdata.h"
#include "TestKit/testfiles.h"
#include "bench/benchaims.h"
#include "bench/playtracereport.h"
#include "bench/stallreport.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>

namespace {

qint64 monotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Accepts every connection and never says a word.
class SilentServer : public QTcpServer
{
public:
    SilentServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection())
                socket->setParent(this);
        });
    }
};

struct Result
{
    double startToFrameMs = 0;
    double maxLatenessMs = 0;
    double beforeFrameMs = 0;
    double afterFrameMs = 0;
    double longestGapEndFromFrameMs = 0;  // negative: before the first frame
    QJsonArray worstGaps;
    QJsonArray stalls; // of over 50 ms: start_ns, ms, stacks
    qint64 spawnNs = 0;
    QList<double> startSteps;  // with the trace on: each of startMilestones(), ms from the spawn
};

bool tracingStarts()
{
    static const bool on = !qEnvironmentVariableIsEmpty("ORVA_PLAY_TRACE");
    return on;
}

// Where each run's trace is kept; empty: nowhere.
QString traceFolder()
{
    static const QString folder = [] {
        const QString value = qEnvironmentVariable("ORVA_PLAY_TRACE");
        return value == QLatin1String("1") ? QString() : value;
    }();
    return folder;
}

// The steps both programs mark; those the reference has not are left out of its table.
const QList<benchkit::TraceMilestone> &startMilestones()
{
    static const QList<benchkit::TraceMilestone> stones = {
        {"main entered", "start", "main"},
        {"web engine set up", "start", "web engine set up"},
        {"application object made", "start", "application object made"},
        {"initialised", "start", "initialised"},
        {"task hub and models made", "start", "task hub and models made"},
        {"main scene loads", "start", "main scene loads"},
        {"main scene loaded", "start", "main scene loaded"},
        {"application created", "start", "application created"},
        {"window shown", "start", "shown"},
        {"event loop runs", "start", "event loop runs"},
        {"window exposed", "start", "window exposed"},
        {"first frame shown", "start", "first frame shown"},
    };
    return stones;
}

qint64 realtimeUs()
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

enum class Program { Orva, Reference };

struct Setup
{
    quint16 hostPort = 0;   // every service host
    quint16 watchPort = 0;  // the network watch
    bool cachedConfig = false;
    bool demoService = false; // the emulator with its demo data instead of the hosts
    int stallWindowMs = 0;
};

// One start of a program in a user of its own, measured by its probe.
std::optional<Result> runOnce(Program program, const Setup &setup)
{
    testkit::TempUserData user;
    const QString userData = user.dataHome() + "/Orva/userdata/";
    std::optional<testkit::DevServiceProcess> emulator;
    if (setup.demoService) {
        emulator.emplace(QStringLiteral(DEVSERVICE_PROGRAM), QStringLiteral(DEVSERVICE_MEDIA_CACHE));
        if (!emulator->start()) {
            std::fprintf(stderr, "the emulator did not start: %s\n", qPrintable(emulator->errors()));
            return std::nullopt;
        }
    }
    const QByteArray hosts = QStringLiteral("127.0.0.1:%1").arg(setup.hostPort).toUtf8();
    const QByteArray watch = QStringLiteral("127.0.0.1:%1").arg(setup.watchPort).toUtf8();
    QByteArray settings = "[NetworkWatch]\nprobe_hosts=" + watch + "\nservice_host=" + watch + "\n[Hosts]\n";
    for (const QString &name : UrlHosts::names())
        settings += name.toUtf8() + "=" + hosts + "\n";
    if (!setup.demoService && !testkit::writeFile(userData + "config/setting.ini", settings))
        return std::nullopt;
    if (setup.cachedConfig) {
        const QJsonObject document{{"data", QJsonObject{{"main", QJsonObject{{"log_upload_enable", "false"}}}}}};
        ComFile::writeContent(userData + "mainconfig.json",
                              QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact)), true);
    }
    const QString output = user.home() + "/probe.json";

    QProcess process;
    QProcessEnvironment env = user.programEnvironment();
    env.insert("ORVA_PROBE_OUT", output);
    env.insert("ORVA_PROBE_STALL_MS", QString::number(setup.stallWindowMs));
    const QString traceFile = user.home() + "/start.trace";
    if (tracingStarts())
        env.insert("ORVA_PLAY_TRACE", traceFile);
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setProgram(program == Program::Orva ? QStringLiteral(ORVA_PROBE_HOST) : QStringLiteral(REF_WINDOW));

    QEventLoop loop;
    QObject::connect(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000 + setup.stallWindowMs, &loop, &QEventLoop::quit);
    const qint64 spawnNs = monotonicNs();
    const qint64 spawnUs = realtimeUs();
    process.start();
    loop.exec();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(10000);
        std::fprintf(stderr, "a run did not end in time\n");
        return std::nullopt;
    }
    const QJsonObject line = QJsonDocument::fromJson(testkit::readFile(output).trimmed()).object();
    const qint64 frameNs = line.value("first_frame_ns").toString().toLongLong();
    if (frameNs <= 0) {
        std::fprintf(stderr, "a run wrote no first frame\n");
        return std::nullopt;
    }
    Result result;
    result.startToFrameMs = (frameNs - spawnNs) / 1e6;
    result.maxLatenessMs = line.value("max_lateness_ms").toDouble();
    result.beforeFrameMs = line.value("max_lateness_before_frame_ms").toDouble();
    result.afterFrameMs = line.value("max_lateness_after_frame_ms").toDouble();
    result.worstGaps = line.value("worst_gaps_ms").toArray();
    result.stalls = line.value("stalls").toArray();
    result.spawnNs = spawnNs;
    result.longestGapEndFromFrameMs = (line.value("longest_gap_end_ns").toString().toLongLong() - frameNs) / 1e6;
    if (tracingStarts()) {
        // The program's own marks: the proxy child it starts carries the probe too.
        QList<benchkit::TraceMark> marks = benchkit::loadTrace(traceFile);
        const auto mainMark = std::find_if(marks.cbegin(), marks.cend(),
                                           [](const benchkit::TraceMark &m) { return m.is("start", "main"); });
        const qint64 pid = mainMark == marks.cend() ? 0 : mainMark->pid;
        marks.erase(std::remove_if(marks.begin(), marks.end(), [pid](const benchkit::TraceMark &m) { return m.pid != pid; }),
                    marks.end());
        result.startSteps = benchkit::milestoneTimes(marks, spawnUs, startMilestones());
        static int runs = 0;
        const QString kept = QStringLiteral("%1/%2-%3-%4.trace")
                                 .arg(traceFolder(), program == Program::Orva ? "orva" : "reference",
                                      setup.stallWindowMs > 0 ? "stall" : "start")
                                 .arg(++runs, 3, 10, QLatin1Char('0'));
        if (!traceFolder().isEmpty() && (!QDir().mkpath(traceFolder()) || !QFile::copy(traceFile, kept)))
            std::fprintf(stderr, "could not keep the trace as %s\n", qPrintable(kept));
    }
    return result;
}

QString gapsText(const QJsonArray &gaps)
{
    QStringList parts;
    for (const QJsonValue &gap : gaps)
        parts << QString::number(gap.toDouble(), 'f', 1);
    return parts.join(", ");
}

// Every stall of over 50 ms of each run with what its threads were doing: the worst run's in
// full, the others' in brief.
void printStallTraces(const QList<Result> &results)
{
    if (results.isEmpty())
        return;
    const auto worst = std::max_element(results.cbegin(), results.cend(), [](const Result &a, const Result &b) {
        return a.maxLatenessMs < b.maxLatenessMs;
    });
    QList<QJsonArray> stackLists;
    for (const Result &r : results) {
        for (const QJsonValue &stall : r.stalls) {
            stackLists.append(stall.toObject().value("stacks").toArray());
            stackLists.append(stall.toObject().value("render_stacks").toArray());
        }
    }
    const benchkit::StallReport report(stackLists);
    for (int i = 0; i < results.size(); ++i) {
        const Result &r = results.at(i);
        const bool full = &r == &*worst;
        std::printf("  run %d: first frame %.1f ms; stalls over 50 ms%s:\n", i + 1, r.startToFrameMs,
                    full ? " (the worst run, in full)" : "");
        for (const QJsonValue &value : r.stalls) {
            const QJsonObject stall = value.toObject();
            std::printf("    %.1f ms, from %.1f ms after the spawn:\n", stall.value("ms").toDouble(),
                        (stall.value("start_ns").toString().toLongLong() - r.spawnNs) / 1e6);
            report.print(stall.value("stacks").toArray(), !full);
            const QJsonArray render = stall.value("render_stacks").toArray();
            if (!render.isEmpty()) {
                std::printf("      the render threads meanwhile:\n");
                report.print(render, !full);
            }
        }
    }
}

void measureStart(int rounds, benchkit::Aims &aims)
{
    // Start to first frame, service unreachable.
    Setup closed;
    closed.hostPort = testkit::closedPort();
    closed.watchPort = closed.hostPort;
    Setup closedCached = closed;
    closedCached.cachedConfig = true;
    std::vector<double> fresh, cached, reference;
    QList<QList<double>> freshSteps, cachedSteps, referenceSteps;
    for (int round = 0; round < rounds; ++round) {
        if (auto r = runOnce(Program::Orva, closed)) {
            fresh.push_back(r->startToFrameMs);
            freshSteps.append(r->startSteps);
        }
        if (auto r = runOnce(Program::Orva, closedCached)) {
            cached.push_back(r->startToFrameMs);
            cachedSteps.append(r->startSteps);
        }
        if (auto r = runOnce(Program::Reference, closed)) {
            reference.push_back(r->startToFrameMs);
            referenceSteps.append(r->startSteps);
        }
        std::fprintf(stderr, "round %d: fresh %.1f ms, cached %.1f ms, reference %.1f ms\n", round + 1,
                     fresh.empty() ? 0 : fresh.back(), cached.empty() ? 0 : cached.back(),
                     reference.empty() ? 0 : reference.back());
    }
    const double ref = median(reference);
    std::printf("start to first frame, service unreachable (%d rounds):\n", rounds);
    std::printf("  Orva, fresh user data:  median %.1f ms (%zu runs), ratio to reference %.2f\n", median(fresh),
                fresh.size(), ref > 0 ? median(fresh) / ref : 0.0);
    std::printf("  Orva, cached config:    median %.1f ms (%zu runs), ratio to reference %.2f\n", median(cached),
                cached.size(), ref > 0 ? median(cached) / ref : 0.0);
    std::printf("  reference window:       median %.1f ms (%zu runs)\n", ref, reference.size());
    aims.atMost("  ratio to reference, fresh user data", benchkit::ratio(median(fresh), ref), 1.3);
    aims.atMost("  ratio to reference, cached config", benchkit::ratio(median(cached), ref), 1.3);
    if (tracingStarts()) {
        std::printf("the steps of a start, ms from the spawn (Orva with fresh user data):\n");
        benchkit::printMilestones(freshSteps, startMilestones());
        std::printf("the steps of a start (Orva with a cached config):\n");
        benchkit::printMilestones(cachedSteps, startMilestones());
        std::printf("the steps of a start (reference window):\n");
        benchkit::printMilestones(referenceSteps, startMilestones());
    }
}

void measureDeadServiceStall(int stallRuns, benchkit::Aims &aims)
{
    // GUI-thread stall with a service that accepts and never answers.
    SilentServer deadHosts;
    SilentServer network;
    Setup dead;
    dead.hostPort = deadHosts.serverPort();
    dead.watchPort = network.serverPort();
    dead.cachedConfig = true;
    dead.stallWindowMs = 10000;
    struct Stall
    {
        std::vector<double> frames;
        QList<Result> runs;
        double longest = 0;
        double longestAfterFrame = 0;
        QJsonArray longestGaps;
    };
    auto measureStall = [&dead](Program program, int runs, const char *name) {
        Stall stall;
        for (int run = 0; run < runs; ++run) {
            const auto r = runOnce(program, dead);
            if (!r)
                continue;
            stall.frames.push_back(r->startToFrameMs);
            stall.runs.append(*r);
            std::fprintf(stderr, "%s stall run %d: first frame %.1f ms, longest stall %.1f ms (before the frame %.1f, "
                                 "after it %.1f), worst gaps %s ms, the longest ending %.1f ms from the first frame\n",
                         name, run + 1, r->startToFrameMs, r->maxLatenessMs, r->beforeFrameMs, r->afterFrameMs,
                         qPrintable(gapsText(r->worstGaps)), r->longestGapEndFromFrameMs);
            if (r->maxLatenessMs >= stall.longest) {
                stall.longest = r->maxLatenessMs;
                stall.longestGaps = r->worstGaps;
            }
            stall.longestAfterFrame = std::max(stall.longestAfterFrame, r->afterFrameMs);
        }
        std::printf("  %s (%zu runs): longest stall %.1f ms (after the first frame %.1f ms); worst gaps of that run: "
                    "%s ms; start to first frame median %.1f ms\n",
                    name, stall.frames.size(), stall.longest, stall.longestAfterFrame,
                    qPrintable(gapsText(stall.longestGaps)), median(stall.frames));
        return stall;
    };
    std::printf("GUI-thread stall, dead service host, network up, cached config, 10 s after the first frame "
                "(aim <= 50 ms):\n");
    const Stall orva = measureStall(Program::Orva, stallRuns, "Orva");
    measureStall(Program::Reference, std::max(1, stallRuns / 3), "reference");
    aims.atMost("  Orva's longest stall after the first frame, ms", orva.frames.empty() ? NAN : orva.longestAfterFrame,
                50);
    std::printf("  what the program's stalls held:\n");
    printStallTraces(orva.runs);

    Setup deadFresh = dead;
    deadFresh.cachedConfig = false;
    deadFresh.stallWindowMs = 0;
    std::vector<double> waits;
    for (int run = 0; run < 3; ++run) {
        if (auto r = runOnce(Program::Orva, deadFresh))
            waits.push_back(r->startToFrameMs);
    }
    std::printf("  without a cached config: start to first frame median %.1f ms (%zu runs)\n", median(waits),
                waits.size());
    aims.atMost("  without a cached config, start to first frame, ms", waits.empty() ? NAN : median(waits), 3000);
}

// With the demo service: every stall of over 50 ms of each run, the worst run's in full. Each run
// has a home of its own, where Mesa finds no shader of an earlier start: a first start on the
// machine. With `sharedShaders`, every run and one unmeasured run before them share one shader
// cache, as the starts after a user's first do.
void measureDemoServiceStall(int runs, bool sharedShaders, benchkit::Aims &aims)
{
    Setup demo;
    demo.demoService = true;
    demo.stallWindowMs = 30000;
    QTemporaryDir shaders;
    if (sharedShaders) {
        qputenv("MESA_SHADER_CACHE_DIR", shaders.path().toLocal8Bit());
        runOnce(Program::Orva, demo);
    }
    QList<Result> results;
    for (int run = 0; run < runs; ++run) {
        const auto r = runOnce(Program::Orva, demo);
        if (!r)
            continue;
        results.append(*r);
        std::fprintf(stderr, "demo run %d: first frame %.1f ms, longest stall %.1f ms, %d stalls over 50 ms\n", run + 1,
                     r->startToFrameMs, r->maxLatenessMs, int(r->stalls.size()));
    }
    qunsetenv("MESA_SHADER_CACHE_DIR");
    const char *which = sharedShaders ? "shaders of an earlier start" : "a first start";
    if (results.isEmpty()) {
        aims.require(qPrintable(QStringLiteral("GUI-thread stall, demo service, %1: a run ended").arg(which)), false);
        return;
    }
    std::vector<double> longest;
    for (const Result &r : qAsConst(results))
        longest.push_back(r.maxLatenessMs);
    std::printf("GUI-thread stall, demo service, %s, first event-loop turn to 30 s after the first frame "
                "(aim <= 100 ms):\n",
                which);
    std::printf("  Orva (%d runs): longest stall %.1f ms, median of the runs' longest %.1f ms\n", int(results.size()),
                *std::max_element(longest.cbegin(), longest.cend()), median(longest));
    aims.atMost("  Orva's longest stall, ms", *std::max_element(longest.cbegin(), longest.cend()), 100);
    printStallTraces(results);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(0, atoi(argv[1])) : 15;
    const int stallRuns = argc > 2 ? std::max(0, atoi(argv[2])) : 10;
    const int demoRuns = argc > 3 ? std::max(0, atoi(argv[3])) : 3;
    benchkit::Aims aims;
    if (rounds > 0)
        measureStart(rounds, aims);
    if (stallRuns > 0)
        measureDeadServiceStall(stallRuns, aims);
    if (demoRuns > 0) {
        measureDemoServiceStall(demoRuns, false, aims);
        measureDemoServiceStall(demoRuns, true, aims);
    }
    return aims.status();
}
