#pragma once

#include "Common/base/common_global.h"

#include <QString>
#include <memory>

class QSharedMemory;

// The native key of the shared memory through which the local HLS proxy publishes its port:
// per user, in the runtime folder. Bytes 0-3 hold the port, bytes 4-7 the proxy's process id.
ORVACOMMON_EXPORT QString hlsProxyPortKey();

// The record's memory, attached for writing: made anew, or the segment already under the key
// taken over (a killed proxy's outlives its key file, and a new key file can reuse the old
// inode and so the old key). Null, with the reason in `error`, when neither works.
ORVACOMMON_EXPORT std::unique_ptr<QSharedMemory> openHlsProxyPortMemory(QString *error = nullptr);

// What the record says, as written; whether that process still lives is the reader's question.
struct HlsProxyPortRecord {
    int port = 0;
    qint64 pid = 0;
};

// Writes the record into memory from openHlsProxyPortMemory.
ORVACOMMON_EXPORT void writeHlsProxyPortRecord(QSharedMemory &memory, const HlsProxyPortRecord &record);

// Reads the record; false, with the reason in `error`, when no proxy has published one.
ORVACOMMON_EXPORT bool readHlsProxyPortRecord(HlsProxyPortRecord *record, QString *error = nullptr);
