// Click on the programme guide's on-air cell to the first drawn frame in the program, against
// MediaKit alone opening the same live stream to its first drawn frame, in one run against the
// emulator (tiny media, adverts off). Then a switch inside the open player: a click on a past
// programme in the player's side list, while the channel plays, to the first frame of its play
// back, against MediaKit alone switching from the live stream to that programme's address.
//
//   xvfb-run -a build/bin/player_click_bench [rounds]     (default 12; at least 11 each)
//
// With ORVA_PLAY_TRACE=1 (or =all) in the environment it also prints where the time of the
// median click, direct open and switch of each side goes, step by step, and the median of each
// step over all of them ("all": libmpv's log lines one by one, not folded). Any other value
// names the file the trace is kept in.
//
// The program runs with its end-to-end hook driving `rounds` clicks 2.5 s apart (a play command
// within 2 s of the previous one is held by the task hub); half the direct opens come before it
// and half after, so that the machine's load weighs on both alike. It runs a second time for the
// switches, which tells the programme its side list offers; MediaKit's switches follow. Both
// count a switch's first frame as the first drawn once the new play is buffered.

#include "Common/base/common_global.h"
#include "MediaKit/mediaplayer.h"
#include "MediaKit/qmlregistration.h"
#include "MediaKit/videoitem.h"
#include "TestKit/devserviceprocess.h"
#include "TestKit/signalwait.h"
#include "TestKit/tempuserdata.h"
#include "bench/benchaims.h"
#include "bench/emulatorlive.h"
#include "bench/mpvcli.h"
#include "bench/playtracereport.h"
#include "tools/devservice/e2e/programrun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <cstdio>

using benchkit::median;

namespace {

qint64 wallClockUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// Plays `url` on the player and returns the time to its first drawn frame, in ms, or -1 when
// none came within 20 s; with `onceBuffered`, the first one drawn once the player is buffered
// (the frames of what played before may still come). `openedUs` gets the wall clock of the play.
double playToFirstFrame(mediakit::MediaPlayer &player, mediakit::VideoItem *item, const QString &url, bool onceBuffered,
                        qint64 *openedUs)
{
    QElapsedTimer clock;
    double frame = -1;
    bool buffered = !onceBuffered;
    const QMetaObject::Connection status =
        QObject::connect(&player, &mediakit::MediaPlayer::mediaStatusChanged,
                         [&](mediakit::MediaStatus s) { buffered = buffered || s == mediakit::BufferedMedia; });
    const QMetaObject::Connection drawn = QObject::connect(item, &mediakit::VideoItem::frameRendered, [&] {
        if (buffered && frame < 0)
            frame = clock.nsecsElapsed() / 1e6;
    });
    *openedUs = wallClockUs();
    clock.start();
    player.play(url);
    testkit::waitUntil([&] { return frame >= 0; }, 20000);
    QObject::disconnect(status);
    QObject::disconnect(drawn);
    return frame;
}

// Stops the player after an open begun at `openedUs` and counts its first frame, `frameMs` after
// the open (none: below 0), in `out` and its span in `spans` (when given).
void endOpen(mediakit::MediaPlayer &player, double frameMs, qint64 openedUs, QList<double> &out,
             QList<QPair<qint64, qint64>> *spans)
{
    QSignalSpy stopped(&player, &mediakit::MediaPlayer::stopped);
    player.stop();
    testkit::waitForSignal(stopped, 1, 5000);
    if (frameMs >= 0) {
        out.append(frameMs);
        if (spans)
            spans->append({openedUs, openedUs + qint64(frameMs * 1000)});
    }
    QTest::qWait(300);
}

// Open to first frame of the stream, `count` times; failed opens are left out. `spans` gets the
// wall-clock span of each counted open, for the trace.
QList<double> directOpens(mediakit::MediaPlayer &player, mediakit::VideoItem *item, const QString &url, int count,
                          QList<QPair<qint64, qint64>> *spans = nullptr)
{
    QList<double> out;
    for (int i = 0; i < count; ++i) {
        qint64 openedUs = 0;
        const double frame = playToFirstFrame(player, item, url, false, &openedUs);
        endOpen(player, frame, openedUs, out, spans);
    }
    return out;
}

// Live play to the past programme's first frame, `count` times: the live stream plays a second,
// then the programme is opened on the same player; its first frame is the first drawn once it is
// buffered, as the program's driver counts it. Failed switches are left out.
QList<double> directSwitches(mediakit::MediaPlayer &player, mediakit::VideoItem *item, const QString &live,
                             const QString &past, int count, QList<QPair<qint64, qint64>> *spans)
{
    QList<double> out;
    for (int i = 0; i < count; ++i) {
        qint64 openedUs = 0;
        if (playToFirstFrame(player, item, live, false, &openedUs) < 0)
            continue;
        QTest::qWait(1000);
        const double frame = playToFirstFrame(player, item, past, true, &openedUs);
        endOpen(player, frame, openedUs, out, spans);
    }
    return out;
}

// Click to frame in each round of the program's run: `click` names the click, `frame` the event
// of its first frame. Rounds without one of each are left out.
QList<double> programTimes(const QList<QJsonObject> &events, int rounds, const QString &click, const char *frame,
                           QList<QPair<qint64, qint64>> *spans = nullptr)
{
    QList<double> out;
    for (int r = 0; r < rounds; ++r) {
        QList<QJsonObject> clicks;
        for (const QJsonObject &c : programe2e::eventsOf(events, "click", r)) {
            if (c.value("what").toString() == click)
                clicks << c;
        }
        const QList<QJsonObject> frames = programe2e::eventsOf(events, frame, r);
        if (clicks.size() != 1 || frames.size() != 1)
            continue;
        out.append(frames[0].value("t").toDouble() - clicks[0].value("t").toDouble());
        if (spans)
            spans->append(
                {qint64(clicks[0].value("t").toDouble()) * 1000, qint64(frames[0].value("t").toDouble()) * 1000});
    }
    return out;
}

void reportDriverEnd(const QList<QJsonObject> &events)
{
    if (!events.isEmpty() && events.last().value("event").toString() != "done")
        std::fprintf(stderr, "the driver did not finish:\n%s\n", programe2e::trace(events).c_str());
}

// The points of a click's road, in the order they come.
const QList<benchkit::TraceMilestone> &clickMilestones()
{
    static const QList<benchkit::TraceMilestone> stones = {
        {"play command leaves the page", "play command", ""},
        {"task hub has it", "task hub play", ""},
        {"worker thread begins it", "task begin", "2344"},
        {"first request begins", "http begin", ""},
        {"play reply posted", "reply posted", "3152"},
        {"play reply reaches the GUI thread", "reply received", "3152"},
        {"media data model parses it", "media data", ""},
        {"player manager has the data", "player manager data", ""},
        {"player manager plays", "player manager play", ""},
        {"engine plays", "engine play", ""},
        {"core thread opens", "core order", ""},
        {"MediaKit plays", "mediakit play", ""},
        {"MediaKit sends loadfile", "mediakit loadfile", ""},
        {"relay answers the first playlist", "relay answers", ""},
        {"libmpv: file loaded", "mpv event", "file-loaded"},
        {"MediaKit: loaded", "mediakit status", "3"},
        {"libmpv: video reconfigured", "mpv event", "video-reconfig"},
        {"first frame drawn (render thread)", "frame drawn", ""},
        {"MediaKit: buffered", "mediakit status", "6"},
        {"first frame seen by the page", "e2e", "frame"},
    };
    return stones;
}

// The same road from MediaKit's play on, for the direct opens: no page sees their frame.
const QList<benchkit::TraceMilestone> &openMilestones()
{
    static const QList<benchkit::TraceMilestone> stones = [] {
        QList<benchkit::TraceMilestone> road = clickMilestones();
        while (!road.isEmpty() && QByteArray(road.first().step) != "mediakit play")
            road.removeFirst();
        if (!road.isEmpty())
            road.removeLast();
        return road;
    }();
    return stones;
}

int medianSpan(const QList<QPair<qint64, qint64>> &spans)
{
    QList<int> order;
    for (int i = 0; i < spans.size(); ++i)
        order.append(i);
    std::sort(order.begin(), order.end(), [&spans](int a, int b) {
        return spans.at(a).second - spans.at(a).first < spans.at(b).second - spans.at(b).first;
    });
    return order.isEmpty() ? -1 : order.at(order.size() / 2);
}

void printRoad(const char *title, const QList<benchkit::TraceMark> &marks, const QList<QPair<qint64, qint64>> &spans,
               const QList<benchkit::TraceMilestone> &milestones, const QHash<qint64, QString> &names, bool everything)
{
    const int median = medianSpan(spans);
    if (median < 0)
        return;
    const QPair<qint64, qint64> span = spans.at(median);
    std::printf("\n%s: the median one (%.1f ms), step by step\n", title, (span.second - span.first) / 1000.0);
    benchkit::printTimeline(benchkit::traceWindow(marks, span.first, span.second + 1000), span.first, names, everything);
    QList<QList<double>> plays;
    for (const auto &s : spans)
        plays.append(benchkit::milestoneTimes(benchkit::traceWindow(marks, s.first, s.second + 1000), s.first, milestones));
    std::printf("\n%s: each step, over all %d\n", title, int(spans.size()));
    benchkit::printMilestones(plays, milestones);
}

// The trace of the run: the program's clicks and the direct opens, each its median one in full
// and the median of every step.
void printTrace(const QString &traceFile, bool everything, const QList<QJsonObject> &programEvents,
                const QList<QPair<qint64, qint64>> &clickSpans, const QList<QPair<qint64, qint64>> &directSpans,
                const QList<QPair<qint64, qint64>> &switchSpans, const QList<QPair<qint64, qint64>> &directSwitchSpans)
{
    QList<benchkit::TraceMark> marks = benchkit::loadTrace(traceFile);
    const qint64 benchPid = QCoreApplication::applicationPid();
    // Each run of the program, by when its first play command came.
    QList<QPair<qint64, qint64>> programStarts;
    for (const benchkit::TraceMark &m : qAsConst(marks)) {
        const bool known = std::any_of(programStarts.begin(), programStarts.end(),
                                       [&m](const QPair<qint64, qint64> &p) { return p.second == m.pid; });
        if (m.step == QLatin1String("play command") && !known)
            programStarts.append({m.us, m.pid});
    }
    std::sort(programStarts.begin(), programStarts.end());
    const auto programAt = [&programStarts](qint64 us) {
        qint64 pid = programStarts.isEmpty() ? 0 : programStarts.first().second;
        for (const QPair<qint64, qint64> &p : programStarts) {
            if (p.first <= us)
                pid = p.second;
        }
        return pid;
    };
    // What the driver saw, on the same clock.
    for (const QJsonObject &e : programEvents) {
        benchkit::TraceMark m;
        m.us = qint64(e.value("t").toDouble()) * 1000;
        m.pid = programAt(m.us);
        m.thread = QStringLiteral("driver");
        m.step = QStringLiteral("e2e");
        m.detail = e.value("event").toString();
        for (const QString &key : {QStringLiteral("what"), QStringLiteral("code"), QStringLiteral("visible")}) {
            if (e.contains(key))
                m.detail += QLatin1Char(' ') + e.value(key).toVariant().toString();
        }
        marks.append(m);
    }
    std::stable_sort(marks.begin(), marks.end(),
                     [](const benchkit::TraceMark &a, const benchkit::TraceMark &b) { return a.us < b.us; });
    QHash<qint64, QString> names;
    names.insert(benchPid, QStringLiteral("bench"));
    for (const QPair<qint64, qint64> &p : qAsConst(programStarts))
        names.insert(p.second, QStringLiteral("orva"));
    for (const benchkit::TraceMark &m : qAsConst(marks)) {
        if (!names.contains(m.pid))
            names.insert(m.pid, QStringLiteral("child"));
    }
    printRoad("Click to first frame (program)", marks, clickSpans, clickMilestones(), names, everything);
    printRoad("Open to first frame (MediaKit alone)", marks, directSpans, openMilestones(), names, everything);
    printRoad("Switch to a past programme (program)", marks, switchSpans, clickMilestones(), names, everything);
    printRoad("Switch to it (MediaKit alone)", marks, directSwitchSpans, openMilestones(), names, everything);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(11, atoi(argv[1])) : 12;

    testkit::TempUserData user;
    g_appPath = user.home() + "/app";
    // Before anything of the bench or the program marks a step.
    const QByteArray traceSwitch = qgetenv("ORVA_PLAY_TRACE");
    const bool traceKept = !traceSwitch.isEmpty() && traceSwitch != "1" && traceSwitch != "all";
    const QString traceFile = traceKept ? QString::fromLocal8Bit(traceSwitch) : user.home() + "/playtrace.log";
    if (!traceSwitch.isEmpty())
        qputenv("ORVA_PLAY_TRACE", traceFile.toLocal8Bit());
    testkit::DevServiceProcess emulator(QStringLiteral(DEVSERVICE_PROGRAM), QStringLiteral(DEVSERVICE_MEDIA_CACHE));
    emulator.setSeedFolder(user.dataHome() + "/Orva/userdata/");
    if (!benchkit::startWithoutAdverts(emulator))
        return 1;
    const QString url = benchkit::emulatorLiveAddress(emulator, "ketu1");
    if (url.isEmpty())
        return 1;

    mediakit::registerQmlTypes();
    QQuickView view;
    QQmlComponent component(view.engine());
    component.setData("import QtQuick 2.0\nimport QtAV 1.6\nVideoOutput2 { width: 640; height: 360 }", QUrl());
    view.setContent(QUrl(), &component, component.create());
    auto *item = qobject_cast<mediakit::VideoItem *>(view.rootObject());
    view.resize(640, 360);
    view.show();
    if (!item || !QTest::qWaitForWindowExposed(&view, 5000)) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    QVariantHash options;
    options.insert(QStringLiteral("ao"), QStringLiteral("null"));
    mediakit::MediaPlayer player(nullptr, options);
    item->setSource(&player);

    // One warm-up open, not counted: decoders and caches.
    directOpens(player, item, url, 1);
    QList<QPair<qint64, qint64>> directSpans;
    QList<double> direct = directOpens(player, item, url, rounds / 2, &directSpans);

    QList<double> client;
    QList<QJsonObject> programEvents;
    QList<QPair<qint64, qint64>> clickSpans;
    {
        programe2e::ProgramRun run(user, QStringLiteral(ORVA_PROGRAM), QStringLiteral(PLAYER_DRIVER),
                                   {{"ROUNDS", QString::number(rounds)}});
        if (!run.waitForEnd(rounds * 40000 + 60000))
            std::fprintf(stderr, "the program's driver did not finish\n");
        programEvents = run.events();
        client = programTimes(programEvents, rounds, QStringLiteral("onAir"), "frame", &clickSpans);
        reportDriverEnd(programEvents);
    }
    direct += directOpens(player, item, url, rounds - rounds / 2, &directSpans);

    // The switch: the program first, which tells the programme its side list offers.
    QList<double> clientSwitch;
    QList<double> directSwitch;
    QList<QPair<qint64, qint64>> switchSpans;
    QList<QPair<qint64, qint64>> directSwitchSpans;
    {
        programe2e::ProgramRun run(user, QStringLiteral(ORVA_PROGRAM), QStringLiteral(PLAYER_DRIVER),
                                   {{"ROUNDS", QString::number(rounds)}, {"SWITCH", "1"}});
        if (!run.waitForEnd(rounds * 50000 + 60000))
            std::fprintf(stderr, "the program's driver did not finish its switches\n");
        const QList<QJsonObject> all = run.events();
        clientSwitch = programTimes(all, rounds, QStringLiteral("lookBack"), "switchFrame", &switchSpans);
        programEvents += all;
        reportDriverEnd(all);
        QJsonObject programme;
        for (const QJsonObject &c : programe2e::eventsOf(all, "click")) {
            if (c.value("what").toString() == "lookBack")
                programme = c;
        }
        const QString past =
            programme.isEmpty()
                ? QString()
                : benchkit::emulatorLookBackAddress(emulator, "ketu1", qint64(programme.value("start").toDouble()),
                                                    qint64(programme.value("end").toDouble()));
        if (!past.isEmpty())
            directSwitch = directSwitches(player, item, url, past, rounds, &directSwitchSpans);
    }

    std::printf("click to first frame (program):   median %.1f ms over %d rounds\n", median(client),
                int(client.size()));
    std::printf("open to first frame (MediaKit):   median %.1f ms over %d rounds\n", median(direct),
                int(direct.size()));
    benchkit::Aims aims;
    aims.atMost("ratio program / MediaKit", benchkit::ratio(median(client), median(direct)), 1.5);
    std::printf("switch to a past programme (program, side list click): median %.1f ms over %d rounds\n",
                median(clientSwitch), int(clientSwitch.size()));
    std::printf("switch to it (MediaKit, live stream to its address):    median %.1f ms over %d rounds\n",
                median(directSwitch), int(directSwitch.size()));
    aims.atMost("switch ratio program / MediaKit", benchkit::ratio(median(clientSwitch), median(directSwitch)), 1.2);
    aims.require("at least 11 rounds of each",
                 client.size() >= 11 && direct.size() >= 11 && clientSwitch.size() >= 11 && directSwitch.size() >= 11);
    if (!traceSwitch.isEmpty())
        printTrace(traceFile, traceSwitch == "all", programEvents, clickSpans, directSpans, switchSpans,
                   directSwitchSpans);
    benchkit::freeLiveAddressState();
    return aims.status();
}
