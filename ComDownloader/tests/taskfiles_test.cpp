#include "ComDownloader/downloader/taskfiles.h"

#include "TestKit/tempuserdata.h"
#include "TestKit/testfiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string hex(const std::string &text)
{
    std::string bytes;
    for (std::string::size_type i = 0; i + 1 < text.size(); ) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

const std::string kIndexBytes = hex("02 00 00 00 03 00 00 00 61 62 63 02 00 00 00 64 65");

// The worked example: task t1 in root /d/, cover u0 complete, piece u1 with 204800 bytes done.
const std::string kMetaBytes = hex(
    "02 00 00 00 74 31 00 00 00 00 02 00 00 00 02 00 00 00 75 30 00 00 00 00 00 00 00 00 01"
    " 02 00 00 00 75 31 00 20 03 00 00 00 00 00 00 02 00 00 00 07 00 00 00 2f 64 2f 74 31 2f 70"
    " 08 00 00 00 2f 64 2f 74 31 2f 73 31 2a 00 00 00 00 01 00 00 00 54 00 00 00 00 01 00 00 00"
    " 56 01 00 00 00 30 01 00 00 00 4b");

taskInfo exampleTask()
{
    taskInfo info;
    info.id = "t1";
    info.rootPath = "/d/";
    info.progs = {{"u0", 0, true}, {"u1", 204800, false}};
    info.localPaths = {"/d/t1/p", "/d/t1/s1"};
    info.percent = 42;
    info.title = "T";
    info.setId = "V";
    info.encryptType = "0";
    info.contentId = "K";
    return info;
}

std::string u32(uint32_t v)
{
    return std::string{static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
}
std::string str(const std::string &s) { return u32(static_cast<uint32_t>(s.size())) + s; }
std::string piece(const std::string &url, uint64_t done, uint8_t finished)
{
    std::string bytes = str(url);
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<char>((done >> (8 * i)) & 0xff));
    bytes.push_back(static_cast<char>(finished));
    return bytes;
}

// A meta with the given duration, pieces and paths, and title "T" after them.
std::string meta(const std::string &duration, const std::vector<std::string> &pieces,
                 const std::vector<std::string> &paths)
{
    std::string bytes = str("t1") + str(duration) + u32(static_cast<uint32_t>(pieces.size()));
    for (const std::string &p : pieces)
        bytes += p;
    bytes += u32(static_cast<uint32_t>(paths.size()));
    for (const std::string &p : paths)
        bytes += str(p);
    return bytes + std::string(1, 100) + u32(7) + str("T") + str("") + str("V") + str("2") + str("K");
}

bool decode(const std::string &bytes, taskInfo &info)
{
    info = taskInfo();
    info.rootPath = "/d/";
    return taskfiles::decodeMeta(bytes, info);
}

TEST(TaskIndex, WorkedExamplesBothWays)
{
    EXPECT_EQ(taskfiles::encodeIndex({"abc", "de"}), kIndexBytes);
    EXPECT_EQ(taskfiles::decodeIndex(kIndexBytes), (std::list<std::string>{"abc", "de"}));
    EXPECT_EQ(taskfiles::encodeIndex({}), hex("00 00 00 00"));
    EXPECT_TRUE(taskfiles::decodeIndex(hex("00 00 00 00")).empty());
    // Ids up to the first one cut off by the end of the data.
    EXPECT_EQ(taskfiles::decodeIndex(kIndexBytes.substr(0, 16)), (std::list<std::string>{"abc"}));
    EXPECT_TRUE(taskfiles::decodeIndex(hex("02 00")).empty());
}

TEST(TaskMeta, WorkedExampleBothWays)
{
    const std::string encoded = taskfiles::encodeMeta(exampleTask());
    ASSERT_EQ(encoded.size(), 100u);
    EXPECT_EQ(encoded, kMetaBytes);
    EXPECT_EQ(static_cast<uint8_t>(encoded[71]), 0x2a);

    taskInfo info;
    ASSERT_TRUE(decode(kMetaBytes, info));
    EXPECT_EQ(info.id, "t1");
    ASSERT_EQ(info.progs.size(), 2u);
    EXPECT_EQ(info.progs[1].url, "u1");
    EXPECT_EQ(info.progs[1].downloaded, 204800);
    EXPECT_TRUE(info.progs[0].finished);
    EXPECT_FALSE(info.progs[1].finished);
    EXPECT_EQ(info.localPaths, (std::vector<std::string>{"/d/t1/p", "/d/t1/s1"}));
    EXPECT_EQ(info.percent, 42);
    EXPECT_EQ(info.state, taskInfo::Stopped);
    EXPECT_EQ(info.title, "T");
    EXPECT_EQ(info.setId, "V");
    EXPECT_EQ(info.contentId, "K");
    EXPECT_TRUE(info.videoId.empty());
}

TEST(TaskMeta, CutAtEveryOffset)
{
    // Accepted while the pieces and their paths still pair up; refused once they cannot.
    for (size_t cut = 0; cut < kMetaBytes.size(); ++cut) {
        taskInfo info;
        const bool accepted = decode(kMetaBytes.substr(0, cut), info);
        const bool expected = (cut >= 6 && cut < 29) || cut >= 71;
        EXPECT_EQ(accepted, expected) << "cut at " << cut;
        if (accepted) {
            EXPECT_EQ(info.progs.size(), info.localPaths.size()) << "cut at " << cut;
        }
    }
}

TEST(TaskMeta, DamagedMetas)
{
    const std::string cover = piece("u0", 0, 1);
    struct Case {
        const char *name;
        std::string bytes;
        bool accepted;
        size_t pieces;
    };
    std::string countEqualToSize = str("t1") + str("") + u32(0);
    countEqualToSize.replace(10, 4, u32(static_cast<uint32_t>(countEqualToSize.size())));
    std::string countOneLess = countEqualToSize;
    countOneLess.replace(10, 4, u32(static_cast<uint32_t>(countOneLess.size() - 1)));
    const Case cases[] = {
        {"piece count equal to the file size", countEqualToSize, false, 0},
        {"piece count one less", countOneLess, true, 0},
        {"url of 512 bytes", meta("", {piece(std::string(512, 'a'), 0, 0)}, {"/d/t1/a"}), true, 1},
        {"url of 513 bytes skipped with its path", meta("", {piece(std::string(513, 'a'), 0, 0), cover}, {"/d/t1/a", "/d/t1/p"}), true, 1},
        {"path of 513 bytes skipped with its piece", meta("", {cover, cover}, {std::string(513, 'p'), "/d/t1/p"}), true, 1},
        {"unequal counts", meta("", {cover, cover}, {"/d/t1/p"}), false, 0},
        {"id that names a parent", str("..") + str(""), false, 0},
        {"id with a slash", str("a/b") + str(""), false, 0},
    };
    for (const Case &c : cases) {
        taskInfo info;
        EXPECT_EQ(decode(c.bytes, info), c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_EQ(info.progs.size(), c.pieces) << c.name;
            EXPECT_EQ(info.localPaths.size(), c.pieces) << c.name;
        }
    }
}

TEST(TaskMeta, LongValuesAreSkippedAndTheRestStaysReadable)
{
    taskInfo info;
    ASSERT_TRUE(decode(meta(std::string(20479, 'x'), {piece("u0", 0, 2)}, {"/d/t1/p"}), info));
    EXPECT_EQ(info.duration.size(), 20479u);
    EXPECT_TRUE(info.progs[0].finished) << "any non-zero byte is finished";
    EXPECT_EQ(info.state, taskInfo::Finished);
    EXPECT_EQ(info.errorCode, 7);

    ASSERT_TRUE(decode(meta(std::string(20480, 'x'), {piece("u0", 0, 1)}, {"/d/t1/p"}), info));
    EXPECT_TRUE(info.duration.empty());
    EXPECT_EQ(info.title, "T");
    EXPECT_EQ(info.encryptType, "2");
}

TEST(TaskMeta, StoredPathsAreRebasedIntoTheTaskFolder)
{
    taskInfo info;
    ASSERT_TRUE(decode(meta("", {piece("u0", 0, 1), piece("u1", 0, 0), piece("u2", 0, 0)},
                            {"/x/../../etc/p", "/old/root/t1/seg.ts", ".."}),
                       info));
    EXPECT_EQ(info.localPaths, (std::vector<std::string>{"/d/t1/p", "/d/t1/seg.ts", ""}));
}

class TaskFilesOnDisk : public ::testing::Test
{
protected:
    std::string root() const { return folder.path().toStdString() + "/"; }
    std::string fallback() const { return root() + "downloadertask/"; }
    QTemporaryDir folder;
};

// The copy stands in for a task folder's meta that is empty, cut short or written over; a
// whole meta in the folder always wins, and with neither whole the folder's meta is read as far
// as it goes.
TEST_F(TaskFilesOnDisk, TheCopyIsReadForAnEmptyOrDamagedMeta)
{
    const QString r = QString::fromStdString(root());
    taskInfo stored = exampleTask();
    stored.rootPath = root();
    const std::string whole = taskfiles::encodeMeta(stored);
    ASSERT_TRUE(testkit::writeFile(r + "downloadertask/t1", QByteArray::fromStdString(whole)));
    taskInfo newer = stored;
    newer.percent = 77;
    struct Case { const char *name; std::string folderMeta; bool read; int percent; taskfiles::MetaSource source; };
    const Case cases[] = {
        {"empty", "", true, 42, taskfiles::MetaSource::Copy},
        {"cut short", whole.substr(0, whole.size() - 3), true, 42, taskfiles::MetaSource::Copy},
        {"bytes after its end", whole + "xx", true, 42, taskfiles::MetaSource::Copy},
        {"not a meta", std::string("\x02\x00", 2), true, 42, taskfiles::MetaSource::Copy},
        {"whole", taskfiles::encodeMeta(newer), true, 77, taskfiles::MetaSource::Folder},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testkit::writeFile(r + "t1/list.wzd", QByteArray::fromStdString(c.folderMeta)));
        taskInfo info;
        info.rootPath = root();
        taskfiles::MetaSource source = taskfiles::MetaSource::Folder;
        EXPECT_EQ(taskfiles::readMeta("t1", info, fallback(), &source), c.read);
        EXPECT_EQ(int(info.percent), c.percent);
        EXPECT_EQ(info.progs.size(), 2u);
        EXPECT_EQ(source, c.source);
    }

    // Without a copy: a meta cut after its lists still gives its pieces; one that is not a meta
    // gives nothing.
    ASSERT_TRUE(QFile::remove(r + "downloadertask/t1"));
    ASSERT_TRUE(testkit::writeFile(r + "t1/list.wzd", QByteArray::fromStdString(whole.substr(0, whole.size() - 3))));
    taskInfo cut;
    cut.rootPath = root();
    EXPECT_TRUE(taskfiles::readMeta("t1", cut, fallback()));
    EXPECT_EQ(cut.progs.size(), 2u);
    ASSERT_TRUE(testkit::writeFile(r + "t1/list.wzd", QByteArray("\x02\x00", 2)));
    taskInfo damaged;
    damaged.rootPath = root();
    EXPECT_FALSE(taskfiles::readMeta("t1", damaged, fallback()));

    taskInfo outside;
    outside.rootPath = root();
    EXPECT_FALSE(taskfiles::readMeta("../downloadertask/t1", outside, fallback()));
}

TEST_F(TaskFilesOnDisk, ReadingARootWithoutAnIndexLeavesAnEmptyOne)
{
    EXPECT_TRUE(taskfiles::readIndex(root()).empty());
    taskInfo info;
    info.rootPath = root();
    EXPECT_FALSE(taskfiles::readMeta("t1", info, std::string()));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"list.wzd"});
    EXPECT_EQ(QFileInfo(folder.path() + "/list.wzd").size(), 0);
    // An index there is read, never replaced.
    ASSERT_TRUE(taskfiles::writeIndex(root(), {"abc", "de"}, true));
    EXPECT_EQ(taskfiles::readIndex(root()), (std::list<std::string>{"abc", "de"}));
    EXPECT_TRUE(taskfiles::readIndex(root() + "missing/").empty());
    EXPECT_FALSE(QDir(folder.path() + "/missing").exists());
}

TEST_F(TaskFilesOnDisk, WritesAndReadsBack)
{
    ASSERT_TRUE(taskfiles::writeIndex(root(), {"abc", "de"}, true));
    EXPECT_EQ(testkit::readFile(QString::fromStdString(root() + "list.wzd")).toStdString(), kIndexBytes);
    EXPECT_EQ(taskfiles::readIndex(root()), (std::list<std::string>{"abc", "de"}));
    EXPECT_FALSE(taskfiles::writeIndex(root() + "missing/", {"a"}, false));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1) << "no temporary file left";
}

void stopHere()
{
    ::kill(::getpid(), SIGKILL);
}

TEST_F(TaskFilesOnDisk, AWriteKilledHalfWayLeavesTheOldFileWhole)
{
    const std::string path = root() + "list.wzd";
    ASSERT_TRUE(taskfiles::writeFile(path, kIndexBytes, true));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        taskfiles::testing::setHalfWrittenHook(&stopHere);
        taskfiles::writeFile(path, taskfiles::encodeIndex({"another", "longer", "list"}), true);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(taskfiles::readFile(path), kIndexBytes);
}

} // namespace
