#pragma once

#include <mutex>
#include <utility>

// Takes a process-wide object out of its holder under the holder's mutex and destroys it
// outside the lock, for the clean-up that runs as the application ends.
template<typename Holder>
void ReleaseLocked(std::mutex &mutex, Holder &holder)
{
    Holder taken;
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::swap(taken, holder);
    }
}
