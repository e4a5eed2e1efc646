#pragma once

#include "NetLink/cmddata.h"
#include "NetLink/ctcpsocket.h"
#include "NetLink/netlink.h"

#include <QByteArray>
#include <QtEndian>
#include <vector>

// Frame bytes put together by hand, including ones no honest writer makes.
inline QByteArray rawFrame(quint32 cmd, quint32 cid, quint32 length, quint32 count,
                           const QByteArray &payload, quint32 reserved = 0xFFFFFFFFu,
                           quint32 checkDelta = 0)
{
    const quint32 head = 0xAABB;
    const quint32 words[] = {head, cmd, cid, length, head + cmd + cid + length + checkDelta,
                             reserved, count};
    QByteArray bytes;
    for (quint32 w : words) {
        char be[4];
        qToBigEndian(w, be);
        bytes.append(be, 4);
    }
    return bytes + payload;
}

inline Cmd_Data record(quint32 cmd, quint32 cid, const QByteArray &payload, qint32 reserved = -1)
{
    Cmd_Data d;
    d.cmd = cmd;
    d.cid = cid;
    d.reserved = reserved;
    d.payload = payload;
    return d;
}

inline QByteArray frameOf(Cmd_Data d)
{
    return NetLink::packageData(d.cid, d);
}

// A payload whose bytes depend on their position, so a lost or moved byte shows.
inline QByteArray patterned(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + i / 251) & 0xFF);
    return bytes;
}

// Copies every record a socket or server hands on.
struct Received
{
    std::vector<Cmd_Data> records;
    void operator()(quint32, CMD_DATA &data) { records.push_back(data); }
};
