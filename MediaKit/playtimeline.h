#pragma once

#include <QtGlobal>

namespace mediakit {

// The play position of an on-demand medium, counted on across timestamps that begin again.
//
// libmpv's position is the picture's timestamp. An HLS stream whose timestamps begin again after
// an EXT-X-DISCONTINUITY (an advert cut in from another encoder) makes it jump back to where the
// new part's clock starts, or far ahead, while the picture plays on; FFmpeg's HLS demuxer leaves
// the timestamps as they are. A step back, or a step ahead by more than the time that passed
// allows, is such a jump: the position stands where it was and counts on from there.
//
// Owner thread only: the player's.
class PlayTimeline
{
public:
    // A step ahead larger than the time passed (at the play speed) by more than this is a jump.
    static constexpr qint64 JumpMarginMs = 1500;

    // For a new open or a seek: the next position libmpv gives is taken as it is.
    void restart();
    // libmpv's position `rawMs`, `wallMs` of a steady clock, at `speed`; the position to show.
    qint64 place(qint64 rawMs, qint64 wallMs, double speed);
    qint64 shift() const { return m_shiftMs; }

private:
    qint64 m_shiftMs = 0;
    qint64 m_lastRawMs = -1;
    qint64 m_lastWallMs = 0;
};

} // namespace mediakit
