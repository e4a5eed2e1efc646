#include "Common/base/privatefiles.h"

#include <QDebug>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Deep enough for any tree Orva makes; a deeper one is not Orva's.
constexpr int kMostDepth = 32;

// The entry is opened without following a link and changed through its descriptor, so a
// file swapped for a link between the look and the change cannot redirect the change.
int narrowAt(int parent, const char *name, int depth, bool followTop)
{
    // The top itself may be a link the user made (the data folder moved to another disk).
    const int follow = depth == 0 && followTop ? 0 : O_NOFOLLOW;
    const int fd = ::openat(parent, name, O_RDONLY | follow | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int narrowed = 0;
    struct stat st{};
    if (::fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
        // A file with another name elsewhere (a hard link) is as much that name's: its mode is
        // not Orva's to change.
        const bool shared = S_ISREG(st.st_mode) && st.st_nlink > 1;
        if (!shared && (st.st_mode & 077) != 0 && ::fchmod(fd, st.st_mode & 07700) == 0)
            ++narrowed;
        if (S_ISDIR(st.st_mode) && depth < kMostDepth) {
            const int listed = ::dup(fd);
            DIR *dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
            if (!dir && listed >= 0)
                ::close(listed);
            while (dir) {
                const dirent *entry = ::readdir(dir);
                if (!entry)
                    break;
                const char *child = entry->d_name;
                if (child[0] == '.' && (child[1] == '\0' || (child[1] == '.' && child[2] == '\0')))
                    continue;
                narrowed += narrowAt(fd, child, depth + 1, false);
            }
            if (dir)
                ::closedir(dir);
        }
    }
    ::close(fd);
    return narrowed;
}

} // namespace

namespace privatefiles {

void keepNewFilesPrivate()
{
    ::umask(077);
}

int narrowToOwner(const QString &path, TopLink top)
{
    if (path.isEmpty())
        return 0;
    const int narrowed = narrowAt(AT_FDCWD, QFile::encodeName(path).constData(), 0, top == TopLink::Follow);
    if (narrowed > 0)
        qDebug() << "[OrvaCommon]" << __FUNCTION__ << "made" << narrowed << "entries under" << path
                 << "private to their owner";
    return narrowed;
}

} // namespace privatefiles
