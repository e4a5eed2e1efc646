#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <string>

// The live part of the playlist coordinator.
class ORVABUSINESSDATA_EXPORT CVideoOnPlayListLive
{
public:
    CVideoOnPlayListLive() = default;
    virtual ~CVideoOnPlayListLive();
    CVideoOnPlayListLive(const CVideoOnPlayListLive &) = delete;
    CVideoOnPlayListLive &operator=(const CVideoOnPlayListLive &) = delete;

    // The media information of a play request for a live channel.
    static std::string GetPlayerVideoData(const std::string &videoId, const std::string &title);

    std::string channelText;
};
