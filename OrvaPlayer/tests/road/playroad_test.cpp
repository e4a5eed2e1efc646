// The play road whole: the exported player manager on the real engine and MediaKit, a live
// channel of a generated stream through the HLS cache, frames in a video item, and the play
// reports at a loopback collector.
#include "Common/tests/servicefixture.h"
#include "MediaKit/videoitem.h"
#include "OrvaPlayer/iplaysessionmanager.h"
#include "OrvaPlayer/orvamediaplayer.h"
#include "OrvaPlayer/playermanager.h"
#include "OrvaPlayer/statisticsmanager.h"
#include "OrvaPlayer/tests/road/playroadkit.h"
#include "StreamCore/hlssession/hlsproxylauncher.h"
#include "StreamCore/hlssession/hlsproxythread.h"
#include "StreamCore/tests/sessiontestkit.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/signalwait.h"
#include "TrackLib/reportsender.h"

#include <QDir>
#include <QPointer>
#include <QQuickView>
#include <QTest>

using testkit::waitUntil;

namespace {

// The process's threads by name, leaving out Qt's network bearer thread: Qt starts it once for
// the whole process at the first network access, and it stays.
QStringList threadNames()
{
    // Linux lists each thread of the process as a directory here, with its name in the comm file.
    // The kernel cuts such names to 15 characters, so the bearer thread is recognised by its
    // beginning and not by its full name. Equal names stay in the list, which lets callers compare
    // the number of threads.
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        // A thread may end between the listing and this open; it is then left out.
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        const QString name = QString::fromUtf8(comm.readAll()).trimmed();
        if (!name.startsWith(QLatin1String("Qt bearer")))
            names << name;
    }
    names.sort();
    return names;
}

// Holds the two loopback servers, the window with its video item, and the manager under test. The
// engine maker, proxy clock, proxy program and report sender that SetUp replaces are reached
// through static calls and outlast the fixture, so TearDown has to put each of them back.
class PlayRoad : public servicetest::ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // The servers start first because the configuration and the analytics host below contain
        // their addresses, and the collector's port is read from the running server.
        ASSERT_TRUE(playroad::startServers(origin, collector)) << testkit::HlsFixture::shared().error().toStdString();
        useMain(playroad::mainConfiguration(origin));
        ASSERT_TRUE(UrlHosts::setValue("analytics_host", QStringLiteral("127.0.0.1:%1").arg(collector.port())));
        ReportSenderLimits limits;
        // A single worker sends the reports one after another; the test compares the order in
        // which they arrive.
        limits.workers = 1;
        ReportSender::resetShared(limits);

        HlsProxyThread::setProxyProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/hlsproxy-host"));
        // The clock stands still within a test and moves on by a minute for each SetUp: 9060000 in
        // the first, 9120000 in the second. Being static, it can be read by the lambda without a
        // capture and keeps its value between tests.
        static qint64 clockMs = 9000000;
        clockMs += 60000;
        HlsProxyLauncher::setClock([] { return clockMs; });
        // The engine as the program makes it, with its sound going nowhere.
        OrvaMediaPlayer::setEngineMaker(&playroad::makeQuietEngine);

        view.resize(320, 180);
        item = new mediakit::VideoItem(view.contentItem());
        item->setSize(QSizeF(320, 180));
        view.show();
        // Qt Quick draws a window only once it is exposed, and the test counts rendered frames.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, 5000));
    }

    // The manager goes first, while the proxy, the report sender and both servers it may still use
    // are there. The sender is reset before the collector stops. After a test that destroyed the
    // manager itself, the pointer passed here is null.
    void TearDown() override
    {
        destroyPlayerManager(manager);
        OrvaMediaPlayer::setEngineMaker(nullptr);
        sessiontest::endProxyChild();
        HlsProxyLauncher::setClock(nullptr);
        HlsProxyThread::setProxyProgram(QString());
        ReportSender::resetShared();
        collector.stop();
        origin.stop();
        ServiceTest::TearDown();
    }

    // Paths in the order the collector lists its requests, repeats included, so callers can check
    // both count and order.
    QStringList reportPaths() const
    {
        QStringList paths;
        for (const auto &request : collector.requests())
            paths << QString::fromUtf8(request.path);
        return paths;
    }

    bool waitForReport(const QString &path) const
    {
        return waitUntil([&] { return reportPaths().contains(path); }, 15000);
    }

    testkit::FixtureServer origin;
    testkit::FixtureServer collector;
    QQuickView view;
    mediakit::VideoItem *item = nullptr;
    IPlayerManager *manager = nullptr;
};

TEST_F(PlayRoad, LiveChannelFromRequestToPictureAndReports)
{
    // Threads that outlive any one manager are started before counting.
    ReportSender::shared();
    const QStringList threadsBefore = threadNames();

    manager = createPlayerManager();
    ASSERT_NE(manager, nullptr);
    // The statistics manager is reached through the concrete class. The guarded pointers taken
    // next turn null when their objects are deleted, which is how the end of the test sees that
    // the thread and the engine are gone.
    auto *concrete = dynamic_cast<PlayerManager *>(manager);
    ASSERT_NE(concrete, nullptr);
    QPointer<QThread> statisticsThread(concrete->statisticsManager()->statisticsThread());
    QPointer<IStreamCore> engine(getStreamCore());
    ASSERT_FALSE(engine.isNull());
    manager->sltSetVideoRender(item);

    const std::string key = "road-live-1";
    // The session is stored under the same key that the request carries, and before the request is
    // made. A result of 0 means it was created.
    ASSERT_EQ(IPlaySessionManager::Instance()->CreateNewPlaySession(key, "live", "start", playroad::liveLoadingData()), 0);
    const MediaPlayerData data = playroad::liveRequest(key, origin.url("/hls/master.m3u8"));

    int frames = 0;
    // Context object of both connections. The item and the manager outlive the test body, so
    // without it a frame or status arriving after an early return would run a lambda on dead
    // locals.
    QObject scope;
    QObject::connect(item, &mediakit::VideoItem::frameRendered, &scope, [&] { ++frames; });
    QStringList statuses;
    QObject::connect(manager, &IPlayerManager::sigStatusChanged, &scope,
                     [&](IPlayerManager::Status s, QString) { statuses << IPlayerManager::statusName(s); });
    manager->slotLoadingNewMedia(QString::fromStdString(key));
    manager->setMediaPlayerData(data);

    // Waiting for the error status too lets a failed start show at once with its status history,
    // not after the full 30 seconds.
    ASSERT_TRUE(waitUntil([&] { return manager->getStatus() == IPlayerManager::Status_Play
                                       || manager->getStatus() == IPlayerManager::Status_Error; }, 30000))
        << statuses.join(' ').toStdString();
    ASSERT_EQ(manager->getStatus(), IPlayerManager::Status_Play) << statuses.join(' ').toStdString();
    EXPECT_TRUE(statuses.contains("Status_Loading"));
    EXPECT_TRUE(statuses.contains("Status_Loaded"));
    ASSERT_TRUE(waitUntil([&] { return frames >= 3; }, 20000)) << frames;
    ASSERT_TRUE(waitForReport("/play.1.3")) << reportPaths().join(' ').toStdString();
    ASSERT_TRUE(waitForReport("/play.1.1")) << reportPaths().join(' ').toStdString();
    const QStringList playing = reportPaths();
    EXPECT_EQ(playing.count("/play.1.3"), 1);
    // Both paths are known to be present from the waits above. Without them a missing /play.1.3
    // would give index -1 and pass this comparison.
    EXPECT_LT(playing.indexOf("/play.1.3"), playing.indexOf("/play.1.1"));
    EXPECT_EQ(playing.count("/v.gif"), 1); // the launch of this manager
    for (const auto &request : collector.requests()) {
        if (request.path == "/play.1.1") {
            EXPECT_TRUE(request.queryValue("gokey").contains("type=LIVE")) << request.queryValue("gokey").toStdString();
        }
    }

    manager->stop();
    ASSERT_TRUE(waitUntil([&] { return manager->getStatus() == IPlayerManager::Status_Stop; }, 10000))
        << statuses.join(' ').toStdString();
    ASSERT_TRUE(waitForReport("/play.1.5")) << reportPaths().join(' ').toStdString();
    // Looked at only after /play.1.5 has arrived, so that the reports of the stop have had time to
    // come in.
    EXPECT_FALSE(reportPaths().contains("/play.1.4"));

    destroyPlayerManager(manager);
    EXPECT_EQ(manager, nullptr);
    // Checked without waiting: the statistics thread object and the engine must be deleted by the
    // time destroyPlayerManager() returns. Only the thread count below is given time to settle.
    EXPECT_TRUE(statisticsThread.isNull());
    EXPECT_TRUE(engine.isNull());
    EXPECT_EQ(getStreamCore(), nullptr);
    // Player cores, the HLS session, the statistics and HTTP-DNS threads all end with it.
    const bool settled = waitUntil([&] { return threadNames().size() <= threadsBefore.size(); }, 10000);
    EXPECT_TRUE(settled) << "before: " << threadsBefore.join(',').toStdString()
                         << "\nafter: " << threadNames().join(',').toStdString();
}

} // namespace
