#pragma once

#include <QString>
#include <mutex>
#include <vector>

namespace mediakit {

class MediaPlayer;
struct MpvLogFact;

// FFmpeg has one log callback for the whole process, and libmpv hands what FFmpeg logs to the
// instance that was started first, whichever player that is (players make their instances on
// threads of their own, in no fixed order). So a player hears the demuxers of the other players
// as if they were its own: the segment openings that move the local cache's playlist on, and the
// failures that end a play. The router gives each such line to the player it belongs to.
//
// Thread-safe. A player enlists before it makes its instance and leaves first thing in its
// destructor, so that no line is handed to a player that is going.
class FfmpegLogRouter
{
public:
    static FfmpegLogRouter &instance();

    void enlist(MediaPlayer *player);
    void leave(MediaPlayer *player);
    // `player` opens the local playlist file `path`. The local cache writes one such file for
    // every session, so a player that read it before (a core that played the last session, at
    // rest beside the one playing now) would still find the new session's segments listed in it
    // and take their openings, and with them the reports that move the file on.
    void takeLocalPlaylist(MediaPlayer *player, const QString &path);

    // `heard` received the line. True when it belongs to another player and was posted to that
    // player; false when `heard` handles it itself.
    //
    // An opening belongs to the player whose segments, local playlist or relay name the address.
    // A line without an address (an HTTP error, a segment that failed) follows the demuxer's
    // last opening: FFmpeg logs an open before what goes wrong with it.
    bool handOut(const MpvLogFact &fact, MediaPlayer *heard);

private:
    MediaPlayer *claimantLocked(const MpvLogFact &fact) const;
    bool enlistedLocked(const MediaPlayer *player) const;

    mutable std::mutex m_mutex;
    std::vector<MediaPlayer *> m_players;
    MediaPlayer *m_lastOpener = nullptr;
};

} // namespace mediakit
