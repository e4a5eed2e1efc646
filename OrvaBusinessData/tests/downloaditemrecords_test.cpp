// The item records the pages show for every download: speeds, statuses, single videos and sets.
#include "OrvaBusinessData/tests/downloadtest.h"

#include <QDir>
#include <cerrno>
#include <QTemporaryDir>
#include <locale>

using downloadtest::DownloadTest;

namespace {

// A user whose numbers are written with a decimal comma.
struct CommaPoint : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};

// The tests drive a manager over the test engine, set the state of its tasks directly and compare
// the JSON records the manager builds from them.
class ItemRecords : public DownloadTest
{
protected:
    // A resolved episode of a set, as the adding side hands it over.
    static std::string episode(const std::string &id, const std::string &setId)
    {
        // Starting from the text of a resolved single video means that an episode differs from it
        // just in the three set fields.
        QJsonObject video = QJsonDocument::fromJson(QByteArray::fromStdString(resolved(id))).object();
        video.insert("videoVsid", QString::fromStdString(setId));
        video.insert("videoSetTitle", "Set title");
        video.insert("videoSetImg", "http://127.0.0.1:9/set.jpg");
        return QJsonDocument(video).toJson(QJsonDocument::Compact).toStdString();
    }
};

} // namespace

// Zero and below read as 0KB/s, and from 1000 on the value is divided by 1024. 2047 / 1024 is
// 1.999 and is cut to 1.9, not rounded to 2.0. A whole result has no decimal (2048 gives 2MB/s),
// while 1025 gives 1.0MB/s. Two values do not follow the plain cut: 1000 reads as 1MB/s and
// 1048575 as 1024MB/s.
TEST(DownloadSpeedText, KilobytesBelowAThousandThenMegabytesCutToOneDecimal)
{
    const struct
    {
        int speed;
        const char *text;
    } cases[] = {{-5, "0KB/s"},        {0, "0KB/s"},        {1, "1KB/s"},         {999, "999KB/s"},
                 {1000, "1MB/s"},      {1024, "1MB/s"},     {1025, "1.0MB/s"},    {1127, "1.1MB/s"},
                 {1536, "1.5MB/s"},    {2047, "1.9MB/s"},   {2048, "2MB/s"},      {10240, "10MB/s"},
                 {15360, "15MB/s"},    {15872, "15.5MB/s"}, {1048575, "1024MB/s"}};
    // std::locale::global returns the locale it replaces, which is kept for the end of the test.
    // The locale object owns the facet made with new, so nothing has to delete it.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    // Both rounds expect the same texts: the point in "1.5MB/s" must not turn into a comma with
    // the user's locale.
    for (bool comma : {false, true}) {
        if (!comma)
            std::locale::global(std::locale::classic());
        else
            std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
        // EXPECT lets the loop run on after a mismatch, so the locale is still restored below and
        // does not leak into other tests.
        for (const auto &c : cases)
            EXPECT_EQ(CUserCenterDownLoad::IntToDownSpeed(c.speed), c.text) << c.speed << (comma ? " comma" : "");
    }
    // The locale is global to the process, so it has to be put back for the tests that follow.
    std::locale::global(previous);
}

// The rules in order: 100 percent gives 3, running gives 0, an error code gives 4, mark 1 gives 2,
// and the rest gives 1. The "failed" case has both code 110 and mark 1 and yields 4, so swapping
// these two checks would show a failed task as waiting.
TEST(DownloadItemStatus, TheFirstRuleThatHoldsWins)
{
    const struct
    {
        const char *name;
        int running;
        int percent;
        int error;
        int mark;
        int status;
    } cases[] = {
        {"complete despite a failure code", 0, 100, 3, 0, 3},
        {"complete while still flagged running", 1, 100, 0, 0, 3},
        {"running with a failure code", 1, 40, 5, 0, 0},
        {"failed", 0, 40, 110, 1, 4},
        {"waiting mark", 0, 40, 0, 1, 2},
        {"stopped", 0, 40, 0, 0, 1},
        {"stopped for lack of network", 0, 40, 0, 2, 1},
    };
    for (const auto &c : cases) {
        // The braces zero the whole structure, so the result depends on nothing but the four
        // values set below.
        DownloadTaskStatus status {};
        status.running = static_cast<uint8_t>(c.running);
        status.percent = static_cast<uint8_t>(c.percent);
        status.errorCode = c.error;
        // The waiting mark is kept in the first slot of the task's user data.
        status.userData[0] = c.mark;
        EXPECT_EQ(CUserCenterDownLoad::ItemStatus(status), c.status) << c.name;
    }
}

TEST_F(ItemRecords, ASingleVideoRecordHoldsEveryKeyWithItsType)
{
    make();
    // The picture path goes in with backslashes and comes out with forward slashes in the record
    // below.
    ASSERT_EQ(manager->AddTask(resolved("T1"), "C:\\pics\\t1.jpg"), 0u);
    engine->set("T1", true, 0, 45);
    engine->progress("T1", 45, 120);
    // Comparing the raw text fixes the types as well: itemPercent is the text "45", while
    // itemStatus and itemIsVsVideo are numbers. An unknown id gives an empty text, not an empty
    // object.
    EXPECT_EQ(manager->GetDownloadInfoById("T1"),
              R"({"cdn_code":"","itemId":"T1","itemIsVsVideo":0,"itemPercent":"45","itemPicture":"C:/pics/t1.jpg",)"
              R"("itemSpeed":"120KB/s","itemStatus":0,"itemTitle":"T1"})");
    EXPECT_EQ(manager->GetDownloadInfoById("nothing"), "");
}

TEST_F(ItemRecords, ASetCountsItsEngineEpisodesAndItsQueuedOnes)
{
    make();
    for (const char *id : {"E1", "E2", "E3"})
        ASSERT_EQ(manager->AddTask(episode(id, "S1"), ""), 0u);
    // One episode is finished and two carry the waiting mark. With the two queued videos the set
    // has 3 + 2 = 5 episodes, hence "1/5".
    engine->set("E1", false, 0, 100);
    engine->set("E2", false, 1, 30);
    engine->set("E3", false, 1, 0);
    queueVideo("E4", "S1");
    queueVideo("E5", "S1");

    const QJsonObject set = objectOf(manager->GetDownloadInfoById("S1"));
    EXPECT_EQ(set.value("itemId").toString(), "S1");
    EXPECT_EQ(set.value("itemPercent").toString(), "1/5");
    // The default of -1 matters: with plain toInt() a missing key would also read as 0 and pass.
    EXPECT_EQ(set.value("itemStatus").toInt(-1), 0);
    EXPECT_EQ(set.value("itemIsVsVideo").toInt(-1), 1);
    EXPECT_EQ(set.value("itemTitle").toString(), "Set title");
    EXPECT_EQ(set.value("itemPicture").toString(), "http://127.0.0.1:9/set.jpg");
    // An episode is shown only through its set.
    EXPECT_EQ(manager->GetDownloadInfoById("E2"), "");

    // All finished and none queued: the first episode's status.
    manager->delTaskOrWaitDOwnTask("E4");
    // With both queued episodes gone the total falls from 5 to 3, so finishing E2 and E3 is enough
    // to complete the set.
    manager->delTaskOrWaitDOwnTask("E5");
    engine->set("E2", false, 0, 100);
    engine->set("E3", false, 0, 100);
    const QJsonObject done = objectOf(manager->GetDownloadInfoById("S1"));
    EXPECT_EQ(done.value("itemPercent").toString(), "3/3");
    EXPECT_EQ(done.value("itemStatus").toInt(-1), 3);
}

// No task of S2 is in the engine, so the record is built from the queue alone: none finished out
// of three, status 2, and picture and title from Q3, which was queued last. X1 belongs to no set
// and is not counted. A set found in neither place gives an empty text.
TEST_F(ItemRecords, ASetOnlyInTheQueueIsShownWaitingWithItsLastEntry)
{
    make();
    queueVideo("Q2", "S2");
    queueVideo("Q1", "S2");
    queueVideo("Q3", "S2");
    queueVideo("X1", "");
    EXPECT_EQ(manager->GetDownloadInfoById("S2"),
              R"({"cdn_code":"","itemId":"S2","itemIsVsVideo":1,"itemPercent":"0/3","itemPicture":"pic-Q3",)"
              R"("itemSpeed":"0KB/s","itemStatus":2,"itemTitle":"title-Q3"})");
    EXPECT_EQ(manager->GetDownloadInfoById("S9"), "");
}

TEST_F(ItemRecords, ATaskWhoseRootIsGoneIsLeftOutButKept)
{
    make();
    // The directory is held by pointer so that reset() can delete it in the middle of the test, as
    // if the drive had been pulled out. Its path is copied before that, because it is needed
    // afterwards.
    auto drive = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(drive->isValid());
    const std::string unplugged = drive->path().toStdString();
    engine->store("T9", unplugged, {"http://127.0.0.1:9/a.ts"});
    ASSERT_EQ(manager->AddTask(resolved("T1"), ""), 0u);
    drive.reset();
    // Checks that the folder has really gone; if removal had failed, the test would prove nothing.
    ASSERT_FALSE(QDir(QString::fromStdString(unplugged)).exists());

    EXPECT_EQ(manager->GetDownloadInfoById("T9"), "");
    EXPECT_EQ(objectOf(manager->GetDownloadInfoById("T1")).value("itemId").toString(), "T1");
    // Leaving the task out of the records must not remove it: the engine still has T9 and was not
    // asked to delete it, so the download can show up again once its drive is back.
    EXPECT_TRUE(engineHas("T9"));
    const auto calls = engine->calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "DelTask T9"), 0);
}

TEST_F(ItemRecords, StartedTasksGiveTheirProgressForm)
{
    make();
    ASSERT_EQ(manager->AddTask(resolved("T1"), ""), 0u);
    engine->progress("T1", 12, 2048);
    // The progress form holds just id, percent, speed and status. 2048 is two whole megabytes and
    // so reads 2MB/s.
    EXPECT_EQ(manager->GetStartTaskIdInfo("T1"), R"({"itemId":"T1","itemPercent":"12","itemSpeed":"2MB/s","itemStatus":0})");
    EXPECT_EQ(manager->GetStartTaskIdInfo("T2"), "");
    // GetStartTaskUIInfo appends to the caller's list and does not clear it: "before" stays and
    // T1's record comes second.
    std::list<std::string> records{"before"};
    manager->GetStartTaskUIInfo(records);
    EXPECT_EQ(records.size(), 2u);
    EXPECT_EQ(records.back(), manager->GetStartTaskIdInfo("T1"));
}

// A failed download says why on its card, in the list and in its progress form; one whose record
// on disk was lost is listed under its id.
TEST_F(ItemRecords, AFailedDownloadSaysWhy)
{
    make();
    ASSERT_EQ(manager->AddTask(resolved("F1"), ""), 0u);
    ASSERT_EQ(manager->AddTask(resolved("OK"), ""), 0u);
    // DL_SYSTEM_ERROR is a base to which the system's error number is added. This keeps system
    // numbers apart from the engine's own codes, which may have the same value.
    const struct { int code; const char *reason; } cases[] = {
        {DL_SERVER_ERROR, "服务器出错"},
        {DL_BAD_CONTENT, "服务器传回的文件有误"},
        {DL_SYSTEM_ERROR + ETIMEDOUT, "网络连接超时"},
        // The system's number that the disk-full code would otherwise read as.
        {DL_SYSTEM_ERROR + ECONNABORTED, "网络连接中断"},
    };
    for (const auto &c : cases) {
        // The task has to be stopped below 100 percent, because a complete or running task shows
        // that state instead of its failure.
        engine->set("F1", false, 0, 40);
        engine->setError("F1", c.code);
        EXPECT_EQ(objectOf(manager->GetDownloadInfoById("F1")).value("itemFailReason").toString(),
                  QString::fromUtf8(c.reason)) << c.code;
        DownloadTaskStatus status {};
        ASSERT_EQ(manager->GetTaskStatus("F1", status), 0);
        EXPECT_EQ(objectOf(CUserCenterDownLoad::ProgressItem("F1", status)).value("itemFailReason").toString(),
                  QString::fromUtf8(c.reason));
    }
    engine->set("OK", false, 0, 40);
    // Without an error the key is missing altogether, so a page can test for its presence.
    EXPECT_FALSE(objectOf(manager->GetDownloadInfoById("OK")).contains("itemFailReason"));

    // The engine found the task's folder, not what it was.
    engine->store("LOST", engine->root(), {engine->root() + "LOST/a.ts"});
    engine->setError("LOST", DL_RECORD_DAMAGED);
    // No description was stored for the task, so its title is a fixed text followed by the id, and
    // the error makes its status 4.
    const QJsonObject lost = objectOf(manager->GetDownloadInfoById("LOST"));
    EXPECT_EQ(lost.value("itemTitle").toString(), "已损坏的下载 LOST");
    EXPECT_EQ(lost.value("itemStatus").toInt(-1), 4);
    EXPECT_EQ(lost.value("itemFailReason").toString(), "下载记录已损坏");
}
