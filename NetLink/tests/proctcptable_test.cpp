#include "NetLink/proctcptable.h"
#include "TestKit/signalwait.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Rows as the kernel writes them on this (little-endian) machine: 127.0.0.1 is 0100007F,
// ::1 is ...01000000, ::ffff:127.0.0.1 is ...FFFF00000100007F.
const QByteArray kTables =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
    "   0: 0100007F:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 111 1 0 100 0 0 10 0\n"
    "   1: 0100007F:C739 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  1001        0 222 1 0 20 4 30 10 -1\n"
    "   2: 0100007F:1F90 0100007F:C739 01 00000000:00000000 00:00000000 00000000  1000        0 333 1 0 20 4 30 10 -1\n"
    "   3: 0200007F:C73A 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  1002        0 444 1 0 20 4 30 10 -1\n"
    "   4: XYZ0007F:C73B 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  1003        0 555 1\n"
    "   5: 0100007F:C73C 0100007F:1F90 01 00000000:00000000\n"
    "  sl  local_address                         remote_address                        st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
    "   0: 00000000000000000000000001000000:0050 00000000000000000000000000000000:0000 0A 00000000:00000000 00:00000000 00000000  1004        0 666 1 0\n"
    "   1: 0000000000000000FFFF00000100007F:C73D 0000000000000000FFFF00000100007F:1F90 01 00000000:00000000 00:00000000 00000000  1005        0 777 1 0\n";

TEST(ProcTcpTable, ParsesRowsAndSkipsHeadersAndBrokenOnes)
{
    const QVector<TcpTableEntry> entries = ProcTcpTable::parse(kTables);
    ASSERT_EQ(entries.size(), 6);
    EXPECT_EQ(entries[0].localAddress, QHostAddress("127.0.0.1"));
    EXPECT_EQ(entries[0].localPort, 8080);
    EXPECT_EQ(entries[0].state, ProcTcpTable::kListenState);
    EXPECT_EQ(entries[0].inode, 111u);
    EXPECT_EQ(entries[1].remotePort, 8080);
    EXPECT_EQ(entries[1].state, 1);
    EXPECT_EQ(entries[2].uid, 1000u);
    EXPECT_EQ(entries[3].localAddress, QHostAddress("127.0.0.2"));
    EXPECT_EQ(entries[4].localAddress, QHostAddress("::1"));
    EXPECT_EQ(entries[4].localPort, 80);
    EXPECT_EQ(entries[4].state, ProcTcpTable::kListenState);
    EXPECT_EQ(entries[5].localAddress, QHostAddress("::ffff:127.0.0.1"));
}

TEST(ProcTcpTable, OwnerOfTheConnectionsOtherEnd)
{
    const QVector<TcpTableEntry> entries = ProcTcpTable::parse(kTables);
    const QHostAddress loopback("127.0.0.1");
    struct Case
    {
        const char *what;
        QHostAddress address;
        quint16 port;
        quint16 remotePort;
        std::optional<uint> owner;
    };
    const Case cases[] = {
        {"the peer's row", loopback, 0xC739, 8080, 1001u},
        {"our own end is another row", loopback, 8080, 0xC739, 1000u},
        {"another loopback address", QHostAddress("127.0.0.2"), 0xC73A, 8080, 1002u},
        {"the same port on another address", loopback, 0xC73A, 8080, std::nullopt},
        {"an IPv4 peer on an IPv6 socket", loopback, 0xC73D, 8080, 1005u},
        {"a broken row owns nothing", loopback, 0xC73C, 8080, std::nullopt},
        {"no such connection", loopback, 0xC739, 8081, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ProcTcpTable::ownerOf(entries, c.address, c.port, loopback, c.remotePort), c.owner);
    }
}

TEST(ProcTcpTable, TheSystemTablesShowALiveConnectionsOwner)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(client.waitForConnected(5000));
    ASSERT_TRUE(testkit::waitUntil([&] { return server.hasPendingConnections(); }));
    std::unique_ptr<QTcpSocket> accepted(server.nextPendingConnection());

    const QVector<TcpTableEntry> entries = ProcTcpTable::parse(ProcTcpTable::read());
    const auto owner = ProcTcpTable::ownerOf(entries, accepted->peerAddress(), accepted->peerPort(),
                                             accepted->localAddress(), accepted->localPort());
    ASSERT_TRUE(owner.has_value());
    EXPECT_EQ(*owner, static_cast<uint>(::geteuid()));
    bool listening = false;
    for (const TcpTableEntry &entry : entries)
        listening |= entry.localPort == server.serverPort() && entry.state == ProcTcpTable::kListenState;
    EXPECT_TRUE(listening);
}

} // namespace
