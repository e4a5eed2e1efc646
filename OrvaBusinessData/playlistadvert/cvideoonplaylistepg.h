#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <map>
#include <string>

// The EPG part of the playlist coordinator; it holds a channel's guide state and reads nothing.
class ORVABUSINESSDATA_EXPORT CVideoOnPlayListEPG
{
public:
    CVideoOnPlayListEPG() = default;
    virtual ~CVideoOnPlayListEPG();
    CVideoOnPlayListEPG(const CVideoOnPlayListEPG &) = delete;
    CVideoOnPlayListEPG &operator=(const CVideoOnPlayListEPG &) = delete;

    std::string channelId;
    std::string epgText;
    bool loaded = false;
    std::map<std::string, std::string> programmesByTime;
    std::map<std::string, std::string> bookedByTime;
};
