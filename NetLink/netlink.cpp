/*
 * Builds the bytes of one outgoing frame and computes the check word that the receiving socket
 * verifies before it uses the length.
 */
#include "NetLink/netlink.h"

#include <QDataStream>
#include <QDebug>

NetLink::~NetLink()
{
    qDebug() << "NetLink Destruct" << "[" << "~NetLink" << "]";
}

unsigned int NetLink::makeCRC(unsigned int a, unsigned int b, unsigned int c, unsigned int d)
{
    // Unsigned addition wraps modulo 2^32, so an overflowing sum is still well defined and equal
    // at both ends.
    return a + b + c + d;
}

bool NetLink::checkCRC(unsigned int a, unsigned int b, unsigned int c, unsigned int d,
                       unsigned int check)
{
    return makeCRC(a, b, c, d) == check;
}

QByteArray NetLink::packageData(unsigned int cid, Cmd_Data &data)
{
    QByteArray frame;
    if (data.cid != cid || data.cmd < 100u || data.payload.size() > kMaxPayload)
        return frame;
    data.head = kFrameHead;
    data.length = data.payload.size();
    frame.reserve(kFrameHeaderSize + data.length);
    QDataStream out(&frame, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_6);  // stream version 17, big-endian
    // The stream puts a 32-bit byte count before the payload, and that is the seventh header word:
    // "abc" gives 28 + 3 bytes, with 3 as both length and count. A null payload gives length 0 and
    // count 0xFFFFFFFF.
    out << data.head << data.cmd << data.cid << data.length
        << quint32(makeCRC(quint32(data.head), data.cmd, data.cid, quint32(data.length)))
        << data.reserved << data.payload;
    return frame;
}
