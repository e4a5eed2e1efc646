#pragma once

#include "TrackLib/tracklib_global.h"

#include <cstdint>
#include <string>

// What the analytics side knows about one play. The reporter, the statistics adapter and the
// play-session store copy it by value, so the field list is the same everywhere.
struct TRACKLIB_EXPORT _rizazerirorodata
{
    bool isLive = false;
    int32_t bitrate = 0; // kbit/s
    int32_t frameRate = 0;
    uint64_t duration = 0;  // ms
    int64_t bufferTime = 0; // ms
    std::string videoId;
    std::string channelId;
    std::string columnId;
    std::string title;
    std::string cdnInfoName;
    std::string cdnInfo;
    std::string playUrl;
    std::string videoType; // "LIVE", "VOD" or empty
    std::string userIp;
    int64_t playTime = 0; // ms
    std::string displayTitle;
    std::string videoSourceFrom;
    std::string loadTime;
    std::string reserved1;
    std::string startTime; // ms, decimal
    std::string playerName;
    std::string cdnCode;
    std::string cdnName;
    std::string locIsp;
    std::string locCity;
    std::string locProvince;
    std::string locCountry;
    std::string locIp;
    std::string deviceId;
    std::string reserved2;
    std::string clientSid;
    std::string reserved3;
    std::string reserved4;
    std::string reserved5;

    // Back to the freshly built state; the texts keep their storage.
    void clear();
    // The title a report shows: displayTitle, else title; false (value untouched) when both are empty.
    bool preferredTitle(std::string &value) const;
};
