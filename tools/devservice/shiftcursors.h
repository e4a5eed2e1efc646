#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace devservice {

// When each time-shift play (a channel and its begin time) was first asked for, so that its
// playlist runs on in real time; a play not asked for in ten minutes is forgotten.
class ShiftCursors
{
public:
    static constexpr int64_t kIdleMs = 10LL * 60 * 1000;

    // The first request time of the play, now when it is new; counts as a use.
    int64_t firstRequest(const std::string &channel, const std::string &begin, int64_t nowMs);
    size_t size() const;
    void reset();

private:
    struct Cursor
    {
        int64_t first = 0, lastUse = 0;
    };
    mutable std::mutex m_mutex;
    std::map<std::string, Cursor> m_cursors;
};

} // namespace devservice
