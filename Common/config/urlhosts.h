#pragma once

#include "Common/base/common_global.h"

#include <QString>
#include <QStringList>

// The service's host names, one per kind of endpoint. Rows of the URL table name a host
// setting, never a host, so a deployment points the whole client at its servers by
// changing these values alone. Built-in values are placeholders under a reserved domain;
// the deployment overrides them in the [Hosts] group of a settings file.
class ORVACOMMON_EXPORT UrlHosts
{
public:
    // The 42 setting names ("account_host", ...), in a fixed order.
    static QStringList names();
    static bool isKnown(const QString &name);

    // The current host of a setting; empty for an unknown name.
    static QString value(const QString &name);
    static QString defaultValue(const QString &name);

    // Replaces one host; false for an unknown name. An empty host restores the default.
    static bool setValue(const QString &name, const QString &host);

    // Reads every known key of the group "Hosts" of an INI file; keys that are absent or
    // empty keep their current value. Returns how many hosts were taken from the file.
    static int loadFromSettings(const QString &iniPath);

    // Every host back to its built-in value.
    static void resetToDefaults();
};
