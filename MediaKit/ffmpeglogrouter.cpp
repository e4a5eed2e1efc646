#include "MediaKit/ffmpeglogrouter.h"

#include "MediaKit/mediaplayer.h"
#include "MediaKit/mpvlogfact.h"

#include <algorithm>

namespace mediakit {

FfmpegLogRouter &FfmpegLogRouter::instance()
{
    static FfmpegLogRouter router;
    return router;
}

void FfmpegLogRouter::enlist(MediaPlayer *player)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!enlistedLocked(player))
        m_players.push_back(player);
}

void FfmpegLogRouter::leave(MediaPlayer *player)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_players.erase(std::remove(m_players.begin(), m_players.end(), player), m_players.end());
    if (m_lastOpener == player)
        m_lastOpener = nullptr;
}

void FfmpegLogRouter::takeLocalPlaylist(MediaPlayer *player, const QString &path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (MediaPlayer *other : m_players) {
        if (other != player)
            other->releaseLocalPlaylist(path);
    }
}

bool FfmpegLogRouter::enlistedLocked(const MediaPlayer *player) const
{
    return std::find(m_players.begin(), m_players.end(), player) != m_players.end();
}

MediaPlayer *FfmpegLogRouter::claimantLocked(const MpvLogFact &fact) const
{
    if (fact.kind != MpvLogFact::Opening)
        return m_lastOpener;
    // The last opener first: two players that list the same address (an advert played again on
    // the other core) keep the demuxer that was reading it.
    if (m_lastOpener && m_lastOpener->claimsAddress(fact.text))
        return m_lastOpener;
    for (MediaPlayer *player : m_players) {
        if (player != m_lastOpener && player->claimsAddress(fact.text))
            return player;
    }
    // A key or an address no player lists yet: most likely the demuxer that opened last.
    return m_lastOpener;
}

bool FfmpegLogRouter::handOut(const MpvLogFact &fact, MediaPlayer *heard)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    MediaPlayer *owner = claimantLocked(fact);
    if (!owner)
        owner = heard;
    if (fact.kind == MpvLogFact::Opening)
        m_lastOpener = owner;
    if (owner == heard || !enlistedLocked(owner))
        return false;
    // Under the lock: the owner cannot leave, and so be destroyed, before the line is posted.
    owner->postRoutedLog(fact);
    return true;
}

} // namespace mediakit
