#pragma once

#include <QString>
#include <sys/types.h>

namespace testkit {

// Test programs run side by side, each with a runtime folder of its own, but a System V key is
// ftok() of a file: 16 bits of its inode and 8 of its device. On one disk two key files can give
// one key, and two programs would then share one segment. A claim makes the key path and holds a
// lock named after its key in a folder every test process shares; a key another process holds is
// passed over, its path kept aside (so that its inode stays taken) and made again.
//
// The path is made a folder: Qt removes a key file when the last process detaches, and the file
// it would make next would have a new inode and an unclaimed key. A folder it cannot remove.
class IpcKeyClaim
{
public:
    explicit IpcKeyClaim(const QString &keyPath);
    ~IpcKeyClaim();
    IpcKeyClaim(const IpcKeyClaim &) = delete;
    IpcKeyClaim &operator=(const IpcKeyClaim &) = delete;

    bool isValid() const { return m_lock >= 0; }
    key_t key() const { return m_key; }
    // Why no key could be claimed.
    QString error() const { return m_error; }

    // Where the locks are: one file per key, never removed (a removed lock file could be locked
    // by two processes at once, one of them through the removed name).
    static QString lockFolder();

private:
    bool tryClaim(const QString &keyPath);

    int m_lock = -1;
    key_t m_key = -1;
    QString m_error;
};

} // namespace testkit
