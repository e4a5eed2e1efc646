#include "Common/base/hlsproxyport.h"

#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr off_t kRecordSize = 2 * sizeof(int32_t);

QString systemError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

bool keyPath(QByteArray *path, QString *error)
{
    const QString key = hlsProxyPortKey();
    if (!key.isEmpty()) {
        *path = QFile::encodeName(key);
        return true;
    }
    if (error)
        *error = QStringLiteral("no runtime folder for the port record");
    return false;
}

// Nonblocking, so that a pipe planted under the name cannot hold the opener.
constexpr int kOpenFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

// Only a plain file of this user's, under the one name, is the record: a link would have the
// proxy write into whatever it points at.
bool isRecordFile(int fd, off_t *size = nullptr)
{
    struct stat info{};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 || info.st_uid != ::geteuid())
        return false;
    if (size)
        *size = info.st_size;
    return true;
}

int openForWriting(const QByteArray &path, QString *error)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | kOpenFlags, 0600);
        if (fd >= 0 && isRecordFile(fd))
            return fd;
        if (fd < 0 && errno != ELOOP)
            break;
        if (fd >= 0)
            ::close(fd);
        // Whatever else holds the name is not a record; the record is made anew in its place.
        if (::unlink(path.constData()) != 0)
            break;
    }
    if (error)
        *error = systemError("open port record");
    return -1;
}

} // namespace

// Empty without a runtime folder, where the name would otherwise lie at the root.
QString hlsProxyPortKey()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QString() : runtime + QStringLiteral("/orva_hls_proxy_port1");
}

std::unique_ptr<HlsProxyPortMemory> HlsProxyPortMemory::open(QString *error)
{
    QByteArray path;
    if (!keyPath(&path, error))
        return nullptr;
    const int fd = openForWriting(path, error);
    if (fd < 0)
        return nullptr;
    ::flock(fd, LOCK_EX);
    off_t size = 0;
    const bool sized = isRecordFile(fd, &size) && (size >= kRecordSize || ::ftruncate(fd, kRecordSize) == 0);
    void *data = sized ? ::mmap(nullptr, kRecordSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
    if (data == MAP_FAILED && error)
        *error = systemError(sized ? "map port record" : "size port record");
    ::flock(fd, LOCK_UN);
    if (data == MAP_FAILED) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<HlsProxyPortMemory>(new HlsProxyPortMemory(fd, data));
}

HlsProxyPortMemory::HlsProxyPortMemory(int fd, void *data)
    : m_fd(fd)
    , m_data(data)
{
}

HlsProxyPortMemory::~HlsProxyPortMemory()
{
    ::flock(m_fd, LOCK_EX);
    int32_t values[2];
    std::memcpy(values, m_data, sizeof values);
    if (values[0] == m_written.port && values[1] == m_written.pid)
        std::memset(m_data, 0, sizeof values);
    ::flock(m_fd, LOCK_UN);
    ::munmap(m_data, kRecordSize);
    ::close(m_fd);
}

void HlsProxyPortMemory::write(const HlsProxyPortRecord &record)
{
    const int32_t values[2] = {static_cast<int32_t>(record.port), static_cast<int32_t>(record.pid)};
    ::flock(m_fd, LOCK_EX);
    std::memcpy(m_data, values, sizeof values);
    ::flock(m_fd, LOCK_UN);
    m_written = {values[0], values[1]};
}

bool readHlsProxyPortRecord(HlsProxyPortRecord *record, QString *error)
{
    QByteArray path;
    if (!keyPath(&path, error))
        return false;
    const int fd = ::open(path.constData(), O_RDONLY | kOpenFlags);
    if (fd < 0) {
        if (error)
            *error = systemError("open port record");
        return false;
    }
    off_t size = 0;
    int32_t values[2] = {0, 0};
    bool whole = false;
    // One read under the lock the proxy writes under; a mapping would cost two more calls.
    if (isRecordFile(fd, &size) && size >= kRecordSize) {
        ::flock(fd, LOCK_SH);
        whole = ::pread(fd, values, sizeof values, 0) == ssize_t(sizeof values);
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    if (!whole || (values[0] == 0 && values[1] == 0)) {
        if (error)
            *error = QStringLiteral("no proxy has published its port");
        return false;
    }
    record->port = values[0];
    record->pid = values[1];
    return true;
}
