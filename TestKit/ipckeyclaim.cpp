#include "TestKit/ipckeyclaim.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testkit {

namespace {

// Qt keys a native-keyed segment by ftok(key path, 'Q').
constexpr int kProjectId = 'Q';
// Key paths tried before giving up: a clash needs another process holding the same key, so a
// handful of tries finds a free one unless something is badly wrong.
constexpr int kAttempts = 64;

QString systemError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

IpcKeyClaim::IpcKeyClaim(const QString &keyPath)
{
    const QByteArray folder = QFile::encodeName(lockFolder());
    // Shared by every user's tests, as /tmp is.
    if (::mkdir(folder.constData(), 01777) == 0)
        ::chmod(folder.constData(), 01777);
    for (int attempt = 0; attempt < kAttempts && m_lock < 0; ++attempt) {
        if (tryClaim(keyPath))
            return;
        if (!m_error.isEmpty())
            return;
        // Held elsewhere: keep this inode taken under another name and make the path anew.
        const QString aside = QStringLiteral("%1.taken-%2").arg(keyPath).arg(attempt);
        if (::rename(QFile::encodeName(keyPath).constData(), QFile::encodeName(aside).constData()) != 0) {
            m_error = systemError("rename");
            return;
        }
    }
    if (m_lock < 0 && m_error.isEmpty())
        m_error = QStringLiteral("every key tried is held by another process");
}

IpcKeyClaim::~IpcKeyClaim()
{
    if (m_lock >= 0)
        ::close(m_lock);
}

QString IpcKeyClaim::lockFolder()
{
    return QDir::tempPath() + QStringLiteral("/orva-test-ipc-keys");
}

// True when claimed; false with no error when another process holds the key.
bool IpcKeyClaim::tryClaim(const QString &keyPath)
{
    const QByteArray path = QFile::encodeName(keyPath);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        m_error = systemError("mkdir");
        return false;
    }
    const key_t key = ::ftok(path.constData(), kProjectId);
    if (key == -1) {
        m_error = systemError("ftok");
        return false;
    }
    const QByteArray lockPath =
        QFile::encodeName(lockFolder() + QStringLiteral("/%1").arg(quint32(key), 8, 16, QLatin1Char('0')));
    const int lock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (lock < 0) {
        m_error = systemError("open lock");
        return false;
    }
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        if (!held)
            m_error = systemError("flock");
        ::close(lock);
        return false;
    }
    // A segment under the key that nobody attaches to was left by a killed test; one in use
    // belongs to a process outside the tests (the program run by hand), which is passed over.
    const int id = ::shmget(key, 0, 0);
    if (id != -1) {
        struct shmid_ds info{};
        if (::shmctl(id, IPC_STAT, &info) == 0 && info.shm_nattch > 0) {
            ::close(lock);
            return false;
        }
        ::shmctl(id, IPC_RMID, nullptr);
    }
    m_lock = lock;
    m_key = key;
    return true;
}

} // namespace testkit
