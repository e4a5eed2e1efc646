/*
 * A TCP client for the local host that gathers everything it receives in one buffer. The socket's
 * signals fill the buffer and set the closed flag, while the waiting methods run the event loop
 * through waitUntil() until their condition holds or time runs out.
 */
#include "TestKit/socketclient.h"

#include "TestKit/signalwait.h"

#include <QHostAddress>

namespace testkit {

SocketClient::SocketClient()
{
    QObject::connect(&m_socket, &QIODevice::readyRead, [this] { m_received += m_socket.readAll(); });
    QObject::connect(&m_socket, &QAbstractSocket::disconnected, [this] {
        // The last bytes are taken before m_closed is set, so once waitForClose() succeeds the
        // buffer includes them.
        if (m_socket.isReadable())
            m_received += m_socket.readAll();
        m_closed = true;
    });
}

bool SocketClient::connectTo(quint16 port, int timeoutMs)
{
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    return waitUntil([this] { return m_socket.state() == QAbstractSocket::ConnectedState; }, timeoutMs);
}

bool SocketClient::send(const QByteArray &bytes, int timeoutMs)
{
    if (m_socket.write(bytes) != bytes.size())
        return false;
    // True means the bytes were handed to the system, not that the peer has read them.
    return waitUntil([this] { return m_socket.bytesToWrite() == 0; }, timeoutMs);
}

bool SocketClient::waitFor(const QByteArray &bytes, int timeoutMs)
{
    // Searches everything received so far, so bytes that came earlier satisfy it at once.
    return waitUntil([&] { return m_received.contains(bytes); }, timeoutMs);
}

bool SocketClient::waitForSize(int count, int timeoutMs)
{
    return waitUntil([&] { return m_received.size() >= count; }, timeoutMs);
}

bool SocketClient::waitForClose(int timeoutMs)
{
    return waitUntil([this] { return m_closed; }, timeoutMs);
}

QByteArray SocketClient::body() const
{
    const int end = m_received.indexOf("\r\n\r\n");
    return end < 0 ? QByteArray() : m_received.mid(end + 4);
}

} // namespace testkit
