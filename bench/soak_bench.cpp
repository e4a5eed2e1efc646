// Memory over an evening: the program's own resident memory while a live channel plays for a
// long time, and over many opens and closes of the player, against the emulator (its demo media,
// whose variants have the sizes and bandwidths a viewer would see; adverts off). The program runs
// with its end-to-end hook, which clicks the guide's on-air cell as a viewer would.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/soak_bench [minutes] [opens]
//
// Live play (30 minutes by default): RSS at the first frame, each minute after it and at the
// end; aim: at 30 min no more than at 2 min + 64 MB. Opens (50 by default, each playing a
// second): RSS after each close, and 25 s after the last; aim: then no more than after the
// first + 32 MB.
// The child processes (the web engine's, the proxy) are counted apart.

#include "TestKit/devserviceprocess.h"
#include "TestKit/tempuserdata.h"
#include "bench/emulatorlive.h"
#include "bench/procstat.h"
#include "tools/devservice/e2e/programrun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

namespace {

// Longer than the program waits after a close before it hands freed memory back.
constexpr int kSettleAfterLastCloseMs = 25000;

// The RSS of every process under `pid`, itself left out.
double descendantsRssMb(qint64 pid)
{
    double total = 0;
    for (qint64 child : benchkit::descendants(pid))
        total += benchkit::rssMb(child);
    return total;
}

bool livePlay(const testkit::TempUserData &user, int minutes)
{
    const int holdMs = minutes * 60000 + 5000;
    programe2e::ProgramRun run(user, QStringLiteral(ORVA_PROGRAM), QStringLiteral(PLAYER_DRIVER),
                               {{"ROUNDS", "1"}, {"HOLD_MS", QString::number(holdMs)}});
    if (run.waitForEvent("frame", 0, 120000).isEmpty()) {
        std::fprintf(stderr, "live play: no first frame\n%s\n", programe2e::trace(run.events()).c_str());
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    std::printf("live play, %d min (aim: at %d min <= at 2 min + 64 MB):\n", minutes, minutes);
    std::printf("  minute   program RSS MB   child processes MB\n");
    double atTwo = 0, last = 0;
    for (int minute = 0; minute <= minutes; ++minute) {
        while (clock.elapsed() < minute * 60000LL && run.running())
            QThread::msleep(200);
        if (!run.running()) {
            std::fprintf(stderr, "the program ended at minute %d\n", minute);
            return false;
        }
        last = benchkit::rssMb(run.pid());
        if (minute == 2)
            atTwo = last;
        std::printf("  %6d   %14.1f   %18.1f\n", minute, last, descendantsRssMb(run.pid()));
        std::fflush(stdout);
    }
    if (minutes >= 2)
        std::printf("  growth from minute 2: %.1f MB\n", last - atTwo);
    const QList<QJsonObject> events = run.events();
    if (!programe2e::eventsOf(events, "timeout").isEmpty() || !programe2e::eventsOf(events, "error").isEmpty())
        std::fprintf(stderr, "the driver gave up:\n%s\n", programe2e::trace(events).c_str());
    return true;
}

bool opens(const testkit::TempUserData &user, int count)
{
    programe2e::ProgramRun run(user, QStringLiteral(ORVA_PROGRAM), QStringLiteral(PLAYER_DRIVER),
                               {{"ROUNDS", QString::number(count)}, {"HOLD_MS", "1000"}});
    std::printf("player opens and closes, %d (aim: 25 s after the last <= after the first + 32 MB):\n", count);
    std::printf("  after close   program RSS MB   child processes MB\n");
    double first = 0, last = 0;
    for (int round = 0; round < count; ++round) {
        if (run.waitForEvent("closed", round, 90000).isEmpty()) {
            std::fprintf(stderr, "opens: round %d did not close\n%s\n", round + 1,
                         programe2e::trace(run.events()).c_str());
            return false;
        }
        last = benchkit::rssMb(run.pid());
        if (round == 0)
            first = last;
        if (round == 0 || (round + 1) % 10 == 0 || round + 1 == count) {
            std::printf("  %11d   %14.1f   %18.1f\n", round + 1, last, descendantsRssMb(run.pid()));
            std::fflush(stdout);
        }
    }
    std::printf("  growth from the first: %.1f MB\n", last - first);
    // The program hands a closed player's freed memory back once the viewer has stopped for a while.
    QThread::msleep(kSettleAfterLastCloseMs);
    const double settled = benchkit::rssMb(run.pid());
    std::printf("  %d s after the last close: %.1f MB, growth from the first: %.1f MB\n",
                kSettleAfterLastCloseMs / 1000, settled, settled - first);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const int minutes = argc > 1 ? std::max(0, atoi(argv[1])) : 30;
    const int count = argc > 2 ? std::max(0, atoi(argv[2])) : 50;

    testkit::TempUserData user;
    testkit::DevServiceProcess emulator(QStringLiteral(DEVSERVICE_PROGRAM), QStringLiteral(DEVSERVICE_MEDIA_CACHE));
    emulator.setMediaProfile(QStringLiteral("demo"));
    if (!benchkit::startWithoutAdverts(emulator))
        return 1;
    bool ok = true;
    if (minutes > 0)
        ok = livePlay(user, minutes) && ok;
    if (count > 0)
        ok = opens(user, count) && ok;
    return ok ? 0 : 2;
}
