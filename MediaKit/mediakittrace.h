#pragma once

#include <QtGlobal>

namespace mediakit {

// ORVA_MEDIAKIT_TRACE in the environment makes the players and the relay log what libmpv says
// and does, for finding out why a stream misbehaves.
inline bool traceEnabled()
{
    static const bool on = qEnvironmentVariableIsSet("ORVA_MEDIAKIT_TRACE");
    return on;
}

} // namespace mediakit
