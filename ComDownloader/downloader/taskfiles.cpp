#include "ComDownloader/downloader/taskfiles.h"

#include "Common/base/comcode.h"

#include <ace/Log_Msg.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace taskfiles {
namespace {

std::atomic<void (*)()> g_halfWrittenHook{nullptr};

class ByteWriter
{
public:
    void u8(uint8_t v) { m_bytes.push_back(static_cast<char>(v)); }
    void u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
    void u64(uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
            m_bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
    // The count is the low 32 bits of the size, as the format has it.
    void str(const std::string &s)
    {
        u32(static_cast<uint32_t>(s.size()));
        m_bytes += s;
    }
    const std::string &bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// Reads values in file order; once a value runs past the end, it and every later one read as
// zero or empty.
class ByteReader
{
public:
    explicit ByteReader(const std::string &bytes) : m_bytes(bytes) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_ok && m_pos == m_bytes.size(); }
    uint8_t u8()
    {
        if (!need(1))
            return 0;
        return static_cast<uint8_t>(m_bytes[m_pos++]);
    }
    uint32_t u32() { return static_cast<uint32_t>(little(4)); }
    uint64_t u64() { return little(8); }
    // A string of at most `limit` bytes; a longer one is skipped whole and gives `taken` false.
    std::string str(uint32_t limit, bool *taken = nullptr)
    {
        const uint32_t length = u32();
        if (!need(length)) {
            if (taken)
                *taken = false;
            return std::string();
        }
        const std::string value = length <= limit ? m_bytes.substr(m_pos, length) : std::string();
        if (taken)
            *taken = length <= limit;
        m_pos += length;
        return value;
    }

private:
    bool need(uint64_t n)
    {
        if (m_ok && m_bytes.size() - m_pos >= n)
            return true;
        m_ok = false;
        return false;
    }
    uint64_t little(int width)
    {
        if (!need(static_cast<uint64_t>(width)))
            return 0;
        uint64_t v = 0;
        for (int i = 0; i < width; ++i)
            v |= static_cast<uint64_t>(static_cast<uint8_t>(m_bytes[m_pos + i])) << (8 * i);
        m_pos += static_cast<std::string::size_type>(width);
        return v;
    }

    const std::string &m_bytes;
    std::string::size_type m_pos = 0;
    bool m_ok = true;
};

std::string baseName(const std::string &path)
{
    const std::string::size_type slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string &path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

std::mutex g_writeLock;
std::mutex g_metaHookLock;
std::function<bool(const std::string &, bool)> g_metaWriteHook;

} // namespace

std::string encodeIndex(const std::list<std::string> &ids)
{
    ByteWriter out;
    out.u32(static_cast<uint32_t>(ids.size()));
    for (const std::string &id : ids)
        out.str(id);
    return out.bytes();
}

std::list<std::string> decodeIndex(const std::string &bytes, bool *whole)
{
    std::list<std::string> ids;
    ByteReader in(bytes);
    const uint32_t count = in.u32();
    for (uint32_t i = 0; i < count; ++i) {
        std::string id = in.str(UINT32_MAX);
        if (!in.ok())
            break;
        ids.push_back(std::move(id));
    }
    if (whole)
        *whole = in.atEnd();
    return ids;
}

std::string encodeMeta(const taskInfo &info)
{
    ByteWriter out;
    out.str(info.id);
    out.str(info.duration);
    out.u32(static_cast<uint32_t>(info.progs.size()));
    for (const taskInfo::progInfo &piece : info.progs) {
        out.str(piece.url);
        out.u64(static_cast<uint64_t>(piece.downloaded));
        out.u8(piece.finished ? 1 : 0);
    }
    out.u32(static_cast<uint32_t>(info.localPaths.size()));
    for (const std::string &path : info.localPaths)
        out.str(path);
    out.u8(info.percent);
    out.u32(static_cast<uint32_t>(info.errorCode));
    out.str(info.title);
    out.str(info.setTitle);
    out.str(info.setId);
    out.str(info.encryptType);
    out.str(info.contentId);
    return out.bytes();
}

bool decodeMeta(const std::string &bytes, taskInfo &info, bool *whole)
{
    if (whole)
        *whole = false;
    ByteReader in(bytes);
    info.id = in.str(UINT32_MAX);
    if (!isPlainName(info.id))
        return false;
    bool taken = true;
    std::string duration = in.str(kMaxDuration, &taken);
    info.duration = taken ? duration : std::string();

    const uint32_t pieceCount = in.u32();
    if (pieceCount >= bytes.size())
        return false;
    std::vector<taskInfo::progInfo> pieces;
    std::vector<bool> keep;
    for (uint32_t i = 0; i < pieceCount && in.ok(); ++i) {
        taskInfo::progInfo piece;
        bool urlTaken = true;
        piece.url = in.str(kMaxPathOrUrl, &urlTaken);
        piece.downloaded = static_cast<int64_t>(in.u64());
        piece.finished = in.u8() != 0;
        if (!in.ok())
            break;
        pieces.push_back(std::move(piece));
        keep.push_back(urlTaken);
    }

    const bool pathCountRead = in.ok();
    const uint32_t pathCount = in.u32();
    if (pathCount >= bytes.size())
        return false;
    if (pathCountRead && in.ok() && pathCount != pieceCount)
        return false;
    // Only the file name of a stored path is kept: nothing outside the task's own folder is
    // ever named, and a moved root still finds its files.
    const std::string folder = info.rootPath + info.id + "/";
    std::vector<std::string> paths;
    for (uint32_t i = 0; i < pathCount && in.ok(); ++i) {
        bool pathTaken = true;
        const std::string stored = in.str(kMaxPathOrUrl, &pathTaken);
        if (!in.ok())
            break;
        const std::string name = baseName(stored);
        paths.push_back(isPlainName(name) ? folder + name : std::string());
        if (!pathTaken && i < keep.size())
            keep[i] = false;
    }
    // A piece must never be written into another piece's file: an entry whose url or path was
    // skipped goes with its partner, and lists cut short are refused.
    if (paths.size() != pieces.size())
        return false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!keep[i])
            continue;
        info.progs.push_back(std::move(pieces[i]));
        info.localPaths.push_back(std::move(paths[i]));
    }

    info.percent = in.u8();
    info.state = info.percent == 100 ? taskInfo::Finished : taskInfo::Stopped;
    info.errorCode = static_cast<int32_t>(in.u32());
    info.title = in.str(UINT32_MAX);
    info.setTitle = in.str(UINT32_MAX);
    info.setId = in.str(UINT32_MAX);
    info.encryptType = in.str(UINT32_MAX);
    info.contentId = in.str(UINT32_MAX);
    if (whole)
        *whole = in.atEnd();
    return true;
}

bool isPlainName(const std::string &name)
{
    return !name.empty() && name != "." && name != ".."
        && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string readFile(const std::string &path)
{
    // A link planted in place of a task file is not the engine's file: it reads as none.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            ACE_ERROR((LM_ERROR, "open file failed: %d\n", errno));
        return std::string();
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            bytes.clear();
            break;
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return bytes;
}

bool writeFile(const std::string &path, const std::string &bytes, bool durable)
{
    std::lock_guard<std::mutex> lock(g_writeLock);
    const std::string folder = folderOf(path);
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600);
    const size_t half = bytes.size() / 2;
    bool ok = writeAll(fd, bytes.data(), half);
    if (ok) {
        if (void (*hook)() = g_halfWrittenHook.load())
            hook();
        ok = writeAll(fd, bytes.data() + half, bytes.size() - half);
    }
    if (ok && durable)
        ok = ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ACE_ERROR((LM_ERROR, "write file failed: %d\n", errno));
        ::unlink(temporary.c_str());
        return false;
    }
    if (durable) {
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return true;
}

bool readMeta(const std::string &id, taskInfo &info, const std::string &copyFolder, MetaSource *source)
{
    if (!isPlainName(id))
        return false;
    const std::string bytes = readFile(info.rootPath + id + "/" + META);
    taskInfo fromFolder = info;
    bool whole = false;
    const bool folderRead = !bytes.empty() && decodeMeta(bytes, fromFolder, &whole);
    if (folderRead && whole) {
        info = std::move(fromFolder);
        if (source)
            *source = MetaSource::Folder;
        return true;
    }
    // A meta cut short or overwritten loses pieces, paths or progress: the copy that the last
    // durable write left is whole, at most one piece behind.
    const std::string copy = copyFolder.empty() ? std::string() : readFile(ComCode::utf82ansi(copyFolder + id));
    taskInfo fromCopy = info;
    if (!copy.empty() && decodeMeta(copy, fromCopy, &whole) && whole && fromCopy.id == id) {
        ACE_DEBUG((LM_INFO, "%t %C read from its copy\n", id.c_str()));
        info = std::move(fromCopy);
        if (source)
            *source = MetaSource::Copy;
        return true;
    }
    if (bytes.empty()) {
        ACE_DEBUG((LM_INFO, "%t %C is empty!\n", id.c_str()));
        return false;
    }
    if (folderRead) {
        info = std::move(fromFolder);
        if (source)
            *source = MetaSource::Folder;
    }
    return folderRead;
}

namespace {
std::mutex g_copyFolderLock;
std::string g_copyFolder;
} // namespace

void setCopyFolder(const std::string &folder)
{
    std::lock_guard<std::mutex> lock(g_copyFolderLock);
    g_copyFolder = folder;
}

std::string copyFolder()
{
    std::lock_guard<std::mutex> lock(g_copyFolderLock);
    return g_copyFolder;
}

bool writeMeta(const taskInfo &info, const std::string &path, bool durable)
{
    {
        std::lock_guard<std::mutex> lock(g_metaHookLock);
        if (g_metaWriteHook && !g_metaWriteHook(path, durable)) {
            errno = ENOSPC;
            return false;
        }
    }
    const std::string bytes = encodeMeta(info);
    if (!writeFile(path, bytes, durable))
        return false;
    const std::string copies = copyFolder();
    if (durable && !copies.empty() && isPlainName(info.id)) {
        // The copy is a second chance, not a condition: a write that fails leaves the older one.
        ::mkdir(copies.c_str(), 0700);
        if (!writeFile(ComCode::utf82ansi(copies + info.id), bytes, false))
            ACE_ERROR((LM_ERROR, "%C: its copy was not written\n", info.id.c_str()));
    }
    return true;
}

std::list<std::string> readIndex(const std::string &root, bool *whole)
{
    const std::string path = root + META;
    // A root read without an index gets an empty one: it is a download root from then on.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        if (whole)
            *whole = true;
        return {};
    }
    const std::string bytes = readFile(path);
    // An empty index is what a root gets before its first task.
    if (bytes.empty()) {
        if (whole)
            *whole = true;
        return {};
    }
    return decodeIndex(bytes, whole);
}

bool writeIndex(const std::string &root, const std::list<std::string> &ids, bool durable)
{
    return writeFile(root + META, encodeIndex(ids), durable);
}

namespace testing {
void setHalfWrittenHook(void (*hook)())
{
    g_halfWrittenHook.store(hook);
}
void setMetaWriteHook(std::function<bool(const std::string &, bool)> hook)
{
    std::lock_guard<std::mutex> lock(g_metaHookLock);
    g_metaWriteHook = std::move(hook);
}
} // namespace testing

} // namespace taskfiles
