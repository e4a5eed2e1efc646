#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <QString>

// Why a download failed, in the few words its card and the failure notice show: the engine's
// failure codes, and the system's error numbers it reports beside them.
namespace downloadfailure {

ORVABUSINESSDATA_EXPORT QString text(int code);

} // namespace downloadfailure
