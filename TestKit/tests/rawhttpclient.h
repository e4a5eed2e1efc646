#pragma once

#include <QByteArray>
#include <QTcpSocket>

// A plain TCP client that writes requests byte for byte and reads answers as they come, for
// what a library client hides: framing, connection reuse, half-sent requests.
class RawHttpClient
{
public:
    bool connectTo(quint16 port, int timeoutMs = 5000);
    bool send(const QByteArray &bytes);
    // Reads until `bytes` has been seen in what came since the last take, at most `timeoutMs`.
    bool readUntil(const QByteArray &bytes, int timeoutMs = 5000);
    // Reads one answer: head, then a Content-Length body or a chunked body up to its end
    // (no body after the head when it answers a HEAD request).
    QByteArray readResponse(int timeoutMs = 5000, bool toHead = false);
    // Whether the server closes the connection within `timeoutMs`.
    bool waitForClose(int timeoutMs = 5000);
    // What was read and not taken yet.
    QByteArray take();
    void close() { m_socket.abort(); }

private:
    bool readMore(int timeoutMs);

    QTcpSocket m_socket;
    QByteArray m_buffer;
};
