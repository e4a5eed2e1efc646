#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

// The threads a download manager starts for its own work. They check `stopping()` between
// steps; the manager stops and joins them before any part of it goes away.
class OwnedThreads
{
public:
    OwnedThreads() = default;
    OwnedThreads(const OwnedThreads &) = delete;
    OwnedThreads &operator=(const OwnedThreads &) = delete;
    ~OwnedThreads();

    // Runs the body on a new thread; false (and nothing runs) once stopping.
    bool start(std::function<void()> body);
    bool stopping() const { return m_stop.load(); }
    // Raises the stop flag and waits for every thread started so far.
    void stopAndJoin();

private:
    struct Worker
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    std::mutex m_mutex;
    std::list<Worker> m_workers;
    std::atomic<bool> m_stop{false};
};
