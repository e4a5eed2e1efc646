#pragma once

#include "StreamCore/streamcore_global.h"

#include <QString>

// Bytes available to this user on the file system that holds `path` (the nearest existing
// folder of it); -1 when it cannot be read.
STREAMCORE_EXPORT qint64 freeBytesAt(const QString &path);
