#pragma once

#include "OrvaPlayer/iplaysessionmanager.h"
#include "OrvaPlayer/orvaplayer_global.h"
#include "OrvaPlayer/playsession.h"

#include <QTime>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>

// The play-session store: at most 50 sessions; every operation runs whole under one mutex and
// sessions leave it only as copies.
class ORVAPLAYER_EXPORT PlayerSessionManager : public IPlaySessionManager
{
public:
    using TimeSource = std::function<PlaySession::Clock::time_point()>;
    static constexpr std::size_t kCapacity = 50;

    PlayerSessionManager();
    ~PlayerSessionManager() override = default;

    int CreateNewPlaySession(const std::string &key, const std::string &type,
                             const std::string &startInfo, const std::string &loadingData) override;
    int CloneLiveToShift(const std::string &key, std::string &newKey) override;
    int CloneShiftToLive(const std::string &key, std::string &newKey) override;
    int UpdateSessionInfo(const std::string &key, const MediaPlayerData &data, const OrvaMedia &media) override;
    int UpdateSessionInfo(const std::string &key, const std::string &name, const std::string &value) override;
    int GetPlaySessionInfo(const std::string &key, std::map<std::string, std::string> &info) override;

    // Test seams: the creation clock and the time of day that starts a clone's key.
    void setClock(TimeSource clock);
    void setTimeOfDay(std::function<QTime()> timeOfDay);

private:
    int clone(const std::string &key, std::string &newKey, const char *playerName);
    void ClearExpiredSession();

    std::mutex m_mutex;
    std::map<std::string, PlaySession> m_sessions;
    TimeSource m_clock;
    std::function<QTime()> m_timeOfDay;
    std::minstd_rand m_random;
};
