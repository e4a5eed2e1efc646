/*
 * Joins a monotonic clock, started once at construction, with a repeating timer whose timeout goes
 * out as tick. start and stop touch the timer alone, so nowMs keeps counting while the heartbeat
 * rests.
 */
#include "TrackLib/heartbeatclock.h"

HeartbeatClock::HeartbeatClock(QObject *parent)
    : QObject(parent)
    , m_timer(this)
{
    m_epoch.start();
    connect(&m_timer, &QTimer::timeout, this, &HeartbeatClock::tick);
}

HeartbeatClock::~HeartbeatClock() = default;

qint64 HeartbeatClock::nowMs() const
{
    return m_epoch.elapsed();
}

void HeartbeatClock::start()
{
    m_timer.start();
}

void HeartbeatClock::stop()
{
    m_timer.stop();
}

bool HeartbeatClock::isActive() const
{
    return m_timer.isActive();
}

int HeartbeatClock::interval() const
{
    return m_timer.interval();
}

void HeartbeatClock::setInterval(int ms)
{
    m_timer.setInterval(ms);
}
