// Channel start through the whole play road against the engine alone, on loopback, sound to
// null: from the player manager's setMediaPlayerData of a live channel (strategy, wrapper,
// statistics thread and reports included) to the first frame drawn, against the engine's own
// play of the same medium through the same HLS cache to its first frame.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bin/playroad_bench [rounds]
//
// Each round makes a fresh manager (with its engine) and a fresh engine, outside the timing,
// in alternating order; the first round is a warm-up. Prints the medians and the ratio.

#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/urlhosts.h"
#include "Common/nettool/comnettool.h"
#include "MediaKit/mediaplayer.h"
#include "MediaKit/videoitem.h"
#include "OrvaPlayer/iplayermanager.h"
#include "OrvaPlayer/iplaysessionmanager.h"
#include "OrvaPlayer/orvamediaplayer.h"
#include "OrvaPlayer/tests/road/playroadkit.h"
#include "StreamCore/hlssession/hlsproxythread.h"
#include "TestKit/signalwait.h"
#include "TrackLib/reportsender.h"
#include "bench/benchaims.h"
#include "bench/benchhome.h"
#include "bench/mpvcli.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickView>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

using benchkit::median;

namespace {

constexpr int kWaitMs = 20000;

bool offline()
{
    return false;
}

// Milliseconds from `start` (called at t0) to the first frame the item draws from one of the
// engine's players; -1 on time-out.
double toFirstFrame(mediakit::VideoItem *item, IStreamCore *core, const std::function<void()> &start)
{
    auto *engine = dynamic_cast<MultiCorePlayer *>(core);
    if (!engine)
        return -1;
    QSet<mediakit::MediaPlayer *> players;
    for (int i = 0; i < 2; ++i)
        players << static_cast<MediaKitBackend *>(engine->core(i)->backend())->player();
    // A frame still on its way from the round before is not this round's.
    QTest::qWait(200);
    QElapsedTimer clock;
    double first = -1;
    QObject scope;
    QObject::connect(item, &mediakit::VideoItem::frameRendered, &scope, [&] {
        if (first < 0 && players.contains(item->activePlayer()))
            first = clock.nsecsElapsed() / 1e6;
    });
    clock.start();
    start();
    testkit::waitUntil([&] { return first >= 0; }, kWaitMs);
    return first;
}

double roadRound(mediakit::VideoItem *item, const QString &stream, int round)
{
    IPlayerManager *manager = createPlayerManager();
    manager->sltSetVideoRender(item);
    const std::string key = "bench-road-" + std::to_string(round);
    IPlaySessionManager::Instance()->CreateNewPlaySession(key, "live", "start", playroad::liveLoadingData());
    const MediaPlayerData data = playroad::liveRequest(key, stream);
    const double ms = toFirstFrame(item, getStreamCore(), [&] {
        manager->slotLoadingNewMedia(QString::fromStdString(key));
        manager->setMediaPlayerData(data);
    });
    manager->stop();
    destroyPlayerManager(manager);
    return ms;
}

double engineRound(mediakit::VideoItem *item, const QString &stream, int round)
{
    IStreamCore *engine = playroad::makeQuietEngine();
    engine->init(OrvaMediaPlayerSettings());
    engine->setVideoRender(item);
    auto media = std::make_shared<OrvaMedia>();
    media->type = OrvaMedia::Type_Live;
    media->noHlsCache = 0;
    media->maxBitrate = -1;
    media->sessionKey = QStringLiteral("bench-engine-%1").arg(round);
    OrvaMediaSlice slice;
    slice.url = stream;
    media->slices << slice;
    const double ms = toFirstFrame(item, engine, [&] { engine->play(media); });
    engine->stop();
    destoryStreamCore(engine);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    const auto home = benchkit::useFreshHome();
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(2, atoi(argv[1])) : 11;
    HlsProxyThread::setProxyProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/hlsproxy-host"));
    comnettool_testing::setNetworkCheck(&offline);

    testkit::FixtureServer origin;
    testkit::FixtureServer collector;
    if (!playroad::startServers(origin, collector)) {
        std::fprintf(stderr, "no fixture: %s\n", qPrintable(testkit::HlsFixture::shared().error()));
        return 1;
    }
    const QJsonObject root{{"data", QJsonObject{{"main", playroad::mainConfiguration(origin)}}}};
    ComServerConfig::instance()->initServerConfig(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact)));
    UrlHosts::setValue("analytics_host", QStringLiteral("127.0.0.1:%1").arg(collector.port()));
    OrvaMediaPlayer::setEngineMaker(&playroad::makeQuietEngine);
    const QString stream = origin.url(QStringLiteral("/hls/master.m3u8"));

    QQuickView view;
    auto *item = new mediakit::VideoItem(view.contentItem());
    item->setSize(QSizeF(320, 180));
    view.resize(320, 180);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view, 5000))
        return 1;

    QList<double> road;
    QList<double> engine;
    int failures = 0;
    for (int round = 0; round < rounds; ++round) {
        // Which goes first alternates, so that neither always follows the other's teardown.
        double r = -1;
        double e = -1;
        if (round % 2 == 0) {
            r = roadRound(item, stream, round);
            e = engineRound(item, stream, round);
        } else {
            e = engineRound(item, stream, round);
            r = roadRound(item, stream, round);
        }
        failures += (r < 0) + (e < 0);
        if (round == 0 || r < 0 || e < 0)
            continue;
        road << r;
        engine << e;
        std::printf("round %2d: road %7.1f ms  engine %7.1f ms\n", round, r, e);
    }
    if (road.isEmpty()) {
        std::fprintf(stderr, "no round drew a frame (%d failures)\n", failures);
        return 1;
    }
    const double roadMedian = median(road);
    const double engineMedian = median(engine);
    std::printf("setMediaPlayerData to first frame (live, HLS cache): median %.1f ms over %d rounds\n", roadMedian,
                int(road.size()));
    std::printf("engine play to first frame (same medium):            median %.1f ms\n", engineMedian);
    benchkit::Aims aims;
    aims.atMost("ratio road/engine", benchkit::ratio(roadMedian, engineMedian), 1.1);
    aims.require("every round drew a frame", failures == 0);
    std::printf("failures: %d\n", failures);
    ReportSender::shutdownShared();
    return aims.status();
}
