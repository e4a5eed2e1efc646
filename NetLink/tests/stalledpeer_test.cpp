#include "ctcpclientmanager.h"
#include "framehelpers.h"
#include "signalwait.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A local process that connects and then never reads: the system completes the connection in
// the listen queue and nobody takes a byte off it once the buffers are full.
class SilentPeer
{
public:
    SilentPeer()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_listen, 4);
        socklen_t length = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentPeer() { ::close(m_listen); }
    quint16 port() const { return m_port; }

private:
    int m_listen = -1;
    quint16 m_port = 0;
};

constexpr int kBigFrame = 12000000;

class StalledPeer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_client.setReconnectInterval(20); // keep-alives keep coming while the frame is stuck
        m_client.requestConnectService(m_peer.port());
        ASSERT_EQ(m_client.socket()->state(), QAbstractSocket::ConnectedState);
    }
    void sendBig()
    {
        Cmd_Data big = record(500, 1, patterned(kBigFrame - NetLink::kFrameHeaderSize));
        m_client.sendData(1, big);
    }

    SilentPeer m_peer;
    CTcpClientManager m_client;
};

} // namespace

TEST_F(StalledPeer, TheThreadKeepsTurningWhileALargeFrameWaits)
{
    m_client.socket()->setWriteWaitMs(60000);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(10);
    QElapsedTimer clock;
    clock.start();

    sendBig();
    // One second of this thread's life from before the send: a blocking write would have
    // spent it inside sendData or a keep-alive, and the ticker would hardly have run.
    testkit::waitUntil([&clock] { return clock.elapsed() >= 1000; }, 5000);
    EXPECT_GE(ticks, 40);
    EXPECT_EQ(m_client.socket()->state(), QAbstractSocket::ConnectedState);
    EXPECT_GT(m_client.socket()->queuedBytes(), 0);
}

TEST_F(StalledPeer, APeerThatReadsNothingLosesTheConnectionAfterTheStallLimit)
{
    QSignalSpy closed(m_client.socket(), &QAbstractSocket::disconnected);
    m_client.socket()->setWriteWaitMs(200);
    sendBig();
    ASSERT_TRUE(testkit::waitForSignal(closed, 1, 5000));
    EXPECT_EQ(m_client.socket()->queuedBytes(), 0);
}

TEST_F(StalledPeer, QueuedBytesPastTheCapCloseTheConnection)
{
    m_client.socket()->setWriteWaitMs(60000);
    m_client.socket()->setMaxQueuedBytes(kBigFrame + kBigFrame / 2);
    QSignalSpy closed(m_client.socket(), &QAbstractSocket::disconnected);
    sendBig();
    testkit::waitUntil([] { return false; }, 200);
    ASSERT_EQ(closed.count(), 0);
    sendBig();
    ASSERT_TRUE(testkit::waitForSignal(closed, 1, 3000));
    EXPECT_EQ(m_client.socket()->queuedBytes(), 0);
}
