#pragma once

#include <string>

// The address a past programme plays from: the dispatch's look-back address with the
// programme's bounds, seconds since the epoch written in the milliseconds the service reads.
inline std::string lookBackAddress(const std::string &base, long long beginSeconds, long long endSeconds)
{
    return base + (base.find('?') != std::string::npos ? "&" : "?") + "begintimeabs=" + std::to_string(beginSeconds)
           + "000" + "&endtimeabs=" + std::to_string(endSeconds) + "000";
}
