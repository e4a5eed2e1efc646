#pragma once

#include "Common/base/common_global.h"

#include <QString>
#include <memory>

// The local HLS proxy publishes its port in a small shared-memory file in the user's runtime
// folder, which no other user may enter. A System V segment, as Qt keys one, is found through
// 16 bits of its key file's inode, and so can be another program's segment.
// Bytes 0-3 hold the port, bytes 4-7 the proxy's process id.
ORVACOMMON_EXPORT QString hlsProxyPortKey();

// What the record says, as written; whether that process still lives is the reader's question.
struct HlsProxyPortRecord {
    int port = 0;
    qint64 pid = 0;
};

// The record mapped for writing, as the proxy holds it while it runs. Ending it clears the record
// when that still says what this one wrote last, so that a newer proxy's record stays.
class ORVACOMMON_EXPORT HlsProxyPortMemory
{
public:
    // Opens the record, made anew or an earlier proxy's taken over; null, with the reason in
    // `error`, when the runtime folder has none to give.
    static std::unique_ptr<HlsProxyPortMemory> open(QString *error = nullptr);
    ~HlsProxyPortMemory();
    HlsProxyPortMemory(const HlsProxyPortMemory &) = delete;
    HlsProxyPortMemory &operator=(const HlsProxyPortMemory &) = delete;

    void write(const HlsProxyPortRecord &record);

private:
    HlsProxyPortMemory(int fd, void *data);

    int m_fd;
    void *m_data;
    HlsProxyPortRecord m_written;
};

// Reads the record; false, with the reason in `error`, when no proxy has published one.
ORVACOMMON_EXPORT bool readHlsProxyPortRecord(HlsProxyPortRecord *record, QString *error = nullptr);
