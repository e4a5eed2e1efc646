#pragma once

#include "OrvaPlayer/orvaplayer_global.h"

#include <map>
#include <string>

struct MediaPlayerData;
struct OrvaMedia;

// The process-wide play-session store: one session per play-session key, read and written
// from the GUI thread, the statistics thread and the reporter's threads. Results: 0 success,
// -1 failure.
class ORVAPLAYER_EXPORT IPlaySessionManager
{
public:
    virtual ~IPlaySessionManager() = default;

    virtual int CreateNewPlaySession(const std::string &key, const std::string &type,
                                     const std::string &startInfo, const std::string &loadingData) = 0;
    virtual int CloneLiveToShift(const std::string &key, std::string &newKey) = 0;
    virtual int CloneShiftToLive(const std::string &key, std::string &newKey) = 0;
    virtual int UpdateSessionInfo(const std::string &key, const MediaPlayerData &data, const OrvaMedia &media) = 0;
    virtual int UpdateSessionInfo(const std::string &key, const std::string &name, const std::string &value) = 0;
    // The caller names the wanted facts as the keys of info; values it set stay.
    virtual int GetPlaySessionInfo(const std::string &key, std::map<std::string, std::string> &info) = 0;

    // Made on the first call, destroyed at process exit.
    static IPlaySessionManager *Instance();
};
