#pragma once

#include "Common/base/orvaerror.h"

#include <QMetaType>
#include <cstdint>
#include <map>
#include <string>

// Records registered for queued statistics events; nothing in this program produces them yet.
struct StatisticsEventParam
{
    std::string eventName;
    std::string eventType;
    std::map<std::string, std::string> attributes;
};

struct VdnRequireFailedAttributes
{
    int32_t videoType = -1;
    std::string videoId;
    std::string channelId;
    std::string title;
    std::string url;
    OrvaError error;
};

Q_DECLARE_METATYPE(StatisticsEventParam)
Q_DECLARE_METATYPE(VdnRequireFailedAttributes)
