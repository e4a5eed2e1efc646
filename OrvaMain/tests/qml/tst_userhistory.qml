import QtQuick 2.5
import QtTest 1.1
import "standins"

Item {
    id: scene
    width: 1000
    height: 800

    CommonModelStandin { id: cm_server }
    Loader { id: dialogs; anchors.fill: parent; z: 5 }

    TestCase {
        name: "UserHistoryPage"
        when: windowShown

        function entry(n, extra) {
            var e = { "vid": "v" + n, "vsId": "s" + n, "title": "节目" + n, "playUrl": "", "type": 2,
                      "length": "100", "position": "", "imgUrl": "" };
            for (var k in extra)
                e[k] = extra[k];
            return e;
        }
        function entries(count) {
            var list = [];
            for (var i = 0; i < count; ++i)
                list.push(entry(i));
            return list;
        }
        function page() {
            var c = Qt.createComponent("qrc:/qml/usercenter/userhistory/UserHistoryPage.qml");
            compare(c.status, Component.Ready, c.errorString());
            var p = createTemporaryObject(c, scene, { "width": 1000, "height": 800, "pageWidth": 990,
                                                      "dlgLoader": dialogs, "fillInterval": 60 });
            verify(p !== null);
            return p;
        }
        function grid(p, name) {
            return findChild(p, name + "Grid");
        }
        // Fills the three groups at once.
        function filled(p, today, yesterday, earlier) {
            uc_server.sigSetHistoryInfo("1", "", 0, JSON.stringify(today));
            uc_server.sigSetHistoryInfo("1", "", 1, JSON.stringify(yesterday));
            uc_server.sigSetHistoryInfo("1", "", 2, JSON.stringify(earlier));
            tryCompare(grid(p, "today").listModel, "count", today.length, 2000);
            tryCompare(grid(p, "yesterday").listModel, "count", yesterday.length, 2000);
            tryCompare(grid(p, "earlier").listModel, "count", earlier.length, 2000);
            wait(50);
        }
        function init() {
            uc_server.clearCalls();
            pa_server.clearCalls();
            cm_server.clearCalls();
            media_server.clearCalls();
            dialogs.source = "";
        }

        function test_createdLoadsAllGroups() {
            var p = page();
            compare(uc_server.callsOf("reqGetHistoryData").map(function (c) { return c.args; }), [[-1]]);
            verify(p.isDataLoading);
            uc_server.sigSetHistoryInfo("0", "", 0, "");
            verify(!p.isDataLoading, "any reply ends the loading of all groups");
            verify(p.isDataEmpty);
        }

        function test_longListFillsTenPerStep() {
            var p = page();
            p.fillInterval = 150;
            var today = grid(p, "today");
            var times = [];
            today.listModel.countChanged.connect(function () {
                if (today.listModel.count > 0)
                    times.push(Date.now());
            });
            uc_server.sigSetHistoryInfo("1", "", 0, JSON.stringify(entries(25)));
            tryCompare(today.listModel, "count", 25, 3000);
            compare(times.length, 25);
            // Three steps: 1-10 together, 11-20 an interval later, 21-25 another interval later.
            verify(times[9] - times[0] < 75 && times[19] - times[10] < 75 && times[24] - times[20] < 75, times);
            verify(times[10] - times[9] >= 100 && times[20] - times[19] >= 100, times);
            compare(today.listModel.get(24).vid, "v24");
        }

        function test_otherGroupsReplyLeavesGroupAlone() {
            var p = page();
            filled(p, [entry(1)], [], []);
            uc_server.sigSetHistoryInfo("0", "", 0, "");
            compare(grid(p, "today").listModel.count, 1, "a failed reply keeps what is listed");
            uc_server.sigSetHistoryInfo("1", "", 1, JSON.stringify([entry(2)]));
            tryCompare(grid(p, "yesterday").listModel, "count", 1, 1000);
            compare(grid(p, "today").listModel.count, 1);
        }

        function test_deleteAllPlacement_data() {
            return [
                { tag: "all groups", t: 1, y: 1, e: 1, button: "today" },
                { tag: "yesterday only", t: 0, y: 2, e: 0, button: "yesterday" },
                { tag: "yesterday and earlier", t: 0, y: 1, e: 1, button: "yesterday" },
                { tag: "earlier only", t: 0, y: 0, e: 3, button: "earlier" },
                { tag: "today and earlier", t: 1, y: 0, e: 1, button: "today" },
            ];
        }
        function test_deleteAllPlacement(data) {
            var p = page();
            filled(p, entries(data.t), entries(data.y), entries(data.e));
            var names = ["today", "yesterday", "earlier"];
            var sizes = [data.t, data.y, data.e];
            for (var i = 0; i < names.length; ++i) {
                compare(findChild(p, names[i] + "Header").visible, sizes[i] > 0, names[i] + " header");
                compare(findChild(p, names[i] + "DeleteAll").visible, names[i] === data.button, names[i] + " button");
            }
            verify(!p.isDataEmpty);
        }

        function test_addedEntryMovesToTopOfToday() {
            var p = page();
            filled(p, [entry(1)], [entry(2), entry(3)], [entry(4)]);
            uc_server.sigSetAddHistoryInfo("1", "", JSON.stringify(entry(3, { "title": "again" })), true);
            compare(grid(p, "yesterday").listModel.count, 1);
            compare(grid(p, "yesterday").listModel.get(0).vid, "v2");
            compare(grid(p, "today").listModel.count, 2);
            compare(grid(p, "today").listModel.get(0).vid, "v3");
            compare(grid(p, "today").listModel.get(0).title, "again");
            uc_server.sigSetAddHistoryInfo("0", "", JSON.stringify(entry(4)), false);
            compare(grid(p, "earlier").listModel.count, 1, "a failed add changes nothing");
        }

        function test_positionUpdate_data() {
            return [
                { tag: "by set id", id: "s2", index: 1 },
                { tag: "by video id", id: "v2", index: 1 },
                { tag: "first match wins", id: "shared", index: 0 },
            ];
        }
        function test_positionUpdate(data) {
            var p = page();
            filled(p, [entry(1, { "vsId": "shared" }), entry(2, { "vid": "v2", "vsId": data.id === "shared" ? "shared" : "s2" })],
                   [entry(5, { "vid": data.id })], []);
            uc_server.sigSetUpdateHistoryInfo("1", "", data.id, "3723000", true);
            var today = grid(p, "today");
            compare(today.listModel.get(data.index).position, "01:02:03");
            compare(today.listModel.get(1 - data.index).position, "");
            compare(grid(p, "yesterday").listModel.get(0).position, "", "only today's group is updated");
        }

        function test_itemShowsPositionExceptLive_data() {
            return [
                { tag: "on demand", type: 2, position: "00:01:02", shown: true },
                { tag: "live", type: 0, position: "00:01:02", shown: false },
                { tag: "no position", type: 2, position: "", shown: false },
            ];
        }
        // The list's "0:02:05" and the player's update "00:00:18" show in one form.
        function test_positionsShowInOneForm_data() {
            return [
                { tag: "as the list stores it", position: "0:02:05", text: "00:02:05" },
                { tag: "as an update gives it", position: "00:00:18", text: "00:00:18" },
                { tag: "ten hours and more", position: "12:00:01", text: "12:00:01" },
                { tag: "a hundred hours", position: "100:00:01", text: "100:00:01" },
                { tag: "anything else as it is", position: "5:7", text: "5:7" },
            ];
        }
        function test_positionsShowInOneForm(data) {
            var p = page();
            filled(p, [entry(1, { "type": 2, "position": data.position })], [], []);
            compare(findChild(grid(p, "today"), "itemPosition").text, data.text);
        }
        function test_itemShowsPositionExceptLive(data) {
            var p = page();
            filled(p, [entry(1, { "type": data.type, "position": data.position, "title": "<b>x</b>" })], [], []);
            var label = findChild(grid(p, "today"), "itemPosition");
            compare(label.visible, data.shown);
            var title = findChild(grid(p, "today"), "itemTitle");
            compare(title.textFormat, Text.PlainText);
            compare(title.text, "<b>x</b>");
        }

        function test_picturesOnlyFromWebAddresses_data() {
            return [
                { tag: "http", url: "http://127.0.0.1:1/a.png", source: "http://127.0.0.1:1/a.png" },
                { tag: "https", url: "https://a.example/a.png", source: "https://a.example/a.png" },
                { tag: "file", url: "file:///etc/passwd", source: "" },
                { tag: "resource", url: "qrc:/images/common/default.png", source: "" },
            ];
        }
        function test_picturesOnlyFromWebAddresses(data) {
            var p = page();
            filled(p, [entry(1, { "imgUrl": data.url })], [], []);
            compare(String(findChild(grid(p, "today"), "snapshot").source), data.source);
            verify(findChild(grid(p, "today"), "defaultSnapshot").visible, "the default shows until a picture loads");
        }

        function test_playRequests_data() {
            return [
                { tag: "on demand",
                  entry: { "vid": "v9", "vsId": "set9", "title": "电影", "playUrl": "", "type": 2, "length": "5",
                           "position": "", "imgUrl": "" },
                  json: '{"userPageType":2,"mediaId":"v9","vsetId":"set9","videoTitle":"电影","videoType":2}' },
                { tag: "no type",
                  entry: { "vid": "v9", "vsId": "", "title": "t", "playUrl": "", "length": "5", "position": "",
                           "imgUrl": "" },
                  json: '{"userPageType":2,"mediaId":"v9","vsetId":"","videoTitle":"t","videoType":2}' },
                { tag: "look-back",
                  entry: { "vid": "202605042357ketu1", "vsId": "", "title": "晚间新闻", "playUrl": "1777910220,1777913820",
                           "type": 1, "length": "3600", "position": "", "imgUrl": "" },
                  json: '{"userPageType":2,"mediaId":"ketu1","vsetId":"","videoTitle":"晚间新闻","videoType":1,'
                        + '"mediaId_in_database":"202605042357ketu1","startTime":"secs(202605042357,yyyyMMddhhmm)",'
                        + '"duration":"3600","startTimeAndEndTimeInfo":"1777910220,1777913820"}' },
            ];
        }
        function test_playRequests(data) {
            var p = page();
            filled(p, [data.entry], [], []);
            var item = findChild(grid(p, "today"), "itemTitle");
            mouseClick(item);
            var plays = pa_server.callsOf("reqPlayUserCenterMedia");
            compare(plays.length, 1);
            compare(plays[0].args[0], data.json);
            var shown = cm_server.callsOf("reqShowMediaDetailTabPage");
            compare(shown.length, 1);
            verify(shown[0].seq > plays[0].seq, "the detail tab after the play request");
        }

        function test_itemDeleteActsOnlyWhileMarked() {
            var p = page();
            filled(p, [entry(1), entry(2)], [], []);
            var today = grid(p, "today");
            uc_server.sigSetDeleteHistoryInfo("1", "", "v1", true);
            compare(today.listModel.count, 2, "nobody asked");
            var buttons = [];
            for (var i = 0; i < today.contentItem.children.length; ++i) {
                var b = findChild(today.contentItem.children[i], "deleteButton");
                if (b)
                    buttons.push(b);
            }
            compare(buttons.length, 2);
            buttons[1].clicked();
            compare(uc_server.callsOf("reqDeleteHistoryData").map(function (c) { return c.args; }).length, 1);
            var asked = uc_server.callsOf("reqDeleteHistoryData")[0].args[0];
            uc_server.sigSetDeleteHistoryInfo("0", "", asked, false);
            compare(today.listModel.count, 2, "a failed delete keeps the item and clears the mark");
            uc_server.sigSetDeleteHistoryInfo("1", "", asked, true);
            compare(today.listModel.count, 2, "the mark went with the failure");
            buttons[1].clicked();
            uc_server.sigSetDeleteHistoryInfo("1", "", asked, true);
            compare(today.listModel.count, 1);
            verify(today.listModel.get(0).vid !== asked);
        }

        function test_deleteAllActsOnlyWhileMarked() {
            var p = page();
            filled(p, [entry(1)], [entry(2)], [entry(3)]);
            uc_server.sigSetDeleteAllHistoryInfo("1", "", true);
            compare(grid(p, "today").listModel.count, 1, "nobody asked");
            mouseClick(findChild(p, "todayDeleteAll"));
            verify(dialogs.item !== null);
            compare(dialogs.item.dialogTitle, "您确认删除全部任务吗？");
            compare(uc_server.callsOf("reqDeleteAllHistoryData").length, 0, "nothing before the confirmation");
            dialogs.item.emitDeleteConfirm();
            compare(uc_server.callsOf("reqDeleteAllHistoryData").length, 1);
            verify(!dialogs.item.active, "the confirmation closes");
            uc_server.sigSetDeleteAllHistoryInfo("0", "", false);
            compare(grid(p, "earlier").listModel.count, 1, "a failed delete keeps the lists");
            uc_server.sigSetDeleteAllHistoryInfo("1", "", true);
            compare(grid(p, "earlier").listModel.count, 1, "the mark went with the failure");
            findChild(p, "todayDeleteAll").clicked();
            dialogs.item.emitDeleteConfirm();
            uc_server.sigSetDeleteAllHistoryInfo("1", "", true);
            compare(grid(p, "today").listModel.count + grid(p, "yesterday").listModel.count + grid(p, "earlier").listModel.count, 0);
            verify(p.isDataEmpty);
        }
    }
}
