#pragma once

#include "Common/base/common_global.h"
#include <string>

// RFC 4648 Base64 with the standard alphabet and "=" padding.
ORVACOMMON_EXPORT extern const std::string base64_chars;

ORVACOMMON_EXPORT std::string base64_encode(const unsigned char *bytes, unsigned int length);
// Stops at the first "=" or character outside the alphabet; never fails, bad input gives less.
ORVACOMMON_EXPORT std::string base64_decode(const std::string &encoded);
