/*
 * Checks how ComNetServer tells online from offline, first through a direct checkNetwork call and
 * then through the running watch. The probe targets are loopback ports or a name that cannot
 * resolve, so the results do not depend on the machine's own connection. Most watch tests write
 * their settings with configure(), create the instance, and collect its queued signal in
 * m_results. TearDown frees the instance, so each test starts its own watch.
 */
#include "Common/net/comnetserver.h"

#include "Common/tests/settingsfixture.h"
#include "TestKit/closedport.h"
#include "TestKit/rawlistener.h"
#include "TestKit/signalwait.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// A loopback port that neither accepts nor refuses: its accept queue is full, so a further
// connection attempt waits until the prober gives up.
class UnresponsivePort
{
public:
    UnresponsivePort() : m_listen(0)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(m_listen.port());
        for (int i = 0; i < 3; ++i) {
            // Non-blocking, since a connect to a full queue would otherwise hold up the
            // constructor itself. The result of connect is ignored because an attempt still in
            // progress is expected.
            const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
            ::fcntl(filler, F_SETFL, O_NONBLOCK);
            ::connect(filler, reinterpret_cast<sockaddr *>(&address), sizeof address);
            // The sockets stay open for the object's lifetime, as they are what keeps the queue
            // full. The short sleep after the loop gives the attempts time to settle.
            m_fillers.push_back(filler);
        }
        ::usleep(50 * 1000);
    }
    ~UnresponsivePort()
    {
        for (int fd : m_fillers)
            ::close(fd);
    }
    QString target() const { return QString("127.0.0.1:%1").arg(m_listen.port()); }

private:
    testkit::RawListener m_listen;
    std::vector<int> m_fillers;
};

// Nothing listens on this port, so a connection attempt is refused at once instead of timing out.
QString closedPortTarget()
{
    return QString("127.0.0.1:%1").arg(testkit::closedPort());
}

// The top-level name "invalid" is reserved and never registered, so looking up this host fails.
const char *const kUnknownHost = "no-such-host.invalid";

TEST(ComNetServerProbe, WhatCountsAsOnline)
{
    QTcpServer listening;
    ASSERT_TRUE(listening.listen(QHostAddress::LocalHost));
    const QString open = QString("127.0.0.1:%1").arg(listening.serverPort());
    UnresponsivePort silent;

    struct Case { const char *name; QStringList publicHosts; QString serviceHost; bool online; };
    // Connected, refused and timed out all count as online; a failed lookup does not. When no
    // public host gives an online answer, or none is listed, the service host decides.
    const Case cases[] = {
        {"connected", {open}, kUnknownHost, true},
        {"refused", {closedPortTarget()}, kUnknownHost, true},
        {"timed out", {silent.target()}, kUnknownHost, true},
        {"unknown host", {kUnknownHost}, kUnknownHost, false},
        {"fall-back to the service", {kUnknownHost}, open, true},
        {"no public sites", {}, open, true},
    };
    for (const Case &c : cases) {
        ComNetServer::ProbeSettings settings;
        settings.publicHosts = c.publicHosts;
        settings.serviceHost = c.serviceHost;
        // Bounds the "timed out" case, which would otherwise wait on the silent port.
        settings.connectTimeoutMs = 300;
        EXPECT_EQ(ComNetServer::checkNetwork(settings), c.online) << c.name;
    }
}

// Guards g_log, because the message handler can run on a thread other than the test's.
std::mutex g_logMutex;
QStringList g_log;
void collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_log << message;
}

class NetWatch : public orvatest::SettingsTest
{
protected:
    void TearDown() override
    {
        // The watch is freed before the base fixture's TearDown, so it is not running while the
        // settings are taken down. g_exit is global and must be reset, or later tests would find
        // probing switched off.
        ComNetServer::freeinstance();
        g_exit = false;
        orvatest::SettingsTest::TearDown();
    }

    void configure(const QString &hosts, const QString &service, int timeoutMs, int onlineMs, int offlineMs)
    {
        // The two-argument arg() fills %1 and %2 in one step, which leaves %3 as the lowest marker
        // for the timeout and so on. The file has to be written before restart() for the new
        // values to count.
        writeFile(settingFile(), QString("[NetworkWatch]\nprobe_hosts=\"%1\"\nservice_host=%2\n"
                                         "probe_timeout_ms=%3\nonline_period_ms=%4\noffline_period_ms=%5\n")
                                     .arg(hosts, service)
                                     .arg(timeoutMs)
                                     .arg(onlineMs)
                                     .arg(offlineMs)
                                     .toUtf8());
        restart();
    }

    // Results of sigCurrentNetwork, delivered to this thread as the application model gets them.
    void watch()
    {
        // instance() creates the watch if there is none yet. The queued connection runs the lambda
        // on the thread of m_receiver, so m_results needs no lock, but results arrive only while
        // that thread handles events.
        QObject::connect(ComNetServer::instance(), &ComNetServer::sigCurrentNetwork, &m_receiver,
                         [this](bool connected) { m_results << connected; }, Qt::QueuedConnection);
    }

    QObject m_receiver;
    QList<bool> m_results;
};

TEST_F(NetWatch, DefaultsAreThePublicSitesAndTheirPeriods)
{
    const ComNetServer::ProbeSettings settings = ComNetServer::probeSettings();
    EXPECT_EQ(settings.publicHosts.size(), 3);
    EXPECT_FALSE(settings.serviceHost.isEmpty());
    EXPECT_EQ(settings.connectTimeoutMs, 2000);
    EXPECT_EQ(settings.onlinePeriodMs, 10000);
    EXPECT_EQ(settings.offlinePeriodMs, 2000);
}

TEST_F(NetWatch, OfflineUntilTheFirstProbeThenOnline)
{
    UnresponsivePort silent;
    // The silent port holds the first probe for up to 600 ms, long enough for the next line to see
    // the initial offline answer. The timeout then counts as online.
    configure(silent.target(), kUnknownHost, 600, 10000, 2000);
    EXPECT_FALSE(isHaveNetWork()); // creates the watch; the first probe is still waiting
    watch();
    ASSERT_TRUE(testkit::waitUntil([this] { return !m_results.isEmpty(); }, 5000));
    EXPECT_EQ(m_results.first(), true);
    EXPECT_TRUE(isHaveNetWork());
}

TEST_F(NetWatch, NoNetworkIsSignalledAndLoggedEveryOfflinePeriod)
{
    // An offline period of 100 ms lets three rounds finish well within the 10 seconds allowed.
    configure(QString("%1,%1,%1").arg(kUnknownHost), kUnknownHost, 300, 10000, 100);
    {
        std::lock_guard<std::mutex> lock(g_logMutex);
        g_log.clear();
    }
    QtMessageHandler previous = qInstallMessageHandler(collect);
    ComNetServer::instance();
    watch();
    const bool three = testkit::waitUntil([this] { return m_results.size() >= 3; }, 10000);
    // Freed before the old handler returns, so that no late probe logs elsewhere. The ASSERT waits
    // until after both steps, because it leaves the function on failure and would skip them.
    ComNetServer::freeinstance();
    qInstallMessageHandler(previous);
    ASSERT_TRUE(three);
    EXPECT_FALSE(m_results.contains(true));
    std::lock_guard<std::mutex> lock(g_logMutex);
    EXPECT_GE(g_log.filter("Internet check : no internet").size(), 3);
}

// A refused or listening port answers at once: the first probe's signal may go out before
// watch() has connected to it, and the next comes only after the online period. These tests
// therefore wait on the kept answer, which no timing can lose, and use the signal only to
// check that no further probe follows.
TEST_F(NetWatch, RefusedPortStillCountsAsOnline)
{
    configure(closedPortTarget(), kUnknownHost, 300, 10000, 100);
    watch();
    ASSERT_TRUE(testkit::waitUntil([] { return ComNetServer::instance()->isConnectedNetwork(); }, 5000));
    // The condition is never true, so this is a plain 50 ms wait in which a wrong second result
    // could arrive.
    testkit::waitUntil([] { return false; }, 50);
    EXPECT_FALSE(m_results.contains(false));
}

TEST_F(NetWatch, FreeingDuringTheOnlineWaitIsQuick)
{
    QTcpServer listening;
    ASSERT_TRUE(listening.listen(QHostAddress::LocalHost));
    configure(QString("127.0.0.1:%1").arg(listening.serverPort()), kUnknownHost, 300, 10000, 100);
    watch();
    ASSERT_TRUE(testkit::waitUntil([] { return ComNetServer::instance()->isConnectedNetwork(); }, 5000));
    // Gives the watch time to finish its probe and enter the 10000 ms online wait. freeinstance()
    // must then cut that wait short, hence the 1000 ms bound below.
    testkit::waitUntil([] { return false; }, 300);
    QElapsedTimer clock;
    clock.start();
    ComNetServer::freeinstance();
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_LE(m_results.size(), 1); // one probe, then waiting out the online period
}

TEST_F(NetWatch, NothingIsProbedOnceTheApplicationQuits)
{
    QTcpServer listening;
    ASSERT_TRUE(listening.listen(QHostAddress::LocalHost));
    configure(QString("127.0.0.1:%1").arg(listening.serverPort()), kUnknownHost, 300, 10000, 100);
    // Set before the instance exists, so not even the first probe may run. The port is listening,
    // so any probe would have reported online and failed the checks below.
    g_exit = true;
    ComNetServer::instance();
    watch();
    testkit::waitUntil([] { return false; }, 300);
    EXPECT_TRUE(m_results.isEmpty());
    EXPECT_FALSE(isHaveNetWork());
}

} // namespace
