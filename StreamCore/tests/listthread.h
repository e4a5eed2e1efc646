#pragma once

#include "StreamCore/hlscache/hlsvariantlist.h"
#include "StreamCore/tests/threadcall.h"

#include <QThread>
#include <condition_variable>
#include <mutex>

namespace cachetest {

// A thread with its own event loop that makes, drives and deletes one variant list, the way the
// HLS session thread does; the test's thread stands in for the engine and reads the getters.
class ListThread : public QThread
{
public:
    ~ListThread() override { finish(); }

    // Starts the thread and returns its list once it exists (null when it did not come up).
    HlsVariantList *begin(int timeoutMs = 5000)
    {
        start();
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ready.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_list != nullptr; });
        return m_list;
    }

    // Runs `f` on the list's thread and returns its result.
    template <typename F>
    auto call(F f) -> decltype(f())
    {
        return threadcall::callOn(m_list, std::move(f));
    }

    bool finish(int timeoutMs = 10000)
    {
        if (!isRunning())
            return true;
        quit();
        return wait(static_cast<unsigned long>(timeoutMs));
    }

protected:
    void run() override
    {
        HlsVariantList list;
        list.setRetryDelayMs(50);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_list = &list;
        }
        m_ready.notify_all();
        exec();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_list = nullptr;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    HlsVariantList *m_list = nullptr;
};

} // namespace cachetest
