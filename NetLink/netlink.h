#pragma once

#include "NetLink/cmddata.h"
#include "NetLink/netlink_global.h"

// The frame writer and check-sum helpers of the local TCP link.
class NETLINK_EXPORT NetLink
{
public:
    static constexpr qint32 kFrameHead = 0xAABB;
    static constexpr int kFrameHeaderSize = 28;
    // The largest payload either end writes or accepts.
    static constexpr qint32 kMaxPayload = 32 * 1024 * 1024;

    NetLink() = default;
    virtual ~NetLink();

    // The frame of `data` for client `cid`; empty, and `data` untouched, when the record's cid
    // is another or its command is below 100 (or its payload is over kMaxPayload). Otherwise
    // sets the record's head and length first.
    static QByteArray packageData(unsigned int cid, Cmd_Data &data);
    static unsigned int makeCRC(unsigned int a, unsigned int b, unsigned int c, unsigned int d);
    static bool checkCRC(unsigned int a, unsigned int b, unsigned int c, unsigned int d,
                         unsigned int check);
};
