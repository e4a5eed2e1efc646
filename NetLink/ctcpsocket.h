#pragma once

#include "NetLink/cmddata.h"
#include "NetLink/netlink.h"
#include "NetLink/netlink_global.h"

#include <QByteArray>
#include <QTcpSocket>
#include <QTimer>
#include <deque>

// One end of a local link: frames outgoing records and cuts incoming bytes into records.
// A frame that cannot be honest (negative or oversized length, a byte count that disagrees
// with the length) closes the connection; nothing else is affected.
// Sending never blocks the owning thread: frames wait in a queue that drains as the peer
// reads. A peer that lets the queue pass its cap, or reads nothing for the stall limit, loses
// the connection, so one stuck local process cannot freeze or exhaust this one.
class NETLINK_EXPORT CTcpSocket : public QTcpSocket
{
    Q_OBJECT
public:
    // Largest slice handed to one write call.
    static constexpr int kWriteSlice = 0x500000;
    // Most bytes taken from the socket per read.
    static constexpr int kReadChunk = 1024 * 1024;

    explicit CTcpSocket(QObject *parent = nullptr);
    ~CTcpSocket() override;

    // Most bytes one connection may hold unsent: two of the largest frames.
    static constexpr qint64 kMaxQueuedBytes = 2 * (qint64(NetLink::kFrameHeaderSize) + NetLink::kMaxPayload);

    // Queues the record's frame and returns at once; the frame goes out in slices.
    void sendData(unsigned int cid, Cmd_Data &data);
    bool setSocketHandel(qintptr handle);
    qintptr getSocketHandel() const { return m_socketHandle; }

    // Bytes as they came off the connection: appended to the receive buffer, then parsed.
    void appendReceData(const QByteArray &bytes);
    int receiveBufferSize() const { return m_receBuffer.size(); }

    // How long queued bytes may wait without the peer reading any (30 s unless changed).
    void setWriteWaitMs(int ms);
    void setMaxQueuedBytes(qint64 bytes) { m_maxQueued = bytes; }
    // Bytes sent but not yet taken by the system: this queue and the socket's own buffer.
    qint64 queuedBytes() const { return m_queued + bytesToWrite(); }
    int receiveBufferCapacity() const { return m_receBuffer.capacity(); }

signals:
    void receiveData(quint32 cid, CMD_DATA &data);
    void tcpConnected(qintptr handel, quint16 nport, QString strAddress);
    void tcpDisconnected(qintptr handel, quint16 nport, QString strAddress);

public slots:
    void on_readData();
    void on_tcpError(QAbstractSocket::SocketError socketError);
    void on_tcpDisconnected();
    void on_tcpConnected();
    void on_receiveData(quint32 cid, CMD_DATA &data);

private:
    void pumpWrites();
    void onBytesWritten();
    void dropQueue();
    void parseReceData();
    void refuseFrame(const char *why);
    // Keeps only the end of the buffer that may be the start of the next pattern.
    void keepPatternPrefix();

    QByteArray m_receBuffer;
    QByteArray m_magic;
    qintptr m_socketHandle = 0;
    std::deque<QByteArray> m_outFrames;
    int m_outOffset = 0;  // bytes of the front frame already handed to the socket
    qint64 m_queued = 0;  // bytes in m_outFrames not yet handed over
    qint64 m_maxQueued = kMaxQueuedBytes;
    QTimer m_stallTimer;
    bool m_parsing = false;
};
