#include "ComDownloader/downloader/speedmeter.h"

#include "ComDownloader/downloader/taskboss.h"

void SpeedMeter::restart(uint64_t nowMs)
{
    m_start = nowMs;
    m_bytes = 0;
    m_speed = 0;
    m_measured = false;
}

int32_t SpeedMeter::add(uint64_t bytes, uint64_t nowMs)
{
    m_bytes += bytes;
    // A clock that went back counts as no time passed.
    const uint64_t elapsed = nowMs > m_start ? nowMs - m_start : 0;
    if (elapsed >= kWindowMs) {
        m_speed = taskBoss::speedOf(m_bytes, elapsed);
        m_measured = true;
        m_start = nowMs;
        m_bytes = 0;
    } else if (!m_measured && elapsed > 0) {
        // Over a whole second even while it fills: a first chunk that came in a millisecond
        // would otherwise read as hundreds of MB/s on a slow network.
        m_speed = taskBoss::speedOf(m_bytes, kWindowMs);
    }
    return m_speed;
}
