#pragma once

#include "common_global.h"

#include <QString>
#include <QtGlobal>
#include <functional>

// Where the version check and the web-page bridge read the server-corrected clock and the
// device's MAC address. The request layer's clock and device identity plug in here
// (install); until they do, the clock is the local one, uncorrected, and the MAC address is
// empty. Tests install a fixed clock.
class ORVACOMMON_EXPORT ServiceIdentity
{
public:
    using MsecClock = std::function<qint64()>;
    using TextSource = std::function<QString()>;

    // Milliseconds since 1970-01-01 UTC.
    static qint64 serviceMTime();
    // Whole seconds since 1970-01-01 UTC.
    static qint64 serviceTime();
    static QString macAddress();

    // An empty function restores the default of that source.
    static void install(MsecClock clock, TextSource macAddress);
};
