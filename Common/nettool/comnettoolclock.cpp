// The server clock: the offset between the service's clock and the local one, measured once
// per process by whichever caller first needs the server time while the network is up.
#include "Common/nettool/comnettool.h"

#include "Common/config/urlmanager.h"
#include "Common/net/comnetserver.h"

#include <QByteArray>
#include <QDateTime>
#include <QDebug>
#include <algorithm>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

std::atomic<qint64> ComNetTool::m_mistiming{0};
std::atomic<bool> ComNetTool::m_time_synchronization_succeeded{false};

namespace {

// Seconds a measurement may take; the time service answers at once or not at all.
constexpr long kTimeRequestSeconds = 3;

// A service clock before this release was made (2026-01-01 UTC) is a broken reply, not a time.
constexpr qint64 kEarliestServerSeconds = 1767225600;
// How far the service may run ahead of the later of the local clock and that floor: a local
// clock reset to its epoch must still take the service's time, a reply of years ahead must not.
constexpr qint64 kMostSecondsAhead = 5LL * 366 * 24 * 3600;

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

// The reply as a log can show it: short, printable.
QByteArray shownReply(const QByteArray &body)
{
    QByteArray shown = body.left(40);
    for (char &c : shown) {
        if (c < 0x20 || c > 0x7e)
            c = '?';
    }
    return body.size() > shown.size() ? shown + "..." : shown;
}

} // namespace

bool ComNetTool::IsPlausibleServerTime(qint64 serverSeconds, qint64 localMs)
{
    const qint64 latest = std::max(localMs / 1000, kEarliestServerSeconds) + kMostSecondsAhead;
    return serverSeconds >= kEarliestServerSeconds && serverSeconds <= latest;
}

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
    // Whole seconds of a plausible date only: a cut or garbled reply would otherwise set the
    // clock near 1970 for the whole run; refused, it counts as a failed measurement.
    const QByteArray reply = QByteArray::fromStdString(body).trimmed();
    bool ok = false;
    const qint64 serverSeconds = reply.toLongLong(&ok, 10);
    const qint64 local = localMs();
    if (!ok || !IsPlausibleServerTime(serverSeconds, local)) {
        qDebug().noquote() << "[OrvaCommon]" << __FUNCTION__ << "time reply refused, clock left as it was:"
                           << shownReply(reply);
        return;
    }
    m_mistiming = serverSeconds * 1000 - local;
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
