// Click on the programme guide's on-air cell to the first drawn frame in the program, against
// MediaKit alone opening the same live stream to its first drawn frame, in one run against the
// emulator (tiny media, adverts off).
//
//   xvfb-run -a build/bin/player_click_bench [rounds]     (default 12; at least 11 each)
//
// The program runs once with its end-to-end hook driving `rounds` clicks 2.5 s apart (a play
// command within 2 s of the previous one is held by the task hub); half the direct opens come
// before it and half after, so that the machine's load weighs on both alike.

#include "comconfig.h"
#include "comnettool.h"
#include "comserverconfig.h"
#include "common_global.h"
#include "devserviceprocess.h"
#include "mediaplayer.h"
#include "mpvcli.h"
#include "programrun.h"
#include "qmlregistration.h"
#include "signalwait.h"
#include "tempuserdata.h"
#include "videoitem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>

using benchkit::median;

namespace {

// Open to first frame of the stream, `count` times; failed opens are left out.
QList<double> directOpens(mediakit::MediaPlayer &player, mediakit::VideoItem *item, const QString &url, int count)
{
    QList<double> out;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer clock;
        double frame = -1;
        const QMetaObject::Connection c = QObject::connect(item, &mediakit::VideoItem::frameRendered, [&] {
            if (frame < 0)
                frame = clock.nsecsElapsed() / 1e6;
        });
        clock.start();
        player.play(url);
        const bool ok = testkit::waitUntil([&] { return frame >= 0; }, 20000);
        QObject::disconnect(c);
        QSignalSpy stopped(&player, &mediakit::MediaPlayer::stopped);
        player.stop();
        testkit::waitForSignal(stopped, 1, 5000);
        if (ok)
            out.append(frame);
        QTest::qWait(300);
    }
    return out;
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
    testkit::DevServiceProcess emulator(QStringLiteral(DEVSERVICE_PROGRAM), QStringLiteral(DEVSERVICE_MEDIA_CACHE));
    emulator.setSeedFolder(user.dataHome() + "/Orva/userdata/");
    if (!emulator.start()) {
        std::fprintf(stderr, "the emulator did not start: %s\n", qPrintable(emulator.errors()));
        return 1;
    }
    emulator.config({{"ad_enable", "false"}});
    // The address the program's dispatch request gets, asked the same way, after the main
    // configuration that the program reads at start-up.
    ComConfig::instance()->init();
    QByteArray mainConfig;
    emulator.request("GET", QStringLiteral("/orvapcvip/global/mac/config.json"), QByteArray(), &mainConfig);
    ComServerConfig::instance()->initServerConfig(QString::fromUtf8(mainConfig));
    const auto reply = ComNetTool::GetVideoVndInfo(ComNetTool::VDN_LIVE, "ketu1", "", "");
    const QString url = QJsonDocument::fromJson(QByteArray::fromStdString(reply.first))
                            .object().value("hls_url").toObject().value("hls1").toString();
    if (url.isEmpty()) {
        std::fprintf(stderr, "no live address from the dispatch: %s\n", reply.first.c_str());
        return 1;
    }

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
    QList<double> direct = directOpens(player, item, url, rounds / 2);

    QList<double> client;
    {
        programe2e::ProgramRun run(user, QStringLiteral(ORVA_PROGRAM), QStringLiteral(PLAYER_DRIVER),
                                   {{"ROUNDS", QString::number(rounds)}});
        if (!run.waitForEnd(rounds * 40000 + 60000))
            std::fprintf(stderr, "the program's driver did not finish\n");
        const QList<QJsonObject> all = run.events();
        for (int r = 0; r < rounds; ++r) {
            QList<QJsonObject> clicks;
            for (const QJsonObject &c : programe2e::eventsOf(all, "click", r)) {
                if (c.value("what").toString() == "onAir")
                    clicks << c;
            }
            const QList<QJsonObject> frames = programe2e::eventsOf(all, "frame", r);
            if (clicks.size() == 1 && frames.size() == 1)
                client.append(frames[0].value("t").toDouble() - clicks[0].value("t").toDouble());
        }
        if (!all.isEmpty() && all.last().value("event").toString() != "done")
            std::fprintf(stderr, "driver ended with: %s\n",
                         QJsonDocument(all.last()).toJson(QJsonDocument::Compact).constData());
    }
    direct += directOpens(player, item, url, rounds - rounds / 2);

    std::printf("click to first frame (program):   median %.1f ms over %d rounds\n", median(client),
                int(client.size()));
    std::printf("open to first frame (MediaKit):   median %.1f ms over %d rounds\n", median(direct),
                int(direct.size()));
    std::printf("ratio program / MediaKit:          %.2f\n", median(direct) > 0 ? median(client) / median(direct) : 0.0);
    ComServerConfig::freeinstance();
    ComConfig::freeinstance();
    return client.size() >= 11 && direct.size() >= 11 ? 0 : 2;
}
