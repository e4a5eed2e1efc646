#pragma once

#include <QtGlobal>

namespace testkit {

// A loopback port where every connection is refused, for as long as the process runs. A port
// that was merely free when looked at can be taken by any server started later on the machine,
// where test programs run side by side; this one stays bound and is never listened on, so no
// other socket can bind it meanwhile. The same port on every call.
quint16 closedPort();

} // namespace testkit
