#include "NetLink/ctcpsocket.h"

#include "NetLink/netlink.h"

#include <QDataStream>
#include <QDebug>
#include <QHostAddress>
#include <QPointer>
#include <QtEndian>

namespace {

// The receive buffer never needs more than one whole frame plus one read.
constexpr int kMaxBuffer = NetLink::kFrameHeaderSize + NetLink::kMaxPayload + CTcpSocket::kReadChunk;

quint32 wordAt(const QByteArray &bytes, int offset)
{
    return qFromBigEndian<quint32>(bytes.constData() + offset);
}

} // namespace

CTcpSocket::CTcpSocket(QObject *parent) : QTcpSocket(parent)
{
    QDataStream out(&m_magic, QIODevice::WriteOnly);
    out << qint32(NetLink::kFrameHead);
    setReadBufferSize(kReadChunk);
    connect(this, &QAbstractSocket::errorOccurred, this, &CTcpSocket::on_tcpError);
    connect(this, &QAbstractSocket::connected, this, &CTcpSocket::on_tcpConnected);
    connect(this, &QAbstractSocket::disconnected, this, &CTcpSocket::on_tcpDisconnected);
    connect(this, &QIODevice::readyRead, this, &CTcpSocket::on_readData);
    connect(this, &QIODevice::bytesWritten, this, &CTcpSocket::onBytesWritten);
    m_stallTimer.setSingleShot(true);
    m_stallTimer.setInterval(30000);
    connect(&m_stallTimer, &QTimer::timeout, this, [this] {
        qWarning() << "[OrvaNetwork]" << "CTcpSocket::sendData" << "the peer reads nothing,"
                   << queuedBytes() << "bytes waiting - closing the connection";
        dropQueue();
        abort();
    });
}

CTcpSocket::~CTcpSocket()
{
    // The base destructor still closes the connection and signals it; by then this part of
    // the object is gone, so its own slots must no longer be called.
    disconnect(this, nullptr, this, nullptr);
    m_receBuffer.clear();
    m_magic.clear();
    qDebug() << "NetLink Destruct" << "[" << "~CTcpSocket" << "]";
}

void CTcpSocket::setWriteWaitMs(int ms)
{
    m_stallTimer.setInterval(ms);
}

void CTcpSocket::sendData(unsigned int cid, Cmd_Data &data)
{
    if (state() != QAbstractSocket::ConnectedState)
        return;
    QByteArray frame = NetLink::packageData(cid, data);
    if (frame.isEmpty())
        return;
    if (queuedBytes() + frame.size() > m_maxQueued) {
        qWarning() << "[OrvaNetwork]" << "CTcpSocket::sendData" << "the peer does not keep up,"
                   << queuedBytes() << "bytes waiting - closing the connection";
        dropQueue();
        abort();
        return;
    }
    m_queued += frame.size();
    m_outFrames.push_back(std::move(frame));
    pumpWrites();
}

// Hands the socket at most one slice beyond what it still holds, so the queue, not the
// socket's unbounded buffer, holds what the peer has not read.
void CTcpSocket::pumpWrites()
{
    while (!m_outFrames.empty() && bytesToWrite() < kWriteSlice
           && state() == QAbstractSocket::ConnectedState) {
        const QByteArray &front = m_outFrames.front();
        const int slice = qMin(kWriteSlice, front.size() - m_outOffset);
        const qint64 taken = write(front.constData() + m_outOffset, slice);
        if (taken <= 0)
            break;
        m_outOffset += int(taken);
        m_queued -= taken;
        if (m_outOffset == front.size()) {
            m_outFrames.pop_front();
            m_outOffset = 0;
        }
    }
    if (queuedBytes() > 0) {
        if (!m_stallTimer.isActive())
            m_stallTimer.start();
    } else {
        m_stallTimer.stop();
    }
}

void CTcpSocket::onBytesWritten()
{
    // The peer took something: it is alive, however slowly.
    m_stallTimer.stop();
    pumpWrites();
}

void CTcpSocket::dropQueue()
{
    m_outFrames.clear();
    m_outOffset = 0;
    m_queued = 0;
    m_stallTimer.stop();
}

bool CTcpSocket::setSocketHandel(qintptr handle)
{
    m_socketHandle = handle;
    return setSocketDescriptor(handle, QAbstractSocket::ConnectedState, QIODevice::ReadWrite);
}

void CTcpSocket::on_readData()
{
    while (bytesAvailable() > 0 && state() == QAbstractSocket::ConnectedState) {
        const QByteArray chunk = read(kReadChunk);
        if (chunk.isEmpty())
            break;
        appendReceData(chunk);
    }
}

void CTcpSocket::appendReceData(const QByteArray &bytes)
{
    m_receBuffer.append(bytes);
    if (m_receBuffer.size() > kMaxBuffer) {
        refuseFrame("receive buffer over its cap");
        return;
    }
    // A handler that sends may let Qt read more in the middle of a frame's delivery; those
    // bytes wait at the end of the buffer for the loop that is already running.
    if (!m_parsing)
        parseReceData();
}

void CTcpSocket::refuseFrame(const char *why)
{
    qWarning() << "[OrvaNetwork]" << "CTcpSocket::parseReceData" << why << "- closing the connection";
    m_receBuffer.clear();
    abort();
}

void CTcpSocket::keepPatternPrefix()
{
    for (int keep = qMin(m_magic.size() - 1, m_receBuffer.size()); keep > 0; --keep) {
        if (m_receBuffer.endsWith(m_magic.left(keep))) {
            m_receBuffer = m_receBuffer.right(keep);
            return;
        }
    }
    m_receBuffer.clear();
}

void CTcpSocket::parseReceData()
{
    m_parsing = true;
    QPointer<CTcpSocket> self(this);
    int at = m_receBuffer.indexOf(m_magic);
    if (at < 0)
        keepPatternPrefix();
    while (at >= 0) {
        if (at > 0)
            m_receBuffer.remove(0, at);
        if (m_receBuffer.size() < NetLink::kFrameHeaderSize)
            break;
        const quint32 head = wordAt(m_receBuffer, 0);
        const quint32 cmd = wordAt(m_receBuffer, 4);
        const quint32 cid = wordAt(m_receBuffer, 8);
        const quint32 length = wordAt(m_receBuffer, 12);
        const quint32 check = wordAt(m_receBuffer, 16);
        const quint32 reserved = wordAt(m_receBuffer, 20);
        const quint32 count = wordAt(m_receBuffer, 24);
        if (!NetLink::checkCRC(head, cmd, cid, length, check)) {
            // Not a frame after all: drop what is here and wait for the next pattern.
            m_receBuffer.clear();
            break;
        }
        const qint32 payloadLength = qint32(length);
        if (payloadLength < 0 || payloadLength > NetLink::kMaxPayload) {
            refuseFrame("frame length out of range");
            break;
        }
        const bool nullPayload = count == 0xFFFFFFFFu;
        if (nullPayload ? payloadLength != 0 : count != length) {
            refuseFrame("payload count does not match the frame length");
            break;
        }
        const int frameSize = NetLink::kFrameHeaderSize + payloadLength;
        // The header's claim reserves nothing: the buffer grows only with bytes that arrive.
        if (m_receBuffer.size() < frameSize)
            break;
        Cmd_Data data;
        data.head = qint32(head);
        data.cmd = cmd;
        data.cid = cid;
        data.length = payloadLength;
        data.check = qint32(check);
        data.reserved = qint32(reserved);
        if (!nullPayload)
            data.payload = m_receBuffer.mid(NetLink::kFrameHeaderSize, payloadLength);
        m_receBuffer.remove(0, frameSize);
        emit receiveData(data.cid, data);
        if (!self)
            return;
        at = m_receBuffer.indexOf(m_magic);
    }
    m_parsing = false;
}

void CTcpSocket::on_tcpConnected()
{
    emit tcpConnected(m_socketHandle, peerPort(), peerAddress().toString());
}

void CTcpSocket::on_tcpDisconnected()
{
    dropQueue();
    emit tcpDisconnected(m_socketHandle, peerPort(), peerAddress().toString());
}

void CTcpSocket::on_tcpError(QAbstractSocket::SocketError socketError)
{
    if (socketError == QAbstractSocket::NetworkError)
        qDebug() << "[OrvaNetwork]" << "QAbstractSocket::NetworkError";
}

void CTcpSocket::on_receiveData(quint32 cid, CMD_DATA &data)
{
    emit receiveData(cid, data);
}
