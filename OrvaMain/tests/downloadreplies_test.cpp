/*
 * Replies are handed to the user center model with deliver(), and the tests compare the signals it
 * emits and the commands it sends in response. Most replies end in one signal whose first value
 * tells success from failure, while some also send a follow-up command or plan a refresh of the
 * download list. The tables give the exact order of the signals, which the views depend on as much
 * as on their values. The last test covers the opposite direction: each request must become the
 * right command with the right keys.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/ucrecordsfixture.h"
#include "TestKit/signalwait.h"

namespace {

// Shortens the refresh delay, so that the tests can see both the state before the refresh and the
// refresh itself without waiting long.
class DownloadRepliesTest : public uctest::UcRecordsTest
{
protected:
    void SetUp() override
    {
        // The base class sets up first, so the delay goes to the model that the test will use.
        uctest::UcRecordsTest::SetUp();
        model->setDownloadRefreshDelay(20);
    }
    // Returns as soon as at least count refreshes have been recorded, and false if they do not
    // come in time. It does not notice extra ones, so a test that needs an exact number has to
    // wait on and count again.
    bool waitForRefreshes(int count)
    {
        return testkit::waitUntil([&] { return recorder.of("sigReqDownInfo").size() >= count; });
    }
};

TEST_F(DownloadRepliesTest, AddReplyEndsInOneRefreshAfterTheDelay)
{
    // The same text as the escaped "data" member of the second case, since the signal has to carry
    // it unescaped and otherwise unchanged.
    const QString item = R"({"itemId":"VS9","itemIsVsVideo":1})";
    struct Case
    {
        const char *name;
        CommandResult result;
        QStringList emitted; // before the refresh
        QStringList sent;
        // Number of startDownload actions passed to the player, one for an add that succeeded and
        // brought data.
        int playerActions;
    };
    // Code 0 means added, but with empty data only the refresh follows. A reply without SUCCESS
    // counts as successful. An item whose itemIsVsVideo is 1 also asks for the list of its set,
    // here VS9, while a single video does not. Code 103 adds sigDownloadfail after the first
    // signal, and -1 is reported as 0, just like a refusal. Character references in the data are
    // decoded, so &#20013; arrives as 中, and data that is not JSON is passed on as it is.
    const std::vector<Case> cases = {
        {"added without data",
         uctest::result(R"({"SUCCESS": true, "addownloadtaskmsg": 0, "reqvideoid": "[1]", "data": ""})"),
         {},
         {},
         0},
        {"a set added",
         uctest::result(
             R"({"SUCCESS": true, "addownloadtaskmsg": 0, "reqvideoid": "[{\"videoId\":\"V1\"}]", "data": "{\"itemId\":\"VS9\",\"itemIsVsVideo\":1}"})"),
         {"sigAddDownMediaOk(1,成功,[{\"videoId\":\"V1\"}]," + item + ")", "media.sigPlayerAction()"},
         {"GetVsidDownloadlist{downloadvsid=\"VS9\"}"},
         1},
        {"a single video, data decoded",
         uctest::result(
             R"({"addownloadtaskmsg": 0, "reqvideoid": "[2]", "data": "{\"itemTitle\":\"&#20013;\",\"itemIsVsVideo\":0}"})"),
         {"sigAddDownMediaOk(1,成功,[2],{\"itemTitle\":\"中\",\"itemIsVsVideo\":0})", "media.sigPlayerAction()"},
         {},
         1},
        {"data not JSON still succeeds",
         uctest::result(R"({"addownloadtaskmsg": 0, "reqvideoid": "[3]", "data": "x"})"),
         {"sigAddDownMediaOk(1,成功,[3],x)", "media.sigPlayerAction()"},
         {},
         1},
        {"already listed",
         uctest::result(R"({"SUCCESS": true, "addownloadtaskmsg": 105, "data": "{}"})"),
         {"sigAddDownMediaOk(105,任务重复添加,,)"},
         {},
         0},
        {"disk full",
         uctest::result(R"({"SUCCESS": true, "addownloadtaskmsg": 103})"),
         {"sigAddDownMediaOk(103,磁盘已满,,)", "sigDownloadfail(103)"},
         {},
         0},
        {"unresolvable video",
         uctest::result(R"({"SUCCESS": true, "addownloadtaskmsg": -1})"),
         {"sigAddDownMediaOk(0,错误,,)"},
         {},
         0},
        {"refused",
         uctest::result(R"({"SUCCESS": false, "addownloadtaskmsg": 0, "data": "{}"})"),
         {"sigAddDownMediaOk(0,错误,,)"},
         {},
         0},
        {"no result", CommandResult(), {}, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the signals, commands and player actions of the case before.
        clearAll();
        deliver(cmd::AddDownloadVideoTask, c.result);
        // Nothing is refreshed before the delay has run.
        EXPECT_EQ(recorder.emissions, c.emitted);
        EXPECT_EQ(sentText(), c.sent);
        // Even a refused or missing result ends in a refresh. Waiting for it here also keeps it
        // from landing among the signals of the next case.
        ASSERT_TRUE(waitForRefreshes(1));
        // The refresh comes last, after everything the reply itself caused.
        EXPECT_EQ(recorder.emissions, c.emitted + QStringList{"sigReqDownInfo()"});
        EXPECT_EQ(playerActions.size(), c.playerActions);
        for (const QString &action : playerActions)
            EXPECT_EQ(action, "{\"type\":\"startDownload\"}");
    }

    // Each reply has its own refresh.
    clearAll();
    // Two replies in quick succession must not be merged into one refresh, nor may the second
    // cancel the first.
    deliver(cmd::AddDownloadVideoTask, uctest::result(R"({"SUCCESS": true, "addownloadtaskmsg": 105})"));
    deliver(cmd::AddDownloadVideoTask, uctest::result(R"({"SUCCESS": true, "addownloadtaskmsg": 105})"));
    ASSERT_TRUE(waitForRefreshes(2));
    // Waits well past the delay of 20, so that a third refresh would be counted.
    testkit::waitUntil([] { return false; }, 60);
    EXPECT_EQ(recorder.of("sigReqDownInfo").size(), 2);
}

TEST_F(DownloadRepliesTest, ProgressAndTaskFailures)
{
    // Every successful reply in this test starts with this signal, whether the task failed or not.
    const QString progress = "sigDownMediaUpdate(1,成功,V1,{\"itemId\":\"V1\"})";
    struct Case
    {
        const char *name;
        std::string json;
        QStringList emitted;
        QStringList sent;
    };
    // The members the successful cases share, without braces, so that each case can add its own
    // before closing the object.
    const std::string head = R"("SUCCESS": true, "reqdownloaditenid": "V1", "data": "{\"itemId\":\"V1\"}")";
    // The two failure members work independently. The text "true" in taskfail sends StartNextTask,
    // so that the queue moves on, and the reason 103 announces the failure even when taskfail is
    // "false". The reason 110 announces nothing. A refused reply gives only the failed update: its
    // taskfail and reason are ignored.
    const std::vector<Case> cases = {
        {"progress", "{" + head + "}", {progress}, {}},
        {"failed with a reason",
         "{" + head + R"(, "taskfail": "true", "taskfailreason": 103})",
         {progress, "sigDownloadfail(103)"},
         {"StartNextTask{}"}},
        {"reason without failure",
         "{" + head + R"(, "taskfail": "false", "taskfailreason": 103})",
         {progress, "sigDownloadfail(103)"},
         {}},
        {"failed without a reason", "{" + head + R"(, "taskfail": "true"})", {progress}, {"StartNextTask{}"}},
        {"a reason alone", "{" + head + R"(, "taskfailreason": 110})", {progress}, {}},
        {"refused",
         R"({"SUCCESS": false, "taskfail": "true", "taskfailreason": 103})",
         {"sigDownMediaUpdate(0,失败,,)"},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearAll();
        deliver(cmd::DownloadProgress, uctest::result(c.json));
        // The update comes before the failure, so a view has the new state of the entry when the
        // warning arrives.
        EXPECT_EQ(recorder.emissions, c.emitted);
        EXPECT_EQ(sentText(), c.sent);
    }
}

TEST_F(DownloadRepliesTest, FinishedTaskUpdatesItsEntryThenAnnounces)
{
    // Shared by all cases that have a result; task_data, the entry to update, is added where a
    // case needs one.
    const std::string task = R"("reqdownloadfinishoneid": "V1", "reqdownloadfinishonetask": "{\"itemId\":\"V1\"}")";
    const QString announce = "sigDownMediaLoadedSuccess(1,发现下载完成的数据,V1,{\"itemId\":\"V1\"})";
    struct Case
    {
        const char *name;
        CommandResult result;
        QStringList expected;
    };
    // The entry decides the first signal: itemIsVsVideo 1 updates the set VS1, 0 updates the video
    // V1. An entry that is missing or not JSON only skips this update, and the finished task is
    // still announced. With a refusal or no result, a single announcement with 0 and empty values
    // is left.
    const std::vector<Case> cases = {
        {"set entry",
         uctest::result("{" + task + R"(, "task_data": "{\"itemId\":\"VS1\",\"itemIsVsVideo\":1}"})"),
         {"sigReqDownMediaSetUpdate(1,成功,VS1,{\"itemId\":\"VS1\",\"itemIsVsVideo\":1})", announce}},
        {"video entry",
         uctest::result("{" + task + R"(, "SUCCESS": true, "task_data": "{\"itemId\":\"V1\",\"itemIsVsVideo\":0}"})"),
         {"sigDownMediaUpdate(1,成功,V1,{\"itemId\":\"V1\",\"itemIsVsVideo\":0})", announce}},
        {"entry not JSON", uctest::result("{" + task + R"(, "task_data": "x"})"), {announce}},
        {"no entry", uctest::result("{" + task + "}"), {announce}},
        {"refused", uctest::result("{" + task + R"(, "SUCCESS": false})"), {"sigDownMediaLoadedSuccess(0,,,)"}},
        {"no result", CommandResult(), {"sigDownMediaLoadedSuccess(0,,,)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearAll();
        deliver(cmd::GetDownloadOneFinishTask, c.result);
        // Comparing the whole list also checks the order: a view must have the updated entry
        // before it is told that the download finished.
        EXPECT_EQ(recorder.emissions, c.expected);
    }
}

TEST_F(DownloadRepliesTest, SimpleReplies)
{
    struct Case
    {
        // The command the reply belongs to; one command has several rows, for success, refusal and
        // no result.
        unsigned long id;
        const char *json; // nullptr: no result
        // Empty where the model must stay silent.
        QStringList expected;
    };
    // A refusal reports failure and drops the ids and data of the reply, with one exception:
    // ChangeDownlaodPath still names the path. No result is silent for some commands, such as
    // LoadMydownloadData, and reported as a failure by others, such as GetVsidDownloadlist.
    // SUCCESS alone is not enough for a delete: data 0 means deleted and 4 means failed. A path
    // change likewise needs the status "1". A delete that has a result is followed by a refresh at
    // once, not after the delay used for adds.
    const std::vector<Case> cases = {
        {cmd::LoadMydownloadData,
         R"({"SUCCESS": true, "reqdownloadstate": 2, "data": "[\"&#20013;\"]"})",
         {"sigDownMediaList(1,加载成功！,2,[\"中\"])"}},
        {cmd::LoadMydownloadData,
         R"({"SUCCESS": false, "reqdownloadstate": 2, "data": "[]"})",
         {"sigDownMediaList(0,加载错误！,0,)"}},
        {cmd::LoadMydownloadData, nullptr, {}},
        {cmd::DelDownloadVideoTask,
         R"({"reqdeltasjid": "V1", "reqdeltaskvsid": "VS1", "data": 0})",
         {"sigDeleteDownMedia(1,成功,V1,VS1)", "sigReqDownInfo()"}},
        {cmd::DelDownloadVideoTask,
         R"({"reqdeltasjid": "V1", "reqdeltaskvsid": "VS1", "data": 4})",
         {"sigDeleteDownMedia(0,失败,,)", "sigReqDownInfo()"}},
        {cmd::DelDownloadVideoTask,
         R"({"SUCCESS": false, "reqdeltasjid": "V1", "data": 0})",
         {"sigDeleteDownMedia(0,失败,,)", "sigReqDownInfo()"}},
        {cmd::DelDownloadVideoTask, nullptr, {}},
        {cmd::SetMydownloadParam, R"({"SUCCESS": true})", {"sigSetDownSettingInfo(1,成功,true)"}},
        {cmd::SetMydownloadParam, R"({"SUCCESS": false})", {"sigSetDownSettingInfo(0,失败,false)"}},
        {cmd::SetMydownloadParam, nullptr, {}},
        {cmd::LoadMydownloadSettingParam,
         R"({"SUCCESS": true, "data": "{\"downloadPath\":\"/home/u/Downloads\"}"})",
         {"sigDownSettingInfo(1,成功,{\"downloadPath\":\"/home/u/Downloads\"})"}},
        {cmd::LoadMydownloadSettingParam, R"({"SUCCESS": false})", {"sigDownSettingInfo(0,失败,)"}},
        {cmd::LoadMydownloadSettingParam, nullptr, {}},
        {cmd::StartDownloadVideoTask,
         R"({"reqstartid": "V1", "startmsg": "{\"itemStatus\":0}"})",
         {"sigDownMediaUpdate(1,成功,V1,{\"itemStatus\":0})"}},
        {cmd::StartDownloadVideoTask, R"({"SUCCESS": false, "reqstartid": "V1"})", {"sigDownMediaUpdate(0,失败,,)"}},
        {cmd::StartDownloadVideoTask, nullptr, {}},
        {cmd::StopDownloadVideoTask,
         R"({"reqstopid": "V1", "stopmsg": "{\"itemStatus\":1}"})",
         {"sigDownMediaUpdate(1,成功,V1,{\"itemStatus\":1})"}},
        {cmd::StopDownloadVideoTask, R"({"SUCCESS": false, "reqstopid": "V1"})", {"sigDownMediaUpdate(0,失败,,)"}},
        {cmd::StopDownloadVideoTask, nullptr, {}},
        {cmd::IsFinishDownloadShutdown, R"({"SUCCESS": true})", {}},
        {cmd::IsFinishDownloadShutdown, R"({"SUCCESS": false})", {}},
        {cmd::IsFinishDownloadShutdown, nullptr, {}},
        {cmd::GetFinishDownloadShutdown,
         R"({"SUCCESS": true, "downlaodshutdowndata": 1})",
         {"sigGetDownTaskCompletedCloseComputer(1,OK,true)"}},
        {cmd::GetFinishDownloadShutdown,
         R"({"SUCCESS": true, "downlaodshutdowndata": 0})",
         {"sigGetDownTaskCompletedCloseComputer(1,OK,false)"}},
        {cmd::GetFinishDownloadShutdown,
         R"({"SUCCESS": false, "downlaodshutdowndata": 1})",
         {"sigGetDownTaskCompletedCloseComputer(0,NO,false)"}},
        {cmd::GetFinishDownloadShutdown, nullptr, {"sigGetDownTaskCompletedCloseComputer(0,NO,false)"}},
        {cmd::GetVsidDownloadlist,
         R"({"reqdownlaodvsid": "VS1", "reqvsdownlaodlistdata": "[{}]"})",
         {"sigGetDownMediaListByMediaSetId(1,OK,VS1,[{}])"}},
        {cmd::GetVsidDownloadlist,
         R"({"SUCCESS": false, "reqdownlaodvsid": "VS1"})",
         {"sigGetDownMediaListByMediaSetId(0,NO,,)"}},
        {cmd::GetVsidDownloadlist, nullptr, {"sigGetDownMediaListByMediaSetId(0,NO,,)"}},
        {cmd::GetVsidDownloadSpeed,
         R"({"reqdownloadspeedvsid": "VS1", "reqvsdownloadspeeddata": "{\"itemPercent\":\"1/3\"}"})",
         {"sigReqDownMediaSetUpdate(1,OK,VS1,{\"itemPercent\":\"1/3\"})"}},
        {cmd::GetVsidDownloadSpeed, R"({"SUCCESS": false})", {"sigReqDownMediaSetUpdate(0,NO,,)"}},
        {cmd::GetVsidDownloadSpeed, nullptr, {"sigReqDownMediaSetUpdate(0,NO,,)"}},
        {cmd::DeleteDownloadVsidTask,
         R"({"reqdeletedownloadvsid": "VS1"})",
         {"sigReqDeleteOneDownMediaSet(1,OK,VS1,false)"}},
        {cmd::DeleteDownloadVsidTask,
         R"({"SUCCESS": false, "reqdeletedownloadvsid": "VS1"})",
         {"sigReqDeleteOneDownMediaSet(0,NO,,false)"}},
        {cmd::DeleteDownloadVsidTask, nullptr, {"sigReqDeleteOneDownMediaSet(0,NO,,false)"}},
        {cmd::ChangeDownlaodPath,
         R"({"reqdownloadpath": "/media/d", "reqdownloadpathstatus": "1"})",
         {"sigReqChangeDownloadPath(1,/media/d)"}},
        {cmd::ChangeDownlaodPath,
         R"({"reqdownloadpath": "/media/d", "reqdownloadpathstatus": "0"})",
         {"sigReqChangeDownloadPath(0,/media/d)"}},
        {cmd::ChangeDownlaodPath,
         R"({"SUCCESS": false, "reqdownloadpath": "/media/d", "reqdownloadpathstatus": "1"})",
         {"sigReqChangeDownloadPath(0,/media/d)"}},
        {cmd::ChangeDownlaodPath, nullptr, {"sigReqChangeDownloadPath(0,)"}},
        {cmd::CheckDownloadTaskIsexist,
         R"({"reqdownloadexistid": "V1", "reqdownloadisexist": "1"})",
         {"sigDownloadVideoIsExist(1,V1,1)"}},
        {cmd::CheckDownloadTaskIsexist,
         R"({"SUCCESS": false, "reqdownloadexistid": "V1", "reqdownloadisexist": "1"})",
         {"sigDownloadVideoIsExist(0,,)"}},
        {cmd::CheckDownloadTaskIsexist, nullptr, {"sigDownloadVideoIsExist(0,,)"}},
    };
    for (const Case &c : cases) {
        // The rows have no names, so a failure is traced by the command number together with the
        // reply text.
        SCOPED_TRACE(std::to_string(c.id) + " " + (c.json ? c.json : "no result"));
        clearAll();
        // A default CommandResult stands for a reply without a result.
        deliver(c.id, c.json ? uctest::result(c.json) : CommandResult());
        EXPECT_EQ(recorder.emissions, c.expected);
        // None of these replies may start another command, unlike a failed task or an added set.
        EXPECT_TRUE(hub.sent.empty());
    }
}

TEST_F(DownloadRepliesTest, RequestsCarryTheirKeys)
{
    // Each call below should send one command, in this order, with its argument under the key the
    // other side reads.
    model->reqDeleteOneDownMedia("V1", "VS1");
    // Called by name with one argument, as QML would do, which works only while the shorter form
    // is known to the meta-object system. The set id is then sent as empty text.
    ASSERT_TRUE(QMetaObject::invokeMethod(model, "reqDeleteOneDownMedia", Q_ARG(QString, "V2")));
    model->reqDownMediaList(2);
    model->reqDownSettingInfo();
    model->reqSetDownSettingInfo("{\"isAutoDownload\":true}");
    model->reqPauseDownMediaItem("V3");
    model->reqStartDownMediaItem("V4");
    model->reqShowDownFloder();
    // Booleans and numbers are sent as such, without the quotes that texts get.
    model->reqSetDownTaskCompletedCloseComputer(true);
    model->reqGetDownTaskCompletedCloseComputer();
    model->reqGetDownMediaListByMediaSetId("VS5");
    model->reqDownMediaSetUpdate("VS6");
    model->reqDeleteOneDownMediaSet("VS7");
    model->reqDownMediaLoadedSuccess();
    model->setDownNotTip(false);
    model->reqChangeDownPath("/media/d");
    model->reqDownloadVideoIsExist("V8");
    model->reqRepeatDownloadTask("V9");
    model->reqBeginNextWaitTask();
    // This call and the next one send no command, so the expected list ends with StartNextTask.
    model->reqDowmMediaUpdate("V10");
    model->reqSetDownMediaLoadedSuccessNotTip(true);
    EXPECT_EQ(sentText(),
              (QStringList{
                  "DelDownloadVideoTask{deltaskid=\"V1\",deltaskvsid=\"VS1\"}",
                  "DelDownloadVideoTask{deltaskid=\"V2\",deltaskvsid=\"\"}", "LoadMydownloadData{mydownloadstate=2}",
                  "LoadMydownloadSettingParam{}", "SetMydownloadParam{setdata=\"{\"isAutoDownload\":true}\"}",
                  "StopDownloadVideoTask{stopstakid=\"V3\"}", "StartDownloadVideoTask{starttaskid=\"V4\"}",
                  "LoadDownloadPath{}", "IsFinishDownloadShutdown{finishshutdown=true}", "GetFinishDownloadShutdown{}",
                  "GetVsidDownloadlist{downloadvsid=\"VS5\"}", "GetVsidDownloadSpeed{downloadspeedvsid=\"VS6\"}",
                  "DeleteDownloadVsidTask{deletedownloadvsid=\"VS7\"}", "GetDownloadOneFinishTask{}",
                  "SetDownloadFinishNotTip{downloadfinishnottipdata=false}",
                  "ChangeDownlaodPath{changedownloadpathdata=\"/media/d\"}",
                  "CheckDownloadTaskIsexist{downloadisexistid=\"V8\"}",
                  "RepeatDownloadTask{repeatdownloadtaskid=\"V9\"}", "StartNextTask{}"}));
    // A request alone must not emit anything, because the views are informed when the reply comes
    // in.
    EXPECT_TRUE(recorder.emissions.isEmpty());

    // The four-argument form only passes its values on, as does its shorter form.
    model->reqDeleteOneDownMediaSet("1", "OK", "VS7", true);
    // The form with three arguments has to be reachable by name as well; its last value is then
    // false.
    ASSERT_TRUE(QMetaObject::invokeMethod(model, "reqDeleteOneDownMediaSet", Q_ARG(QString, "0"),
                                          Q_ARG(QString, "NO"), Q_ARG(QString, "VS8")));
    EXPECT_EQ(recorder.emissions, (QStringList{"sigReqDeleteOneDownMediaSet(1,OK,VS7,true)",
                                               "sigReqDeleteOneDownMediaSet(0,NO,VS8,false)"}));
}

} // namespace
