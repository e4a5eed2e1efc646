// Time from open to Buffered and to the first rendered frame through MediaKit, against the mpv
// command line playing the same loopback HLS stream in the same run (loadfile to its
// "playback-restart", which comes once the first frame is shown).
//
//   xvfb-run -a build/bin/mediakit_open_bench [rounds]     (default 21)
//
// Both render with OpenGL on the same display; sound goes nowhere (ao=null).

#include "MediaKit/mediaplayer.h"
#include "MediaKit/qmlregistration.h"
#include "MediaKit/videoitem.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/hlsfixture.h"
#include "TestKit/signalwait.h"
#include "bench/benchaims.h"
#include "bench/mpvcli.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>

using namespace mediakit;

using benchkit::MpvCli;
using benchkit::median;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    // Seven rounds' medians of a 20-50 ms open moved by a third between runs on a quiet machine.
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 21;

    const testkit::HlsFixture &hls = testkit::HlsFixture::shared();
    if (!hls.isValid()) {
        std::fprintf(stderr, "no HLS fixture: %s\n", qPrintable(hls.error()));
        return 1;
    }
    testkit::FixtureServer server;
    server.serveFiles("/hls/", hls.folder());
    if (!server.start())
        return 1;
    const QString url = server.url(QStringLiteral("/hls/master.m3u8"));

    // MediaKit with its video item in a window.
    registerQmlTypes();
    QQuickView view;
    QQmlComponent component(view.engine());
    component.setData("import QtQuick 2.0\nimport QtAV 1.6\nVideoOutput2 { width: 400; height: 400 }", QUrl());
    view.setContent(QUrl(), &component, component.create());
    auto *item = qobject_cast<VideoItem *>(view.rootObject());
    view.resize(400, 400);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view, 5000)) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    QVariantHash options;
    options.insert(QStringLiteral("ao"), QStringLiteral("null"));
    MediaPlayer player(nullptr, options);
    item->setSource(&player);

    QTemporaryDir dir;
    MpvCli cli;
    if (!cli.start(dir.filePath(QStringLiteral("mpv.sock")))) {
        std::fprintf(stderr, "mpv did not start\n");
        return 1;
    }

    // One round of each in turn, so that whatever else the machine does weighs on both alike;
    // the first round of each warms caches and loads the decoders and is not counted.
    QList<double> kitBuffered;
    QList<double> kitFrame;
    QList<double> cliRestart;
    for (int i = 0; i < rounds + 1; ++i) {
        QElapsedTimer clock;
        double buffered = -1;
        double frame = -1;
        const QMetaObject::Connection a =
            QObject::connect(&player, &MediaPlayer::mediaStatusChanged, [&](MediaStatus s) {
                if (s == BufferedMedia && buffered < 0)
                    buffered = clock.nsecsElapsed() / 1e6;
            });
        const QMetaObject::Connection b = QObject::connect(item, &VideoItem::frameRendered, [&] {
            if (frame < 0)
                frame = clock.nsecsElapsed() / 1e6;
        });
        clock.start();
        player.play(url);
        const bool played = testkit::waitUntil([&] { return buffered >= 0 && frame >= 0; }, 15000);
        QObject::disconnect(a);
        QObject::disconnect(b);
        QSignalSpy stopped(&player, &MediaPlayer::stopped);
        player.stop();
        testkit::waitForSignal(stopped, 1, 5000);
        if (i > 0 && played) {
            kitBuffered.append(buffered);
            kitFrame.append(frame);
        }

        clock.start();
        cli.send({QStringLiteral("loadfile"), url, QStringLiteral("replace")});
        const bool ok = cli.waitForEvent(QStringLiteral("playback-restart"));
        const double restart = clock.nsecsElapsed() / 1e6;
        cli.send({QStringLiteral("stop")});
        cli.waitForEvent(QStringLiteral("idle"), 5000);
        if (i > 0 && ok)
            cliRestart.append(restart);
    }

    const double kb = median(kitBuffered);
    const double kf = median(kitFrame);
    const double cr = median(cliRestart);
    std::printf("rounds: %d of each, taken in turn (after one warm-up round each)\n", rounds);
    std::printf("MediaKit open -> Buffered:           median %.1f ms\n", kb);
    std::printf("MediaKit open -> first frame drawn:  median %.1f ms\n", kf);
    std::printf("mpv CLI loadfile -> playback-restart: median %.1f ms\n", cr);
    std::printf("ratio Buffered / mpv:    %.2f\n", benchkit::ratio(kb, cr));
    benchkit::Aims aims;
    aims.atMost("ratio first frame / mpv", benchkit::ratio(kf, cr), 1.15);
    return aims.status();
}
