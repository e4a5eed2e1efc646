#include "MediaKit/playtimeline.h"

#include <algorithm>

namespace mediakit {

void PlayTimeline::restart()
{
    m_shiftMs = 0;
    m_lastRawMs = -1;
}

qint64 PlayTimeline::place(qint64 rawMs, qint64 wallMs, double speed)
{
    if (m_lastRawMs >= 0) {
        const qint64 step = rawMs - m_lastRawMs;
        const qint64 passed = std::max<qint64>(0, wallMs - m_lastWallMs);
        const qint64 allowed = qint64(double(passed) * std::max(1.0, speed)) + JumpMarginMs;
        if (step < 0 || step > allowed)
            m_shiftMs -= step;
    }
    m_lastRawMs = rawMs;
    m_lastWallMs = wallMs;
    return std::max<qint64>(0, rawMs + m_shiftMs);
}

} // namespace mediakit
