#include "ComDownloader/downloader/engineseams.h"
#include "ComDownloader/downloader/taskfiles.h"
#include "ComDownloader/tests/enginefixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

using Event = CallbackRecorder::Event;

int modeOf(const std::string &path)
{
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

void setMode(const std::string &path, int mode)
{
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

// What a download leaves in its root is its user's alone, even when the root is a folder the
// user shares, and even when the process lets others read what it creates.
class FileModes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_umask = ::umask(022);
        downloader_testing::setServerSeconds([] { return int64_t(2); });
        downloader_testing::setNetworkUp([] { return true; });
        setMode(root.path(), 0755);
        cover = segments.add("cover.jpg", "picture");
    }
    void TearDown() override { ::umask(m_umask); }

    // Downloads task "t" of two pieces to its end, then lets the engine go.
    void downloadOnce()
    {
        CDownloader engine;
        ASSERT_EQ(engine.Initialize(root.path().c_str(), &recorder), DL_OK);
        const DownloadTaskInfo info = taskOf("t", cover, {segments.add("t-0.ts", patternBytes(5000, 1)),
                                                          segments.add("t-1.ts", patternBytes(5000, 2))});
        ASSERT_EQ(engine.AddTask(info), DL_OK);
        ASSERT_EQ(engine.StarTask("t"), DL_OK);
        ASSERT_TRUE(recorder.waitFor(Event::Finish, "t"));
        engine.destoryAll();
    }

    // Every entry of the task's folder with its mode, and the folder itself.
    std::vector<std::pair<std::string, int>> taskEntries() const
    {
        std::vector<std::pair<std::string, int>> out{{root.path() + "t", modeOf(root.path() + "t")}};
        QDirIterator it(QString::fromStdString(root.path() + "t"), QDir::AllEntries | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const std::string path = it.next().toStdString();
            out.emplace_back(path, modeOf(path));
        }
        return out;
    }

    SeamReset seams;
    SegmentServer segments;
    TempRoot root;
    CallbackRecorder recorder;
    std::string cover;
    mode_t m_umask = 022;
};

TEST_F(FileModes, ADownloadWritesOwnerOnlyFilesAndLeavesItsRootAsItWas)
{
    downloadOnce();

    const auto entries = taskEntries();
    ASSERT_GE(entries.size(), 4u); // the folder, its meta and the two pieces at least
    for (const auto &entry : entries) {
        SCOPED_TRACE(entry.first);
        EXPECT_EQ(entry.second, QFileInfo(QString::fromStdString(entry.first)).isDir() ? 0700 : 0600);
    }
    EXPECT_EQ(modeOf(root.path() + taskfiles::META), 0600);
    EXPECT_EQ(modeOf(root.path()), 0755);
}

TEST_F(FileModes, TasksAnEarlierVersionLeftReadableAreNarrowedAtTheNextStart)
{
    downloadOnce();
    for (const auto &entry : taskEntries())
        setMode(entry.first, QFileInfo(QString::fromStdString(entry.first)).isDir() ? 0755 : 0644);
    setMode(root.path() + taskfiles::META, 0644);
    // The user's own things beside the downloads are not Orva's.
    QFile own(QString::fromStdString(root.path() + "holiday.mp4"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    setMode(root.path() + "holiday.mp4", 0644);

    CDownloader engine;
    ASSERT_EQ(engine.Initialize(root.path().c_str(), &recorder), DL_OK);

    for (const auto &entry : taskEntries()) {
        SCOPED_TRACE(entry.first);
        EXPECT_EQ(entry.second, QFileInfo(QString::fromStdString(entry.first)).isDir() ? 0700 : 0600);
    }
    EXPECT_EQ(modeOf(root.path() + taskfiles::META), 0600);
    EXPECT_EQ(modeOf(root.path() + "holiday.mp4"), 0644);
    EXPECT_EQ(modeOf(root.path()), 0755);
    engine.destoryAll();
}

} // namespace
