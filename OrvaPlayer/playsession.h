#pragma once

#include "OrvaPlayer/orvaplayer_global.h"
#include "TrackLib/rizazerirororecord.h"

#include <chrono>
#include <cstdint>
#include <string>

struct MediaPlayerData;
struct OrvaMedia;

// What the analytics reports need to know about one play. Filled in two stages: the
// application's loading statistics at creation, then the player's data on each media change.
class ORVAPLAYER_EXPORT PlaySession
{
public:
    using Clock = std::chrono::steady_clock;

    PlaySession(std::string key, std::string type, Clock::time_point created = Clock::now());

    // -1 when the loading data is not JSON (only the start text is kept then).
    int SetStartInfo(const std::string &startInfo, const std::string &loadingData);
    // -1 for an advert media (code -1, nothing else changed) or a CDN text that is not JSON.
    int SetMediaInfo(const MediaPlayerData &data, const OrvaMedia &media);
    int UpdateInfo(const std::string &name, const std::string &value);
    // Names it does not know leave the value untouched.
    int GetInfo(const std::string &name, std::string &value) const;
    int GetStartInfo(std::string &startInfo) const;
    int GetType(std::string &type) const;

    std::string key;
    std::string type;
    std::string startInfo;
    _rizazerirorodata statisticsData;
    int32_t videoTypeCode = -1;
    Clock::time_point createTime;
};
