#pragma once

#include "MediaKit/mediakit_global.h"

namespace mediakit {

// Registers the video item for QML under the module and name the player page imports
// ("QtAV" 1.6, VideoOutput2). Call before loading QML that uses it.
MEDIAKIT_EXPORT void registerQmlTypes();

} // namespace mediakit
