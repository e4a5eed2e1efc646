/*
 * Stores play sessions in a map ordered by key and hands callers copies of their fields. Creating
 * and cloning share one path: build a session outside the map, insert it, then let
 * ClearExpiredSession drop the oldest. The private helpers split on locking: clone takes the mutex
 * itself, while ClearExpiredSession expects its caller to hold it, because std::mutex must not be
 * locked twice by one thread. Failures are reported as -1 and success as 0.
 */
#include "OrvaPlayer/playersessionmanager.h"

#include <QDebug>
#include <algorithm>
#include <utility>

// Ages come from the session's steady clock, so changing the system time cannot reorder them; the
// time of day only supplies text for clone keys.
PlayerSessionManager::PlayerSessionManager()
    : m_clock([] { return PlaySession::Clock::now(); }),
      m_timeOfDay([] { return QTime::currentTime(); }),
      m_random(static_cast<std::minstd_rand::result_type>(
          std::chrono::system_clock::now().time_since_epoch().count()))
{
}

void PlayerSessionManager::setClock(TimeSource clock)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clock = std::move(clock);
}

void PlayerSessionManager::setTimeOfDay(std::function<QTime()> timeOfDay)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_timeOfDay = std::move(timeOfDay);
}

int PlayerSessionManager::CreateNewPlaySession(const std::string &key, const std::string &type,
                                               const std::string &startInfo, const std::string &loadingData)
{
    // A key of four characters such as "1234" is refused, one of five is accepted.
    if (key.size() < 5)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    PlaySession session(key, type, m_clock());
    // The result is not checked: a session whose loading data does not parse is still stored with
    // its start text.
    session.SetStartInfo(startInfo, loadingData);
    // A duplicate key leaves the existing session as it was, and nothing is evicted.
    if (!m_sessions.emplace(key, std::move(session)).second)
        return -1;
    ClearExpiredSession();
    return 0;
}

int PlayerSessionManager::CloneLiveToShift(const std::string &key, std::string &newKey)
{
    return clone(key, newKey, "3");
}

int PlayerSessionManager::CloneShiftToLive(const std::string &key, std::string &newKey)
{
    return clone(key, newKey, "0");
}

int PlayerSessionManager::clone(const std::string &key, std::string &newKey, const char *playerName)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_sessions.find(key);
    if (found == m_sessions.end())
        return -1;
    // Two draws multiplied with 32-bit wrap: the key may carry a minus sign.
    const uint32_t product = static_cast<uint32_t>(m_random()) * static_cast<uint32_t>(m_random());
    // At 09:05:07.042 with a product of 0xFFFFFFFF the key is "090507042" followed by "-1". newKey
    // is written before the insertion, so it also changes when a collision makes this return -1.
    newKey = m_timeOfDay().toString(QStringLiteral("hhmmsszzz")).toStdString()
        + std::to_string(static_cast<int32_t>(product));
    PlaySession copy(found->second);
    // A fresh creation time: with the source's time the copy could be the oldest session and
    // be evicted by its own insertion.
    copy.createTime = m_clock();
    // "3" and "0" are the codes that PlaySession::UpdateInfo turns into the time-shift and live
    // labels.
    copy.UpdateInfo("playerName", playerName);
    // This sets only the key field inside the copy; the map key comes from the insertion below,
    // and the two have to agree.
    copy.UpdateInfo("key", newKey);
    if (!m_sessions.emplace(newKey, std::move(copy)).second)
        return -1;
    ClearExpiredSession();
    return 0;
}

int PlayerSessionManager::UpdateSessionInfo(const std::string &key, const MediaPlayerData &data,
                                            const OrvaMedia &media)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_sessions.find(key);
    return found == m_sessions.end() ? -1 : found->second.SetMediaInfo(data, media);
}

int PlayerSessionManager::UpdateSessionInfo(const std::string &key, const std::string &name,
                                            const std::string &value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_sessions.find(key);
    return found == m_sessions.end() ? -1 : found->second.UpdateInfo(name, value);
}

int PlayerSessionManager::GetPlaySessionInfo(const std::string &key, std::map<std::string, std::string> &info)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_sessions.find(key);
    if (found == m_sessions.end()) {
        qDebug() << "[OrvaCommon]" << "GetPlaySessionInfo" << " line: " << __LINE__ << "no such session key "
                 << QString::fromStdString(key);
        return -1;
    }
    const PlaySession &session = found->second;
    // The map is both request and answer: its keys name the wanted fields. A value already present
    // is kept, except for the two session entries, which are overwritten. With "cdn" empty and
    // "bit" set to "800", only "cdn" is filled.
    for (auto &entry : info) {
        if (entry.first == "sessionStartInfo")
            session.GetStartInfo(entry.second);
        else if (entry.first == "sessionType")
            session.GetType(entry.second);
        else if (entry.second.empty())
            session.GetInfo(entry.first, entry.second);
    }
    return 0;
}

void PlayerSessionManager::ClearExpiredSession()
{
    // Each insertion adds one session and runs this before unlocking, so the size reaches 51 at
    // most and one erase restores 50.
    if (m_sessions.size() <= kCapacity)
        return;
    // min_element keeps the first of equal times, and the map runs in key order.
    const auto oldest = std::min_element(m_sessions.begin(), m_sessions.end(), [](const auto &a, const auto &b) {
        return a.second.createTime < b.second.createTime;
    });
    m_sessions.erase(oldest);
}
