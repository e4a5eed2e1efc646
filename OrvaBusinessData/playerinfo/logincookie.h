#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <string>
#include <utility>
#include <vector>

namespace playerinfo {

// Whether the text may stand as a cookie value as it is: RFC 6265 cookie-octets only, so no
// blank, CR, LF, ";", ",", '"' or "\".
ORVABUSINESSDATA_EXPORT bool isCookieValue(const std::string &value);

// The Cookie header carrying the login values to `url` ("name=value" joined by ";"). Empty
// when the address is neither https nor a loopback host (logged once, without values); a pair
// whose value is not a plain cookie value is left out.
ORVABUSINESSDATA_EXPORT std::string loginCookieHeader(
    const std::string &url, const std::vector<std::pair<std::string, std::string>> &pairs,
    const char *function);

// The caller's tag text arrives encoded already: kept when it holds only unreserved
// characters and "%XX" escapes, encoded like any value otherwise.
ORVABUSINESSDATA_EXPORT std::string tagValue(const std::string &tag);

} // namespace playerinfo
