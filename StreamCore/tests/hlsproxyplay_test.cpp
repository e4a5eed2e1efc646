#include "MediaKit/mediaplayer.h"
#include "StreamCore/tests/sessiontestkit.h"
#include "TestKit/hlsfixture.h"

#include <QElapsedTimer>
#include <csignal>

using namespace sessiontest;
using mediakit::MediaPlayer;
using testkit::HlsFixture;
using testkit::waitUntil;

namespace {

// The session thread with the real proxy child and a player wired as the engine wires them.
class ProxyPlayTest : public ProxySessionTest
{
protected:
    void SetUp() override
    {
        ProxySessionTest::SetUp();
        if (HlsProxyLauncher::isChildAlive())
            ::kill(pid_t(HlsProxyLauncher::childPid()), SIGKILL);
        ASSERT_TRUE(waitUntil([] { return !HlsProxyLauncher::isChildAlive(); }, 10000));
        HlsProxyLauncher::setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/hlsproxy-host"));
    }
    void TearDown() override
    {
        if (HlsProxyLauncher::isChildAlive())
            ::kill(pid_t(HlsProxyLauncher::childPid()), SIGKILL);
        waitUntil([] { return !HlsProxyLauncher::isChildAlive(); }, 10000);
        ProxySessionTest::TearDown();
    }

    // Plays `address` to its end on a player whose segment reports go to the session thread and
    // whose segment numbers come back from it; returns the numbers handed back.
    QList<int> playToTheEnd(const QString &address, bool cache)
    {
        QVariantHash options;
        options.insert(QStringLiteral("ao"), QStringLiteral("null"));
        options.insert(QStringLiteral("vo"), QStringLiteral("null"));
        MediaPlayer player(nullptr, options);
        EXPECT_TRUE(player.isValid());
        QList<int> notified;
        QObject::connect(&player, &MediaPlayer::sigCurrentSegNo, thread.get(), &HlsSinglePlayerThread::sigUpdateCurrentSegmentNo);
        QObject::connect(thread.get(), &HlsSinglePlayerThread::sigNotifySegmentNoToFFmpeg, &player, &MediaPlayer::notifySegmentNoToFFmpeg);
        QObject::connect(thread.get(), &HlsSinglePlayerThread::sigNotifySegmentNoToFFmpeg, &player, [&](int n) { notified.append(n); });
        player.setSpeed(4.0);
        mediakit::HlsCacheParam param;
        param.useHlsCache = cache;
        player.play(address, -1, true, param);
        QElapsedTimer clock;
        clock.start();
        waitUntil([&] {
            return player.mediaStatus() == mediakit::EndOfMedia || player.mediaStatus() == mediakit::InvalidMedia;
        }, 60000);
        EXPECT_EQ(player.mediaStatus(), mediakit::EndOfMedia) << player.lastError().string().toStdString();
        player.stop();
        return notified;
    }
};

TEST_F(ProxyPlayTest, BothRoadsPlayTheStreamAndAKilledChildIsLaunchedAgain)
{
    const HlsFixture &hls = HlsFixture::shared();
    ASSERT_TRUE(hls.isValid()) << hls.error().toStdString();
    testkit::FixtureServer origin;
    origin.serveFiles("/hls/", hls.folder());
    ASSERT_TRUE(origin.start());
    const QString master = origin.url(QStringLiteral("/hls/master.m3u8"));

    const int launched = HlsProxyLauncher::launchCount();
    makeThread();
    EXPECT_EQ(HlsProxyLauncher::launchCount(), launched + 1);
    const qint64 child = HlsProxyLauncher::childPid();
    ASSERT_TRUE(waitUntil([] { return HlsProxyLauncher::lookupPort() > 0; }, 15000));

    // Through the proxy.
    thread->setSessionKey(QStringLiteral("play1"));
    emit thread->sigStartHlsPlay({master}, 0, 5);
    ASSERT_TRUE(recorder->waitFor(1, 30000));
    ASSERT_TRUE(recorder->lines.first().startsWith(QLatin1String("success play1 http://127.0.0.1:"))) << recorder->lines.first().toStdString();
    const QString proxied = recorder->lines.first().section(QLatin1Char(' '), 2);
    EXPECT_EQ(thread->getLocalM3u8FilePath(), proxied);
    EXPECT_EQ(thread->getVodDuration(), quint64(HlsFixture::kDurationSeconds * 1000));
    EXPECT_EQ(thread->getBitrateList().size(), HlsFixture::kVariants);
    EXPECT_TRUE(thread->isPlayingVod());
    const QList<int> throughProxy = playToTheEnd(proxied, false);
    EXPECT_FALSE(throughProxy.isEmpty());
    EXPECT_GT(thread->getM3u8UpdateTime(), 0);
    emit thread->sigStopHlsPlay();

    // Through the cache, with the proxy switched off.
    setProxySwitch(false);
    recorder->lines.clear();
    thread->setSessionKey(QStringLiteral("play2"));
    emit thread->sigStartHlsPlay({master}, 0, 5);
    ASSERT_TRUE(recorder->waitFor(1, 30000));
    ASSERT_EQ(recorder->lines, QStringList{"success play2 "});
    const QString local = thread->getLocalM3u8FilePath();
    EXPECT_TRUE(local.endsWith(QLatin1String("hlscache.m3u8"))) << local.toStdString();
    EXPECT_EQ(playToTheEnd(local, true), (QList<int>{1, 2, 3, 4}));
    emit thread->sigStopHlsPlay();

    // A killed child is replaced at the next start, which the cache answers meanwhile.
    setProxySwitch(true);
    ::kill(pid_t(child), SIGKILL);
    ASSERT_TRUE(waitUntil([] { return !HlsProxyLauncher::isChildAlive(); }, 10000));
    fakeClockMs() += HlsProxyLauncher::kRelaunchIntervalMs;
    recorder->lines.clear();
    thread->setSessionKey(QStringLiteral("play3"));
    emit thread->sigStartHlsPlay({master}, 0, 5);
    ASSERT_TRUE(recorder->waitFor(2, 30000));
    EXPECT_EQ(recorder->lines, (QStringList{"event 1087 M-4012 hls proxy server is not avaliable", "success play3 "}));
    EXPECT_EQ(HlsProxyLauncher::launchCount(), launched + 2);
    EXPECT_NE(HlsProxyLauncher::childPid(), child);
    EXPECT_TRUE(HlsProxyLauncher::isChildAlive());
}

// The port of a child that has ended is never handed out, also while the child is a zombie
// that nobody has waited for yet.
TEST_F(ProxyPlayTest, AnEndedChildsPortIsRefusedBeforeItIsReaped)
{
    makeThread();
    const qint64 child = HlsProxyLauncher::childPid();
    ASSERT_TRUE(waitUntil([] { return HlsProxyLauncher::lookupPort() > 0; }, 15000));
    ASSERT_GT(HlsProxyLauncher::lookupPort(), 0);

    ::kill(pid_t(child), SIGKILL);
    // Still there for kill(), but no longer a live process: a zombie.
    const auto zombie = [child] {
        return ::kill(pid_t(child), 0) == 0 && !HlsProxyLauncher::isLiveProcessOfUser(child);
    };
    ASSERT_TRUE(waitUntil(zombie, 10000));
    EXPECT_EQ(HlsProxyLauncher::lookupPort(), -1);
    EXPECT_FALSE(HlsProxyLauncher::isChildAlive());
}

} // namespace
