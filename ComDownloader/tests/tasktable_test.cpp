#include "ComDownloader/downloader/taskfiles.h"
#include "ComDownloader/tests/enginefixture.h"

#include "TestKit/testfiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using Event = CallbackRecorder::Event;

class TaskTable : public EngineTest
{
protected:
    void SetUp() override { start(root.dir.path().toStdString()); }

    std::vector<std::string> walk()
    {
        std::vector<std::string> order;
        for (std::string id = engine.EnumNext(""); !id.empty() && order.size() < 100; id = engine.EnumNext(id))
            order.push_back(id);
        return order;
    }
};

TEST_F(TaskTable, AnEmptyRootGetsAnEmptyIndexAtInitialising)
{
    EXPECT_EQ(QDir(root.dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"list.wzd"});
    EXPECT_EQ(QFileInfo(root.dir.path() + "/list.wzd").size(), 0);
    EXPECT_TRUE(walk().empty());
}

TEST_F(TaskTable, ATaskGetsItsFolderMetaAndIndexUnderARootGivenWithoutSlash)
{
    ASSERT_EQ(engine.AddTask(taskOf("42", cover, {segments.url("a.ts")})), DL_OK);
    EXPECT_TRUE(QFileInfo(root.dir.path() + "/42").isDir());
    EXPECT_TRUE(QFileInfo::exists(root.dir.path() + "/42/list.wzd"));
    EXPECT_EQ(taskfiles::readIndex(root.path()), std::list<std::string>{"42"});
    EXPECT_EQ(testkit::readFile(root.dir.path() + "/42/cover.jpg"), "picture");
    ASSERT_EQ(recorder.eventsOf(Event::Append, "42").size(), 1u);

    DownloadTaskInfo local;
    ASSERT_EQ(engine.GetTaskInfo("42", local), DL_OK);
    EXPECT_EQ(local.coverImage, root.path() + "42/cover.jpg");
    EXPECT_EQ(local.segments, std::vector<std::string>{root.path() + "42/a.ts"});
    DownloadTaskInfo net;
    ASSERT_EQ(engine.GetTaskNetInfo("42", net), DL_OK);
    EXPECT_EQ(net.coverImage, cover);
    EXPECT_EQ(net.segments, std::vector<std::string>{segments.url("a.ts")});
    EXPECT_EQ(net.title, "Title 42");

    DownloadTaskStatus status {};
    ASSERT_EQ(engine.GetTaskStatus("42", status), DL_OK);
    EXPECT_EQ(status.running, 0);
    EXPECT_EQ(status.percent, 0);
}

TEST_F(TaskTable, EncryptedPiecesAreNamedWithTypeAndContent)
{
    DownloadTaskInfo info = taskOf("e1", cover, {segments.url("seg-7.ts") + "?token=t"});
    info.encryptType = "2";
    info.contentId = "c9";
    ASSERT_EQ(engine.AddTask(info), DL_OK);
    DownloadTaskInfo local;
    ASSERT_EQ(engine.GetTaskInfo("e1", local), DL_OK);
    EXPECT_EQ(local.segments, std::vector<std::string>{root.path() + "e1/seg-7_type-2_cid-c9.ts"});
}

TEST_F(TaskTable, IdsThatCannotNameAFolderAreRefused)
{
    for (const std::string &id : {std::string(), std::string("."), std::string(".."), std::string("/"),
                                 std::string("a/b"), std::string("\\"), std::string("a\0b", 3),
                                 std::string("\x01")}) {
        EXPECT_EQ(engine.AddTask(taskOf(id, cover, {})), DL_FILE_ERROR) << id;
        EXPECT_FALSE(engine.HasExistTask(id.c_str()));
    }
    EXPECT_EQ(QDir(root.dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"list.wzd"});
}

TEST_F(TaskTable, TheWalkFollowsTheOrderOfAddingAndSkipsADeletedTask)
{
    for (const char *id : {"b", "a", "c"})
        ASSERT_EQ(engine.AddTask(taskOf(id, cover, {})), DL_OK);
    EXPECT_EQ(walk(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(engine.EnumNext("zz"), "");
    EXPECT_EQ(engine.EnumNext("c"), "");
    ASSERT_EQ(engine.DelTask("a"), DL_OK);
    EXPECT_EQ(walk(), (std::vector<std::string>{"b", "c"}));
}

TEST_F(TaskTable, UnknownIdsAnswerNoSuchTask)
{
    DownloadTaskStatus status {};
    status.percent = 9;
    DownloadTaskInfo info;
    EXPECT_EQ(engine.GetTaskStatus("x", status), DL_NO_SUCH_TASK);
    EXPECT_EQ(status.percent, 9);
    EXPECT_EQ(engine.GetTaskInfo("x", info), DL_NO_SUCH_TASK);
    EXPECT_EQ(engine.GetTaskNetInfo("x", info), DL_NO_SUCH_TASK);
    EXPECT_EQ(engine.StarTask("x"), DL_NO_SUCH_TASK);
    EXPECT_EQ(engine.StopTask("x"), DL_NO_SUCH_TASK);
    EXPECT_EQ(engine.DelTask("x"), DL_NO_SUCH_TASK);
    EXPECT_FALSE(engine.SetUserData("x", 0, 1));
    EXPECT_FALSE(engine.HasExistTask("x"));
    EXPECT_FALSE(engine.HasExistTask(nullptr));
    EXPECT_EQ(engine.GetErrorMessage(106), DL_NO_MESSAGE);
}

TEST_F(TaskTable, QueuedMarkIsReportedOnceAndSlotsOutsideTheTenAreRefused)
{
    ASSERT_EQ(engine.AddTask(taskOf("q", cover, {})), DL_OK);
    recorder.clear();
    EXPECT_TRUE(engine.SetUserData("q", 0, 1));
    EXPECT_TRUE(engine.SetUserData("q", 0, 0));
    EXPECT_FALSE(engine.SetUserData("q", 10, 1));
    EXPECT_FALSE(engine.SetUserData("q", -1, 1));
    const auto reports = recorder.eventsOf(Event::Speed, "q");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].status.running, 0);
    EXPECT_EQ(reports[0].status.userData[0], 1);
    EXPECT_TRUE(engine.SetUserData("q", 9, 5));
    DownloadTaskStatus status {};
    ASSERT_EQ(engine.GetTaskStatus("q", status), DL_OK);
    EXPECT_EQ(status.userData[9], 5);
}

TEST_F(TaskTable, AMissingCoverFileAnswersTheCoverAddress)
{
    const std::string missing = segments.url("no-such-cover.jpg");
    ASSERT_EQ(engine.AddTask(taskOf("m", missing, {})), DL_OK);
    DownloadTaskInfo local;
    ASSERT_EQ(engine.GetTaskInfo("m", local), DL_OK);
    EXPECT_EQ(local.coverImage, missing);
}

TEST_F(TaskTable, ASecondAddOfOneIdIsRefusedAndChangesNothing)
{
    ASSERT_EQ(engine.AddTask(taskOf("d", cover, {segments.url("a.ts")})), DL_OK);
    DownloadTaskInfo other = taskOf("d", cover, {segments.url("b.ts"), segments.url("c.ts")});
    EXPECT_EQ(engine.AddTask(other), DL_TASK_EXISTS);
    DownloadTaskInfo net;
    ASSERT_EQ(engine.GetTaskNetInfo("d", net), DL_OK);
    EXPECT_EQ(net.segments.size(), 1u);
}

TEST_F(TaskTable, AFailedIndexWriteIsUndoneSoThatARetrySucceeds)
{
    // A folder where the index belongs cannot be written over.
    ASSERT_TRUE(QFile::remove(root.dir.path() + "/list.wzd"));
    ASSERT_TRUE(QDir().mkpath(root.dir.path() + "/list.wzd"));
    EXPECT_EQ(engine.AddTask(taskOf("w", cover, {})), DL_FILE_ERROR);
    EXPECT_FALSE(engine.HasExistTask("w"));
    EXPECT_EQ(engine.EnumNext(""), "");
    EXPECT_FALSE(QFileInfo::exists(root.dir.path() + "/w"));
    EXPECT_TRUE(recorder.eventsOf(Event::Append, "w").empty());

    ASSERT_TRUE(QDir(root.dir.path() + "/list.wzd").removeRecursively());
    EXPECT_EQ(engine.AddTask(taskOf("w", cover, {})), DL_OK);
    EXPECT_EQ(recorder.eventsOf(Event::Append, "w").size(), 1u);
}

TEST_F(TaskTable, WithoutARootNoTaskCanBeAdded)
{
    CDownloader bare;
    ASSERT_EQ(bare.Initialize(&recorder), DL_OK);
    EXPECT_EQ(bare.AddTask(taskOf("r", cover, {})), DL_NO_ROOT);
    EXPECT_EQ(bare.Initialize(nullptr), DL_BAD_ARGUMENT);
    EXPECT_EQ(bare.Initialize(root.path().c_str(), nullptr), DL_BAD_ARGUMENT);
    EXPECT_EQ(bare.AddPathTask((root.path() + "missing").c_str()), DL_NO_ROOT);
    EXPECT_FALSE(QFileInfo::exists(root.dir.path() + "/missing"));
}

TEST_F(TaskTable, ASecondEngineOnTheRootReadsEveryTaskBack)
{
    for (const char *id : {"t2", "t1"})
        ASSERT_EQ(engine.AddTask(taskOf(id, cover, {segments.url("a.ts"), segments.url("b.ts")})), DL_OK);
    CDownloader again;
    ASSERT_EQ(again.Initialize(root.path().c_str(), &recorder), DL_OK);
    EXPECT_EQ(again.EnumNext(""), "t2");
    EXPECT_EQ(again.EnumNext("t2"), "t1");
    DownloadTaskInfo net;
    ASSERT_EQ(again.GetTaskNetInfo("t1", net), DL_OK);
    EXPECT_EQ(net.segments, (std::vector<std::string>{segments.url("a.ts"), segments.url("b.ts")}));

    // Another root joins without becoming the current one.
    TempRoot second;
    CDownloader third;
    ASSERT_EQ(third.Initialize(second.path().c_str(), &recorder), DL_OK);
    ASSERT_EQ(third.AddPathTask(root.dir.path().toStdString().c_str()), DL_OK);
    EXPECT_TRUE(third.HasExistTask("t1"));
    ASSERT_EQ(third.AddTask(taskOf("n", cover, {})), DL_OK);
    EXPECT_TRUE(QFileInfo::exists(second.dir.path() + "/n/list.wzd"));
}

} // namespace
