// The engine against MediaKit and the mpv program, on loopback, sound to null:
//   1. open to the first frame drawn: engine play of a direct medium against MediaKit's
//      MediaPlayer::play of the same address; also through the HLS cache and the proxy;
//   2. channel switch: another live stream while one plays, to its first frame, against the
//      mpv program's "loadfile ... replace" to "playback-restart";
//   3. advert-to-programme gap: from the advert's last frame drawn to the programme's first.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bin/engine_bench [rounds]
//
// Rounds alternate between the things compared; the first round of each is a warm-up.

#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/urlhosts.h"
#include "MediaKit/mediaplayer.h"
#include "MediaKit/qmlregistration.h"
#include "MediaKit/videoitem.h"
#include "StreamCore/hlssession/hlsproxylauncher.h"
#include "StreamCore/hlssession/hlsproxythread.h"
#include "StreamCore/multicoreplayer.h"
#include "StreamCore/player/mediakitbackend.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/hlsfixture.h"
#include "TestKit/signalwait.h"
#include "bench/benchaims.h"
#include "bench/benchhome.h"
#include "bench/enginekit.h"
#include "bench/mpvcli.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

using namespace mediakit;
using namespace benchkit;

namespace {

// Only the proxy flag differs between the two settings; the live cache stays on in both. main
// calls this while no engine exists, so each engine is built under the configuration it is
// measured with.
void setServerConfig(bool proxy)
{
    ComServerConfig::instance()->initServerConfig(
        QStringLiteral("{\"data\":{\"main\":{\"isUseHlsProxy202207\":\"%1\",\"live_cache_enable\":\"true\"}}}").arg(proxy ? 1 : 0));
}

// False when ffmpeg cannot be started, takes longer than 60 s or exits with an error. At 25 frames
// a second, "-g 25" puts a key frame at least every second, so a 2-second clip has 50 frames.
bool makeClip(const QString &path, int seconds)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=320x180:rate=25", "-f",
                  "lavfi", "-i", "sine=frequency=660:sample_rate=44100", "-t", QString::number(seconds), "-c:v",
                  "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "25", "-c:a", "aac", "-f", "mpegts", path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

// The count printed is that of the samples kept, which falls below the rounds asked for when some
// of them failed or timed out.
void report(const char *what, const QList<double> &a)
{
    std::printf("%s: median %.1f ms (%d rounds)\n", what, median(a), int(a.size()));
}

} // namespace

int main(int argc, char **argv)
{
    const auto home = benchkit::useFreshHome();
    QApplication app(argc, argv);
    // An argument that is no number reads as 0 and is raised to 1. Each loop below runs one pass
    // more than this, 22 for the default 21, and pass 0 is thrown away.
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 21;
    // Has to be set before launchIfNeeded() further down, which starts the proxy for the second
    // batch of plays.
    HlsProxyThread::setProxyProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/hlsproxy-host"));

    const testkit::HlsFixture &hls = testkit::HlsFixture::shared();
    QTemporaryDir clips;
    if (!hls.isValid() || !makeClip(clips.filePath("ad.ts"), 2)) {
        std::fprintf(stderr, "no fixture: %s\n", qPrintable(hls.error()));
        return 1;
    }
    testkit::FixtureServer origin;
    origin.serveFiles("/hls/", hls.folder());
    origin.serveFiles("/ads/", clips.path());
    if (!origin.start())
        return 1;
    // Every service host is the fixture: the live configuration's fetch asks no name server.
    for (const QString &name : UrlHosts::names())
        UrlHosts::setValue(name, QStringLiteral("127.0.0.1:%1").arg(origin.port()));
    const QString stream = origin.url(QStringLiteral("/hls/master.m3u8"));
    const QString other = origin.url(QStringLiteral("/hls/v1/index.m3u8"));
    const QString ad = origin.url(QStringLiteral("/ads/ad.ts"));

    // The QML below imports QtAV and names VideoOutput2, so the types must be registered before
    // the component is compiled.
    registerQmlTypes();
    QQuickView view;
    QQmlComponent component(view.engine());
    component.setData("import QtQuick 2.0\nimport QtAV 1.6\nVideoOutput2 { width: 400; height: 400 }", QUrl());
    view.setContent(QUrl(), &component, component.create());
    auto *item = qobject_cast<VideoItem *>(view.rootObject());
    view.resize(400, 400);
    view.show();
    // Qt Quick does not render into a window that is not exposed, and without rendering no frame
    // would ever be logged.
    if (!QTest::qWaitForWindowExposed(&view, 5000))
        return 1;
    // One log and one clock serve all three parts. The engine's cores and the bare player draw
    // into the same item, and the log tells them apart by the player active at each frame.
    FrameLog frames(item);

    setServerConfig(false);
    std::unique_ptr<MultiCorePlayer> engine = makeEngine(item);
    QVariantHash options;
    options.insert(QStringLiteral("ao"), QStringLiteral("null"));
    MediaPlayer player(nullptr, options);
    player.addVideoRenderer(item);

    // 1. Open to the first frame: engine direct, MediaKit alone, engine through the cache.
    QList<double> engineDirect, kitAlone, engineCache, engineProxy;
    for (int i = 0; i <= rounds; ++i) {
        // The last argument is noHlsCache: 1 here plays the address directly, while the live
        // medium below passes 0 to go through the cache.
        const double e = enginePlay(engine.get(), frames, makeMedia(OrvaMedia::Type_Vod, stream, 10, 1));
        stopEngine(engine.get());

        // This player was stopped at the end of the previous pass, so its first frame after t0
        // belongs to this open.
        const double t0 = frames.now();
        player.play(stream);
        double k = -1;
        // The condition stores the result as it tests it; on a timeout k stays -1 and the sample
        // is dropped.
        testkit::waitUntil([&] { return (k = frames.firstOf(&player, t0)) >= 0; }, kWaitMs);
        // The spy is connected before stop(), so a signal sent from within that call is counted
        // too.
        QSignalSpy stopped(&player, &MediaPlayer::stopped);
        player.stop();
        testkit::waitForSignal(stopped, 1, 5000);
        // The same pause as stopEngine() makes, so that each contender starts after an equal rest.
        QTest::qWait(100);

        const double c = enginePlay(engine.get(), frames, makeMedia(OrvaMedia::Type_Live, stream, 10, 0));
        stopEngine(engine.get());
        if (i > 0) {
            if (e >= 0)
                engineDirect << e;
            if (k >= 0)
                kitAlone << k;
            if (c >= 0)
                engineCache << c;
        }
    }
    // The old engine goes first, then the configuration changes, and the new engine is made only
    // after the wait for the proxy's port.
    engine.reset();
    setServerConfig(true);
    HlsProxyLauncher::launchIfNeeded();
    testkit::waitUntil([] { return HlsProxyLauncher::lookupPort() > 0; }, 15000);
    engine = makeEngine(item);
    for (int i = 0; i <= rounds; ++i) {
        const double p = enginePlay(engine.get(), frames, makeMedia(OrvaMedia::Type_Live, stream, 10, 0));
        stopEngine(engine.get());
        if (i > 0 && p >= 0)
            engineProxy << p;
    }
    engine.reset();
    setServerConfig(false);
    engine = makeEngine(item);

    // 2. Channel switch: engine against the mpv program, in turn.
    QTemporaryDir dir;
    MpvCli cli;
    const bool haveCli = cli.start(dir.filePath(QStringLiteral("mpv.sock")));
    QList<double> engineSwitch, cliSwitch;
    for (int i = 0; i <= rounds; ++i) {
        // Only puts the first stream on screen; its time is not used. The switch follows without a
        // stop in between.
        enginePlay(engine.get(), frames, makeMedia(OrvaMedia::Type_Live, stream, 10, 1));
        QTest::qWait(300);
        // Frames of the old stream drawn before loading begins are not counted. With play at 1000
        // ms, loading at 1040 and the first new frame at 1100, the result is 60 + 1040 - 1000 =
        // 100 ms.
        const double s = enginePlay(engine.get(), frames, makeMedia(OrvaMedia::Type_Live, other, 10, 1));
        stopEngine(engine.get());
        if (i > 0 && s >= 0)
            engineSwitch << s;
        if (!haveCli)
            continue;
        cli.send({QStringLiteral("loadfile"), stream, QStringLiteral("replace")});
        // Uses up the first load's event, so that the timed wait below ends on the switch's own.
        cli.waitForEvent(QStringLiteral("playback-restart"));
        QTest::qWait(300);
        QElapsedTimer clock;
        clock.start();
        cli.send({QStringLiteral("loadfile"), other, QStringLiteral("replace")});
        const bool ok = cli.waitForEvent(QStringLiteral("playback-restart"));
        const double c = clock.nsecsElapsed() / 1e6;
        cli.send({QStringLiteral("stop")});
        // Lets mpv come to rest before the next pass loads the first stream again.
        cli.waitForEvent(QStringLiteral("idle"), 5000);
        if (i > 0 && ok)
            cliSwitch << c;
    }

    // 3. Advert-to-programme gap.
    QList<double> gaps;
    for (int i = 0; i <= rounds; ++i) {
        QSignalSpy adEnd(engine.get(), &IStreamCore::sigAdEnd);
        engine->play(makeMedia(OrvaMedia::Type_Ad, ad, 2, 1));
        engine->appendMedia(makeMedia(OrvaMedia::Type_Live, stream, 10, 1));
        // Both players are noted before the handover, so each frame can still be credited to the
        // advert or the programme afterwards.
        MediaPlayer *adPlayer = playerOf(engine->currentCore());
        MediaPlayer *programme = playerOf(engine->otherCore());
        // The same players drew in earlier passes; without this, an old programme frame would end
        // the wait below at once.
        frames.clear();
        if (!testkit::waitForSignal(adEnd, 1, kWaitMs))
            continue;
        testkit::waitUntil([&] { return frames.firstOf(programme, 0) >= 0; }, kWaitMs);
        double lastAd = -1;
        double firstProgramme = -1;
        // Advert frames count only until the programme's first. Advert frames at 1000 and 1040 and
        // a programme frame at 1075 give a gap of 35 ms.
        for (int f = 0; f < frames.times.size(); ++f) {
            if (frames.players.at(f) == adPlayer && firstProgramme < 0)
                lastAd = frames.times.at(f);
            if (frames.players.at(f) == programme && firstProgramme < 0)
                firstProgramme = frames.times.at(f);
        }
        stopEngine(engine.get());
        // A pass lacking either frame gives no sample, as -1 would distort the median.
        if (i > 0 && lastAd >= 0 && firstProgramme >= 0)
            gaps << firstProgramme - lastAd;
    }
    engine.reset();

    std::printf("rounds: %d of each, taken in turn (after one warm-up round each)\n", rounds);
    benchkit::Aims aims;
    report("1. engine play (direct) -> first frame", engineDirect);
    report("   MediaKit play -> first frame", kitAlone);
    aims.atMost("   ratio engine direct / MediaKit", benchkit::ratio(median(engineDirect), median(kitAlone)), 1.1);
    report("   engine play (HLS cache) -> first frame", engineCache);
    report("   engine play (HLS proxy) -> first frame", engineProxy);
    aims.atMost("   ratio HLS cache / HLS proxy", benchkit::ratio(median(engineCache), median(engineProxy)), 1.2);
    report("2. engine channel switch -> first frame", engineSwitch);
    report("   mpv loadfile replace -> playback-restart", cliSwitch);
    aims.atMost("   ratio engine switch / mpv", benchkit::ratio(median(engineSwitch), median(cliSwitch)), 1.5);
    std::printf("3. advert -> programme gap (last advert frame to first programme frame): median %.1f ms (%d rounds)\n",
                median(gaps), int(gaps.size()));
    // Set-up failures above return 1; from here the exit status depends on the three ratios. The
    // advert gap is printed but has no aim.
    return aims.status();
}
