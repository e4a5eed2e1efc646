#include "reportsender.h"

#include "comnettool.h"

#include <QDebug>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

struct ReportSender::State
{
    Limits limits;
    Transport transport;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::string> queue;
    std::vector<std::thread> threads;
    std::vector<bool> busy;
    bool stopped = false;
    int dropped = 0;
};

namespace {

void httpGet(const std::string &url, long timeoutSeconds)
{
    ComNetTool::GetHttpInfo(url, "GET", timeoutSeconds, std::string());
}

std::mutex g_sharedMutex;
std::shared_ptr<ReportSender> g_shared;
bool g_sharedClosed = false;

} // namespace

ReportSender::ReportSender(const Limits &limits, Transport transport)
    : m_state(std::make_shared<State>())
{
    m_state->limits = limits;
    m_state->limits.workers = qMax(1, limits.workers);
    m_state->limits.capacity = qMax(0, limits.capacity);
    m_state->transport = transport ? std::move(transport) : Transport(&httpGet);
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->busy.assign(static_cast<size_t>(m_state->limits.workers), false);
    for (int i = 0; i < m_state->limits.workers; ++i)
        m_state->threads.emplace_back(&ReportSender::work, m_state, i);
}

ReportSender::~ReportSender()
{
    shutdown();
}

bool ReportSender::post(std::string url)
{
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        if (m_state->stopped)
            return false;
        if (static_cast<int>(m_state->queue.size()) >= m_state->limits.capacity) {
            ++m_state->dropped;
            // The address itself stays out of the log: it carries device and user identity.
            qWarning().noquote() << "[TrackLib]" << "ReportSender::post" << " line: " << __LINE__
                                 << QStringLiteral("report queue full (%1), report dropped").arg(m_state->limits.capacity);
            return false;
        }
        m_state->queue.push_back(std::move(url));
    }
    m_state->wake.notify_one();
    return true;
}

void ReportSender::work(const std::shared_ptr<State> &state, int index)
{
    std::unique_lock<std::mutex> lock(state->mutex);
    for (;;) {
        state->wake.wait(lock, [&] { return state->stopped || !state->queue.empty(); });
        if (state->stopped)
            return;
        std::string url = std::move(state->queue.front());
        state->queue.pop_front();
        state->busy[static_cast<size_t>(index)] = true;
        lock.unlock();
        state->transport(url, state->limits.timeoutSeconds);
        lock.lock();
        state->busy[static_cast<size_t>(index)] = false;
    }
}

void ReportSender::shutdown()
{
    std::vector<std::thread> idle;
    int discarded = 0;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        if (m_state->stopped)
            return;
        m_state->stopped = true;
        discarded = static_cast<int>(m_state->queue.size());
        m_state->queue.clear();
        for (size_t i = 0; i < m_state->threads.size(); ++i) {
            if (m_state->busy[i])
                m_state->threads[i].detach(); // holds the state; ends after its request
            else
                idle.push_back(std::move(m_state->threads[i]));
        }
        m_state->threads.clear();
    }
    m_state->wake.notify_all();
    for (std::thread &thread : idle)
        thread.join();
    if (discarded > 0)
        qDebug() << "[TrackLib]" << "ReportSender::shutdown" << " line: " << __LINE__ << discarded
                 << "queued reports dropped";
}

int ReportSender::droppedCount() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->dropped;
}

int ReportSender::queuedCount() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return static_cast<int>(m_state->queue.size());
}

std::shared_ptr<ReportSender> ReportSender::shared()
{
    std::lock_guard<std::mutex> lock(g_sharedMutex);
    if (!g_shared && !g_sharedClosed)
        g_shared = std::make_shared<ReportSender>();
    return g_shared;
}

void ReportSender::resetShared(const Limits &limits, Transport transport)
{
    std::shared_ptr<ReportSender> old;
    {
        std::lock_guard<std::mutex> lock(g_sharedMutex);
        old = std::move(g_shared);
        g_shared = std::make_shared<ReportSender>(limits, std::move(transport));
        g_sharedClosed = false;
    }
    if (old)
        old->shutdown();
}

void ReportSender::shutdownShared()
{
    std::shared_ptr<ReportSender> old;
    {
        std::lock_guard<std::mutex> lock(g_sharedMutex);
        old = std::move(g_shared);
        g_sharedClosed = true;
    }
    if (old)
        old->shutdown();
}
