import QtQuick 2.5
import QtTest 1.1
import ComMediaData 1.0
import "standins"

// The programme guide against the real media data model and recording models.
Item {
    id: scene
    width: 1200
    height: 700

    ComMediaData { id: media_server }
    CommonModelStandin { id: cm_server }

    SignalSpy { id: startSpy; target: media_server; signalName: "sigRefreshProgramItemStatus" }

    TestCase {
        name: "ProgrammeGuide"
        when: windowShown

        readonly property string channelTitle: "CC\"TV\\1"

        function programme(name, status, extra) {
            var p = { "programId": "id-" + name, "programName": name, "programStatTime": "202403010800",
                      "programEndTime": "202403010900", "programShowTime": "08:00", "programIsBook": "0",
                      "programStatus": status, "programLastLookBack": "", "vid": "", "mid": "", "vsid": "" };
            for (var k in extra || {})
                p[k] = extra[k];
            return p;
        }
        function open(properties) {
            media_server.setEpgProgramTitle(channelTitle);
            media_server.setEpgProgramID("ketu1");
            media_server.setEpgChannelURL("http://127.0.0.1:9/ketu1");
            var c = Qt.createComponent("qrc:/qml/epg/OrvaProgramInfoPage.qml");
            compare(c.status, Component.Ready, c.errorString());
            var dialog = createTemporaryObject(c, scene, properties || { "bPlayer": true, "nType": 2, "vipFlag": 1 });
            verify(dialog);
            dialog.open();
            tryCompare(findChild(dialog, "dialogBody"), "visible", true, 2000);
            return dialog;
        }
        function cell(dialog, index) {
            var found = null;
            tryVerify(function () { found = findChild(dialog, "epgProgramCell_" + index); return found !== null; }, 2000);
            return found;
        }
        function args(model, name) {
            return model.callsOf(name).map(function (c) { return c.args; });
        }
        function sentJson(model, name) {
            var list = args(model, name);
            compare(list.length, 1, name + " sent once");
            return JSON.parse(list[0][0]);
        }
        function init() {
            po_server.clearCalls();
            pa_server.clearCalls();
            uc_server.clearCalls();
            cm_server.clearCalls();
            startSpy.clear();
        }

        function test_loading_data() {
            return [
                { tag: "empty day", reply: "[]", message: "无节目单", cells: 0 },
                { tag: "failure", reply: "", message: "获取节目单信息失败", cells: 0, noDates: true },
                { tag: "not a list", reply: "{\"a\":1}", message: "获取节目单信息失败", cells: 0, noDates: true },
                { tag: "a day", reply: JSON.stringify([programme("A", "回看"), programme("B", "正在直播"), programme("C", "预约")]),
                  message: "", cells: 3 }
            ];
        }
        function test_loading(data) {
            var dialog = open();
            compare(findChild(dialog, "headerTitle").text, channelTitle);
            compare(findChild(dialog, "headerTitle").textFormat, Text.PlainText);
            verify(findChild(dialog, "epgBusy").running);
            verify(!findChild(dialog, "epgDateRow").visible);
            po_server.sigEPGInfo(data.reply);
            verify(!findChild(dialog, "epgBusy").running);
            compare(dialog.programModel.count, data.cells);
            var message = findChild(dialog, "epgMessage");
            compare(message.visible, data.message !== "");
            if (data.message !== "")
                compare(message.text, data.message);
            compare(args(po_server, "reqEPGDataInfo").length, data.noDates ? 0 : 1);
            if (data.cells > 0) {
                var first = cell(dialog, 0);
                compare(findChild(first, "epgProgramName").text, "A");
                compare(findChild(first, "epgProgramTime").text, "08:00");
                compare(findChild(first, "epgProgramStatusText").text, "回看");
                // Markup from the service is shown as typed.
                compare(findChild(first, "epgProgramName").textFormat, Text.PlainText);
                compare(findChild(cell(dialog, 1), "epgProgramStatusText").color, "#0a84ff");
            }
        }

        function test_markupInNamesStaysText() {
            var dialog = open();
            po_server.sigEPGInfo(JSON.stringify([programme("<img src=x>", "<b>直播</b>")]));
            var first = cell(dialog, 0);
            compare(findChild(first, "epgProgramName").text, "<img src=x>");
            compare(findChild(first, "epgProgramStatusText").text, "<b>直播</b>");
            compare(findChild(first, "epgProgramStatusText").textFormat, Text.PlainText);
        }

        function test_datesAndDayRequest() {
            var dialog = open();
            po_server.sigEPGInfo(JSON.stringify([programme("A", "回看")]));
            var days = [];
            for (var i = 0; i < 7; ++i)
                days.push({ "showDate": i === 5 ? "今天" : "2月" + (25 + i) + "日", "reqDate": String(20240225 + i) });
            po_server.sigEPGDataInfo(JSON.stringify(days));
            var row = findChild(dialog, "epgDateRow");
            verify(row.visible);
            compare(findChild(dialog, "programEPGHeader").selectedIndex, 5);
            compare(findChild(findChild(dialog, "epgDate5"), "epgDateText").text, "今天");
            // The row lays its buttons out before the click.
            tryVerify(function () { return findChild(dialog, "epgDate6").x > findChild(dialog, "epgDate2").x; }, 2000);
            mouseClick(findChild(dialog, "epgDate2"));
            compare(findChild(dialog, "programEPGHeader").selectedIndex, 2);
            var sent = args(po_server, "reqShowEPGListByChannelInfo");
            compare(sent.length, 1);
            compare(JSON.parse(sent[0][0]), { "itemId": "ketu1", "itemUrl": "http://127.0.0.1:9/ketu1", "itemName": channelTitle });
            compare(sent[0][1], 20240227);
            verify(findChild(dialog, "epgBusy").running);
            compare(dialog.programModel.count, 0, "the day before stays on show while the next one loads");
            // A later day's answer keeps the row and the user's choice.
            po_server.sigEPGInfo("[]");
            compare(args(po_server, "reqEPGDataInfo").length, 1);
            compare(findChild(dialog, "programEPGHeader").selectedIndex, 2);
        }

        function test_bookingTogglesWithoutClosing() {
            var dialog = open();
            po_server.sigEPGInfo(JSON.stringify([programme("Night \"news\"", "预约", { "programId": "p9" })]));
            var pill = findChild(cell(dialog, 0), "epgProgramStatus");
            mouseClick(pill);
            compare(dialog.programModel.get(0).programStatus, "已预约");
            compare(sentJson(uc_server, "reqAddOneBookMediaData"), {
                "id": "p9", "channel": "ketu1", "program": "Night \"news\"", "st": "202403010800",
                "et": "202403010900", "title": channelTitle, "url": "http://127.0.0.1:9/ketu1" });
            mouseClick(pill);
            compare(dialog.programModel.get(0).programStatus, "预约");
            compare(args(uc_server, "reqDeleteOneBookMediaData"), [["p9"]]);
            verify(dialog.active);
            // Booking never plays.
            compare(pa_server.calls.length, 0);
        }

        function test_playClicks_data() {
            return [
                { tag: "look-back bound to a video", status: "回看", extra: { "vid": "v1", "vsid": "s1" },
                  web: { "szItemId": "v1", "title": "Prog\"1\\", "videoType": 2, "videoSetId": "s1", "vipFlag": -1, "sourceType": 1 },
                  tab: { "vtype": "1", "itemId": "v1", "title": "Prog\"1\\", "vipFlag": -1 }, path: "播放列表-回看-" },
                { tag: "look-back of the channel", status: "回看", type: 1, path: "播放列表-回看-" },
                { tag: "look-back again", status: "正在回看", type: 1, path: "播放列表-回看-" },
                { tag: "on air", status: "正在直播", type: 0, path: "播放列表-直播-" },
                { tag: "live", status: "直播", type: 0, path: "播放列表-直播-" }
            ];
        }
        function test_playClicks(data) {
            var dialog = open();
            po_server.sigEPGInfo(JSON.stringify([programme("Prog\"1\\", data.status, data.extra)]));
            mouseClick(cell(dialog, 0));
            if (data.web) {
                compare(sentJson(pa_server, "reqPlayWebPageMedia"), data.web);
                compare(sentJson(pa_server, "changePlayerTabView"), data.tab);
                compare(args(pa_server, "reqPlayEPGPageMedia").length, 0);
            } else {
                compare(sentJson(pa_server, "changePlayerTabView"), { "vtype": "8", "title": channelTitle, "chId": "ketu1", "vipFlag": 1 });
                compare(sentJson(pa_server, "reqPlayEPGPageMedia"), {
                    "channel": "ketu1", "videoType": data.type, "videoTitle": "Prog\"1\\", "startTime": "202403010800",
                    "endTime": "202403010900", "channelTitle": channelTitle, "vipFlag": 1 });
                compare(args(pa_server, "reqPlayWebPageMedia").length, 0);
            }
            compare(sentJson(pa_server, "reqClickEvent"), { "item": "Prog\"1\\", "path": data.path + channelTitle + "Prog\"1\\" });
            verify(!dialog.active, "the dialog closes");
            media_server.reqCurrentEpgVideoStartTime();
            tryCompare(startSpy, "count", 1, 2000);
            compare(startSpy.signalArguments[0][0], "202403010800");
        }

        function test_futureProgrammeDoesNotPlay() {
            var dialog = open();
            po_server.sigEPGInfo(JSON.stringify([programme("Later", "预约"), programme("Plain", "")]));
            mouseClick(findChild(cell(dialog, 0), "epgProgramName"));
            mouseClick(cell(dialog, 1));
            compare(pa_server.calls.length, 0);
            verify(dialog.active);
        }

        function test_closedByItsOwnPlayerAndType_data() {
            return [
                { tag: "own values", player: true, type: 2, closes: true },
                { tag: "other player", player: false, type: 2, closes: false },
                { tag: "other type", player: true, type: 1, closes: false }
            ];
        }
        function test_closedByItsOwnPlayerAndType(data) {
            var dialog = open();
            cm_server.reqCloseBplayerAndType(data.player, data.type);
            compare(dialog.active, !data.closes);
        }
    }
}
