#pragma once

#include "Common/base/common_global.h"

#include <QString>

// The operating-system text of this platform: PRETTY_NAME of os-release(5).
class ORVACOMMON_EXPORT OsRelease
{
public:
    // PRETTY_NAME of the given os-release file, unquoted; empty when the file or key is missing.
    static QString prettyName(const QString &path);
    // PRETTY_NAME of /etc/os-release, else /usr/lib/os-release, else Qt's product name.
    static QString systemText();
};
