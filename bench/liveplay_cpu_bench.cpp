// Processor time of a steady live play: the program playing a live channel in its player window
// against the mpv program drawing the same stream in a window of the same size with the same
// renderer (the display's GL), against the emulator (its demo media; adverts off).
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/liveplay_cpu_bench [seconds] [runs]
//
// Each run: the program plays (its end-to-end hook clicks the guide's on-air cell), settles for
// 10 s after the first frame and is measured for `seconds` (60 by default); then the mpv program
// the same way. `runs` (1 by default) alternate; the medians and their ratio (aim <= 1.15).
// The program's child processes (web engine, proxy) are given apart.

#include "Common/base/common_global.h"
#include "TestKit/devserviceprocess.h"
#include "TestKit/tempuserdata.h"
#include "bench/benchaims.h"
#include "bench/emulatorlive.h"
#include "bench/mpvcli.h"
#include "bench/procstat.h"
#include "tools/devservice/e2e/programrun.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <cstdio>

namespace {

constexpr int kSettleMs = 10000;

// Cores used by the process (and, when given, by its children) over `seconds`.
double coresUsed(qint64 pid, int seconds, double *children = nullptr)
{
    auto childSeconds = [pid] {
        double total = 0;
        for (qint64 child : benchkit::descendants(pid))
            total += benchkit::cpuSeconds(child);
        return total;
    };
    const double before = benchkit::cpuSeconds(pid);
    const double childrenBefore = children ? childSeconds() : 0;
    QThread::msleep(ulong(seconds) * 1000);
    if (children)
        *children = (childSeconds() - childrenBefore) / seconds;
    return (benchkit::cpuSeconds(pid) - before) / seconds;
}

struct ProgramFigure
{
    double cores = -1;
    double children = 0;
    QString size;
};

ProgramFigure programPlay(const testkit::TempUserData &user, int seconds)
{
    ProgramFigure figure;
    programe2e::ProgramRun run(user, QStringLiteral(ORVA_PROGRAM), QStringLiteral(PLAYER_DRIVER),
                               {{"ROUNDS", "1"}, {"HOLD_MS", QString::number(kSettleMs + seconds * 1000 + 5000)}});
    const QJsonObject frame = run.waitForEvent("frame", 0, 120000);
    if (frame.isEmpty()) {
        std::fprintf(stderr, "the program showed no frame\n%s\n", programe2e::trace(run.events()).c_str());
        return figure;
    }
    figure.size = QStringLiteral("%1x%2").arg(frame.value("width").toInt()).arg(frame.value("height").toInt());
    QThread::msleep(kSettleMs);
    figure.cores = coresUsed(run.pid(), seconds, &figure.children);
    if (!programe2e::eventsOf(run.events(), "closed").isEmpty()) {
        std::fprintf(stderr, "the player closed while it was measured\n");
        figure.cores = -1;
    }
    return figure;
}

double mpvPlay(const QString &url, const QString &size, const QString &socketDir, int seconds)
{
    benchkit::MpvCli cli;
    if (!cli.start(socketDir + "/mpv.socket", size)) {
        std::fprintf(stderr, "the mpv program did not start\n");
        return -1;
    }
    cli.send({QStringLiteral("loadfile"), url});
    if (!cli.waitForEvent(QStringLiteral("playback-restart"), 30000)) {
        std::fprintf(stderr, "the mpv program did not play\n");
        return -1;
    }
    QThread::msleep(kSettleMs);
    return coresUsed(cli.pid(), seconds);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(5, atoi(argv[1])) : 60;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 1;

    testkit::TempUserData user;
    g_appPath = user.home() + "/app";
    testkit::DevServiceProcess emulator(QStringLiteral(DEVSERVICE_PROGRAM), QStringLiteral(DEVSERVICE_MEDIA_CACHE));
    emulator.setMediaProfile(QStringLiteral("demo"));
    emulator.setSeedFolder(user.dataHome() + "/Orva/userdata/");
    if (!benchkit::startWithoutAdverts(emulator))
        return 1;
    const QString url = benchkit::emulatorLiveAddress(emulator, "ketu1");
    if (url.isEmpty())
        return 1;

    QList<double> program, mpv, children;
    QString size;
    for (int run = 0; run < runs; ++run) {
        const ProgramFigure p = programPlay(user, seconds);
        if (p.cores < 0)
            return 2;
        size = p.size;
        const double m = mpvPlay(url, size, user.home(), seconds);
        if (m < 0)
            return 2;
        program << p.cores;
        children << p.children;
        mpv << m;
        std::fprintf(stderr, "run %d: program %.3f cores (children %.3f), mpv %.3f cores, window %s\n", run + 1,
                     p.cores, p.children, m, qPrintable(size));
    }
    std::printf("steady live play, %d s each, window %s (%d runs):\n", seconds, qPrintable(size), runs);
    std::printf("  program:       %.3f cores (its child processes %.3f)\n", benchkit::median(program),
                benchkit::median(children));
    std::printf("  mpv program:   %.3f cores\n", benchkit::median(mpv));
    benchkit::Aims aims;
    aims.atMost("  ratio program / mpv", benchkit::ratio(benchkit::median(program), benchkit::median(mpv)), 1.15);
    benchkit::freeLiveAddressState();
    return aims.status();
}
