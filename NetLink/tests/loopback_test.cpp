#include "NetLink/ctcpclientmanager.h"
#include "NetLink/ctcpclientwidget.h"
#include "NetLink/ctcpserver.h"
#include "NetLink/ctcpservermanager.h"
#include "NetLink/tests/framehelpers.h"
#include "TestKit/signalwait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The application's side: records every message its hook receives.
class RecordingServer : public CTcpServerManager
{
public:
    void on_receiveData(quint32 cid, CMD_DATA &data) override { got(cid, data); }
    CTcpServer *tcpServer() const { return server(); }
    Received got;
};

// A client socket that remembers the size of every write call.
class SliceRecordingSocket : public CTcpSocket
{
public:
    std::vector<qint64> writes;

protected:
    qint64 writeData(const char *data, qint64 size) override
    {
        writes.push_back(size);
        return CTcpSocket::writeData(data, size);
    }
};

void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Loopback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.listenClient(QHostAddress(QHostAddress::LocalHost), 0));
        m_port = m_server.serverPort();
    }
    void TearDown() override
    {
        m_clients.clear();
        flushDeferredDeletes();
    }

    // A plain socket playing an outside local process.
    QTcpSocket *rawClient()
    {
        const int before = m_server.tcpServer()->connectionCount();
        m_clients.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket *socket = m_clients.back().get();
        socket->connectToHost(QHostAddress(QHostAddress::LocalHost), m_port);
        EXPECT_TRUE(socket->waitForConnected(3000));
        EXPECT_TRUE(testkit::waitUntil([this, before] {
            return m_server.tcpServer()->connectionCount() > before;
        }, 3000));
        return socket;
    }

    static void send(QTcpSocket *socket, const QByteArray &bytes)
    {
        socket->write(bytes);
        socket->flush();
    }

    RecordingServer m_server;
    quint16 m_port = 0;
    std::vector<std::unique_ptr<QTcpSocket>> m_clients;
};

} // namespace

TEST(LoopbackListen, ListensOnTheIpv4LoopbackAddressOnly)
{
    const QHostAddress refused[] = {QHostAddress(QHostAddress::Any), QHostAddress(QHostAddress::AnyIPv4),
                                    QHostAddress(QHostAddress::LocalHostIPv6), QHostAddress("0.0.0.0")};
    for (const QHostAddress &address : refused) {
        CTcpServerManager manager;
        EXPECT_FALSE(manager.listenClient(address, 0)) << address.toString().toStdString();
        EXPECT_EQ(manager.serverPort(), 0);
    }
    CTcpServerManager manager;
    ASSERT_TRUE(manager.listenClient(QHostAddress("127.0.0.1"), 0));
    EXPECT_NE(manager.serverPort(), 0);
    // The port is taken, so a second listener there fails and says so.
    CTcpServerManager second;
    EXPECT_FALSE(second.listenClient(QHostAddress(QHostAddress::LocalHost), manager.serverPort()));
    flushDeferredDeletes();
}

TEST_F(Loopback, SplitAndJoinedWritesAreEachDeliveredOnce)
{
    QTcpSocket *client = rawClient();
    const QByteArray a = frameOf(record(300, 2, "alpha"));
    const QByteArray b = frameOf(record(301, 2, patterned(70000)));
    const QByteArray c = frameOf(record(302, 2, QByteArray()));
    const QByteArray stream = a + b + c + a;
    // Pieces that cut inside the pattern, the header, the byte count and the payload.
    const int cuts[] = {2, 17, 26, 30, a.size() + 3, a.size() + 40, a.size() + 30000, stream.size() - 30};
    int from = 0;
    for (int cut : cuts) {
        send(client, stream.mid(from, cut - from));
        from = cut;
        QTimer::singleShot(0, [] {});
        testkit::waitUntil([] { return false; }, 20);
    }
    send(client, stream.mid(from));
    ASSERT_TRUE(testkit::waitUntil([this] { return m_server.got.records.size() >= 4; }, 5000));
    testkit::waitUntil([] { return false; }, 50);
    ASSERT_EQ(m_server.got.records.size(), 4u);
    EXPECT_EQ(m_server.got.records[0].payload, QByteArray("alpha"));
    EXPECT_EQ(m_server.got.records[1].payload, patterned(70000));
    EXPECT_EQ(m_server.got.records[2].cmd, 302u);
    EXPECT_EQ(m_server.got.records[3].cmd, 300u);
}

TEST_F(Loopback, ATwelveMegabyteFrameCrossesBothWays)
{
    constexpr int kFrame = 12000000;
    CTcpClientManager client;
    client.setReconnectInterval(3600 * 1000); // no keep-alive among the records counted here
    client.requestConnectService(m_port);
    ASSERT_EQ(client.socket()->state(), QAbstractSocket::ConnectedState);
    Received clientGot;
    QObject::connect(&client, &CTcpClientManager::sigReceiveData,
                     [&clientGot](quint32 cid, CMD_DATA &d) { clientGot(cid, d); });

    const QByteArray big = patterned(kFrame - NetLink::kFrameHeaderSize);
    Cmd_Data up = record(500, 2, big);
    client.sendData(2, up);
    ASSERT_TRUE(testkit::waitUntil([this] { return !m_server.got.records.empty(); }, 20000));
    ASSERT_EQ(m_server.got.records.size(), 1u);
    EXPECT_EQ(m_server.got.records[0].length, kFrame - NetLink::kFrameHeaderSize);
    EXPECT_TRUE(m_server.got.records[0].payload == big);

    // The frame bound client id 2 to this connection: the reply finds its way back.
    Cmd_Data down = record(501, 2, big);
    m_server.sendData(2, down);
    ASSERT_TRUE(testkit::waitUntil([&] { return !clientGot.records.empty(); }, 20000));
    EXPECT_EQ(clientGot.records[0].cmd, 501u);
    EXPECT_TRUE(clientGot.records[0].payload == big);
}

TEST_F(Loopback, LargeFramesAreWrittenInSlicesOfFiveMebibytes)
{
    SliceRecordingSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), m_port);
    ASSERT_TRUE(socket.waitForConnected(3000));
    Cmd_Data d = record(500, 1, QByteArray(12000000 - NetLink::kFrameHeaderSize, 'z'));
    socket.sendData(1, d);
    ASSERT_TRUE(testkit::waitUntil([this] { return !m_server.got.records.empty(); }, 20000));
    EXPECT_EQ(socket.writes, (std::vector<qint64>{5242880, 5242880, 1514240}));
}

TEST_F(Loopback, HostileFramesCloseOnlyTheirConnection)
{
    QTcpSocket *honest = rawClient();
    const std::pair<const char *, QByteArray> hostile[] = {
        {"negative length", rawFrame(200, 3, 0xFFFFFFFEu, 0xFFFFFFFEu, "xx")},
        {"huge length", rawFrame(200, 3, 0x7FFFFFFFu, 0x7FFFFFFFu, "")},
        {"count mismatch", rawFrame(200, 3, 3, 2000000, "abc")},
    };
    for (const auto &[name, bytes] : hostile) {
        QTcpSocket *attacker = rawClient();
        QSignalSpy closed(attacker, &QTcpSocket::disconnected);
        // The server closes at once: it neither waits for the claimed bytes nor blocks.
        send(attacker, bytes);
        EXPECT_TRUE(testkit::waitForSignal(closed, 1, 3000)) << name;
        ASSERT_TRUE(testkit::waitUntil([this] { return m_server.tcpServer()->connectionCount() == 1; }, 3000))
            << name;

        const size_t before = m_server.got.records.size();
        send(honest, frameOf(record(201, 4, name)));
        ASSERT_TRUE(testkit::waitUntil([&] { return m_server.got.records.size() == before + 1; }, 3000))
            << name;
        EXPECT_EQ(m_server.got.records.back().payload, QByteArray(name));
    }
    EXPECT_EQ(honest->state(), QAbstractSocket::ConnectedState);
}

TEST_F(Loopback, AWrongCheckIsDroppedWithoutClosingTheConnection)
{
    QTcpSocket *client = rawClient();
    send(client, rawFrame(200, 1, 1, 1, "x", 0xFFFFFFFFu, 99));
    testkit::waitUntil([] { return false; }, 50);
    send(client, frameOf(record(202, 1, "after")));
    ASSERT_TRUE(testkit::waitUntil([this] { return !m_server.got.records.empty(); }, 3000));
    EXPECT_EQ(m_server.got.records[0].payload, QByteArray("after"));
    EXPECT_EQ(client->state(), QAbstractSocket::ConnectedState);
}

TEST_F(Loopback, RepliesGoToTheConnectionThatLastSentTheClientId)
{
    QTcpSocket *first = rawClient();
    QTcpSocket *second = rawClient();
    auto arrived = [](QTcpSocket *s, int bytes) {
        return testkit::waitUntil([s, bytes] { return s->bytesAvailable() >= bytes; }, 3000);
    };
    auto quiet = [](QTcpSocket *s) {
        testkit::waitUntil([] { return false; }, 100);
        return s->bytesAvailable() == 0;
    };
    Cmd_Data reply = record(400, 2, "r");
    const int replySize = frameOf(reply).size();

    // Nobody has said it is client 2 yet: nothing goes anywhere.
    m_server.sendData(2, reply);
    EXPECT_TRUE(quiet(first));
    EXPECT_TRUE(quiet(second));

    send(first, frameOf(record(100, 2, "")));
    ASSERT_TRUE(testkit::waitUntil([this] { return m_server.got.records.size() == 1; }, 3000));
    m_server.sendData(2, reply);
    ASSERT_TRUE(arrived(first, replySize));
    EXPECT_EQ(first->readAll(), frameOf(reply));
    EXPECT_TRUE(quiet(second));

    // A later frame with the same id from another connection takes the binding over.
    send(second, frameOf(record(250, 2, "me too")));
    ASSERT_TRUE(testkit::waitUntil([this] { return m_server.got.records.size() == 2; }, 3000));
    m_server.sendData(2, reply);
    ASSERT_TRUE(arrived(second, replySize));
    second->readAll();
    EXPECT_TRUE(quiet(first));
    EXPECT_EQ(m_server.tcpServer()->connectionCount(), 2);

    // Once that connection is gone nothing more goes to id 2; other ids still work.
    send(first, frameOf(record(100, 1, "")));
    ASSERT_TRUE(testkit::waitUntil([this] { return m_server.got.records.size() == 3; }, 3000));
    second->disconnectFromHost();
    ASSERT_TRUE(testkit::waitUntil([this] { return m_server.tcpServer()->connectionCount() == 1; }, 3000));
    m_server.sendData(2, reply);
    Cmd_Data toOne = record(401, 1, "one");
    m_server.sendData(1, toOne);
    ASSERT_TRUE(arrived(first, frameOf(toOne).size()));
    EXPECT_EQ(first->readAll(), frameOf(toOne));
}

TEST_F(Loopback, ClientManagerSendsAKeepAliveEveryInterval)
{
    QTcpServer raw;
    ASSERT_TRUE(raw.listen(QHostAddress(QHostAddress::LocalHost), 0));
    CTcpClientManager client;
    client.setReconnectInterval(40);
    client.requestConnectService(raw.serverPort());
    ASSERT_TRUE(testkit::waitUntil([&] { return raw.hasPendingConnections(); }, 3000));
    std::unique_ptr<QTcpSocket> peer(raw.nextPendingConnection());
    ASSERT_TRUE(testkit::waitUntil([&] { return peer->bytesAvailable() >= 56; }, 3000));
    const QByteArray bytes = peer->readAll();
    ASSERT_EQ(bytes.size() % 28, 0);
    Cmd_Data keepAlive = record(109, 1, QByteArray());
    for (int at = 0; at < bytes.size(); at += 28)
        EXPECT_EQ(bytes.mid(at, 28), frameOf(keepAlive)) << at;
}

TEST_F(Loopback, ClientWidgetRegistersByWindowNameAndEndsWithTheLink)
{
    const std::pair<QString, quint32> names[] = {{"OrvaService", 2}, {"OrvaMain", 1}, {"Other", 0}};
    for (const auto &[name, cid] : names) {
        m_server.got.records.clear();
        CTcpClientWidget widget;
        widget.setWindName(name);
        EXPECT_EQ(widget.windowTitle(), name);
        QSignalSpy exits(&widget, &CTcpClientWidget::exitApp);
        widget.requestConnectService(m_port);
        ASSERT_TRUE(testkit::waitUntil([this] { return !m_server.got.records.empty(); }, 3000)) << name.toStdString();
        const Cmd_Data &reg = m_server.got.records[0];
        EXPECT_EQ(reg.cmd, 100u);
        EXPECT_EQ(reg.cid, cid);
        EXPECT_EQ(reg.reserved, -1);
        EXPECT_EQ(reg.length, 0);

        m_server.disConnectClient();
        ASSERT_TRUE(testkit::waitForSignal(exits, 1, 3000)) << name.toStdString();
        testkit::waitUntil([] { return false; }, 50);
        EXPECT_EQ(exits.count(), 1);
        Cmd_Data late = record(300, cid, "late");
        widget.sendData(cid, late);  // the link is gone: nothing happens
        flushDeferredDeletes();
    }
}

namespace {
// Answers every record from inside the hook, as the command service may.
class EchoServer : public RecordingServer
{
public:
    void on_receiveData(quint32 cid, CMD_DATA &data) override
    {
        RecordingServer::on_receiveData(cid, data);
        Cmd_Data answer = record(data.cmd + 1, cid, data.payload);
        sendData(cid, answer);
    }
};
} // namespace

TEST(LoopbackEcho, RepliesSentFromTheHookKeepTheStreamInOrder)
{
    EchoServer server;
    ASSERT_TRUE(server.listenClient(QHostAddress(QHostAddress::LocalHost), 0));
    CTcpClientManager client;
    client.requestConnectService(server.serverPort());
    ASSERT_EQ(client.socket()->state(), QAbstractSocket::ConnectedState);
    Received answers;
    QObject::connect(&client, &CTcpClientManager::sigReceiveData,
                     [&answers](quint32 cid, CMD_DATA &d) { answers(cid, d); });
    constexpr int kCount = 200;
    QByteArray burst;
    for (int i = 0; i < kCount; ++i)
        burst += frameOf(record(1000 + 2 * i, 3, patterned(i * 97)));
    client.socket()->write(burst);
    ASSERT_TRUE(testkit::waitUntil([&] { return answers.records.size() >= size_t(kCount); }, 10000));
    ASSERT_EQ(server.got.records.size(), size_t(kCount));
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(server.got.records[i].cmd, quint32(1000 + 2 * i));
        EXPECT_EQ(answers.records[i].cmd, quint32(1001 + 2 * i));
        EXPECT_TRUE(answers.records[i].payload == patterned(i * 97)) << i;
    }
    flushDeferredDeletes();
}

TEST_F(Loopback, AClientIdDoesNotFollowAReusedDescriptorToANewPeer)
{
    QTcpSocket *gone = rawClient();
    send(gone, frameOf(record(100, 2, "")));
    ASSERT_TRUE(testkit::waitUntil([this] { return m_server.got.records.size() == 1; }, 3000));
    gone->disconnectFromHost();
    ASSERT_TRUE(testkit::waitUntil([this] { return m_server.tcpServer()->connectionCount() == 0; }, 3000));

    // The system hands the lowest free descriptor to the next connection: often the same one.
    QTcpSocket *stranger = rawClient();
    Cmd_Data reply = record(400, 2, "for the old client only");
    m_server.sendData(2, reply);
    testkit::waitUntil([] { return false; }, 100);
    EXPECT_EQ(stranger->bytesAvailable(), 0);
}
