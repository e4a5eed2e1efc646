/*
 * File copying is tried out on real files below a temporary directory that each test gets fresh
 * and that vanishes with the fixture. Tests lay out a small tree with put(), call ComTool, and
 * look at the result with read() or QFile::exists. The copy functions differ in what they do about
 * existing targets, hidden files and absent directories, and the cases pin down those differences.
 */
#include "Common/toolkit/comtool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CopyTest : public ::testing::Test
{
protected:
    QString path(const QString &relative) const { return m_dir.path() + "/" + relative; }

    void put(const QString &relative, const QByteArray &bytes)
    {
        // Creates the parent directories, so a test can name a nested file directly.
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QByteArray read(const QString &relative) const
    {
        QFile file(path(relative));
        // The marker keeps a file that cannot be opened apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(CopyTest, CopyFileToPathOverwritesOnlyWhenAsked)
{
    put("src.txt", "new");
    put("dst.txt", "old");
    EXPECT_FALSE(ComTool::copyFileToPath(path("src.txt"), path("dst.txt"), false));
    EXPECT_EQ(read("dst.txt"), "old");
    EXPECT_TRUE(ComTool::copyFileToPath(path("src.txt"), path("dst.txt"), true));
    EXPECT_EQ(read("dst.txt"), "new");

    // Copying a file onto itself succeeds, and the next lines rely on its content being intact.
    EXPECT_TRUE(ComTool::copyFileToPath(path("src.txt"), path("src.txt"), true));
    // Overwriting is allowed, yet an absent source must not cost the target its old content.
    EXPECT_FALSE(ComTool::copyFileToPath(path("absent.txt"), path("dst.txt"), true));
    EXPECT_EQ(read("dst.txt"), "new");
    // Backslashes of the target become slashes.
    EXPECT_TRUE(ComTool::copyFileToPath(path("src.txt"), m_dir.path() + "\\back.txt", false));
    EXPECT_EQ(read("back.txt"), "new");
}

TEST_F(CopyTest, DirectoryCopyLeavesOutTheSuffixAndRecurses)
{
    put("seed/config/setting.ini", "[A]\n");
    put("seed/run.tmp", "seed log");
    put("seed/keep.txt", "keep");
    put("seed/.hidden", "hidden");
    put("user/run.tmp", "user log");
    put("user/keep.txt", "stale");

    EXPECT_TRUE(ComTool::copyDirectoryFiles(path("seed"), path("user"), true, "tmp"));
    EXPECT_EQ(read("user/config/setting.ini"), "[A]\n");
    EXPECT_EQ(read("user/keep.txt"), "keep");
    // Deleted because it exists in both, then not copied.
    EXPECT_FALSE(QFile::exists(path("user/run.tmp")));
    // Hidden files are left out without making the copy fail.
    EXPECT_FALSE(QFile::exists(path("user/.hidden")));

    put("user/keep.txt", "mine");
    // One existing file that may not be replaced is enough to make the result false.
    EXPECT_FALSE(ComTool::copyDirectoryFiles(path("seed"), path("user"), false, "tmp"));
    EXPECT_EQ(read("user/keep.txt"), "mine");

    // The target is created one level only.
    EXPECT_FALSE(ComTool::copyDirectoryFiles(path("seed"), path("no/such/target"), true, "tmp"));
}

TEST_F(CopyTest, HasFileAndCopyFilesMatchVisibleFilesOnly)
{
    // A directory and a hidden file both fit the pattern here, but neither counts as a file found.
    QDir().mkpath(path("only/sub.json"));
    put("only/.secret.json", "{}");
    EXPECT_FALSE(ComTool::hasFile(path("only"), {"*.json"}));
    EXPECT_FALSE(ComTool::hasFile(path("absent"), {"*.json"}));

    put("src/a.json", "a");
    put("src/B.json", "b");
    put("src/c.txt", "c");
    put("dst/a.json", "kept");
    EXPECT_TRUE(ComTool::hasFile(path("src"), {"*.json"}));
    // An existing target is kept and the result is still true, unlike copyDirectoryFiles without
    // overwriting.
    EXPECT_TRUE(ComTool::copyFiles(path("src"), path("dst"), {"*.json"}));
    EXPECT_EQ(read("dst/a.json"), "kept");
    EXPECT_EQ(read("dst/B.json"), "b");
    EXPECT_FALSE(QFile::exists(path("dst/c.txt")));
    EXPECT_FALSE(ComTool::copyFiles(path("absent"), path("dst"), {"*"}));
    // Here every absent level of the target is created, where copyDirectoryFiles creates only the
    // last.
    EXPECT_TRUE(ComTool::copyFiles(path("src"), path("deep/new/dst"), {"*.txt"}));
    EXPECT_EQ(read("deep/new/dst/c.txt"), "c");
}
