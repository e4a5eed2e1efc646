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

    // True when this object now holds the lock; false while another process holds it, or when
    // the lock file cannot be made at all (unavailable() then says why).
    bool acquire();
    bool isHeld() const;
    // Why the lock file could not be made (a full disk, a folder that cannot be written); empty
    // when it could, or when another process holds it.
    QString unavailable() const { return m_unavailable; }

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_unavailable;
};
