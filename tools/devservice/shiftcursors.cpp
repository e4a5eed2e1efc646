/*
 * Remembers when each play was first requested, clearing out idle plays as part of every new
 * request.
 */
#include "tools/devservice/shiftcursors.h"

namespace devservice {

int64_t ShiftCursors::firstRequest(const std::string &channel, const std::string &begin, int64_t nowMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_cursors.begin(); it != m_cursors.end();)
        it = nowMs - it->second.lastUse > kIdleMs ? m_cursors.erase(it) : std::next(it);
    // An existing entry keeps its first time. The sweep ran before, so a play idle for 600001 ms
    // starts anew, one idle for 600000 does not.
    Cursor &c = m_cursors.try_emplace(channel + "\n" + begin, Cursor{nowMs, nowMs}).first->second;
    c.lastUse = nowMs;
    return c.first;
}

size_t ShiftCursors::size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cursors.size();
}

void ShiftCursors::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cursors.clear();
}

} // namespace devservice
