#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <string>

// The one-day programme guide of a channel, fetched fresh on every call.
class ORVABUSINESSDATA_EXPORT OrvaTimeShift
{
public:
    // The reply text for the channel and a day "yyyyMMdd"; empty on failure or without a
    // channel. A day that names no real date is sent with an empty date part.
    static std::string GetEpgsByChannelAndDate(const std::string &channel, const std::string &day);
    // The request address, for a day "yyyyMMdd".
    static std::string epgAddress(const std::string &channel, const std::string &day);
};
