#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>

class QTimer;

namespace mediakit {

// Watches a buffered media for a picture that stops moving, so that a stall is never silent.
//
// A wait begins when libmpv pauses for its cache, or when the position stands still for the
// still threshold while libmpv says it plays (as it does with its cache pause off, or with a
// demuxer that hangs without a word). A wait that lasts the stall threshold is a stall; a stall
// with no data for the give-up time more is given up, and the open ends in an error. Data that
// comes in the meantime keeps a wait from being given up; a position that moves, or libmpv
// playing on from its cache, ends it.
//
// Owner thread only: the player's.
class StallWatch : public QObject
{
    Q_OBJECT
public:
    struct Thresholds
    {
        int stillMs = 3000;
        int stallMs = 5000;
        int giveUpMs = 15000;
    };

    // `playingOn` tells whether the player is meant to be moving now: not paused, not seeking,
    // at a speed. Waits are judged only then.
    StallWatch(std::function<bool()> playingOn, QObject *parent);

    // The media is buffered: watching begins with these thresholds.
    void arm(const Thresholds &thresholds);
    // The media ended, stopped or was replaced.
    void disarm();
    bool waiting() const { return m_waiting != NoWait; }

    // libmpv paused for its cache, or played on from it.
    void cacheWait(bool waiting);
    // The cache filled a little while waiting: the wait is not a stall yet.
    void dataCame();
    void moved(qint64 positionMs);

signals:
    void waitBegan();
    void stalled();
    void waitEnded();
    void givenUp(int waitedMs);

private:
    enum Wait { NoWait, CacheWait, StillWait };

    void begin(Wait why);
    void end();
    void checkStill();
    void giveUpOrWait();

    std::function<bool()> m_playingOn;
    Thresholds m_thresholds;
    bool m_armed = false;
    Wait m_waiting = NoWait;
    qint64 m_lastPosition = -1;
    QElapsedTimer m_sinceMoved;
    QElapsedTimer m_sinceWaitBegan;
    QTimer *m_stillTick = nullptr;
    QTimer *m_stallTimer = nullptr;
    QTimer *m_giveUpTimer = nullptr;
};

} // namespace mediakit
