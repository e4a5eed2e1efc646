import QtQuick 2.5
import QtTest 1.1
import "standins"

Item {
    id: scene
    width: 1100
    height: 700

    property var uc_server: userCenter
    property var pa_server: playList
    property var cm_server: commonModel
    DownloadUserCenterStandin { id: userCenter }
    DownloadPlayListStandin { id: playList }
    CommonModelStandin { id: commonModel }

    TestCase {
        name: "DownloadSet"
        when: windowShown

        function init() {
            userCenter.clearCalls();
            playList.clearCalls();
            commonModel.clearCalls();
            pc_server.playerStatus = 9;
        }
        function names(calls) {
            return calls.map(function (c) { return c.name; });
        }
        function entry(id, status, title) {
            return { "itemId": id, "itemTitle": title || ("t" + id), "itemPicture": "", "itemStatus": status,
                     "itemPercent": status === 3 ? "100" : "40", "itemSpeed": "12KB/s", "itemIsVsVideo": 0, "cs": "0" };
        }
        function opened(list) {
            var c = Qt.createComponent("qrc:/qml/usercenter/userdownload/UserDownDetialListDialog.qml");
            compare(c.status, Component.Ready, c.errorString());
            var dialog = createTemporaryObject(c, scene);
            dialog.openSet("S1", "剧名", 2);
            tryCompare(findChild(dialog, "dialogBody"), "visible", true, 2000);
            compare(userCenter.callsOf("reqGetDownMediaListByMediaSetId")[0].args, ["S1"]);
            verify(findChild(dialog, "setBusy").running);
            if (list)
                userCenter.sigGetDownMediaListByMediaSetId("1", "OK", "S1", JSON.stringify(list));
            userCenter.clearCalls();
            return dialog;
        }
        function item(dialog, id) {
            tryVerify(function () { return findChild(dialog, "entry_" + id) !== null; }, 2000, "entry " + id);
            return findChild(dialog, "entry_" + id);
        }
        function pressDelete(dialog, id) {
            var e = item(dialog, id);
            // A confirmation still fading out holds the pointer.
            tryCompare(findChild(dialog, "setDeleteConfirm"), "visible", false, 2000);
            mouseMove(scene, 1, 1);
            mouseMove(e, 20, 20);
            var button = findChild(e, "deleteButton");
            tryCompare(button, "visible", true, 1000);
            mouseClick(button);
        }

        function test_listOfItsOwnSetWithPlainTitles() {
            var dialog = opened();
            compare(findChild(dialog, "headerTitle").text, "凯途影音下载-剧名");
            userCenter.sigGetDownMediaListByMediaSetId("1", "OK", "S2", JSON.stringify([entry("x", 3)]));
            verify(!findChild(dialog, "setBusy").running, "any reply ends the waiting");
            compare(findChild(dialog, "setGrid").count, 0, "another set's list is ignored");
            userCenter.sigGetDownMediaListByMediaSetId("1", "OK", "S1",
                JSON.stringify([entry("a", 3, " 第1集\r\n 新闻 "), entry("b", 0, "<b>b</b>")]));
            compare(findChild(dialog, "setGrid").count, 2);
            var title = findChild(item(dialog, "a"), "titleText");
            compare(title.text, "第1集新闻");
            compare(findChild(item(dialog, "b"), "titleText").textFormat, Text.PlainText);
        }

        function test_finishedEntryIgnoresUpdates() {
            var dialog = opened([entry("a", 3), entry("b", 0)]);
            userCenter.sigDownMediaUpdate("1", "成功", "a", JSON.stringify({ "itemPercent": "10", "itemSpeed": "1KB/s", "itemStatus": 0 }));
            compare(item(dialog, "a").itemStatus, 3);
            verify(!findChild(item(dialog, "a"), "stateIcon").visible, "a finished entry shows no mark");
            verify(findChild(item(dialog, "b"), "stateIcon").visible);
            userCenter.sigDownMediaUpdate("1", "成功", "b", JSON.stringify({ "itemPercent": "55", "itemSpeed": "9KB/s", "itemStatus": 0 }));
            compare([item(dialog, "b").itemPercent, item(dialog, "b").itemSpeed], ["55", "9KB/s"]);
            compare(findChild(item(dialog, "b"), "progressText").text, "55%");
            userCenter.sigDownMediaUpdate("0", "失败", "b", JSON.stringify({ "itemPercent": "99" }));
            compare(item(dialog, "b").itemPercent, "55");
        }

        function test_clickingChangesStateAtOnce() {
            var dialog = opened([entry("b", 0)]);
            mouseClick(item(dialog, "b"), 20, 20);
            mouseClick(item(dialog, "b"), 20, 20);
            compare(names(userCenter.calls), ["reqPauseDownMediaItem", "reqStartDownMediaItem"]);
            compare(item(dialog, "b").itemStatus, 0);
        }

        function test_finishedEntryPlaysWhenItsFileIsThere() {
            var dialog = opened([entry("a", 3, "第一集")]);
            mouseClick(item(dialog, "a"), 20, 20);
            compare(userCenter.callsOf("reqDownloadVideoIsExist")[0].args, ["a"]);
            userCenter.sigDownloadVideoIsExist("1", "zz", "1");
            compare(playList.calls.length, 0, "another video's answer");
            userCenter.sigDownloadVideoIsExist("1", "a", "1");
            var play = playList.callsOf("reqPlayUserCenterMedia");
            compare(play.length, 1);
            compare(JSON.parse(play[0].args[0]), { "userPageType": 5, "isLocalVideo": true, "mediaId": "a",
                                                    "videoTitle": "第一集", "videoType": 2 });
            compare(play[0].args[1], true);
            compare(names(commonModel.calls), ["reqShowMediaDetailTabPage"]);
            verify(!dialog.active, "playing closes the dialog");
        }

        function test_missingFileOpensTheNotice() {
            var dialog = opened([entry("a", 3)]);
            mouseClick(item(dialog, "a"), 20, 20);
            userCenter.sigDownloadVideoIsExist("1", "a", "0");
            verify(findChild(dialog, "setMissingFile").active);
            compare(findChild(findChild(dialog, "setMissingFile"), "dialogText").text, "您播放的文件不存在");
            compare(playList.calls.length, 0);
            verify(dialog.active);
        }

        function test_deletingAPlayingVideoOnlyTells() {
            var dialog = opened([entry("a", 3), entry("b", 3)]);
            pc_server.playerStatus = 3;
            pressDelete(dialog, "a");
            compare(userCenter.callsOf("reqDownMediaIsPlaying")[0].args, ["a"]);
            userCenter.sigRosDownMediaIsPlaying("a", true);
            verify(findChild(dialog, "setPlayingInfo").active);
            compare(findChild(findChild(dialog, "setPlayingInfo"), "dialogText").text, "该视频正在播放中...");
            verify(!findChild(dialog, "setDeleteConfirm").active);
            compare(userCenter.callsOf("reqDeleteOneDownMedia").length, 0);
        }

        function test_lastDeletionRemovesTheSet() {
            var dialog = opened([entry("a", 3), entry("b", 1)]);
            var spy = [];
            pressDelete(dialog, "a");
            userCenter.sigRosDownMediaIsPlaying("a", false);
            var confirm = findChild(dialog, "setDeleteConfirm");
            verify(confirm.active);
            compare(findChild(confirm, "dialogText").text, "您确认删除任务吗？");
            mouseClick(findChild(confirm, "footerLeftButton"));
            compare(userCenter.callsOf("reqDeleteOneDownMedia")[0].args, ["a", "S1"]);
            userCenter.sigDeleteDownMedia("1", "成功", "a", "S1");
            compare(findChild(dialog, "setGrid").count, 1);
            // An unfinished video is confirmed at once.
            pressDelete(dialog, "b");
            mouseClick(findChild(confirm, "footerLeftButton"));
            userCenter.sigDeleteDownMedia("0", "失败", "", "");
            compare(findChild(dialog, "setGrid").count, 1, "a failed deletion keeps the video");
            userCenter.sigDeleteDownMedia("1", "成功", "b", "S1");
            compare(findChild(dialog, "setGrid").count, 1, "the failure cleared the mark");
            pressDelete(dialog, "b");
            mouseClick(findChild(confirm, "footerLeftButton"));
            userCenter.clearCalls();
            userCenter.sigDeleteDownMedia("1", "成功", "b", "S1");
            compare(userCenter.callsOf("reqDeleteOneDownMediaSet")[0].args, ["1", "OK", "S1"]);
            verify(!dialog.active);
        }

        function test_leavingTheUserCenterCloses_data() {
            return [ { tag: "user center", tab: 200, open: true }, { tag: "main page", tab: 100, open: false } ];
        }
        function test_leavingTheUserCenterCloses(data) {
            var dialog = opened([entry("a", 3)]);
            commonModel.sigCurrentTabChanged(data.tab, 1, "");
            compare(dialog.active, data.open);
            if (!data.open) {
                compare(dialog.setId, "");
                compare(findChild(dialog, "setGrid").count, 0);
            }
        }
    }
}
