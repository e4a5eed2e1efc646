#include "NetLink/ctcpclientmanager.h"
#include "NetLink/tests/framehelpers.h"
#include "TestKit/rawlistener.h"
#include "TestKit/signalwait.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// More than the loopback buffers of both ends hold together.
constexpr int kBigFrame = 30000000;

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
        Cmd_Data big = m_big;
        m_client.sendData(1, big);
    }

    // A local process that connects and then never reads.
    testkit::RawListener m_peer{4};
    CTcpClientManager m_client;
    const Cmd_Data m_big = record(500, 1, patterned(kBigFrame - NetLink::kFrameHeaderSize));
};

} // namespace

TEST_F(StalledPeer, TheThreadKeepsTurningWhileALargeFrameWaits)
{
    m_client.socket()->setWriteWaitMs(60000);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(10);
    sendBig();
    // One second of this thread's life with the frame stuck and keep-alives due every 20 ms:
    // a keep-alive that waited for its bytes would spend it blocked, and the ticker with it.
    QElapsedTimer clock;
    clock.start();
    testkit::waitUntil([&clock] { return clock.elapsed() >= 1000; }, 5000);
    EXPECT_GE(ticks, 10);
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
