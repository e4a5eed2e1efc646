#pragma once

#include "MediaKit/mediakit_global.h"

namespace mediakit {

// Starts opening the player library on a thread of its own, so that the program's first player
// finds it open instead of opening it, for about a quarter of a second, on the caller's thread.
// Calls after the first do nothing.
MEDIAKIT_EXPORT void preloadPlayerLibrary();

} // namespace mediakit
