#pragma once

#include "cmddata.h"
#include "netlink_global.h"

#include <QTcpSocket>

// One end of a local link: frames outgoing records and cuts incoming bytes into records.
// A frame that cannot be honest (negative or oversized length, a byte count that disagrees
// with the length) closes the connection; nothing else is affected.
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

    // Writes the record's frame in slices, then waits a bounded time for it to go out.
    void sendData(unsigned int cid, Cmd_Data &data);
    bool setSocketHandel(qintptr handle);
    qintptr getSocketHandel() const { return m_socketHandle; }

    // Bytes as they came off the connection: appended to the receive buffer, then parsed.
    void appendReceData(const QByteArray &bytes);
    int receiveBufferSize() const { return m_receBuffer.size(); }

    // How long sendData waits for the bytes to be written (30 s unless changed).
    void setWriteWaitMs(int ms) { m_writeWaitMs = ms; }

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
    void parseReceData();
    void refuseFrame(const char *why);
    // Keeps only the end of the buffer that may be the start of the next pattern.
    void keepPatternPrefix();

    QByteArray m_receBuffer;
    QByteArray m_magic;
    qintptr m_socketHandle = 0;
    int m_writeWaitMs = 30000;
    bool m_parsing = false;
};
