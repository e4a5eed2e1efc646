// The engine's task files as a disk error, a sync tool or a restored backup leaves them: an
// index cut short, overwritten or gone, and a task's meta damaged. Tasks come back with their
// progress and nothing whole is fetched again; a task that cannot be rebuilt is listed as
// failed with its reason, its files untouched.
#include "ComDownloader/downloader/taskfiles.h"
#include "ComDownloader/tests/enginefixture.h"
#include "Common/config/comconfig.h"

#include "TestKit/testfiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <memory>

namespace {

using Event = CallbackRecorder::Event;
constexpr size_t kPieceBytes = 30000;

class DamagedRecords : public ::testing::Test
{
public:
    // Task "done" downloaded whole; task "half" stopped with the first two of three pieces.
    void SetUp() override
    {
        copies = ComConfig::instance()->getUserDataDir().toStdString() + "downloadertask/";
        QDir(QString::fromStdString(copies)).removeRecursively();
        engine = std::make_unique<CDownloader>();
        ASSERT_EQ(engine->Initialize(root.path().c_str(), &recorder), DL_OK);
        const std::string cover = segments.add("cover.jpg", "picture");
        std::vector<std::string> done;
        std::vector<std::string> half;
        for (unsigned i = 0; i < 3; ++i) {
            done.push_back(segments.add("d" + std::to_string(i) + ".ts", patternBytes(kPieceBytes, i + 1)));
            half.push_back(segments.url("h" + std::to_string(i) + ".ts"));
        }
        segments.add("h0.ts", patternBytes(kPieceBytes, 7));
        segments.add("h1.ts", patternBytes(kPieceBytes, 8));
        ASSERT_EQ(engine->AddTask(taskOf("done", cover, done)), DL_OK);
        ASSERT_EQ(engine->AddTask(taskOf("half", cover, half)), DL_OK);
        ASSERT_EQ(engine->StarTask("done"), DL_OK);
        ASSERT_TRUE(recorder.waitFor(Event::Finish, "done"));
        // The third piece is not there yet: the task fails after its first two.
        ASSERT_EQ(engine->StarTask("half"), DL_OK);
        ASSERT_TRUE(recorder.waitFor(Event::Fail, "half"));
        engine.reset();
        segments.add("h2.ts", patternBytes(kPieceBytes, 9));
        requestsBefore = segments.server().requestCount();
    }

    QString file(const std::string &relative) const { return QString::fromStdString(root.path() + relative); }
    void damage(const std::string &relative, const std::function<QByteArray(const QByteArray &)> &how)
    {
        ASSERT_TRUE(testkit::writeFile(file(relative), how(testkit::readFile(file(relative)))));
    }
    void restart()
    {
        recorder.clear();
        engine = std::make_unique<CDownloader>();
        ASSERT_EQ(engine->Initialize(root.path().c_str(), &recorder), DL_OK);
    }
    DownloadTaskStatus status(const std::string &id)
    {
        DownloadTaskStatus s {};
        EXPECT_EQ(engine->GetTaskStatus(id, s), DL_OK) << id;
        return s;
    }
    // The index as a later start reads it: its ids, and whether it is whole.
    std::pair<std::list<std::string>, bool> index()
    {
        bool whole = false;
        std::list<std::string> ids = taskfiles::decodeIndex(testkit::readFile(file("list.wzd")).toStdString(), &whole);
        ids.sort();
        return {ids, whole};
    }
    // The pieces of the task asked for since the task files were damaged.
    int askedSince(const std::string &prefix)
    {
        int n = 0;
        const auto all = segments.server().requests();
        for (int i = requestsBefore; i < all.size(); ++i)
            n += all[i].path.startsWith(QByteArray("/seg/") + prefix.c_str());
        return n;
    }

    SeamReset seams;
    SegmentServer segments;
    TempRoot root;
    CallbackRecorder recorder;
    std::unique_ptr<CDownloader> engine;
    std::string copies;
    int requestsBefore = 0;
};

QByteArray garbled(const QByteArray &bytes)
{
    QByteArray out = bytes;
    for (int i = 0; i < out.size(); ++i)
        out[i] = char(out[i] ^ 0x5a ^ i);
    return out;
}

TEST_F(DamagedRecords, ALostIndexIsRebuiltFromTheTaskFolders)
{
    struct Case { const char *name; std::function<void(DamagedRecords &)> apply; };
    const Case cases[] = {
        {"cut short", [](DamagedRecords &t) { t.damage("list.wzd", [](const QByteArray &b) { return b.left(7); }); }},
        {"garbled", [](DamagedRecords &t) { t.damage("list.wzd", garbled); }},
        {"emptied", [](DamagedRecords &t) { t.damage("list.wzd", [](const QByteArray &) { return QByteArray(); }); }},
        {"deleted", [](DamagedRecords &t) { QFile::remove(t.file("list.wzd")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray whole = testkit::readFile(file("list.wzd"));
        c.apply(*this);
        restart();
        EXPECT_EQ(status("done").percent, 100);
        EXPECT_EQ(status("half").percent, 67);
        EXPECT_EQ(index(), std::make_pair(std::list<std::string>{"done", "half"}, true));
        engine.reset();
        ASSERT_TRUE(testkit::writeFile(file("list.wzd"), whole));
    }
    EXPECT_EQ(askedSince(""), 0);
}

TEST_F(DamagedRecords, ADamagedMetaIsReadFromItsCopyAndNothingWholeIsFetchedAgain)
{
    damage("done/list.wzd", [](const QByteArray &b) { return b.left(b.size() / 2); });
    damage("half/list.wzd", garbled);
    restart();
    EXPECT_EQ(status("done").percent, 100);
    EXPECT_EQ(status("half").percent, 67);
    // Each folder has a whole meta again.
    for (const char *id : {"done", "half"}) {
        taskInfo record;
        record.rootPath = root.path();
        bool whole = false;
        EXPECT_TRUE(taskfiles::decodeMeta(testkit::readFile(file(std::string(id) + "/list.wzd")).toStdString(), record, &whole));
        EXPECT_TRUE(whole) << id;
    }
    ASSERT_EQ(engine->StarTask("half"), DL_OK);
    ASSERT_TRUE(recorder.waitFor(Event::Finish, "half"));
    ASSERT_EQ(engine->StarTask("done"), DL_OK);
    ASSERT_TRUE(recorder.waitFor(Event::Finish, "done"));
    EXPECT_EQ(askedSince("h0"), 0);
    EXPECT_EQ(askedSince("h1"), 0);
    EXPECT_EQ(askedSince("h2"), 1);
    EXPECT_EQ(askedSince("d"), 0);
    EXPECT_EQ(sha256Of(root.path() + "half/h2.ts"), sha256OfBytes(patternBytes(kPieceBytes, 9)));
}

// A finished segment cut short or overwritten on the disk since is found at the task's load and
// fetched again; the pieces that still hold what was fetched are not.
TEST_F(DamagedRecords, AFinishedSegmentDamagedOnTheDiskIsFetchedAgain)
{
    damage("done/d0.ts", [](const QByteArray &b) { return b.left(b.size() - 1000); });
    damage("done/d1.ts", [](const QByteArray &b) { return QByteArray(b.size(), '\0'); });
    restart();
    EXPECT_EQ(status("done").percent, 33);
    ASSERT_EQ(engine->StarTask("done"), DL_OK);
    ASSERT_TRUE(recorder.waitFor(Event::Finish, "done"));
    EXPECT_EQ(askedSince("d0"), 1);
    EXPECT_EQ(askedSince("d1"), 1);
    EXPECT_EQ(askedSince("d2"), 0);
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(sha256Of(root.path() + "done/d" + std::to_string(i) + ".ts"),
                  sha256OfBytes(patternBytes(kPieceBytes, i + 1)))
            << i;
    // What is on the disk now is whole: the next start finds nothing to fetch.
    restart();
    EXPECT_EQ(status("done").percent, 100);
}

TEST_F(DamagedRecords, ATaskThatCannotBeRebuiltIsListedAsFailedWithItsFiles)
{
    const QByteArray segment = testkit::readFile(file("done/d1.ts"));
    damage("done/list.wzd", garbled);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(copies + "done")));
    damage("list.wzd", [](const QByteArray &) { return QByteArray(); });
    restart();
    const DownloadTaskStatus lost = status("done");
    EXPECT_EQ(lost.errorCode, DL_RECORD_DAMAGED);
    EXPECT_EQ(lost.running, 0);
    DownloadTaskInfo info;
    ASSERT_EQ(engine->GetTaskInfo("done", info), DL_OK);
    EXPECT_EQ(info.segments, (std::vector<std::string>{root.path() + "done/d0.ts", root.path() + "done/d1.ts",
                                                       root.path() + "done/d2.ts"}));
    // A start cannot get it further, and says why.
    ASSERT_EQ(engine->StarTask("done"), DL_OK);
    ASSERT_TRUE(recorder.waitFor(Event::Fail, "done"));
    EXPECT_EQ(recorder.eventsOf(Event::Fail, "done")[0].code, uint32_t(DL_RECORD_DAMAGED));
    EXPECT_EQ(testkit::readFile(file("done/d1.ts")), segment);
    EXPECT_EQ(askedSince(""), 0);
    // The other task is as it was.
    EXPECT_EQ(status("half").percent, 67);
    // Deleting it takes its folder.
    ASSERT_EQ(engine->DelTask("done"), DL_OK);
    EXPECT_FALSE(QDir(file("done")).exists());
}

} // namespace
