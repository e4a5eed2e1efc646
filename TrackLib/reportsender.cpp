/*
 * Runs worker threads that take report addresses from a bounded queue and send them one at a time.
 * post fills the queue and wakes a worker; shutdown empties it, joins the idle workers and
 * detaches those still busy after the grace time. One mutex in State guards the queue, flags and
 * counters, and each worker holds State by shared_ptr, so a detached one can outlive its sender. A
 * second mutex guards the process-wide sender.
 */
#include "TrackLib/reportsender.h"

#include "Common/nettool/clientsettings.h"
#include "Common/nettool/comnettool.h"

#include <QDebug>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct Report
{
    std::string url;
    // Taken when the report is queued, so that sending it reads no live settings object:
    // the program may free those while the report is still in flight.
    ClientSettings settings;
};

} // namespace

struct ReportSender::State
{
    Limits limits;
    Transport transport; // empty: the common HTTP client
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable settled; // a request ended or a worker returned
    std::deque<Report> queue;
    std::vector<std::thread> threads;
    // One flag per worker, with the same index as in threads; shutdown uses it to choose between
    // join and detach.
    std::vector<bool> busy;
    int running = 0;
    bool stopped = false;
    int dropped = 0;

    bool anyBusy() const { return std::find(busy.begin(), busy.end(), true) != busy.end(); }
};

namespace {

std::mutex g_sharedMutex;
std::shared_ptr<ReportSender> g_shared;
// Tells a shared sender closed for good from one not made yet, as g_shared is null in both cases.
bool g_sharedClosed = false;

} // namespace

ReportSender::ReportSender(const Limits &limits, Transport transport)
    : m_state(std::make_shared<State>())
{
    m_state->limits = limits;
    m_state->limits.workers = qMax(1, limits.workers);
    // A capacity of 0 is allowed and makes post drop every report, while at least one worker is
    // kept.
    m_state->limits.capacity = qMax(0, limits.capacity);
    m_state->transport = std::move(transport);
    // busy and running are set before the first thread starts; new workers then block on this
    // mutex until the constructor is done.
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->busy.assign(static_cast<size_t>(m_state->limits.workers), false);
    m_state->running = m_state->limits.workers;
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
        // Reports in flight have left the queue and do not count: with 2 workers and a capacity of
        // 256, up to 258 accepted reports can be unfinished.
        if (static_cast<int>(m_state->queue.size()) >= m_state->limits.capacity) {
            ++m_state->dropped;
            // The address itself stays out of the log: it carries device and user identity.
            qWarning().noquote() << "[TrackLib]" << "ReportSender::post" << " line: " << __LINE__
                                 << QStringLiteral("report queue full (%1), report dropped").arg(m_state->limits.capacity);
            return false;
        }
        Report report{std::move(url), ClientSettings()};
        if (!m_state->transport)
            report.settings = ClientSettings::current();
        m_state->queue.push_back(std::move(report));
    }
    m_state->wake.notify_one();
    return true;
}

void ReportSender::work(const std::shared_ptr<State> &state, int index)
{
    std::unique_lock<std::mutex> lock(state->mutex);
    for (;;) {
        state->wake.wait(lock, [&] { return state->stopped || !state->queue.empty(); });
        // Checked before the queue is touched, so no further report is sent once a stop is seen.
        if (state->stopped)
            break;
        Report report = std::move(state->queue.front());
        state->queue.pop_front();
        // Set under the same lock that took the report out, so shutdown cannot see the report gone
        // and its worker still idle.
        state->busy[static_cast<size_t>(index)] = true;
        // The request runs unlocked; otherwise post and the other workers would wait for the
        // network.
        lock.unlock();
        if (state->transport)
            state->transport(report.url, state->limits.timeoutSeconds);
        else
            httpRequestWithSettings(
                CNetworkRequest(report.url, "GET", static_cast<int>(state->limits.timeoutSeconds)),
                report.settings);
        lock.lock();
        state->busy[static_cast<size_t>(index)] = false;
        state->settled.notify_all();
    }
    --state->running;
    state->settled.notify_all();
}

void ReportSender::shutdown(std::chrono::milliseconds grace)
{
    std::vector<std::thread> idle;
    int discarded = 0;
    {
        std::unique_lock<std::mutex> lock(m_state->mutex);
        // A repeated call, such as the destructor's after an explicit shutdown, returns at once
        // and waits for nothing.
        if (m_state->stopped)
            return;
        m_state->stopped = true;
        discarded = static_cast<int>(m_state->queue.size());
        m_state->queue.clear();
        m_state->wake.notify_all();
        // The wait releases the mutex, which the busy workers need to clear their flags. Without a
        // grace time the flags are judged as they stand.
        if (grace.count() > 0)
            m_state->settled.wait_for(lock, grace, [this] { return !m_state->anyBusy(); });
        for (size_t i = 0; i < m_state->threads.size(); ++i) {
            if (m_state->busy[i])
                m_state->threads[i].detach(); // holds the state; ends after its request
            else
                idle.push_back(std::move(m_state->threads[i]));
        }
        m_state->threads.clear();
    }
    m_state->wake.notify_all();
    // Joined only after the mutex is released, because an idle worker must take it again to leave
    // its wait; joining under the lock would deadlock.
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

int ReportSender::runningWorkers() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->running;
}

std::shared_ptr<ReportSender> ReportSender::shared()
{
    std::lock_guard<std::mutex> lock(g_sharedMutex);
    // After shutdownShared this returns null until resetShared opens the sender again, so callers
    // must check the pointer.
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
    // Shut down outside g_sharedMutex, so callers of shared() do not wait while the old workers
    // are joined.
    if (old)
        old->shutdown();
}

void ReportSender::shutdownShared(std::chrono::milliseconds grace)
{
    std::shared_ptr<ReportSender> old;
    {
        std::lock_guard<std::mutex> lock(g_sharedMutex);
        old = std::move(g_shared);
        g_sharedClosed = true;
    }
    if (old)
        old->shutdown(grace);
}
