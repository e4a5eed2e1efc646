// The server clock: the offset between the service's clock and the local one, measured once
// per process by whichever caller first needs the server time while the network is up.
#include "comnettool.h"

#include "comnetserver.h"
#include "urlmanager.h"

#include <QByteArray>
#include <QDateTime>
#include <QDebug>

std::atomic<qint64> ComNetTool::m_mistiming{0};
std::atomic<bool> ComNetTool::m_time_synchronization_succeeded{false};

namespace {

// Seconds a measurement may take; the time service answers at once or not at all.
constexpr long kTimeRequestSeconds = 3;

std::atomic<qint64 (*)()> g_localClock{nullptr};
std::atomic<bool (*)()> g_networkCheck{nullptr};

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
    if (!ComNetTool::m_time_synchronization_succeeded.load() && networkReachable())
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
