#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace testkit {

// A door a handler (a fixture route, a fake's call) can be held at until the test opens it;
// every wait on it is bounded.
class Gate
{
public:
    void open()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_open = true;
        }
        m_changed.notify_all();
    }
    bool waitOpen(int ms = 10000)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_open; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_open = false;
};

} // namespace testkit
