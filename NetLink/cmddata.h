#pragma once

#include <QByteArray>
#include <QMetaType>

// One message of the local TCP link. On the wire: six big-endian 32-bit integers (head,
// cmd, cid, length, check sum, reserved), the payload's byte count (FFFFFFFF for a null
// payload) and the payload bytes.
struct Cmd_Data
{
    qint32 head = 0;      // frame magic, 0xAABB once written
    quint32 cmd = 0;      // command code; codes below 100 are never sent
    quint32 cid = 0;      // the local client the message comes from or goes to
    qint32 length = 0;    // payload bytes, set by the writer
    qint32 check = 0;
    qint32 reserved = 0;  // carried unchanged; the library's own messages carry -1
    QByteArray payload;
};

typedef Cmd_Data CMD_DATA;

Q_DECLARE_METATYPE(CMD_DATA)
