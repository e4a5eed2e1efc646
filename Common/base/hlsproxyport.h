#pragma once

#include "common_global.h"

#include <QString>

// The native key of the shared memory through which the local HLS proxy publishes its port:
// per user, in the runtime folder. Bytes 0-3 hold the port, bytes 4-7 the proxy's process id.
ORVACOMMON_EXPORT QString hlsProxyPortKey();
