import QtQuick 2.5
import QtTest 1.1
import "standins"

Item {
    id: scene
    width: 1100
    height: 800

    property var uc_server: userCenter
    property var pa_server: playList
    property var cm_server: commonModel
    DownloadUserCenterStandin { id: userCenter }
    DownloadPlayListStandin { id: playList }
    CommonModelStandin { id: commonModel }

    Loader { id: dialogs; anchors.fill: parent; z: 5 }

    TestCase {
        name: "DownloadTab"
        when: windowShown

        function init() {
            dialogs.source = "";
            userCenter.clearCalls();
            playList.clearCalls();
            commonModel.clearCalls();
            pc_server.playerStatus = 9;
            mouseMove(scene, 1, 1);
        }
        function names(calls) {
            return calls.map(function (c) { return c.name; });
        }
        function record(id, status, extra) {
            var r = { "itemId": id, "itemTitle": "t" + id, "itemPicture": "", "itemPercent": "45",
                      "itemSpeed": "120KB/s", "itemIsVsVideo": 0, "cs": "" };
            if (status !== undefined)
                r.itemStatus = status;
            for (var k in extra)
                r[k] = extra[k];
            return r;
        }
        function page() {
            var c = Qt.createComponent("qrc:/qml/usercenter/userdownload/KtUserCenterUserDownloadTabPage.qml");
            compare(c.status, Component.Ready, c.errorString());
            var p = createTemporaryObject(c, scene, { "width": 1100, "height": 800, "pageWidth": 1090, "dlgLoader": dialogs });
            verify(p !== null);
            return p;
        }
        // A page showing the list, with the calls of its making forgotten.
        function listed(list) {
            var p = page();
            userCenter.sigDownMediaList("1", "加载成功！", 0, JSON.stringify(list));
            userCenter.clearCalls();
            return p;
        }
        function grid(p, section) {
            return findChild(findChild(p, section + "Section"), "sectionGrid");
        }
        function ids(p, section) {
            var g = grid(p, section);
            var list = [];
            for (var i = 0; i < g.listModel.count; ++i)
                list.push(g.listModel.get(i).itemId);
            return list;
        }
        function entry(p, id) {
            tryVerify(function () { return findChild(p, "entry_" + id) !== null; }, 2000, "entry " + id);
            return findChild(p, "entry_" + id);
        }
        function hover(e) {
            mouseMove(scene, 1, 1);
            mouseMove(e, 30, 30);
            tryCompare(e, "isHovered", true, 1000);
        }
        function pressDelete(p, id) {
            var e = entry(p, id);
            hover(e);
            var button = findChild(e, "deleteButton");
            tryCompare(button, "visible", true, 1000);
            mouseClick(button);
        }
        function dialogText() {
            verify(dialogs.item !== null, "a dialog is loaded");
            return findChild(dialogs.item, "dialogText").text;
        }

        function test_creationAsksForAllDownloads() {
            var p = page();
            compare(names(userCenter.calls), ["reqDownMediaList", "reqGetDownTaskCompletedCloseComputer"]);
            compare(userCenter.calls[0].args, [0]);
            verify(findChild(p, "pageBusy").running);
            userCenter.sigGetDownTaskCompletedCloseComputer("1", "OK", true);
            compare(userCenter.callsOf("reqSetDownTaskCompletedCloseComputer")[0].args, [true]);
            verify(!findChild(p, "shutdownBox").visible, "the manager switches no computer off");
        }

        function test_sectionsByKind() {
            var p = listed([
                record("s1", 0), record("s2", 3),
                record("series", 0, { "cs": "0", "itemIsVsVideo": 1, "itemPercent": "2/5" }),
                record("set", 3, { "cs": "", "itemIsVsVideo": 1, "itemPercent": "5/5" }),
                record("odd", 0, { "cs": "7" })
            ]);
            verify(!findChild(p, "pageBusy").running);
            compare(ids(p, "single"), ["s1", "s2"]);
            compare(ids(p, "series"), ["series"]);
            compare(ids(p, "columns"), ["set"], "cs 7 is not shown");
            var titles = ["single", "series", "columns"].map(function (s) {
                return findChild(findChild(p, s + "Section"), "headerTitle").text;
            });
            compare(titles, ["单视频", "剧集", "视频集"]);
            verify(!findChild(findChild(p, "singleSection"), "sectionPager").visible, "one page per section");
            tryVerify(function () {
                var ys = ["single", "series", "columns"].map(function (s) { return findChild(p, s + "Section").y; });
                return ys[0] < ys[1] && ys[1] < ys[2];
            }, 2000, "in this order");
        }

        function test_columnsKeepTheirTitleAndEmptySectionsHide() {
            var p = listed([record("c", 0, { "cs": "1", "itemIsVsVideo": 1 })]);
            compare(findChild(findChild(p, "columnsSection"), "headerTitle").text, "栏目");
            verify(!findChild(p, "singleSection").visible);
            verify(!findChild(p, "seriesSection").visible);
            verify(findChild(p, "columnsSection").visible);
        }

        function test_states_data() {
            var pre = "qrc:/images/usercenter/download_";
            return [
                { tag: "downloading", status: 0, icon: pre + "downloading_nor.png", hoverIcon: pre + "downloading_hor.png",
                  text: "120KB/s", hoverText: "120KB/s", call: "reqPauseDownMediaItem" },
                { tag: "paused", status: 1, icon: pre + "pause_nor.png", hoverIcon: pre + "pause_redown_hor.png",
                  text: "已暂停", hoverText: "继续下载", call: "reqStartDownMediaItem" },
                { tag: "waiting", status: 2, icon: pre + "wait_nor.png", hoverIcon: pre + "wait_hor.png",
                  text: "等待中", hoverText: "等待中", call: "reqStartDownMediaItem" },
                { tag: "finished", status: 3, icon: "", hoverIcon: "", text: "", hoverText: "",
                  call: "reqDownloadVideoIsExist" },
                { tag: "failed", status: 4, icon: pre + "fail_nor.png", hoverIcon: pre + "fail_redown_hor.png",
                  text: "下载失败", hoverText: "", call: "reqStartDownMediaItem" },
                { tag: "missing", status: undefined, icon: pre + "wait_nor.png", hoverIcon: pre + "wait_hor.png",
                  text: "等待中", hoverText: "等待中", call: "" }
            ];
        }
        function test_states(data) {
            var p = listed([record("a", data.status)]);
            var e = entry(p, "a");
            var icon = findChild(e, "stateIcon");
            var text = findChild(e, "stateText");
            compare(icon.visible, data.icon !== "", "a state without a mark shows none");
            if (data.icon !== "")
                compare(String(icon.source), data.icon);
            compare(text.visible ? text.text : "", data.text);
            hover(e);
            compare(icon.visible, data.hoverIcon !== "");
            if (data.hoverIcon !== "")
                compare(String(icon.source), data.hoverIcon);
            compare(text.visible ? text.text : "", data.hoverText);
            mouseClick(e, 30, 30);
            compare(names(userCenter.calls), data.call === "" ? [] : [data.call]);
            if (data.call !== "")
                compare(userCenter.calls[0].args, ["a"]);
        }

        function test_setsShowNoState() {
            var p = listed([record("set", 1, { "itemIsVsVideo": 1 })]);
            var e = entry(p, "set");
            verify(!findChild(e, "stateIcon").visible);
            verify(!findChild(e, "stateText").visible);
        }

        function test_progressText_data() {
            return [
                { tag: "part done", fields: { "itemPercent": "45" }, text: "45%", shown: true },
                { tag: "nothing yet", fields: { "itemPercent": "" }, text: "0%", shown: true },
                { tag: "all done", fields: { "itemPercent": "100" }, text: "", shown: true },
                { tag: "finished", status: 3, fields: { "itemPercent": "100" }, text: "", shown: false },
                { tag: "set", fields: { "itemPercent": "2/5", "itemIsVsVideo": 1, "cs": "0" }, text: "2/5", shown: true }
            ];
        }
        function test_progressText(data) {
            var p = listed([record("a", data.status === undefined ? 0 : data.status, data.fields)]);
            var progress = findChild(entry(p, "a"), "progressText");
            compare(progress.text, data.text);
            compare(progress.visible, data.shown);
        }

        function test_picture_data() {
            return [
                { tag: "web", picture: "https://127.0.0.1:9/a.jpg", source: "https://127.0.0.1:9/a.jpg", pending: true },
                { tag: "local", picture: "/nonexistent/pic#1.jpg", source: "file:///nonexistent/pic%231.jpg", pending: true },
                { tag: "relative", picture: "a.jpg", source: "qrc:/images/usercenter/default_img.png" },
                { tag: "script", picture: "javascript:alert(1)", source: "qrc:/images/usercenter/default_img.png" },
                { tag: "none", picture: "", source: "qrc:/images/usercenter/default_img.png" }
            ];
        }
        function test_picture(data) {
            var p = listed([record("a", 0, { "itemPicture": data.picture })]);
            var e = entry(p, "a");
            compare(String(findChild(e, "coverPicture").source), data.source);
            if (data.pending)
                verify(findChild(e, "defaultPicture").visible, "the default shows until the picture has loaded");
        }

        function test_titlesArePlain() {
            var p = listed([record("a", 0, { "itemTitle": "<b>粗</b>" })]);
            var title = findChild(entry(p, "a"), "titleText");
            compare(title.textFormat, Text.PlainText);
            compare(title.text, "<b>粗</b>");
        }

        function test_lateReplyOfAnotherStateOnlyEmpties() {
            var p = listed([record("a", 0)]);
            mouseClick(findChild(p, "stateButton1"));
            compare(userCenter.callsOf("reqDownMediaList")[0].args, [1]);
            verify(findChild(p, "pageBusy").running);
            userCenter.sigDownMediaList("1", "加载成功！", 0, JSON.stringify([record("b", 0)]));
            compare(ids(p, "single"), []);
            verify(!findChild(p, "pageEmptyImage").visible, "the empty picture is for an empty list only");
            userCenter.sigDownMediaList("1", "加载成功！", 1, JSON.stringify([record("c", 3)]));
            compare(ids(p, "single"), ["c"]);
            userCenter.clearCalls();
            mouseClick(findChild(p, "stateButton1"));
            compare(userCenter.calls.length, 0, "the current state asks nothing");
            userCenter.sigReqDownInfo();
            compare(userCenter.callsOf("reqDownMediaList")[0].args, [1], "a refresh asks for the chosen state");
            userCenter.sigDownMediaList("0", "加载错误！", 0, "");
            compare(ids(p, "single"), []);
            verify(!findChild(p, "pageBusy").running);
            verify(!findChild(p, "pageEmptyImage").visible);
            userCenter.sigDownMediaList("1", "加载成功！", 1, "[]");
            verify(findChild(p, "pageEmptyImage").visible);
        }

        // The empty list says so in words under its picture, and only while it is empty.
        function test_emptyListSaysSo() {
            var p = listed([]);
            var word = findChild(p, "pageEmptyText");
            var picture = findChild(p, "pageEmptyImage");
            verify(picture.visible);
            verify(word.visible);
            compare(word.text, "暂无下载任务");
            verify(word.mapToItem(p, 0, 0).y >= picture.mapToItem(p, 0, picture.height).y, "under the picture");
            userCenter.sigDownMediaList("1", "加载成功！", 0, JSON.stringify([record("a", 0)]));
            verify(!word.visible);
        }

        function test_twoQuickClicksPauseThenResume() {
            var p = listed([record("a", 0)]);
            var e = entry(p, "a");
            mouseClick(e, 30, 30);
            compare(e.itemStatus, 1);
            mouseClick(e, 30, 30);
            compare(e.itemStatus, 0);
            compare(names(userCenter.calls), ["reqPauseDownMediaItem", "reqStartDownMediaItem"]);
            userCenter.sigDownMediaUpdate("1", "成功", "a", JSON.stringify({ "itemPercent": "50", "itemSpeed": "0KB/s", "itemStatus": 1 }));
            compare(e.itemStatus, 1, "the model's update wins");
            compare(findChild(e, "progressText").text, "50%");
        }

        function test_changesFromTheModel() {
            var p = listed([record("a", 0), record("b", 0), record("set", 0, { "itemIsVsVideo": 1, "itemPercent": "1/4" }),
                            record("ser", 0, { "cs": "0", "itemIsVsVideo": 1, "itemPercent": "0/2" })]);
            userCenter.sigDeleteDownMedia("1", "成功", "a", "");
            compare(ids(p, "single"), ["b"]);
            userCenter.sigReqDownMediaSetUpdate("1", "OK", "set", JSON.stringify({ "itemPercent": "2/4", "itemStatus": 0 }));
            userCenter.sigReqDownMediaSetUpdate("1", "OK", "ser", JSON.stringify({ "itemPercent": "1/2", "itemStatus": 0 }));
            compare(findChild(entry(p, "set"), "progressText").text, "2/4");
            compare(findChild(entry(p, "ser"), "progressText").text, "1/2");
            userCenter.sigReqDeleteOneDownMediaSet("0", "NO", "", false);
            userCenter.sigReqDeleteOneDownMediaSet("1", "OK", "ser", false);
            compare(ids(p, "series"), []);
            compare(ids(p, "columns"), ["set"]);
            userCenter.sigAddDownMediaOk("1", "成功", "[]", JSON.stringify(record("n", 2)));
            userCenter.sigAddDownMediaOk("0", "错误", "", JSON.stringify(record("m", 2)));
            userCenter.sigAddDownMediaOk("1", "成功", "[]", JSON.stringify(record("b", 2)));
            compare(ids(p, "single"), ["b", "n"], "a listed video is not listed twice");
        }

        function test_deletingAFinishedVideo_data() {
            return [
                { tag: "playing", playing: true, status: 3, info: "该视频正在播放中..." },
                { tag: "player stopped", playing: true, status: 9, info: "" },
                { tag: "not playing", playing: false, status: 3, info: "" }
            ];
        }
        function test_deletingAFinishedVideo(data) {
            var p = listed([record("a", 3)]);
            pc_server.playerStatus = data.status;
            pressDelete(p, "a");
            compare(userCenter.callsOf("reqDownMediaIsPlaying")[0].args, ["a"]);
            verify(dialogs.item === null, "nothing opens before the answer");
            userCenter.sigRosDownMediaIsPlaying("a", data.playing);
            if (data.info !== "") {
                compare(dialogText(), data.info);
                verify(String(dialogs.source).indexOf("DialogInfoMessage.qml") > 0);
                verify(dialogs.item.active);
                mouseClick(findChild(dialogs.item, "footerLeftButton"));
                verify(!dialogs.item.active);
                compare(userCenter.callsOf("reqDeleteOneDownMedia").length, 0);
                return;
            }
            compare(dialogText(), "您确认删除任务吗？");
            mouseClick(findChild(dialogs.item, "footerLeftButton"));
            compare(userCenter.callsOf("reqDeleteOneDownMedia")[0].args, ["a", ""]);
            verify(!dialogs.item.active);
        }

        function test_deletingASet_data() {
            return [
                { tag: "finished, playing", status: 3, asks: true, playing: true, info: "该视频集中的视频正在播放中..." },
                { tag: "finished", status: 3, asks: true, playing: false, info: "" },
                { tag: "unfinished", status: 0, asks: false, info: "" }
            ];
        }
        function test_deletingASet(data) {
            pc_server.playerStatus = 3;
            var p = listed([record("S1", data.status, { "itemIsVsVideo": 1, "cs": "0" })]);
            pressDelete(p, "S1");
            compare(userCenter.callsOf("reqDownMediaSetIsPlaying").length, data.asks ? 1 : 0);
            if (data.asks)
                userCenter.sigRosDownMediaSetIsPlaying("S1", data.playing);
            if (data.info !== "") {
                compare(dialogText(), data.info);
                return;
            }
            compare(dialogText(), "您确认删除任务吗？");
            mouseClick(findChild(dialogs.item, "footerLeftButton"));
            compare(userCenter.callsOf("reqDeleteOneDownMediaSet")[0].args, ["S1"]);
            compare(userCenter.callsOf("reqDeleteOneDownMedia").length, 0);
        }

        function test_unfinishedVideoIsConfirmedAtOnce() {
            var p = listed([record("a", 1)]);
            pressDelete(p, "a");
            compare(userCenter.callsOf("reqDownMediaIsPlaying").length, 0);
            compare(dialogText(), "您确认删除任务吗？");
            mouseClick(findChild(dialogs.item, "footerLeftButton"));
            compare(userCenter.callsOf("reqDeleteOneDownMedia")[0].args, ["a", ""]);
        }

        function test_finishedVideoPlaysWhenItsFileIsThere() {
            var p = listed([record("a", 3)]);
            mouseClick(entry(p, "a"), 30, 30);
            compare(userCenter.callsOf("reqDownloadVideoIsExist")[0].args, ["a"]);
            userCenter.sigDownloadVideoIsExist("1", "a", "1");
            var play = playList.callsOf("reqPlayUserCenterMedia");
            compare(play.length, 1);
            compare(JSON.parse(play[0].args[0]), { "userPageType": 5, "isLocalVideo": true, "mediaId": "a",
                                                    "videoTitle": "", "videoType": 2 });
            compare(play[0].args[1], true);
            compare(names(commonModel.calls), ["reqShowMediaDetailTabPage"]);
            verify(play[0].seq < commonModel.calls[0].seq, "the player page comes forward after the request");
            verify(dialogs.item === null);
        }

        function test_missingFileOpensTheNotice() {
            var p = listed([record("a", 3)]);
            mouseClick(entry(p, "a"), 30, 30);
            userCenter.sigDownloadVideoIsExist("1", "a", "0");
            verify(String(dialogs.source).indexOf("UserDownMediaMissDialog.qml") > 0);
            verify(dialogs.item.active);
            compare(dialogText(), "您播放的文件不存在");
            compare(playList.calls.length, 0);
        }

        // The set dialog shares the loader and asks the same questions: the tab leaves its
        // answers to it.
        function test_answersToOtherQuestionsAreNotTheTabs() {
            var p = listed([record("a", 3)]);
            userCenter.sigDownloadVideoIsExist("1", "a", "1");
            userCenter.sigDownloadVideoIsExist("1", "a", "0");
            userCenter.sigRosDownMediaIsPlaying("a", false);
            compare(playList.calls.length, 0);
            verify(dialogs.item === null);
        }

        function test_entriesOpenTheirSet_data() {
            return [
                { tag: "series", fields: { "cs": "0", "itemIsVsVideo": 1 }, kind: 2 },
                { tag: "video set", fields: { "cs": "", "itemIsVsVideo": 1 }, kind: 1 },
                { tag: "column", fields: { "cs": "1", "itemIsVsVideo": 1 }, kind: 1 }
            ];
        }
        function test_entriesOpenTheirSet(data) {
            var p = listed([record("S1", 1, data.fields)]);
            mouseClick(entry(p, "S1"), 30, 30);
            var dialog = dialogs.item;
            verify(String(dialogs.source).indexOf("UserDownDetialListDialog.qml") > 0);
            compare([dialog.setId, dialog.setTitle, dialog.setKind], ["S1", "tS1", data.kind]);
            verify(dialog.active);
            compare(names(userCenter.calls), ["reqGetDownMediaListByMediaSetId"]);
        }

        function test_lastDeletionInTheSetRemovesItFromTheTab() {
            var p = listed([record("S1", 1, { "cs": "0", "itemIsVsVideo": 1 })]);
            mouseClick(entry(p, "S1"), 30, 30);
            var dialog = dialogs.item;
            userCenter.sigGetDownMediaListByMediaSetId("1", "OK", "S1", JSON.stringify([record("v", 1)]));
            dialog.deleteEntry(0);
            findChild(dialog, "setDeleteConfirm").emitDeleteConfirm();
            userCenter.sigDeleteDownMedia("1", "成功", "v", "S1");
            compare(userCenter.callsOf("reqDeleteOneDownMediaSet")[0].args, ["1", "OK", "S1"]);
            verify(!dialog.active);
            compare(ids(p, "series"), []);
        }

        function test_settingsButtonOpensTheSettings() {
            var p = page();
            userCenter.clearCalls();
            mouseClick(findChild(p, "settingsButton"));
            verify(String(dialogs.source).indexOf("UserDownSettingDialog.qml") > 0);
            verify(dialogs.item.active);
            compare(names(userCenter.calls), ["reqDownSettingInfo"]);
        }
    }
}
