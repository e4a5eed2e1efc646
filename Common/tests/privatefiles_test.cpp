/*
 * Builds a real folder tree with loose permissions, has narrowToOwner tighten it, and reads the
 * modes back from disk. The helpers set exact modes with chmod and look at them with lstat, so the
 * checks rest on the file system and not on what the call reports. The returned count is checked
 * separately, as the number of entries changed.
 */
#include "Common/base/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// lstat describes a symbolic link itself, not its target. The mask drops the file type bits, and
// -1 for a failed call can equal no mode.
int modeOf(const QString &path)
{
    struct stat st{};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// The mode is set last, since the umask would cut one given at creation and a 0444 file could not
// be opened for writing again.
void makeFile(const QString &path, int mode)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// Just the last folder gets the mode; parents that mkpath creates on the way follow the umask,
// 0755 under 022.
void makeFolder(const QString &path, int mode)
{
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// The tree an earlier version, a seeded copy or another tool may have left.
TEST(PrivateFiles, NarrowingTakesGroupAndOtherRightsFromTheWholeTree)
{
    ::umask(022);
    QTemporaryDir outside;
    QTemporaryDir dir;
    const QString top = dir.path() + "/Orva";
    makeFolder(top, 0755);
    makeFolder(top + "/userdata/log", 0775);
    makeFolder(top + "/userdata/cache/hls/1", 0777);
    makeFile(top + "/userdata/userdata.db", 0644);
    makeFile(top + "/userdata/log/run.log", 0664);
    makeFile(top + "/userdata/cache/hls/1/0.ts", 0666);
    makeFile(top + "/userdata/private.txt", 0600);
    makeFile(top + "/userdata/readonly.txt", 0444);
    makeFile(top + "/userdata/tool.sh", 0755);
    makeFile(outside.path() + "/shared.txt", 0644);
    ASSERT_EQ(::symlink(QFile::encodeName(outside.path() + "/shared.txt").constData(),
                        QFile::encodeName(top + "/userdata/link.txt").constData()), 0);
    makeFile(outside.path() + "/linked.txt", 0644);
    ASSERT_EQ(::link(QFile::encodeName(outside.path() + "/linked.txt").constData(),
                     QFile::encodeName(top + "/userdata/hard.txt").constData()),
              0);

    // Six folders, counting the parents userdata, cache and hls, and five files. The file already
    // at 0600 and the two links are not counted.
    EXPECT_EQ(privatefiles::narrowToOwner(top), 11);

    struct Case { const char *path; int mode; };
    const Case cases[] = {
        {"", 0700},
        {"/userdata", 0700},
        {"/userdata/log", 0700},
        {"/userdata/cache/hls/1", 0700},
        {"/userdata/userdata.db", 0600},
        {"/userdata/log/run.log", 0600},
        {"/userdata/cache/hls/1/0.ts", 0600},
        {"/userdata/private.txt", 0600},
        {"/userdata/readonly.txt", 0400}, // narrowed, never widened
        {"/userdata/tool.sh", 0700},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(modeOf(top + c.path), c.mode);
    }
    // A link is not followed: what it points at is not Orva's to change.
    EXPECT_EQ(modeOf(outside.path() + "/shared.txt"), 0644);
    // Nor is a file that is also another name's, outside the tree.
    EXPECT_EQ(modeOf(outside.path() + "/linked.txt"), 0644);

    // A second pass finds nothing left to do.
    EXPECT_EQ(privatefiles::narrowToOwner(top), 0);
}

TEST(PrivateFiles, NarrowingAMissingPathDoesNothing)
{
    QTemporaryDir dir;
    EXPECT_EQ(privatefiles::narrowToOwner(dir.path() + "/missing"), 0);
    EXPECT_EQ(privatefiles::narrowToOwner(QString()), 0);
}

} // namespace
