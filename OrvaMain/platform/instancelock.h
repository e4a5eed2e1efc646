#pragma once

#include <QString>
#include <memory>

class QLockFile;

// One running instance per user: a lock file taken without waiting and held for the life of
// the object. A lock left by a process that no longer runs is stale and taken over; a live
// one never is, however old.
class InstanceLock
{
public:
    explicit InstanceLock(const QString &path);
    ~InstanceLock();

    // True when this object now holds the lock; false while another process holds it.
    bool acquire();
    bool isHeld() const;

private:
    std::unique_ptr<QLockFile> m_lock;
};
