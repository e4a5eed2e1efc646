/*
 * Checks the file helpers of ComFile and its two in-memory stores. The file tests work in a folder
 * below the fixture's home and look at the bytes on disk as well as at the returned text. The
 * memory and play session stores are shared by the whole process, so their tests use key names of
 * their own. The last test kills a writer in a child process to show that a write replaces a file
 * completely or not at all.
 */
#include "Common/tests/settingsfixture.h"

#include "Common/base/comfile.h"

#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <thread>
#include <vector>

using orvatest::SettingsTest;

namespace {

class FileTest : public SettingsTest
{
protected:
    // The closing slash matters, because ComFile puts folder and file name together as plain text.
    // The folder itself does not exist until a test or ComFile makes it.
    QString dir() const { return home() + "/files/"; }
};

} // namespace

TEST_F(FileTest, ListingAMissingFolderCreatesIt)
{
    EXPECT_TRUE(ComFile::getFileListAtPath(dir()).isEmpty());
    EXPECT_TRUE(QFileInfo(dir()).isDir());

    writeFile(dir() + "a.txt", "a");
    QDir().mkpath(dir() + "sub");
    // Subfolders are left out and files come with their path. Without the closing slash, "files"
    // and "a.txt" join to "filesa.txt".
    EXPECT_EQ(ComFile::getFileListAtPath(dir()), QStringList{dir() + "a.txt"});
    // The folder text is used as given.
    EXPECT_EQ(ComFile::getFileListAtPath(home() + "/files"), QStringList{home() + "/filesa.txt"});
}

TEST_F(FileTest, RemovingStaysInsideTheFolder)
{
    // Nothing is removed, yet the missing folder is created, as it is when listing.
    EXPECT_FALSE(ComFile::removeFileAtPath(dir(), "x"));
    EXPECT_TRUE(QFileInfo(dir()).isDir());

    writeFile(home() + "/outside.txt", "keep");
    writeFile(dir() + "sub/inner.txt", "keep");
    writeFile(dir() + "one.txt", "1");
    // Only a plain file name is accepted. "sub/inner.txt" is refused although it lies below the
    // folder, and "a/../../outside.txt" would lead to the file in home().
    const char *const refused[] = {"../outside.txt", "sub/inner.txt", "..", "/etc/hostname",
                                   "a/../../outside.txt"};
    for (const char *name : refused)
        EXPECT_FALSE(ComFile::removeFileAtPath(dir(), name)) << name;
    EXPECT_TRUE(QFile::exists(home() + "/outside.txt"));
    EXPECT_TRUE(QFile::exists(dir() + "sub/inner.txt"));

    EXPECT_TRUE(ComFile::removeFileAtPath(dir(), "one.txt"));
    EXPECT_FALSE(QFile::exists(dir() + "one.txt"));

    writeFile(dir() + "two.txt", "2");
    writeFile(dir() + ".hidden", "h");
    // An empty name removes the files directly in the folder, hidden ones too, but does not go
    // into subfolders.
    EXPECT_TRUE(ComFile::removeFileAtPath(dir(), ""));
    EXPECT_TRUE(QDir(dir()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(QFile::exists(dir() + "sub/inner.txt"));
}

TEST_F(FileTest, WholeFileTextWithAndWithoutBase64)
{
    QDir().mkpath(dir());
    const QString path = dir() + "user.txt";
    const QString text = QString::fromUtf8("名字=张三; token-like ✓");
    ASSERT_TRUE(ComFile::writeContent(path, text, true));
    // The Base64 form is made from the UTF-8 bytes, so text outside ASCII survives the round trip.
    EXPECT_EQ(readFile(path), text.toUtf8().toBase64());
    EXPECT_EQ(ComFile::getFileContent(path, true), text);
    EXPECT_EQ(ComFile::getFileContent(path, false), QString::fromLatin1(text.toUtf8().toBase64()));
    EXPECT_EQ(fileMode(path), 0600);

    // Writing stops at the first null character, and so does reading below.
    ASSERT_TRUE(ComFile::writeContent(path, QString("before") + QChar(0) + "after", false));
    EXPECT_EQ(readFile(path), QByteArray("before"));
    // The length 9 is given because the constructor would otherwise stop at the null byte: 4 + 1 +
    // 4.
    writeFile(path, QByteArray("head\0tail", 9));
    EXPECT_EQ(ComFile::getFileContent(path, false), "head");

    // A missing parent folder is not created, so the write fails. A file that cannot be read gives
    // the same empty text as an empty file.
    EXPECT_FALSE(ComFile::writeContent(dir() + "missing/x.txt", "x", false));
    EXPECT_EQ(ComFile::getFileContent(dir() + "missing/x.txt", false), "");
}

TEST_F(FileTest, SettingKeysDefaultToTheUserSettingsFile)
{
    EXPECT_EQ(ComFile::getSettingContent("", "Debug/debug"), "");
    // An empty path stands for the user's setting.ini; the next line reads the key back through
    // the full path.
    EXPECT_TRUE(ComFile::writeSettingContent("", "Debug/debug", "0"));
    EXPECT_EQ(ComFile::getSettingContent(settingFile(), "Debug/debug"), "0");
    EXPECT_EQ(fileMode(settingFile()), 0600);

    // QSettings takes an unquoted comma as a list separator, so the items x and y have to be
    // joined again into one text.
    writeFile(dir() + "list.ini", "[A]\nb=x, y\n");
    EXPECT_EQ(ComFile::getSettingContent(dir() + "list.ini", "A/b"), "x, y");
}

TEST(MemoryStore, ReportsOnlyRealChanges)
{
    EXPECT_FALSE(ComFile::writeMemoryContent("", "x"));
    EXPECT_EQ(ComFile::getMemoryContent("MemoryStoreTest/never"), "");
    // A missing key already reads as empty, so storing an empty text changes nothing.
    EXPECT_FALSE(ComFile::writeMemoryContent("MemoryStoreTest/empty", ""));
    EXPECT_TRUE(ComFile::writeMemoryContent("MemoryStoreTest/k", "v"));
    EXPECT_FALSE(ComFile::writeMemoryContent("MemoryStoreTest/k", "v"));
    EXPECT_EQ(ComFile::getMemoryContent("MemoryStoreTest/k"), "v");

    ComFile::writeMemoryContent("Statistics/cdnsip", "1.1.1.1");
    ComFile::clearStatisticsData();
    EXPECT_EQ(ComFile::getMemoryContent("Statistics/cdnsip"), "");
}

TEST(MemoryStore, ThreadsWriteAndReadAtOnce)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i) {
                // Each thread writes only its own 20 keys while reading a neighbour's. The last
                // round, i = 499, goes to key 499 % 20 = 19, so the final value does not depend on
                // how the threads interleave.
                const std::string key = "MemoryStoreTest/t" + std::to_string(t) + "/" + std::to_string(i % 20);
                ComFile::writeMemoryContent(key, std::to_string(i));
                ComFile::getMemoryContent("MemoryStoreTest/t" + std::to_string((t + 1) % 4) + "/0");
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(ComFile::getMemoryContent("MemoryStoreTest/t2/19"), "499");
}

TEST(PlaySessionStore, MergesFieldsAndEvictsTheSmallestKey)
{
    // A miss returns -1 and leaves the caller's map as it was; a hit replaces the whole map, which
    // is why "keep" is gone later.
    std::map<QString, QString> out{{"keep", "me"}};
    EXPECT_EQ(ComFile::getPlaySessionMessage("PS-never", out), -1);
    EXPECT_EQ(out.size(), 1u);

    EXPECT_EQ(ComFile::writePlaySessionMessage("PS-a", {{"playUrl", "http://p"}, {"tsUrl", "http://t1"},
                                                        {"cdnsip", "1.1.1.1"}, {"bogus", "x"}}), 0);
    // Later writes are merged field by field. The empty tsUrl does not overwrite the stored one,
    // whereas an empty playUrl, written further down, does. The unknown field "bogus" is not
    // stored.
    ComFile::writePlaySessionMessage("PS-a", {{"tsUrl", ""}, {"tscip", "2.2.2.2"}});
    ASSERT_EQ(ComFile::getPlaySessionMessage("PS-a", out), 0);
    const std::map<QString, QString> expected{{"playUrl", "http://p"}, {"tsUrl", "http://t1"},
                                              {"cdnsip", "1.1.1.1"}, {"cdncip", ""},
                                              {"tssip", ""}, {"tscip", "2.2.2.2"}};
    EXPECT_EQ(out, expected);
    ComFile::writePlaySessionMessage("PS-a", {{"playUrl", ""}});
    ComFile::getPlaySessionMessage("PS-a", out);
    EXPECT_EQ(out["playUrl"], "");

    // The store keeps at most 301 records and evicts the smallest key first. "!" sorts before
    // the keys of other tests, so this test's keys go first: "!PS-a", then "!PS-k000" upwards.
    const auto key = [](int i) { return QString("!PS-k%1").arg(i, 3, 10, QChar('0')); };
    ComFile::writePlaySessionMessage("!PS-a", {{"playUrl", "u"}});
    for (int i = 0; i < 400; ++i)
        ComFile::writePlaySessionMessage(key(i), {{"playUrl", "u"}});
    EXPECT_EQ(ComFile::getPlaySessionMessage("!PS-a", out), -1);
    int firstKept = -1;
    // Eviction from the small end must leave one unbroken run of keys up to 399: once a key is
    // found, the later ones must be found too.
    for (int i = 0; i < 400; ++i) {
        const bool kept = ComFile::getPlaySessionMessage(key(i), out) == 0;
        if (kept && firstKept < 0)
            firstKept = i;
        if (firstKept >= 0) {
            EXPECT_TRUE(kept) << "a larger key was evicted before " << i;
        }
    }
    EXPECT_GE(firstKept, 99); // at most 301 of them
    EXPECT_EQ(ComFile::getPlaySessionMessage(key(399), out), 0);
}

namespace {

// SIGKILL cannot be caught, so no destructor or cleanup runs. The message on stderr proves that
// the write had really begun.
void killSelf()
{
    std::fprintf(stderr, "writer reached the middle\n");
    std::fflush(stderr);
    std::raise(SIGKILL);
}

} // namespace

// The writer really dies half-way: the child process runs the same test and kills itself from
// inside the write, after half of the new content is on its way to disk; the parent then finds
// the old content intact.
TEST_F(FileTest, WriterKilledMidWriteLeavesThePreviousFileDeathTest)
{
    // In this style the child starts the test program afresh and runs this test from the top. The
    // environment variable tells it which folder to use and that it must not write the previous
    // content again.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char *envName = "ORVA_KILLED_WRITER_DIR";
    std::unique_ptr<QTemporaryDir> temp;
    QString dir = qEnvironmentVariable(envName);
    const bool parent = dir.isEmpty();
    const QString path = [&] {
        if (parent) {
            temp = std::make_unique<QTemporaryDir>();
            dir = temp->path();
            qputenv(envName, dir.toLocal8Bit());
        }
        return dir + "/downloadlist.json";
    }();
    const QByteArray previous = "[{\"id\":1}]";
    const QString next = QString(200000, QChar('n'));
    if (parent) {
        ASSERT_TRUE(ComFile::writeContent(path, QString::fromLatin1(previous), false));
    }

    // If the hook is not reached, the child leaves with code 0 instead of dying by the signal, and
    // the check fails.
    EXPECT_EXIT(
        {
            comfile_testing::setMidWriteHook(&killSelf);
            ComFile::writeContent(path, next, false);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "writer reached the middle");
    qunsetenv(envName);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), previous);
    EXPECT_EQ(fileMode(path), 0600);
}
