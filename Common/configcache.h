#pragma once

#include "common_global.h"

#include <QString>

// The Base64-wrapped cache files of the downloaded configurations. A write replaces the
// file whole or not at all, so a crash or a full disk never leaves half a cache behind.
class ORVACOMMON_EXPORT ConfigCache
{
public:
    // The text of a cache file; empty when it is missing or unreadable.
    static QString read(const QString &path);
    // Writes the standard Base64 of the text's UTF-8 bytes, on one line, atomically.
    static bool write(const QString &path, const QString &text);
};
