#pragma once

#include <cstdint>

// The speed a download shows: the bytes fetched over at least its last second, not over one
// chunk, whose bytes may all come out of the socket's buffer in no time (a figure of 100 MB/s
// while 1 MB/s arrives).
class SpeedMeter
{
public:
    // A run of the task starts at `nowMs`: no speed yet.
    void restart(uint64_t nowMs);
    // Counts `bytes` fetched by `nowMs` and returns the speed in KB/s shown from now on: the
    // last whole window's, or while the first one fills, what it holds so far over a window.
    int32_t add(uint64_t bytes, uint64_t nowMs);

    static constexpr uint64_t kWindowMs = 1000;

private:
    uint64_t m_start = 0;
    uint64_t m_bytes = 0;
    int32_t m_speed = 0;
    bool m_measured = false;
};
