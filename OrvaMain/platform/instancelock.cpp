#include "OrvaMain/platform/instancelock.h"

#include <QLockFile>

InstanceLock::InstanceLock(const QString &path) : m_lock(std::make_unique<QLockFile>(path))
{
    // Staleness by age would hand a long-running instance's lock to a second start.
    m_lock->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::acquire()
{
    return m_lock->isLocked() || m_lock->tryLock(0);
}

bool InstanceLock::isHeld() const
{
    return m_lock->isLocked();
}
