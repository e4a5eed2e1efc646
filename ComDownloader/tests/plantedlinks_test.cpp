// Links another program planted among a download's files, in place of a segment still to be
// fetched, of a task folder or of the root's index: the engine writes through none of them and
// changes no mode through them; a task that would have written through one fails with its
// reason, and what the link points to stays as it was.
#include "ComDownloader/downloader/taskfiles.h"
#include "ComDownloader/tests/enginefixture.h"
#include "TestKit/testfiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Event = CallbackRecorder::Event;

int modeOf(const std::string &path)
{
    struct stat st
    {
    };
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

bool isLink(const std::string &path)
{
    struct stat st
    {
    };
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

int linkCountOf(const std::string &path)
{
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_nlink) : -1;
}

class PlantedLinks : public EngineTest
{
protected:
    void SetUp() override { start(root.path()); }

    // A file of someone else's, outside the download root, that a link will point to.
    std::string victim(const std::string &name, const QByteArray &bytes)
    {
        std::string path = outside.path().toStdString() + "/" + name;
        EXPECT_TRUE(testkit::writeFile(QString::fromStdString(path), bytes));
        EXPECT_EQ(::chmod(path.c_str(), 0644), 0);
        return path;
    }
    // Adds task `id` of two segments, not started.
    void add(const std::string &id)
    {
        const DownloadTaskInfo info = taskOf(
            id, cover,
            {segments.add(id + "-0.ts", patternBytes(210560, 1)), segments.add(id + "-1.ts", patternBytes(5000, 2))});
        ASSERT_EQ(engine.AddTask(info), DL_OK);
    }
    // Starts the task and waits for its end: the failure code, 0 when it finished.
    uint32_t run(const std::string &id)
    {
        EXPECT_EQ(engine.StarTask(id), DL_OK);
        return recorder.outcomeOf(id);
    }

    // Someone else's file of 4096 bytes, hard-linked in place of task t's first segment.
    std::string hardLinkedSegment()
    {
        std::string target = victim("notes.txt", kOutsideBytes);
        const std::string planted = root.path() + "t/t-0.ts";
        ::unlink(planted.c_str());
        EXPECT_EQ(::link(target.c_str(), planted.c_str()), 0);
        return target;
    }
    void expectUntouched(const std::string &target) const
    {
        EXPECT_EQ(testkit::readFile(QString::fromStdString(target)), kOutsideBytes);
        EXPECT_EQ(modeOf(target), 0644);
        EXPECT_EQ(linkCountOf(target), 2);
    }

    const QByteArray kOutsideBytes = QByteArray(4096, 'n');
    QTemporaryDir outside;
};

TEST_F(PlantedLinks, ASegmentStillToBeFetchedThatIsALinkIsRefused)
{
    add("t");
    const QByteArray before = "someone else's file, not a segment";
    const std::string target = victim("notes.txt", before);
    const std::string planted = root.path() + "t/t-0.ts";
    ::unlink(planted.c_str());
    ASSERT_EQ(::symlink(target.c_str(), planted.c_str()), 0);

    EXPECT_EQ(run("t"), uint32_t(DL_SYSTEM_ERROR + ELOOP));
    EXPECT_EQ(testkit::readFile(QString::fromStdString(target)), before);
    EXPECT_EQ(modeOf(target), 0644);
    EXPECT_TRUE(isLink(planted));
}

// A hard link is no symbolic link: opening it without following links still opens the
// other file, which writing, cutting or narrowing the piece would change.
TEST_F(PlantedLinks, ASegmentStillToBeFetchedThatIsAHardLinkIsRefused)
{
    add("t");
    const std::string target = hardLinkedSegment();

    EXPECT_EQ(run("t"), uint32_t(DL_SYSTEM_ERROR + ELOOP));
    expectUntouched(target);
}

TEST_F(PlantedLinks, AFinishedSegmentReplacedByAHardLinkIsNeitherNarrowedNorWritten)
{
    add("t");
    ASSERT_EQ(run("t"), 0u);
    engine.destoryAll();
    const std::string target = hardLinkedSegment();

    CDownloader again;
    ASSERT_EQ(again.Initialize(root.path().c_str(), &recorder), DL_OK);
    EXPECT_EQ(modeOf(target), 0644);
    recorder.clear();
    ASSERT_EQ(again.StarTask("t"), DL_OK);
    EXPECT_EQ(recorder.outcomeOf("t"), uint32_t(DL_SYSTEM_ERROR + ELOOP));
    again.destoryAll();
    expectUntouched(target);
}

// The task's folder moved elsewhere, opened to others, and a link left in its place: of a task
// still to be fetched ("a") and of a finished one ("f").
TEST_F(PlantedLinks, ATaskFolderThatIsALinkIsNeitherWrittenNorNarrowed)
{
    add("a");
    add("f");
    ASSERT_EQ(run("f"), 0u);
    engine.destoryAll();
    struct Moved
    {
        std::string folder;
        QStringList files;
        std::map<QString, QByteArray> bytes;
    };
    std::map<std::string, Moved> moved;
    for (const std::string id : {"a", "f"}) {
        Moved &m = moved[id];
        m.folder = outside.path().toStdString() + "/elsewhere-" + id;
        ASSERT_EQ(::rename((root.path() + id).c_str(), m.folder.c_str()), 0);
        ASSERT_EQ(::symlink(m.folder.c_str(), (root.path() + id).c_str()), 0);
        ASSERT_EQ(::chmod(m.folder.c_str(), 0755), 0);
        m.files = QDir(QString::fromStdString(m.folder)).entryList(QDir::Files);
        ASSERT_FALSE(m.files.isEmpty());
        for (const QString &name : m.files) {
            const std::string path = m.folder + "/" + name.toStdString();
            ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
            m.bytes[name] = testkit::readFile(QString::fromStdString(path));
        }
    }

    recorder.clear();
    CDownloader again;
    ASSERT_EQ(again.Initialize(root.path().c_str(), &recorder), DL_OK);
    for (const auto &[id, m] : moved) {
        SCOPED_TRACE(id);
        EXPECT_EQ(modeOf(m.folder), 0755);
        // Listed failed, for the reason its start gives: never as finished.
        DownloadTaskStatus status{};
        ASSERT_EQ(again.GetTaskStatus(id, status), DL_OK);
        EXPECT_LT(status.percent, 100);
        EXPECT_EQ(status.errorCode, int32_t(DL_SYSTEM_ERROR + ELOOP));
        ASSERT_EQ(again.StarTask(id), DL_OK);
        EXPECT_EQ(recorder.outcomeOf(id), uint32_t(DL_SYSTEM_ERROR + ELOOP));
    }
    again.destoryAll();
    for (const auto &[id, m] : moved) {
        EXPECT_EQ(QDir(QString::fromStdString(m.folder)).entryList(QDir::Files), m.files) << id;
        for (const QString &name : m.files) {
            SCOPED_TRACE(id + "/" + name.toStdString());
            const std::string path = m.folder + "/" + name.toStdString();
            EXPECT_EQ(modeOf(path), 0644);
            EXPECT_EQ(testkit::readFile(QString::fromStdString(path)), m.bytes.at(name));
        }
    }
}

TEST_F(PlantedLinks, AnIndexThatIsALinkLeavesItsTargetAsItWas)
{
    engine.destoryAll();
    const QByteArray before = "someone else's file, not an index";
    const std::string target = victim("index.txt", before);
    const std::string index = root.path() + taskfiles::META;
    ::unlink(index.c_str());
    ASSERT_EQ(::symlink(target.c_str(), index.c_str()), 0);

    CDownloader again;
    ASSERT_EQ(again.Initialize(root.path().c_str(), &recorder), DL_OK);
    const DownloadTaskInfo info = taskOf("u", cover, {segments.add("u-0.ts", patternBytes(5000, 3))});
    ASSERT_EQ(again.AddTask(info), DL_OK);
    ASSERT_EQ(again.StarTask("u"), DL_OK);
    EXPECT_TRUE(recorder.waitFor(Event::Finish, "u"));
    again.destoryAll();
    EXPECT_EQ(testkit::readFile(QString::fromStdString(target)), before);
    EXPECT_EQ(modeOf(target), 0644);
}

} // namespace
