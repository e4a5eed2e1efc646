#include "ComDownloader/downloader/piecefile.h"

#include "ComDownloader/downloader/downloader.h"
#include "ComDownloader/downloader/downloadlog.h"

#include <ace/Log_Msg.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

std::atomic<int (*)(int, off_t, off_t)> g_reserve{&::posix_fallocate};
std::atomic<ssize_t (*)(int, const void *, size_t, off_t)> g_write{&::pwrite};
std::atomic<int (*)(const char *, struct statvfs *)> g_statvfs{&::statvfs};

bool writeAllAt(int fd, const char *data, size_t size, off_t offset)
{
    ssize_t (*write)(int, const void *, size_t, off_t) = g_write.load();
    while (size > 0) {
        const ssize_t written = write(fd, data, size, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
        offset += written;
    }
    return true;
}

bool fillWithPattern(int fd, int64_t size)
{
    char block[4096] = {};
    block[0] = 0x01;
    for (int64_t offset = 0; offset < size; offset += sizeof block) {
        const size_t length = static_cast<size_t>(std::min<int64_t>(sizeof block, size - offset));
        if (!writeAllAt(fd, block, length, static_cast<off_t>(offset)))
            return false;
    }
    return true;
}

// What the folder of `path` has free for this user, and all it could hold were it empty; the most
// there is when it cannot be told.
struct Space
{
    uint64_t free = UINT64_MAX;
    uint64_t total = UINT64_MAX;
};

Space spaceOf(const std::string &path)
{
    const std::string::size_type slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    struct statvfs info
    {
    };
    if (g_statvfs.load()(folder.c_str(), &info) != 0)
        return Space();
    const uint64_t unit = static_cast<uint64_t>(info.f_frsize);
    return Space{static_cast<uint64_t>(info.f_bavail) * unit, static_cast<uint64_t>(info.f_blocks) * unit};
}

// A file that also has a name elsewhere (a hard link planted in place of a piece): writing
// it, or cutting it short, would change that other file.
bool hasOtherNames(int fd)
{
    struct stat info{};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink > 1;
}

} // namespace

int PieceFile::createEmptyFile(const std::string &path, int64_t size)
{
    // A link planted in place of a piece is refused, never written through; the file is cut
    // only once it is known to be the piece's own.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == ELOOP ? DL_SYSTEM_ERROR + ELOOP : DL_FILE_ERROR;
    if (hasOtherNames(fd)) {
        ::close(fd);
        ACE_ERROR((LM_ERROR, "%C is a link: refused\n", downloadlog::safeUrl(path).c_str()));
        return DL_SYSTEM_ERROR + ELOOP;
    }
    bool ok = ::ftruncate(fd, 0) == 0;
    if (ok && size > 0) {
        const int reserved = g_reserve.load()(fd, 0, static_cast<off_t>(size));
        // Only a file system that cannot reserve gets the written pattern; a full disk fails.
        if (reserved == EOPNOTSUPP || reserved == EINVAL || reserved == ENOSYS)
            ok = fillWithPattern(fd, size);
        else
            ok = reserved == 0;
        if (!ok)
            ACE_ERROR((LM_ERROR, "createNullFile failed, errorcode is %d\n", reserved ? reserved : errno));
    }
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::remove(path.c_str());
        return DL_FILE_ERROR;
    }
    return DL_OK;
}

int PieceFile::openSized(const std::string &path, uint64_t size, bool &created)
{
    close();
    created = false;
    if (path.empty())
        return DL_FILE_ERROR;
    struct stat info {};
    const bool there = ::lstat(path.c_str(), &info) == 0;
    if (there && (S_ISLNK(info.st_mode) || (S_ISREG(info.st_mode) && info.st_nlink > 1))) {
        ACE_ERROR((LM_ERROR, "%C is a link: refused\n", downloadlog::safeUrl(path).c_str()));
        return DL_SYSTEM_ERROR + ELOOP;
    }
    if (!there || static_cast<uint64_t>(info.st_size) != size) {
        // A length no disk of this size could hold is told as that, not as a full disk, which
        // it need not be (a server may announce any length); one that would fit an empty disk
        // but not what is left (other downloads, other files) is a full disk.
        const uint64_t have = there ? static_cast<uint64_t>(info.st_size) : 0;
        const Space space = spaceOf(path);
        if (size > have && size - have > space.free) {
            ACE_ERROR((LM_ERROR, "%C: %Q bytes announced, %Q free of %Q\n", downloadlog::safeUrl(path).c_str(),
                       static_cast<ACE_UINT64>(size), static_cast<ACE_UINT64>(space.free),
                       static_cast<ACE_UINT64>(space.total)));
            return size > space.total ? DL_LARGER_THAN_FREE : DL_SYSTEM_ERROR + ENOSPC;
        }
        const int made = createEmptyFile(path, static_cast<int64_t>(size));
        if (made != DL_OK)
            return made;
        created = true;
        ACE_DEBUG((LM_DEBUG, "%t create file: %C\n", downloadlog::safeUrl(path).c_str()));
    }
    m_fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd < 0) {
        const int error = errno;
        ACE_ERROR((LM_ERROR, "open file %C failed: %d\n", downloadlog::safeUrl(path).c_str(), error));
        return error == ELOOP ? DL_SYSTEM_ERROR + ELOOP : DL_FILE_ERROR;
    }
    // Linked between the look above and the open.
    if (hasOtherNames(m_fd)) {
        close();
        ACE_ERROR((LM_ERROR, "%C is a link: refused\n", downloadlog::safeUrl(path).c_str()));
        return DL_SYSTEM_ERROR + ELOOP;
    }
    m_path = path;
    return DL_OK;
}

int PieceFile::writeAt(uint64_t offset, const char *data, size_t size)
{
    if (m_fd < 0 || !writeAllAt(m_fd, data, size, static_cast<off_t>(offset))) {
        ACE_ERROR((LM_ERROR, "write file %C failed: %d\n", downloadlog::safeUrl(m_path).c_str(), errno));
        return DL_FILE_ERROR;
    }
    return DL_OK;
}

int PieceFile::sync()
{
    if (m_fd < 0 || ::fdatasync(m_fd) != 0) {
        ACE_ERROR((LM_ERROR, "sync file %C failed: %d\n", downloadlog::safeUrl(m_path).c_str(), errno));
        return DL_FILE_ERROR;
    }
    return DL_OK;
}

void PieceFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

namespace piecefile_testing {
void setReserve(int (*reserve)(int, off_t, off_t))
{
    g_reserve.store(reserve ? reserve : &::posix_fallocate);
}
void setWrite(ssize_t (*write)(int, const void *, size_t, off_t))
{
    g_write.store(write ? write : &::pwrite);
}
void setStatvfs(int (*statvfs)(const char *, struct statvfs *))
{
    g_statvfs.store(statvfs ? statvfs : &::statvfs);
}
} // namespace piecefile_testing

bool PieceFile::looksLikeTransportStream(const std::string &path)
{
    constexpr size_t kPacket = 188;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    unsigned char head[kPacket + 1] = {};
    const ssize_t got = ::pread(fd, head, sizeof head, 0);
    ::close(fd);
    if (got < ssize_t(kPacket) || head[0] != 0x47)
        return false;
    return got == ssize_t(kPacket) || head[kPacket] == 0x47;
}
