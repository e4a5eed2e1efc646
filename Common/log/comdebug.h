#pragma once

#include "Common/base/common_global.h"

#include <QElapsedTimer>
#include <QString>

// Developer records in the log folder: how long a named scope took (log/recordexectime.log)
// and free debug text (log/debug.log). Each record is one append.
class ORVACOMMON_EXPORT ComDebug
{
public:
    explicit ComDebug(const QString &name);
    virtual ~ComDebug();

    void PROCESS_PROGRAM_STARTTIME(const QString &name);
    void PROCESS_PROGRAM_ENDTIME();
    static void PRINT_INFO_TO_FILE(const QString &text);

    // Milliseconds since the epoch used for the records' date and time: the server-corrected
    // clock once server access provides it, the local clock until then.
    static void setClock(qint64 (*clock)());

private:
    QElapsedTimer m_timer;
    QString m_name;
};
