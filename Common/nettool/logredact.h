#pragma once

#include "Common/base/common_global.h"

#include <string>

// Masks secrets before addresses, bodies and headers of requests reach the log: the values of
// parameters and JSON members whose names speak of passwords, codes, tokens, keys, sessions or
// cookies, the user information of an address, and every cookie value.
class ORVACOMMON_EXPORT LogRedact
{
public:
    static const char *const kMask;

    static bool isSensitiveName(const std::string &name);
    // An address with its query and fragment parameters and any "user:password@" masked.
    static std::string url(const std::string &url);
    // A JSON body with sensitive members masked, or a form body with sensitive parameters masked.
    static std::string body(const std::string &body);
    // Header lines with the values of Set-Cookie, Cookie and Authorization masked.
    static std::string headers(const std::string &headerBlock);
};
