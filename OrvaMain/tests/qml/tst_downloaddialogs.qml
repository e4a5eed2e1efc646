import QtQuick 2.5
import QtTest 1.1
import "standins"

Item {
    id: scene
    width: 900
    height: 700

    // The dialogs reach these recorders instead of the models.
    property var uc_server: userCenter
    property var pa_server: playList
    property var cm_server: commonModel
    DownloadUserCenterStandin { id: userCenter }
    DownloadPlayListStandin { id: playList }
    CommonModelStandin { id: commonModel }

    TestCase {
        name: "DownloadDialogs"
        when: windowShown

        function init() {
            userCenter.clearCalls();
            userCenter.folderUsable = true;
            playList.clearCalls();
            commonModel.clearCalls();
        }
        function names(calls) {
            return calls.map(function (c) { return c.name; });
        }
        function record(fields) {
            var r = { "downloadPath": "/home/u/Video/RAVO", "isHdResource": true, "isAutoDownload": false,
                      "maxDownloadCount": 3, "isDownOkNotTip": false };
            for (var k in fields)
                r[k] = fields[k];
            return JSON.stringify(r);
        }
        function settings(stored) {
            var c = Qt.createComponent("qrc:/qml/dialog/UserDownSettingDialog.qml");
            compare(c.status, Component.Ready, c.errorString());
            var dialog = createTemporaryObject(c, scene);
            dialog.open();
            tryCompare(findChild(dialog, "dialogBody"), "visible", true, 2000);
            compare(names(userCenter.calls), ["reqDownSettingInfo"]);
            userCenter.sigDownSettingInfo("1", "成功", stored);
            userCenter.clearCalls();
            return dialog;
        }
        function saved() {
            var s = userCenter.callsOf("reqSetDownSettingInfo");
            compare(s.length, 1);
            return JSON.parse(s[0].args[0]);
        }
        function pressOk(dialog) {
            mouseClick(findChild(findChild(dialog, "dialogBody"), "footerLeftButton"));
        }

        // Settings.

        function test_countOutsideTheButtonsSelectsOne_data() {
            return [ { tag: "7", stored: 7, shown: 1 }, { tag: "0", stored: 0, shown: 1 }, { tag: "text", stored: "x", shown: 1 },
                     { tag: "4", stored: 4, shown: 4 }, { tag: "2", stored: 2, shown: 2 }, { tag: "missing", stored: undefined, shown: 1 } ];
        }
        function test_countOutsideTheButtonsSelectsOne(data) {
            var dialog = settings(record({ "maxDownloadCount": data.stored }));
            compare(dialog.selectedCount, data.shown);
            verify(findChild(dialog, "count" + data.shown).checked);
            pressOk(dialog);
            compare(saved().maxDownloadCount, data.shown);
        }

        function test_unchangedFolderIsSavedAsStored_data() {
            return [
                { tag: "program folder", stored: "/home/u/Video/RAVO", shown: "/home/u/Video" },
                { tag: "trailing separator", stored: "/home/u/Video/RAVO/", shown: "/home/u/Video" },
                { tag: "other folder", stored: "/data/dl", shown: "/data/dl" },
                { tag: "RAVO inside a name", stored: "/data/MYRAVO", shown: "/data/MYRAVO" }
            ];
        }
        function test_unchangedFolderIsSavedAsStored(data) {
            var dialog = settings(record({ "downloadPath": data.stored, "isAutoDownload": true, "isDownOkNotTip": true }));
            var field = findChild(dialog, "folderField");
            compare(field.text, data.shown);
            verify(!field.readOnly, "the folder can be typed on this platform");
            verify(findChild(dialog, "folderButton").visible);
            pressOk(dialog);
            compare(userCenter.callsOf("reqCheckDownSettingPath")[0].args, [data.stored]);
            compare(saved(), { "downloadPath": data.stored, "isHdResource": true, "isAutoDownload": true,
                               "maxDownloadCount": 3, "isDownOkNotTip": true });
            compare(userCenter.callsOf("reqChangeDownPath")[0].args, [data.stored]);
        }

        function test_changedFolderGetsTheProgramFolder_data() {
            return [
                { tag: "typed", typed: "/tmp/d", path: "/tmp/d/RAVO" },
                { tag: "typed with separator", typed: "/tmp/d/", path: "/tmp/d/RAVO" },
                { tag: "same folder with separator", typed: "/home/u/Video/", path: "/home/u/Video/RAVO" }
            ];
        }
        function test_changedFolderGetsTheProgramFolder(data) {
            var dialog = settings(record({}));
            findChild(dialog, "folderField").text = data.typed;
            pressOk(dialog);
            compare(names(userCenter.calls), ["reqCheckDownSettingPath", "reqSetDownSettingInfo", "reqChangeDownPath"]);
            compare(userCenter.calls[0].args, [data.path]);
            compare(saved().downloadPath, data.path);
            compare(userCenter.calls[2].args, [data.path]);
        }

        function test_pickedFolderShowsAndSaves() {
            var dialog = settings(record({}));
            mouseClick(findChild(dialog, "folderButton"));
            compare(userCenter.callsOf("reqSelectDownFloder")[0].args, ["/home/u/Video"]);
            userCenter.sigReqChangeDownloadPath_onlyUI("0", "/ignored");
            compare(findChild(dialog, "folderField").text, "/home/u/Video");
            userCenter.sigReqChangeDownloadPath_onlyUI("1", "/srv/films");
            compare(findChild(dialog, "folderField").text, "/srv/films");
            pressOk(dialog);
            compare(saved().downloadPath, "/srv/films/RAVO");
        }

        function test_unusableFolderSendsNothing() {
            var dialog = settings(record({}));
            userCenter.folderUsable = false;
            findChild(dialog, "folderField").text = "/proc/x";
            pressOk(dialog);
            compare(names(userCenter.calls), ["reqCheckDownSettingPath"]);
            var message = findChild(dialog, "missingFolderMessage");
            verify(message.active);
            compare(findChild(message, "dialogText").text, "下载路径不存在");
            compare(findChild(message, "headerTitle").text, "提示");
            verify(dialog.active);
        }

        function test_saveAnswerClosesOnlyOnSuccess() {
            var dialog = settings(record({}));
            pressOk(dialog);
            userCenter.sigSetDownSettingInfo("0", "失败", false);
            verify(dialog.active, "a refused save keeps the dialog");
            userCenter.sigSetDownSettingInfo("1", "成功", true);
            verify(!dialog.active);
        }

        function test_cancelRestoresTheFolder() {
            var dialog = settings(record({}));
            var field = findChild(dialog, "folderField");
            field.text = "/elsewhere";
            mouseClick(findChild(findChild(dialog, "dialogBody"), "footerRightButton"));
            verify(!dialog.active);
            compare(field.text, "/home/u/Video");
            compare(userCenter.calls.length, 0, "cancel sends nothing");
        }

        function test_recordThatIsNoObjectLeavesTheForm_data() {
            return [ { tag: "not JSON", text: "{oops" }, { tag: "array", text: "[1]" }, { tag: "null", text: "null" } ];
        }
        function test_recordThatIsNoObjectLeavesTheForm(data) {
            var dialog = settings(record({ "maxDownloadCount": 4, "isAutoDownload": true }));
            userCenter.sigDownSettingInfo("1", "成功", data.text);
            compare(findChild(dialog, "folderField").text, "/home/u/Video");
            compare(dialog.selectedCount, 4);
            verify(findChild(dialog, "autoBox").checked);
        }

        // Finished-download pop-up.

        function notice() {
            var c = Qt.createComponent("qrc:/qml/dialog/DialogDownMsg.qml");
            compare(c.status, Component.Ready, c.errorString());
            return createTemporaryObject(c, scene, { "closeInterval": 200 });
        }

        function test_noticeShowsTheTitleAtTheScreenCorner() {
            var n = notice();
            verify(!n.visible);
            n.showNotice("<b>新闻</b>", "v9");
            verify(n.visible);
            compare(findChild(n.contentItem, "noticeText").text, "<b>新闻</b>已经下载完毕！");
            compare(findChild(n.contentItem, "noticeText").textFormat, Text.PlainText);
            compare([n.x, n.y, n.width, n.height], [1920 - 300, 1080 - 160, 300, 160]);
        }

        function test_playNowPlaysTheDownloadAndCloses() {
            var n = notice();
            n.showNotice("新闻", "v9");
            mouseClick(findChild(n.contentItem, "playNowButton"));
            compare(names(commonModel.calls), ["reqShowNormalOrva", "reqShowMediaDetailTabPage"]);
            var play = playList.callsOf("reqPlayUserCenterMedia");
            compare(play.length, 1);
            compare(play[0].args.length, 1, "the pop-up passes only the medium");
            compare(JSON.parse(play[0].args[0]), { "userPageType": 5, "isLocalVideo": true, "mediaId": "v9",
                                                    "videoTitle": "新闻", "videoType": 2 });
            verify(!n.visible);
        }

        function test_noticeClosesByItself() {
            var n = notice();
            n.showNotice("a", "1");
            wait(100);
            n.showNotice("b", "2");
            wait(150);
            verify(n.visible, "a new notice starts the time again");
            tryCompare(n, "visible", false, 1000);
        }

        function test_notTipBoxAndLabel() {
            var n = notice();
            n.showNotice("a", "1");
            mouseClick(findChild(n.contentItem, "notTipLabel"));
            verify(n.notTip, "the label ticks the box");
            compare(userCenter.calls.length, 0, "the label only ticks");
            mouseClick(findChild(n.contentItem, "notTipBox"));
            verify(!n.notTip);
            mouseClick(findChild(n.contentItem, "notTipBox"));
            compare(userCenter.callsOf("setDownNotTip").map(function (c) { return c.args[0]; }), [false, true]);
        }
    }
}
