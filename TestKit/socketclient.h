#pragma once

#include <QByteArray>
#include <QTcpSocket>

namespace testkit {

// A raw TCP client on the loopback address whose every wait runs the event loop, for a server
// that lives on the test's own thread (a blocking client would starve it). Bytes go out
// exactly as given, so a test can split a request anywhere.
//
//   SocketClient client;
//   ASSERT_TRUE(client.connectTo(server.Port()));
//   client.send("GET / HTTP/1.1\r\nHost: 127.0.0.1:" + port + "\r\n\r\n");
//   ASSERT_TRUE(client.waitForClose());
//   EXPECT_TRUE(client.received().startsWith("HTTP/1.1 200 OK\r\n"));
class SocketClient
{
public:
    SocketClient();
    bool connectTo(quint16 port, int timeoutMs = 5000);
    // Writes and waits until the bytes have left, at most `timeoutMs`.
    bool send(const QByteArray &bytes, int timeoutMs = 5000);
    // Waits until the received bytes contain `bytes`.
    bool waitFor(const QByteArray &bytes, int timeoutMs = 5000);
    // Waits until at least `count` bytes have been received.
    bool waitForSize(int count, int timeoutMs = 5000);
    // Waits until the peer has closed the connection.
    bool waitForClose(int timeoutMs = 5000);
    // Everything received so far.
    QByteArray received() const { return m_received; }
    // The body after the first empty line, or empty when the head is not complete.
    QByteArray body() const;
    bool isClosed() const { return m_closed; }
    // Leaves at once, without a goodbye.
    void abort() { m_socket.abort(); }

private:
    QTcpSocket m_socket;
    QByteArray m_received;
    bool m_closed = false;
};

} // namespace testkit
