/*
 * Holds two replaceable sources behind one mutex, each with a default for when it is empty.
 * Readers copy a source out under the lock and call it after release.
 */
#include "serviceidentity.h"

#include <QDateTime>
#include <mutex>

namespace {

struct Sources {
    std::mutex mutex;
    ServiceIdentity::MsecClock clock;
    ServiceIdentity::TextSource mac;
};

Sources &sources()
{
    static Sources s;
    return s;
}

} // namespace

qint64 ServiceIdentity::serviceMTime()
{
    // Called outside the lock, a clock may itself use install or serviceTime without deadlocking
    // on the non-recursive mutex.
    MsecClock clock;
    {
        std::lock_guard<std::mutex> lock(sources().mutex);
        clock = sources().clock;
    }
    return clock ? clock() : QDateTime::currentMSecsSinceEpoch();
}

qint64 ServiceIdentity::serviceTime()
{
    return serviceMTime() / 1000;
}

QString ServiceIdentity::macAddress()
{
    TextSource mac;
    {
        std::lock_guard<std::mutex> lock(sources().mutex);
        mac = sources().mac;
    }
    return mac ? mac() : QString();
}

void ServiceIdentity::install(MsecClock clock, TextSource macAddress)
{
    std::lock_guard<std::mutex> lock(sources().mutex);
    sources().clock = std::move(clock);
    sources().mac = std::move(macAddress);
}
