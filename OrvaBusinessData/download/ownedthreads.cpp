#include "OrvaBusinessData/download/ownedthreads.h"

OwnedThreads::~OwnedThreads()
{
    stopAndJoin();
}

bool OwnedThreads::start(std::function<void()> body)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stop.load())
        return false;
    // Threads that have ended are joined here, so a long session does not pile them up.
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    Worker worker;
    worker.done = done;
    worker.thread = std::thread([body = std::move(body), done] {
        body();
        done->store(true);
    });
    m_workers.push_back(std::move(worker));
    return true;
}

void OwnedThreads::stopAndJoin()
{
    std::list<Worker> workers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop.store(true);
        workers.swap(m_workers);
    }
    for (Worker &worker : workers) {
        if (worker.thread.joinable())
            worker.thread.join();
    }
}
