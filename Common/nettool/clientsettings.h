#pragma once

#include "Common/base/common_global.h"
#include "Common/nettool/chttpresponse.h"
#include "Common/nettool/cnetworkrequest.h"

#include <string>

// What a transfer otherwise reads from the process-wide settings and version objects as it
// starts. Taken once, by value, so that a transfer which may outlive those objects (a report
// still in flight while the program exits) needs none of them.
struct ORVACOMMON_EXPORT ClientSettings
{
    std::string userAgent;
    bool debugProxy = false;
    std::string caFile; // the trusted authority when the request names none; empty: the system's

    // The settings as they are now; reads the live objects, so only where they are alive.
    static ClientSettings current();
};

// The common HTTP client's transfer with settings fixed beforehand: touches no process-wide
// settings or version object.
ORVACOMMON_EXPORT CHttpResponse httpRequestWithSettings(const CNetworkRequest &request,
                                                        const ClientSettings &settings);
