#include "OrvaMain/platform/instancelock.h"

#include <QLockFile>

#include <cerrno>
#include <cstring>

InstanceLock::InstanceLock(const QString &path) : m_lock(std::make_unique<QLockFile>(path))
{
    // Staleness by age would hand a long-running instance's lock to a second start.
    m_lock->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::acquire()
{
    if (m_lock->isLocked())
        return true;
    errno = 0;
    if (m_lock->tryLock(0)) {
        m_unavailable.clear();
        return true;
    }
    // Only a lock file another process holds means another instance; any other failure is the
    // folder's, and taking it for a running instance would end this start without a word.
    if (m_lock->error() == QLockFile::LockFailedError)
        m_unavailable.clear();
    else
        m_unavailable = errno ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("unknown error");
    return false;
}

bool InstanceLock::isHeld() const
{
    return m_lock->isLocked();
}
