// Engine play to the first frame of each HLS shape (plain TS, AES-128, fMP4, byte ranges, a
// master of three variants, odd lines and addresses) on each road: straight from its address,
// through the engine's cache, through the proxy child. Each cell against the same shape on the
// direct road.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bin/shapes_bench [rounds]
//
// A round plays every shape on every road in turn; the first round is a warm-up.

#include "Common/config/comserverconfig.h"
#include "MediaKit/qmlregistration.h"
#include "StreamCore/hlssession/hlsproxylauncher.h"
#include "StreamCore/hlssession/hlsproxythread.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/hlsshapes.h"
#include "bench/benchaims.h"
#include "bench/benchhome.h"
#include "bench/enginekit.h"
#include "bench/mpvcli.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QStringList>
#include <QUrl>
#include <cstdio>

using namespace benchkit;
using testkit::HlsShapes;

namespace {

enum Road { Direct, Cache, Proxy, RoadCount };
const char *const kRoadNames[RoadCount] = {"direct", "cache", "proxy"};
constexpr double kAimRatio = 1.20;
constexpr double kAimStillMs = 100;

// The cells a judgement missed, as " (missed: a/cache, b/proxy)", or nothing.
QString missing(const QStringList &cells)
{
    return cells.isEmpty() ? QString() : " (missed: " + cells.join(", ") + ")";
}

void setRoad(Road road)
{
    ComServerConfig::instance()->initServerConfig(
        QStringLiteral("{\"data\":{\"main\":{\"isUseHlsProxy202207\":\"%1\",\"vod_cache_enable\":\"true\"}}}")
            .arg(road == Proxy ? 1 : 0));
}

} // namespace

int main(int argc, char **argv)
{
    const auto home = benchkit::useFreshHome();
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 9;
    HlsProxyThread::setProxyProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/hlsproxy-host"));

    const HlsShapes &shapes = HlsShapes::shared();
    if (!shapes.isValid()) {
        std::fprintf(stderr, "no shapes: %s\n", qPrintable(shapes.error()));
        return 1;
    }
    testkit::FixtureServer origin;
    origin.serveFiles("/shapes/", shapes.folder());
    shapes.serveRoutes(origin);
    if (!origin.start())
        return 1;
    QStringList names = HlsShapes::names();
    names.removeAll(QStringLiteral("live")); // a live window is timed by its clock, not by the road

    mediakit::registerQmlTypes();
    QQuickView view;
    QQmlComponent component(view.engine());
    component.setData("import QtQuick 2.0\nimport QtAV 1.6\nVideoOutput2 { width: 320; height: 180 }", QUrl());
    view.setContent(QUrl(), &component, component.create());
    auto *item = qobject_cast<mediakit::VideoItem *>(view.rootObject());
    view.resize(320, 180);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view, 5000))
        return 1;
    FrameLog frames(item);

    setRoad(Proxy);
    HlsProxyLauncher::launchIfNeeded();
    if (!testkit::waitUntil([] { return HlsProxyLauncher::lookupPort() > 0; }, 15000)) {
        std::fprintf(stderr, "the proxy child did not start\n");
        return 1;
    }

    // firstFrame[shape][road]: the rounds' times; failures counted apart.
    QVector<QVector<QList<double>>> firstFrame(names.size(), QVector<QList<double>>(RoadCount));
    QVector<QVector<int>> failed(names.size(), QVector<int>(RoadCount, 0));
    QVector<QList<double>> firstOfEngine(RoadCount);
    for (int round = 0; round <= rounds; ++round) {
        for (int road = 0; road < RoadCount; ++road) {
            setRoad(Road(road));
            std::unique_ptr<MultiCorePlayer> engine = makeEngine(item);
            // Each round begins with another shape: the first play of a new engine is no shape's.
            for (int k = 0; k < names.size(); ++k) {
                const int s = (k + round) % names.size();
                const QString url = origin.url(HlsShapes::playlistPath(names.at(s)).toUtf8());
                const double ms =
                    enginePlay(engine.get(), frames,
                               makeMedia(OrvaMedia::Type_Vod, url, HlsShapes::durationSeconds(names.at(s)),
                                         road == Direct ? 1 : 0));
                stopEngine(engine.get());
                if (round == 0)
                    continue;
                if (k == 0 && ms >= 0)
                    firstOfEngine[road] << ms;
                if (ms < 0)
                    ++failed[s][road];
                else
                    firstFrame[s][road] << ms;
            }
        }
    }

    // Steady play: each shape on each road once to its end; the longest still between two frames
    // from the first one to the last.
    QVector<QVector<double>> longestStill(names.size(), QVector<double>(RoadCount, -1));
    for (int road = 0; road < RoadCount; ++road) {
        setRoad(Road(road));
        std::unique_ptr<MultiCorePlayer> engine = makeEngine(item);
        for (int s = 0; s < names.size(); ++s) {
            QSignalSpy ended(engine.get(), &IStreamCore::sigEnd);
            frames.clear();
            const QString url = origin.url(HlsShapes::playlistPath(names.at(s)).toUtf8());
            if (enginePlay(engine.get(), frames,
                           makeMedia(OrvaMedia::Type_Vod, url, HlsShapes::durationSeconds(names.at(s)),
                                     road == Direct ? 1 : 0))
                >= 0) {
                mediakit::MediaPlayer *player = playerOf(engine->currentCore());
                testkit::waitForSignal(ended, 1, (HlsShapes::durationSeconds(names.at(s)) + 10) * 1000);
                longestStill[s][road] = frames.longestStillOf(player);
            }
            stopEngine(engine.get());
        }
    }

    std::printf("play -> first frame, median ms over %d rounds (ratio to direct; aim <= %.2f)\n", rounds, kAimRatio);
    std::printf("  %-10s %10s %18s %18s\n", "shape", kRoadNames[Direct], kRoadNames[Cache], kRoadNames[Proxy]);
    for (int s = 0; s < names.size(); ++s) {
        const double direct = median(firstFrame[s][Direct]);
        std::printf("  %-10s %10.1f", qPrintable(names.at(s)), direct);
        for (int road = Cache; road < RoadCount; ++road) {
            const double m = median(firstFrame[s][road]);
            std::printf("  %8.1f (%5.2f)", m, direct > 0 ? m / direct : 0.0);
        }
        for (int road = 0; road < RoadCount; ++road) {
            if (failed[s][road] > 0)
                std::printf("  [%s failed %d]", kRoadNames[road], failed[s][road]);
        }
        std::printf("\n");
    }
    std::printf("  %-10s %10.1f", "(1st play)", median(firstOfEngine[Direct]));
    for (int road = Cache; road < RoadCount; ++road)
        std::printf("  %8.1f        ", median(firstOfEngine[road]));
    std::printf("   the first play of a new engine, whatever its shape (also in the rows)\n");
    std::printf("steady play to the end: the longest still between two frames, ms (aim <= %.0f; -1 no play)\n",
                kAimStillMs);
    std::printf("  %-10s %10s %10s %10s\n", "shape", kRoadNames[Direct], kRoadNames[Cache], kRoadNames[Proxy]);
    for (int s = 0; s < names.size(); ++s) {
        std::printf("  %-10s", qPrintable(names.at(s)));
        for (int road = 0; road < RoadCount; ++road)
            std::printf(" %10.1f", longestStill[s][road]);
        std::printf("\n");
    }
    // Every cell is judged: a road that misses on one shape is a road that misses.
    QStringList slow, still, failedPlays;
    for (int s = 0; s < names.size(); ++s) {
        const double direct = median(firstFrame[s][Direct]);
        for (int road = 0; road < RoadCount; ++road) {
            const QString cell = names.at(s) + "/" + kRoadNames[road];
            if (failed[s][road] > 0)
                failedPlays << cell;
            if (road != Direct && !(benchkit::ratio(median(firstFrame[s][road]), direct) <= kAimRatio))
                slow << cell;
            if (!(longestStill[s][road] >= 0 && longestStill[s][road] <= kAimStillMs))
                still << cell;
        }
    }
    benchkit::Aims aims;
    aims.require(qPrintable("every play drew its first frame" + missing(failedPlays)), failedPlays.isEmpty());
    aims.require(qPrintable("every cell's first frame within 1.20x of direct" + missing(slow)), slow.isEmpty());
    aims.require(qPrintable("every steady play's longest still within 100 ms" + missing(still)), still.isEmpty());
    return aims.status();
}
