#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <string>

class CNetworkRequest;

// Whether a value holds only what a cookie value may hold (no blanks, quotes, commas,
// semicolons, backslashes or control characters).
ORVABUSINESSDATA_EXPORT bool isCookieValue(const std::string &value);

// Adds "Cookie: verifycode=" and the code when the credential may travel: to an https address or
// a loopback host, as a plain cookie value. The request then stays out of the log and follows no
// redirect. Otherwise it goes without the header, which is logged without values. True when added.
ORVABUSINESSDATA_EXPORT bool putVerifyCookie(CNetworkRequest &request, const std::string &verifyCode);
