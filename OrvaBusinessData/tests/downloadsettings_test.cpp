// The download settings, the download-root list and the shut-down option.
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/downloadtest.h"

#include <QDir>
#include <QTemporaryDir>

using downloadtest::DownloadTest;

namespace {

QJsonObject object(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

std::string setData(int maxCount, const char *path = "/somewhere/else")
{
    return QString(R"({"downloadPath":"%1","isHdResource":false,"isAutoDownload":true,"maxDownloadCount":%2,)"
                   R"("isDownOkNotTip":true})")
        .arg(path)
        .arg(maxCount)
        .toStdString();
}

} // namespace

TEST_F(DownloadTest, SettingsWithoutAFileAreTheDefaultsAndAreStored)
{
    make();
    QFile::remove(dataFile("/downloadparaminit.txt"));
    const Reply reply = send(cmd::LoadMydownloadSettingParam);
    EXPECT_EQ(reply.number("SUCCESS"), 1);
    const QByteArray stored = readFile(dataFile("/downloadparaminit.txt"));
    EXPECT_EQ(reply.text("data"), stored.toStdString());
    const QJsonObject expected{{"downloadPath", ComConfig::instance()->getUserDefaultDownloadDir()},
                               {"isHdResource", true},
                               {"isAutoDownload", false},
                               {"maxDownloadCount", 1},
                               {"isAutoShutdown", false},
                               {"isDownOkNotTip", false}};
    EXPECT_EQ(object(stored), expected);
}

TEST_F(DownloadTest, RequestsWithoutTheirKeyAnswerFailureAndChangeNothing)
{
    make();
    const QByteArray before = readFile(dataFile("/downloadparaminit.txt"));
    for (unsigned long long cmd : {2238ull, 2239ull, 2242ull, 2243ull, 2244ull, 2246ull, 2250ull, 2251ull, 2252ull,
                                   2255ull, 2256ull, 2257ull, 2258ull, 2260ull}) {
        const Reply reply = send(cmd);
        EXPECT_EQ(reply.number("SUCCESS"), 0) << cmd;
        EXPECT_EQ(reply.result->size(), 1u) << cmd;
    }
    EXPECT_EQ(readFile(dataFile("/downloadparaminit.txt")), before);
    EXPECT_FALSE(QFile::exists(dataFile("/downloadshutdown.txt")));
}

TEST_F(DownloadTest, SavedSettingsCapTheRunningCountButKeepTheRequestedNumber)
{
    make();
    const Reply reply = send(cmd::SetMydownloadParam, "setdata", setData(8));
    EXPECT_EQ(reply.number("SUCCESS"), 1);
    EXPECT_EQ(manager->maxDownloadCount(), 5u);
    const QJsonObject stored = object(readFile(dataFile("/downloadparaminit.txt")));
    const QJsonObject expected{{"downloadPath", QString::fromStdString(manager->GetDownloadPath())},
                               {"isHdResource", false},
                               {"isAutoDownload", true},
                               {"maxDownloadCount", 8},
                               {"isDownOkNotTip", true}};
    EXPECT_EQ(stored, expected);
}

TEST_F(DownloadTest, ChangingTheMaximumStopsOrStartsTasksInTheEnginesOrder)
{
    make();
    ASSERT_EQ(send(cmd::SetMydownloadParam, "setdata", setData(3)).number("SUCCESS"), 1);
    for (const char *id : {"T1", "T2", "T3"})
        ASSERT_EQ(manager->AddTask(resolved(id), ""), 0u);
    ASSERT_EQ(engine->runningIds(), (std::vector<std::string>{"T1", "T2", "T3"}));

    send(cmd::SetMydownloadParam, "setdata", setData(1));
    EXPECT_EQ(engine->runningIds(), std::vector<std::string>{"T3"});
    EXPECT_EQ(manager->runningCount(), 1u);
    for (const char *id : {"T1", "T2"}) {
        DownloadTaskStatus status {};
        engine->GetTaskStatus(id, status);
        EXPECT_EQ(status.userData[0], 1) << id;
    }

    send(cmd::SetMydownloadParam, "setdata", setData(3));
    EXPECT_EQ(engine->runningIds(), (std::vector<std::string>{"T1", "T2", "T3"}));
    EXPECT_EQ(manager->runningCount(), 3u);
}

TEST_F(DownloadTest, StartUpResumesUnfinishedTasksUpToTheMaximum)
{
    const struct
    {
        int maxCount;
        std::vector<std::string> running;
    } cases[] = {{0, {}}, {1, {"T1"}}, {2, {"T1", "T3"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.maxCount);
        useFreshEngine();
        for (const char *id : {"T1", "T2", "T3"})
            engine->store(id, root(), {"http://127.0.0.1:9/a.ts"});
        engine->set("T2", false, 0, 100);
        writeFile(dataFile("/downloadparaminit.txt"),
                  QByteArray::fromStdString(setData(c.maxCount)));
        make();
        EXPECT_EQ(engine->runningIds(), c.running);
        EXPECT_EQ(manager->runningCount(), c.running.size());
        for (const char *id : {"T1", "T3"}) {
            DownloadTaskStatus status {};
            engine->GetTaskStatus(id, status);
            const bool runs = std::count(c.running.begin(), c.running.end(), id) > 0;
            EXPECT_EQ(status.userData[0], runs ? 0 : 1) << id;
        }
        DownloadTaskStatus finished {};
        engine->GetTaskStatus("T2", finished);
        EXPECT_EQ(finished.userData[0], 0);
    }
}

TEST_F(DownloadTest, TheNoticeOptionIsWrittenOnlyWhenItChanges)
{
    make();
    // A stored text that a rewrite would not reproduce byte for byte.
    const QByteArray spaced = R"({ "downloadPath": "/d", "isHdResource": true, "isAutoDownload": false, )"
                              R"("maxDownloadCount": 2, "isDownOkNotTip": false })";
    writeFile(dataFile("/downloadparaminit.txt"), spaced);
    EXPECT_EQ(send(cmd::SetDownloadFinishNotTip, "downloadfinishnottipdata", false).number("SUCCESS"), 1);
    EXPECT_EQ(readFile(dataFile("/downloadparaminit.txt")), spaced);

    EXPECT_EQ(send(cmd::SetDownloadFinishNotTip, "downloadfinishnottipdata", true).number("SUCCESS"), 1);
    const QJsonObject expected{{"downloadPath", "/d"},
                               {"isHdResource", true},
                               {"isAutoDownload", false},
                               {"maxDownloadCount", 2},
                               {"isDownOkNotTip", true}};
    EXPECT_EQ(object(readFile(dataFile("/downloadparaminit.txt"))), expected);
    EXPECT_EQ(manager->maxDownloadCount(), 2u);
}

TEST_F(DownloadTest, AFailedSettingsWriteAnswersFailure)
{
    make();
    // A folder in the file's place: no write can replace it.
    QFile::remove(dataFile("/downloadparaminit.txt"));
    ASSERT_TRUE(QDir().mkpath(dataFile("/downloadparaminit.txt")));
    EXPECT_EQ(send(cmd::SetMydownloadParam, "setdata", setData(2)).number("SUCCESS"), 0);
    EXPECT_EQ(send(cmd::SetDownloadFinishNotTip, "downloadfinishnottipdata", true).number("SUCCESS"), 0);
}

TEST_F(DownloadTest, MovingTheDownloadRoot)
{
    make();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const std::string folder = elsewhere.path().toStdString() + "/moved";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const std::string list = readFile(dataFile("/downloadpath")).toStdString();

    Reply reply = send(cmd::ChangeDownlaodPath, "changedownloadpathdata", folder + "/missing");
    EXPECT_EQ(reply.text("reqdownloadpathstatus"), "0");
    EXPECT_EQ(reply.text("reqdownloadpath"), folder + "/missing");
    EXPECT_EQ(reply.number("SUCCESS"), 1);

    for (int i = 0; i < 2; ++i) {
        reply = send(cmd::ChangeDownlaodPath, "changedownloadpathdata", folder);
        EXPECT_EQ(reply.text("reqdownloadpathstatus"), "1");
        EXPECT_EQ(reply.text("reqdownloadpath"), folder);
        EXPECT_EQ(readFile(dataFile("/downloadpath")).toStdString(), list + folder + " & ");
    }
    EXPECT_EQ(manager->downloadPath(), folder);
    EXPECT_EQ(engine->root(), folder + "/");
    const QJsonObject settings = object(readFile(dataFile("/downloadparaminit.txt")));
    EXPECT_EQ(settings.value("downloadPath").toString().toStdString(), folder);
    EXPECT_TRUE(settings.contains("isAutoShutdown"));

    // The list separates its entries with " & ": such a folder cannot be listed.
    const std::string ampersand = elsewhere.path().toStdString() + "/a & b";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(ampersand)));
    reply = send(cmd::ChangeDownlaodPath, "changedownloadpathdata", ampersand);
    EXPECT_EQ(reply.text("reqdownloadpathstatus"), "0");
    EXPECT_EQ(reply.text("reqdownloadpath"), ampersand);
    EXPECT_EQ(manager->downloadPath(), folder);
    EXPECT_EQ(readFile(dataFile("/downloadpath")).toStdString(), list + folder + " & ");
}

TEST_F(DownloadTest, TheShutDownOptionIsTheFile)
{
    make();
    EXPECT_FALSE(send(cmd::GetFinishDownloadShutdown).result->getValue<bool>("downlaodshutdowndata"));
    EXPECT_EQ(send(cmd::IsFinishDownloadShutdown, "finishshutdown", true).number("SUCCESS"), 1);
    EXPECT_EQ(readFile(dataFile("/downloadshutdown.txt")), "true");
    EXPECT_TRUE(send(cmd::GetFinishDownloadShutdown).result->getValue<bool>("downlaodshutdowndata"));
    send(cmd::IsFinishDownloadShutdown, "finishshutdown", false);
    EXPECT_EQ(readFile(dataFile("/downloadshutdown.txt")), "false");
    for (const char *stored : {"true\n", "TRUE", " true", ""}) {
        writeFile(dataFile("/downloadshutdown.txt"), stored);
        EXPECT_FALSE(send(cmd::GetFinishDownloadShutdown).result->getValue<bool>("downlaodshutdowndata")) << stored;
    }
}

TEST_F(DownloadTest, TheNetworkReturningRestartsOnlyTasksItStopped)
{
    make();
    for (const char *id : {"T1", "T2", "T3"})
        engine->store(id, root(), {"http://127.0.0.1:9/a.ts"});
    engine->set("T1", false, 2);
    engine->set("T2", false, 1);
    engine->set("T3", false, 2);
    EXPECT_EQ(send(cmd::GetNetWorkStatus, "ishavenetwork", false).result->size(), 0u);
    EXPECT_TRUE(engine->runningIds().empty());
    const Reply reply = send(cmd::GetNetWorkStatus, "ishavenetwork", true);
    EXPECT_EQ(reply.result->size(), 0u);
    EXPECT_EQ(engine->runningIds(), (std::vector<std::string>{"T1", "T3"}));
    EXPECT_EQ(manager->runningCount(), 0u);
}
