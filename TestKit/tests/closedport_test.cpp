/*
 * Checks that the port from closedPort() refuses clients, cannot be listened on and stays the same
 * from call to call.
 */
#include "TestKit/closedport.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

TEST(ClosedPort, RefusesConnections)
{
    const quint16 port = testkit::closedPort();
    ASSERT_NE(port, 0);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_FALSE(socket.waitForConnected(5000));
    // A timeout would also make waitForConnected() return false; only the error code shows that
    // the connection was actively refused.
    EXPECT_EQ(socket.error(), QAbstractSocket::ConnectionRefusedError) << socket.errorString().toStdString();
}

// A server started later, as another test program's would be, cannot take the port.
TEST(ClosedPort, StaysClosedToLaterServers)
{
    const quint16 port = testkit::closedPort();
    QTcpServer server;
    EXPECT_FALSE(server.listen(QHostAddress::LocalHost, port));
    EXPECT_FALSE(server.listen(QHostAddress::Any, port));
    EXPECT_EQ(testkit::closedPort(), port);
}

} // namespace
