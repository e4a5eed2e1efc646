#include "MediaKit/stallwatch.h"

#include <QTimer>
#include <QtGlobal>
#include <utility>

namespace mediakit {

namespace {

QTimer *singleShot(QObject *parent)
{
    auto *timer = new QTimer(parent);
    timer->setSingleShot(true);
    return timer;
}

} // namespace

StallWatch::StallWatch(std::function<bool()> playingOn, QObject *parent)
    : QObject(parent)
    , m_playingOn(std::move(playingOn))
{
    m_stillTick = new QTimer(this);
    m_stallTimer = singleShot(this);
    m_giveUpTimer = singleShot(this);
    connect(m_stillTick, &QTimer::timeout, this, &StallWatch::checkStill);
    connect(m_stallTimer, &QTimer::timeout, this, [this] {
        if (!waiting())
            return;
        emit stalled();
        m_giveUpTimer->start(m_thresholds.giveUpMs);
    });
    connect(m_giveUpTimer, &QTimer::timeout, this, &StallWatch::giveUpOrWait);
}

void StallWatch::arm(const Thresholds &thresholds)
{
    disarm();
    m_thresholds = thresholds;
    m_armed = true;
    m_sinceMoved.start();
    // Often enough that a still is caught within a fraction of its threshold.
    m_stillTick->start(qBound(20, m_thresholds.stillMs / 4, 500));
}

void StallWatch::disarm()
{
    m_armed = false;
    m_waiting = NoWait;
    m_lastPosition = -1;
    m_stillTick->stop();
    m_stallTimer->stop();
    m_giveUpTimer->stop();
}

void StallWatch::cacheWait(bool waiting)
{
    if (!m_armed)
        return;
    if (waiting) {
        // A still that libmpv now names a wait for its cache stays the one wait.
        if (m_waiting == StillWait)
            m_waiting = CacheWait;
        else if (m_waiting == NoWait)
            begin(CacheWait);
        return;
    }
    if (m_waiting == CacheWait)
        end();
}

void StallWatch::dataCame()
{
    if (!waiting())
        return;
    m_giveUpTimer->stop();
    m_stallTimer->start(m_thresholds.stallMs);
}

void StallWatch::moved(qint64 positionMs)
{
    if (positionMs == m_lastPosition)
        return;
    m_lastPosition = positionMs;
    m_sinceMoved.restart();
    if (m_waiting == StillWait)
        end();
}

void StallWatch::begin(Wait why)
{
    m_waiting = why;
    m_sinceWaitBegan.start();
    m_giveUpTimer->stop();
    m_stallTimer->start(m_thresholds.stallMs);
    emit waitBegan();
}

void StallWatch::end()
{
    m_waiting = NoWait;
    m_stallTimer->stop();
    m_giveUpTimer->stop();
    // Playing on from a wait takes a moment to move the position.
    m_sinceMoved.restart();
    emit waitEnded();
}

void StallWatch::checkStill()
{
    if (!m_armed)
        return;
    if (!m_playingOn()) {
        m_sinceMoved.restart();
        return;
    }
    if (m_waiting == NoWait && m_sinceMoved.elapsed() >= m_thresholds.stillMs)
        begin(StillWait);
}

void StallWatch::giveUpOrWait()
{
    if (!waiting())
        return;
    // A viewer who paused meanwhile is not told of a failure they are not waiting for.
    if (!m_playingOn()) {
        m_giveUpTimer->start(m_thresholds.giveUpMs);
        return;
    }
    m_stillTick->stop();
    emit givenUp(int(m_sinceWaitBegan.elapsed()));
}

} // namespace mediakit
