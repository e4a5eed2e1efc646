// The server clock: the offset between the service's clock and the local one, measured once
// per process by whichever caller first needs the server time while the network is up.
#include "comnettool.h"

#include "comnetserver.h"
#include "urlmanager.h"

#include <QByteArray>
#include <QDateTime>
#include <QDebug>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

std::atomic<qint64> ComNetTool::m_mistiming{0};
std::atomic<bool> ComNetTool::m_time_synchronization_succeeded{false};

namespace {

// Seconds a measurement may take; the time service answers at once or not at all.
constexpr long kTimeRequestSeconds = 3;

std::atomic<qint64 (*)()> g_localClock{nullptr};
std::atomic<bool (*)()> g_networkCheck{nullptr};

// The thread whose reads never wait for the time service (the GUI thread of the program), and
// the one measurement at a time made for it.
std::mutex g_backgroundLock;
std::thread::id g_neverWaitingThread;
std::future<void> g_backgroundMeasurement;

bool backgroundRunningLocked()
{
    return g_backgroundMeasurement.valid()
           && g_backgroundMeasurement.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

// True when the caller must not wait: a measurement then runs (or already runs) on a worker.
bool measuredInBackground()
{
    std::lock_guard<std::mutex> lock(g_backgroundLock);
    if (g_neverWaitingThread != std::this_thread::get_id())
        return false;
    if (!backgroundRunningLocked())
        g_backgroundMeasurement = std::async(std::launch::async, &ComNetTool::SetMistimingBetweenServiceAndLocal);
    return true;
}

qint64 localMs()
{
    qint64 (*clock)() = g_localClock.load();
    return clock ? clock() : QDateTime::currentMSecsSinceEpoch();
}

bool networkReachable()
{
    bool (*check)() = g_networkCheck.load();
    return check ? check() : isHaveNetWork();
}

void measureWhenNeeded()
{
    if (!ComNetTool::m_time_synchronization_succeeded.load() && networkReachable() && !measuredInBackground())
        ComNetTool::SetMistimingBetweenServiceAndLocal();
}

// Local seconds plus the offset in whole seconds (truncated toward zero), as the 32-bit
// number the service's signatures carry.
qint32 serverSeconds32()
{
    return static_cast<qint32>(localMs() / 1000 + ComNetTool::m_mistiming.load() / 1000);
}

} // namespace

namespace comnettool_testing {
void resetServerClock()
{
    ComNetTool::WaitForServerClockMeasurement();
    {
        std::lock_guard<std::mutex> lock(g_backgroundLock);
        g_neverWaitingThread = std::thread::id();
    }
    ComNetTool::m_time_synchronization_succeeded = false;
    ComNetTool::m_mistiming = 0;
}

void setLocalClock(qint64 (*clock)())
{
    g_localClock = clock;
}

void setNetworkCheck(bool (*check)())
{
    g_networkCheck = check;
}
} // namespace comnettool_testing

void ComNetTool::SetMistimingBetweenServiceAndLocal()
{
    const std::string url = UrlManager::instance()->mainUrlWithData(UrlManager::SERVER_TIME_URL).toStdString();
    const std::string body = GetHttpInfo(url, "GET", kTimeRequestSeconds, std::string());
    if (body.empty())
        return;
    // Whole seconds only: anything else would set the clock near 1970 for the whole run.
    bool ok = false;
    const qint64 serverSeconds = QByteArray::fromStdString(body).trimmed().toLongLong(&ok, 10);
    if (!ok) {
        qDebug() << "[OrvaCommon]" << __FUNCTION__ << "line:" << __LINE__
                 << "time reply is not a number, clock left as it was";
        return;
    }
    m_mistiming = serverSeconds * 1000 - localMs();
    m_time_synchronization_succeeded = true;
}

void ComNetTool::MeasureServerClockOffThread()
{
    {
        std::lock_guard<std::mutex> lock(g_backgroundLock);
        g_neverWaitingThread = std::this_thread::get_id();
    }
    measureWhenNeeded();
}

void ComNetTool::WaitForServerClockMeasurement()
{
    std::future<void> running;
    {
        std::lock_guard<std::mutex> lock(g_backgroundLock);
        running = std::move(g_backgroundMeasurement);
    }
    if (running.valid())
        running.wait();
}

qint64 ComNetTool::GetMistimingBetweenServiceAndLocal()
{
    measureWhenNeeded();
    return m_mistiming.load();
}

qint64 ComNetTool::GetServiceTime(bool localOnly)
{
    if (localOnly)
        return localMs() / 1000;
    measureWhenNeeded();
    return localMs() / 1000 + m_mistiming.load() / 1000;
}

qint64 ComNetTool::GetServiceMTime(bool localOnly)
{
    const qint64 local = localMs();
    if (localOnly)
        return local;
    measureWhenNeeded();
    return local + m_mistiming.load();
}

std::string ComNetTool::GetCurrentTimeStr()
{
    measureWhenNeeded();
    return std::to_string(serverSeconds32());
}
