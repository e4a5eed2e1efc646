#pragma once

#include <QDebug>

// A log line of the task hub: the module tag, then the text exactly as given (no quotes, no
// trimming), so that a line ending in a space keeps it.
inline QDebug taskManagerLog()
{
    return qDebug().noquote().nospace() << "[OrvaTaskManager] ";
}
