/*
 * The tests call the user center model directly and judge it by what leaves it: commands in
 * hub.sent, signals in recorder.emissions, lines in log, and folders on disk. Requests made
 * without a reply cover picking and starting downloads, the check for resuming at start, the
 * question whether a download is playing, and the choice of a folder. The last test goes the other
 * way and hands the model replies through deliver(). Since the recorders keep adding up, tests
 * that run several cases clear them or compare counts before and after.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/ucrecordsfixture.h"

#include <QDir>
#include <QFileInfo>

namespace {

using DownloadPickerTest = uctest::UcRecordsTest;

TEST_F(DownloadPickerTest, SelectionKeepsTheFirstChoiceAndStartsInKeyOrder)
{
    // Logged in from the start, because a start while logged out would emit a warning instead of
    // reaching the selection. With nothing selected, starting must send no command at all.
    state->setIsLogined(true);
    model->reqStartDownLoadVideos();
    EXPECT_TRUE(hub.sent.empty());

    // Six saves leave three entries. The keys arrive as b, a, c, the second "a" does not replace
    // the first, and an empty key or an empty text stores nothing.
    model->reqSaveSelectDownVideoInfo("b", "{\"videoId\":\"b\"}");
    model->reqSaveSelectDownVideoInfo("a", "{\"videoId\":\"a\"}");
    model->reqSaveSelectDownVideoInfo("c", "{\"videoId\":\"c\"}");
    model->reqSaveSelectDownVideoInfo("a", "{\"videoId\":\"second\"}");
    model->reqSaveSelectDownVideoInfo("", "{\"videoId\":\"empty key\"}");
    model->reqSaveSelectDownVideoInfo("d", "");
    // Removing a key that was never selected, or an empty one, must leave the other entries alone.
    model->reqDeleteSelectDownVideoInfo("absent");
    model->reqDeleteSelectDownVideoInfo("");
    EXPECT_EQ(model->reqIsSelectedCurrentItem("a"), 1);
    EXPECT_EQ(model->reqIsSelectedCurrentItem("d"), 0);
    EXPECT_EQ(model->reqIsSelectedCurrentItem(""), 0);

    // Starting keeps the selection, so a second start sends the same command again. The list comes
    // out as a, b, c although b was picked first.
    model->reqStartDownLoadVideos();
    model->reqStartDownLoadVideos();
    const QString selection =
        "AddDownloadVideoTask{videoid=\"[{\"videoId\":\"a\"},{\"videoId\":\"b\"},{\"videoId\":\"c\"}]\"}";
    EXPECT_EQ(sentText(), (QStringList{selection, selection}));

    // Removing b drops only that entry; the clear that follows drops a and c as well.
    model->reqDeleteSelectDownVideoInfo("b");
    EXPECT_EQ(model->reqIsSelectedCurrentItem("b"), 0);
    model->reqClearSelectDownVideoInfo();
    EXPECT_EQ(model->reqIsSelectedCurrentItem("a"), 0);
    // The two commands sent above have to go first, or the check for an empty list would see them.
    hub.sent.clear();
    model->reqStartDownLoadVideos();
    EXPECT_TRUE(hub.sent.empty());
    // Only calls that change the selection write a log line: three of the six saves, and one of
    // the three deletes, the one for b.
    EXPECT_EQ(log.countContaining("logkey_player_detail reqSaveSelectDownVideoInfo"), 3);
    EXPECT_EQ(log.countContaining("logkey_player_detail reqDeleteSelectDownVideoInfo"), 1);
}

TEST_F(DownloadPickerTest, LoggedOutAddOnlyWarns)
{
    // With a delay this short, a refresh wrongly planned by the refused add would fall inside the
    // wait below and show up among the emissions.
    model->setDownloadRefreshDelay(1);
    model->reqSaveSelectDownVideoInfo("a", "{}");
    model->reqAddOneDownMedia("[{\"videoId\":\"a\"}]");
    model->reqStartDownLoadVideos();
    // The condition is never true, so this waits its full time and gives late signals the chance
    // to appear.
    testkit::waitUntil([] { return false; }, 30);
    // Two warnings for three calls: the add and the start each give one, while picking a video is
    // allowed without a login.
    EXPECT_EQ(recorder.emissions, (QStringList{"sigLoadWarning(13)", "sigLoadWarning(13)"}));
    EXPECT_TRUE(hub.sent.empty());

    state->setIsLogined(true);
    // The entry picked above stays out of this command, which carries just the text passed to the
    // add.
    model->reqAddOneDownMedia("[{\"videoId\":\"a\"}]");
    EXPECT_EQ(sentText(), QStringList{"AddDownloadVideoTask{videoid=\"[{\"videoId\":\"a\"}]\"}"});
}

TEST_F(DownloadPickerTest, ResumeAtStartOnlyWhenTheSettingsAskForIt)
{
    const QString file = userData() + "downloadparaminit.txt";
    struct Case
    {
        const char *name;
        const char *content; // nullptr: no file
        bool resumes;
        int errorLines;
    };
    // An empty file counts like a missing one, and a missing flag like one that is off. An error
    // line is written when the content is not a JSON object or the flag is not a boolean, so the
    // text "true" does not resume anything.
    const std::vector<Case> cases = {
        {"missing", nullptr, false, 0},
        {"empty", "", false, 0},
        {"not JSON", "x", false, 1},
        {"an array", "[true]", false, 1},
        {"flag a text", R"({"isAutoDownload": "true"})", false, 1},
        {"no flag", R"({"downloadPath": "/media/d"})", false, 0},
        {"off", R"({"isAutoDownload": false})", false, 0},
        {"on", R"({"downloadPath": "/media/d", "isAutoDownload": true, "maxDownloadCount": 3})", true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Whatever the case before wrote is removed, so that nullptr really means there is no
        // file.
        QFile::remove(file);
        if (c.content)
            writeFile(file, c.content);
        hub.sent.clear();
        const QString errorLine = "[OrvaMain] OrvaUserCenterModel::reqInitDownloadControler std::exception error: ";
        // The log keeps the lines of earlier cases, so each case is measured by the difference.
        const int before = log.countContaining(errorLine);
        model->reqInitDownloadControler();
        EXPECT_EQ(sentText(), c.resumes ? QStringList{"DownloadManagerStart{}"} : QStringList());
        EXPECT_EQ(log.countContaining(errorLine) - before, c.errorLines);
    }
}

TEST_F(DownloadPickerTest, OnlyALocalPlayOfTheIdIsPlaying)
{
    struct Case
    {
        const char *name;
        bool local;
        QString id;
        QString setId;
        bool playing;
        bool setPlaying;
    };
    // The media is V1 in set VS1 throughout. A match needs both a local play and the same id: V1
    // fails as a stream, V2 fails as another download, and an empty id never matches.
    const std::vector<Case> cases = {
        {"the downloaded video", true, "V1", "VS1", true, true},
        {"another download", true, "V2", "VS2", false, false},
        {"a stream of the same video", false, "V1", "VS1", false, false},
        {"no id", true, "", "", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        media->clearMediaData();
        media->setMediaType(2);
        media->setMediaInfoData(QString(R"({"videoId":"V1","videoVsid":"VS1","isLocalVideo":%1})")
                                    .arg(c.local ? "true" : "false"));
        // Cleared after the media is set up, so that the comparison holds only what the two
        // questions emit.
        clearAll();
        model->reqDownMediaIsPlaying(c.id);
        model->reqDownMediaSetIsPlaying(c.setId);
        EXPECT_EQ(recorder.emissions,
                  (QStringList{QString("sigRosDownMediaIsPlaying(%1,%2)").arg(c.id, c.playing ? "true" : "false"),
                               QString("sigRosDownMediaSetIsPlaying(%1,%2)")
                                   .arg(c.setId, c.setPlaying ? "true" : "false")}));
    }
}

TEST_F(DownloadPickerTest, FolderCheckNeedsAnAbsoluteFolder)
{
    const QString base = home() + "/downloads";
    // mkpath also makes the base folder, which the file written next needs.
    ASSERT_TRUE(QDir().mkpath(base + "/existing"));
    writeFile(base + "/afile", "x");
    struct Case
    {
        const char *name;
        QString path;
        bool usable;
    };
    // A path is usable when it is absolute and is, or can be made, a folder. A plain file at the
    // path or above it rules that out.
    const std::vector<Case> cases = {
        {"empty", "", false},
        {"relative", "rel/dir", false},
        {"a file in the way", base + "/afile", false},
        {"below a file", base + "/afile/sub", false},
        {"existing", base + "/existing", true},
        {"new and nested", base + "/new/deeper/still", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(model->reqCheckDownSettingPath(c.path), c.usable);
    }
    // The check makes the missing folders itself, here three levels at once. A refused relative
    // path must leave nothing in the working folder, and the file in the way must stay a file.
    EXPECT_TRUE(QFileInfo(base + "/new/deeper/still").isDir());
    EXPECT_FALSE(QFileInfo::exists("rel"));
    EXPECT_TRUE(QFileInfo(base + "/afile").isFile());
}

TEST_F(DownloadPickerTest, PickerReportsOnlyAnotherFolder)
{
    const QString shown = home() + "/d";
    ASSERT_TRUE(QDir().mkpath(shown));
    QStringList asked;
    QString chosen;
    // The function stands in for the real dialog. It captures asked and chosen by reference, so
    // the answer can change between calls without setting it again.
    model->setFolderDialog([&](const QString &caption, const QString &start) {
        asked << caption + "|" + start;
        return chosen;
    });
    // The answers are, in turn, a cancelled dialog, the folder already shown, and a different one.
    // Only the last may emit, with its path passed on as chosen, trailing separator included.
    for (const QString &answer : {QString(), shown, QString("/media/e/")}) {
        chosen = answer;
        model->reqSelectDownFloder(shown);
    }
    EXPECT_EQ(asked, QStringList({"我的下载路径|" + shown, "我的下载路径|" + shown, "我的下载路径|" + shown}));
    EXPECT_EQ(recorder.emissions, QStringList{"sigReqChangeDownloadPath_onlyUI(1,/media/e/)"});
}

// The chooser opens in the folder the settings show, or, before the first download made it,
// in the nearest folder above it that exists; never in the program's working folder.
TEST_F(DownloadPickerTest, PickerOpensWhereTheSettingsPoint)
{
    const QString documents = home() + "/Documents";
    // Only Documents and Ravo are made here, so the cases can name levels below them that do not
    // exist.
    ASSERT_TRUE(QDir().mkpath(documents + "/Ravo"));
    writeFile(documents + "/afile", "x");
    struct Case
    {
        const char *name;
        QString shown;
        QString start;
    };
    // The search climbs until it meets a folder: New/Download passes two missing levels and ends
    // in Documents. The plain file afile exists but is no folder, so the climb goes past it too.
    const Case cases[] = {
        {"existing", documents + "/Ravo", documents + "/Ravo"},
        {"with a trailing separator", documents + "/Ravo/", documents + "/Ravo"},
        {"not made yet", documents + "/Ravo/Download", documents + "/Ravo"},
        {"two levels missing", documents + "/New/Download", documents},
        {"below a file", documents + "/afile/Download", documents},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString start;
        model->setFolderDialog([&](const QString &, const QString &from) {
            start = from;
            // An empty answer counts as cancelled, so only the start folder matters.
            return QString();
        });
        model->reqSelectDownFloder(c.shown);
        EXPECT_EQ(start, c.start);
    }
    EXPECT_FALSE(QFileInfo::exists(documents + "/Ravo/Download")) << "looking makes no folder";
}

TEST_F(DownloadPickerTest, DownloadFolderOpensOnlyWhenItExists)
{
    // Set up before the first reply, so that no opening is missed.
    shelltest::BrowserRecorder browser;
    const QString folder = home() + "/my downloads";
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(home() + "/plain", "x");
    // Six replies follow and only this one names an existing folder with success. The others give
    // a missing folder, a plain file, an empty path, a refusal and no result.
    deliver(cmd::LoadDownloadPath,
            uctest::result(QString(R"({"SUCCESS": true, "filepath": "%1"})").arg(folder).toStdString()));
    deliver(cmd::LoadDownloadPath,
            uctest::result(QString(R"({"SUCCESS": true, "filepath": "%1/gone"})").arg(folder).toStdString()));
    deliver(cmd::LoadDownloadPath,
            uctest::result(QString(R"({"SUCCESS": true, "filepath": "%1/plain"})").arg(home()).toStdString()));
    deliver(cmd::LoadDownloadPath, uctest::result(R"({"SUCCESS": true, "filepath": ""})"));
    deliver(cmd::LoadDownloadPath,
            uctest::result(QString(R"({"SUCCESS": false, "filepath": "%1"})").arg(folder).toStdString()));
    deliver(cmd::LoadDownloadPath, CommandResult());
    ASSERT_TRUE(testkit::waitUntil([&] { return !browser.opened.isEmpty(); }));
    // The wait above ends at the first opening; this one leaves time for a wrong second one.
    testkit::waitUntil([] { return false; }, 30);
    EXPECT_EQ(browser.opened, QStringList{QUrl::fromLocalFile(folder).toString()});
    EXPECT_TRUE(recorder.emissions.isEmpty());
}

} // namespace
