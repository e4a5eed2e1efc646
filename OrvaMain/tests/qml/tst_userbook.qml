import QtQuick 2.5
import QtTest 1.1
import "standins"

Item {
    id: scene
    width: 1000
    height: 700

    CommonModelStandin { id: cm_server }
    Loader { id: dialogs; anchors.fill: parent; z: 5 }

    TestCase {
        name: "UserBookPageAndReminder"
        when: windowShown

        function booking(id, extra) {
            var b = { "scheduleId": id, "scheduleUITime": "今天 20:00", "scheduleTitle": "节目" + id,
                      "scheduleChannel": "频道", "scheduleStartTime": "1" };
            for (var k in extra)
                b[k] = extra[k];
            return b;
        }
        function make(file, props) {
            var c = Qt.createComponent(file);
            compare(c.status, Component.Ready, c.errorString());
            var o = createTemporaryObject(c, scene, props);
            verify(o !== null);
            return o;
        }
        function page() {
            return make("qrc:/qml/usercenter/userbook/UserBookPage.qml",
                        { "width": 1000, "height": 700, "pageWidth": 990, "dlgLoader": dialogs });
        }
        function ids(p) {
            var list = [];
            for (var i = 0; i < p.listModel.count; ++i)
                list.push(p.listModel.get(i).scheduleId);
            return list;
        }
        function init() {
            uc_server.clearCalls();
            pa_server.clearCalls();
            cm_server.clearCalls();
            dialogs.source = "";
        }

        function test_listAndChanges() {
            var p = page();
            compare(uc_server.callsOf("reqBookMediaData").length, 1);
            verify(p.isDataLoading);
            verify(!findChild(p, "bookBar").visible);
            uc_server.sigBookMediaData("1", "", JSON.stringify([booking("a"), booking("b")]));
            verify(!p.isDataLoading);
            compare(ids(p), ["a", "b"]);
            verify(findChild(p, "bookBar").visible);
            uc_server.sigAddOneBookMediaData("1", "", JSON.stringify(booking("b", { "scheduleTitle": "dup" })));
            compare(ids(p), ["a", "b"], "a listed id is not added twice");
            uc_server.sigAddOneBookMediaData("1", "", JSON.stringify(booking("c")));
            uc_server.sigAddOneBookMediaData("0", "", JSON.stringify(booking("d")));
            compare(ids(p), ["a", "b", "c"]);
            uc_server.sigDeleteOneBookMediaData("1", "", "b");
            uc_server.sigDeleteOneBookMediaData("0", "", "a");
            compare(ids(p), ["a", "c"]);
            uc_server.sigBookMediaData("0", "", "");
            compare(ids(p), ["a", "c"], "a failed reload keeps the list");
        }

        function test_itemTextsArePlain() {
            var p = page();
            uc_server.sigBookMediaData("1", "", JSON.stringify([booking("a", { "scheduleTitle": "<img src=x>" })]));
            wait(50);
            var title = findChild(p, "bookTitle");
            compare(title.textFormat, Text.PlainText);
            compare(title.text, "<img src=x>");
            compare(findChild(p, "bookChannel").textFormat, Text.PlainText);
            findChild(p, "deleteButton").clicked();
            compare(uc_server.callsOf("reqDeleteOneBookMediaData")[0].args, ["a"]);
            compare(ids(p), ["a"], "the item waits for the service");
        }

        function test_announcedSubscriptionIsDeleted() {
            var p = page();
            uc_server.sigBookMediaData("1", "", JSON.stringify([booking("202605042357ketu1")]));
            uc_server.sigBookMediaPlayUpdate("0", "", "", "");
            compare(uc_server.callsOf("reqDeleteOneBookMediaData").length, 0);
            uc_server.sigBookMediaPlayUpdate("1", "", "202605042357ketu1", JSON.stringify(booking("202605042357ketu1")));
            compare(uc_server.callsOf("reqDeleteOneBookMediaData").map(function (c) { return c.args; }),
                    [["202605042357ketu1"]]);
        }

        function test_deleteAll() {
            var p = page();
            uc_server.sigBookMediaData("1", "", JSON.stringify([booking("a")]));
            uc_server.sigDeleteAllBookMediaData("1", "");
            compare(ids(p), ["a"], "nobody asked");
            findChild(p, "bookDeleteAll").clicked();
            compare(dialogs.item.dialogTitle, "您确认删除全部预约吗？");
            dialogs.item.emitDeleteConfirm();
            compare(uc_server.callsOf("reqDeleteAllBookMediaData").length, 1);
            uc_server.sigDeleteAllBookMediaData("1", "");
            compare(ids(p), []);
            verify(p.isDataEmpty);
        }

        function reminder() {
            return make("qrc:/qml/dialog/DialogBookMsg.qml", { "closeInterval": 300 });
        }
        function announce(id, title, channel) {
            uc_server.sigBookMediaPlayUpdate("1", "", id, JSON.stringify(
                { "scheduleId": id, "scheduleTitle": title, "scheduleChannel": channel }));
        }

        function test_reminderShowsAndCloses() {
            var w = reminder();
            verify(!w.visible);
            uc_server.sigBookMediaPlayUpdate("0", "", "", "");
            verify(!w.visible, "a failed update shows nothing");
            announce("202605042357ketu1", "<b>晚间新闻</b>", "一台");
            verify(w.visible);
            compare([w.x, w.y, w.width, w.height], [1665, 935, 255, 145]);
            compare(findChild(w.contentItem, "channelLine").text, "您订阅的一台即将播出:");
            var title = findChild(w.contentItem, "titleLink");
            compare(title.text, "<b>晚间新闻</b>");
            compare(title.textFormat, Text.PlainText);
            compare(findChild(w.contentItem, "channelLine").textFormat, Text.PlainText);
            compare(uc_server.callsOf("reqIsRunBookTimer").length, 1);
            tryCompare(w, "visible", false, 2000);
        }

        // A reminder comes up to a minute early: it stays until the programme begins by the
        // service's clock, never shorter than its interval.
        function test_reminderStaysUntilTheProgrammeBegins_data() {
            return [
                { tag: "begins in 1.2 s", start: "1001.2", openAt: 900, closedBy: 3000 },
                { tag: "already begun", start: "990", openAt: 0, closedBy: 1500 },
                { tag: "no start given", start: undefined, openAt: 0, closedBy: 1500 },
            ];
        }
        function test_reminderStaysUntilTheProgrammeBegins(data) {
            cm_server.serviceTime = 1000;
            var w = reminder();
            var info = { "scheduleId": "202605042357ketu3", "scheduleTitle": "晨间", "scheduleChannel": "三台" };
            if (data.start !== undefined)
                info.scheduleStartTime = data.start;
            uc_server.sigBookMediaPlayUpdate("1", "", info.scheduleId, JSON.stringify(info));
            verify(w.visible);
            if (data.openAt > 0) {
                wait(data.openAt);
                verify(w.visible, "closed before the programme began");
            }
            tryCompare(w, "visible", false, data.closedBy);
            cm_server.serviceTime = 0;
        }

        function test_secondReminderRestartsTheTimer() {
            var w = reminder();
            announce("202605042357ketu1", "第一", "一台");
            wait(200);
            announce("202605042358ketu2", "第二", "二台");
            compare(w.programmeTitle, "第二");
            wait(200);
            verify(w.visible, "the second reminder keeps the window open");
            tryCompare(w, "visible", false, 2000);
            compare(uc_server.callsOf("reqIsRunBookTimer").length, 2);
        }

        function test_watchPlaysTheChannel_data() {
            return [ { tag: "watch link", link: "watchLink" }, { tag: "title link", link: "titleLink" } ];
        }
        function test_watchPlaysTheChannel(data) {
            var w = reminder();
            w.closeInterval = 10000;
            announce("202605042357ketu1", "晚间新闻", "一台");
            findChild(w.contentItem, data.link).emitClick();
            var shown = cm_server.callsOf("reqShowPlayer");
            var plays = pa_server.callsOf("reqPlayUserCenterMedia");
            var tab = cm_server.callsOf("reqShowMediaDetailTabPage");
            compare([shown.length, plays.length, tab.length], [1, 1, 1]);
            // The channel plays under its own name, never the booked programme's.
            compare(plays[0].args[0], '{"userPageType":4,"mediaId":"202605042357ketu1","channel":"ketu1",'
                                      + '"videoTitle":"一台","videoType":0}');
            verify(shown[0].seq < plays[0].seq && plays[0].seq < tab[0].seq, "player, play, tab, in that order");
            verify(!w.visible);
        }
    }
}
