#pragma once

#include <cstdint>
#include <string>

// A video the user asked for that is not an engine task yet: its address is still to be
// resolved. Kept in the manager's wait queue and in the wait file.
struct stuTaskInfo
{
    std::string videoId;
    std::string videoVsid;
    std::string videoPic;
    std::string videoTitle;
    std::string videoSetImg;
    std::string videoSetTitle;
    std::int32_t itemStatus = 5;
    std::string itemPercent = "0";
    std::string itemSpeed = "0KB/S";
    std::int32_t isVsVideo = 0;
    std::int32_t videoIndex = 0;
};
