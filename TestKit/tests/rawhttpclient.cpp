/*
 * Drives a blocking QTcpSocket against the local host. What is read is appended to m_buffer;
 * readUntil only searches it, readResponse cuts one answer off its front, and take empties it.
 * Bytes past an answer stay for the next call, so several answers on one connection can be read in
 * turn.
 */
#include "TestKit/tests/rawhttpclient.h"

#include <QElapsedTimer>
#include <QHostAddress>

bool RawHttpClient::connectTo(quint16 port, int timeoutMs)
{
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    return m_socket.waitForConnected(timeoutMs);
}

bool RawHttpClient::send(const QByteArray &bytes)
{
    if (m_socket.write(bytes) != bytes.size())
        return false;
    while (m_socket.bytesToWrite() > 0) {
        // The 5000 ms bound each wait, not the whole send, so a slow peer that keeps reading does
        // not fail it.
        if (!m_socket.waitForBytesWritten(5000))
            return false;
    }
    return true;
}

bool RawHttpClient::readMore(int timeoutMs)
{
    // Bytes already there are taken first, since waitForReadyRead waits for new ones and could
    // time out with data at hand.
    if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(timeoutMs))
        return false;
    m_buffer += m_socket.readAll();
    return true;
}

bool RawHttpClient::readUntil(const QByteArray &bytes, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!m_buffer.contains(bytes)) {
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0 || !readMore(static_cast<int>(left)))
            return false;
    }
    return true;
}

QByteArray RawHttpClient::readResponse(int timeoutMs, bool toHead)
{
    QElapsedTimer timer;
    timer.start();
    // Kept at 1 or more, because Qt takes a wait of -1 as no time limit.
    auto left = [&] { return static_cast<int>(qMax<qint64>(1, timeoutMs - timer.elapsed())); };
    if (!readUntil("\r\n\r\n", timeoutMs))
        return {};
    const int headEnd = m_buffer.indexOf("\r\n\r\n") + 4;
    const QByteArray head = m_buffer.left(headEnd).toLower();
    int end = headEnd;
    const int lengthAt = head.indexOf("\r\ncontent-length:");
    if (toHead) {
        // The head is all there is.
    } else if (head.contains("transfer-encoding: chunked")) {
        // Starting two bytes early lets the head's last line break match, so an empty chunked
        // body, just "0\r\n\r\n", is found too.
        while (m_buffer.indexOf("\r\n0\r\n\r\n", headEnd - 2) < 0) {
            if (timer.elapsed() >= timeoutMs || !readMore(left()))
                return {};
        }
        end = m_buffer.indexOf("\r\n0\r\n\r\n", headEnd - 2) + 7;
    } else if (lengthAt >= 0) {
        // 17 is the length of "\r\ncontent-length:"; the head is lowercased, so the letter case
        // sent does not matter.
        const int valueAt = lengthAt + 17;
        const int length = head.mid(valueAt, head.indexOf("\r\n", valueAt) - valueAt).trimmed().toInt();
        end = headEnd + length;
        while (m_buffer.size() < end) {
            if (timer.elapsed() >= timeoutMs || !readMore(left()))
                return {};
        }
    }
    const QByteArray response = m_buffer.left(end);
    m_buffer.remove(0, end);
    return response;
}

bool RawHttpClient::waitForClose(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (m_socket.state() == QAbstractSocket::ConnectedState && timer.elapsed() < timeoutMs) {
        if (m_socket.waitForReadyRead(static_cast<int>(qMax<qint64>(1, timeoutMs - timer.elapsed()))))
            m_buffer += m_socket.readAll();
    }
    // Collects bytes that came in with the close, so take still returns them.
    m_buffer += m_socket.readAll();
    return m_socket.state() != QAbstractSocket::ConnectedState;
}

QByteArray RawHttpClient::take()
{
    const QByteArray bytes = m_buffer;
    m_buffer.clear();
    return bytes;
}
