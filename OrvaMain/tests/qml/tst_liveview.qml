import QtQuick 2.5
import QtTest 1.1
import ComMediaData 1.0
import "standins"

// The live channel's side panel: programme labels, the day strip, playing rows, the next
// programme across days, the playing-row refresh, past episodes and featured columns.
Item {
    id: scene
    width: 320
    height: 700

    CommonModelStandin { id: cm_server }
    ComMediaData { id: media_server }

    SignalSpy { id: spy }

    TestCase {
        name: "LiveView"
        when: windowShown

        readonly property real now: 1700000000
        property real today: 0

        // Seconds from the day's start; the server time is 22400 s into the day.
        function day() {
            return [
                { "programStartTime": 0, "programEndTime": 3600, "programTitle": "Morning", "vid": "", "vsid": "", "isBook": "0" },
                { "programStartTime": 3600, "programEndTime": 7200, "programTitle": "Replay", "vid": "v1", "vsid": "vs1", "isBook": "0" },
                { "programStartTime": 7200, "programEndTime": 30000, "programTitle": "<b>x</b>", "vid": "", "vsid": "vsNow", "isBook": "0" },
                { "programStartTime": 30000, "programEndTime": 36000, "programTitle": "Later", "vid": "", "vsid": "", "isBook": "0" },
                { "programStartTime": 36000, "programEndTime": 86400, "programTitle": "Booked", "vid": "", "vsid": "", "isBook": "1" }
            ];
        }
        function make(featured, programmes) {
            pc_server.livePrograms = {};
            pc_server.livePrograms[String(today)] = JSON.stringify(programmes || day());
            var c = Qt.createComponent("qrc:/qml/playerviewmodule/LiveVideoView.qml");
            compare(c.status, Component.Ready, c.errorString());
            var view = createTemporaryObject(c, scene);
            verify(view);
            view.setAdid("AD");
            view.loadData(JSON.stringify({ "channelName": "CH <i>1</i>", "vipFlag": "2" }),
                          JSON.stringify({ "list": featured === undefined ? [] : featured }), "ch");
            // The media data model answers the programme request after 10 ms.
            wait(40);
            return view;
        }
        function part(o, name) {
            var item = findChild(o, name);
            verify(item, name);
            return item;
        }
        function jsonArgs(model, name) {
            return model.callsOf(name).map(function (c) { return JSON.parse(c.args[0]); });
        }
        function clickReports() {
            return jsonArgs(pa_server, "reqClickEvent");
        }
        function shownTabs(view) {
            return view.tabbarModel.map(function (t) { return t.name; });
        }
        function initTestCase() {
            today = media_server.getOneDayZeroSecond(now);
        }
        function init() {
            for (var i = 0, list = [pc_server, pa_server, uc_server, cm_server, po_server]; i < list.length; ++i)
                list[i].clearCalls();
            pc_server.playstate = 0;
            pa_server.shiftChannels = ["ch"];
            cm_server.serviceTime = now;
            media_server.setCurrentChannel("");
            media_server.setEpgVideoStartTime("");
            spy.clear();
            spy.target = null;
        }
        // The start time the media data model was given last, as it reports it.
        function epgStartTime() {
            spy.target = media_server;
            spy.signalName = "sigRefreshProgramItemStatus";
            spy.clear();
            media_server.reqCurrentEpgVideoStartTime();
            spy.wait(1000);
            var value = spy.signalArguments[0][0];
            // Let the view take the refresh before the test goes on.
            wait(10);
            return value;
        }

        function test_labelsByTime_data() {
            return [
                { tag: "ended", row: 0, label: "回看" },
                { tag: "ended with a video", row: 1, label: "回看" },
                { tag: "running", row: 2, label: "直播" },
                { tag: "running and playing", row: 2, playing: true, label: "分享" },
                { tag: "future", row: 3, label: "预约" },
                { tag: "booked future", row: 4, label: "已预约" }
            ];
        }
        function test_labelsByTime(data) {
            var view = make();
            if (data.playing)
                media_server.sigRefreshProgramItemStatus(String(today + 7200), "ch");
            compare(view.source.listModel.count, 5);
            compare(part(view, "programme" + data.row).btnTitleText, data.label);
            compare(part(view, "programme" + data.row).bPlaying, data.playing === true);
        }

        function test_titlesShowMarkupLiterally() {
            var view = make();
            var title = part(part(view, "programme2"), "title");
            compare(title.text, "<b>x</b>");
            compare(title.textFormat, Text.PlainText);
            var name = part(view, "channelName");
            compare(name.text, "CH <i>1</i>");
            compare(name.textFormat, Text.PlainText);
        }

        function test_weekStrip() {
            var view = make();
            var days = view.source.days;
            compare(days.length, 7);
            compare(days[5].title, "今天");
            compare(days[5].time, today);
            for (var i = 0; i < 7; ++i) {
                compare(days[i].time, media_server.getOneDayZeroSecond(days[i].time), "day " + i);
                if (i !== 5)
                    compare(days[i].title, media_server.getMonthAndDay(days[i].time));
                if (i > 0)
                    compare(days[i].time - days[i - 1].time, 86400);
            }
            compare(view.source.currentDay, 5);
        }

        function test_clickOnAnotherDayAsksForIt() {
            var view = make();
            var other = view.source.days[2].time;
            pc_server.livePrograms[String(other)] = JSON.stringify([
                { "programStartTime": 0, "programEndTime": 600, "programTitle": "Old", "vid": "", "vsid": "" }
            ]);
            pc_server.clearCalls();
            view.source.dayList.positionViewAtBeginning();
            view.source.dayList.forceLayout();
            waitForRendering(view, 2000);
            mouseClick(part(view, "day2"));
            compare(pc_server.callsOf("reqLiveProgram").map(function (c) { return c.args; }),
                    [[String(other), "ch", false]]);
            compare(view.source.currentDay, 2);
            compare(view.source.listModel.count, 1);
            compare(view.source.listModel.get(0).startTime, String(other));
            // The day shown already asks nothing.
            pc_server.clearCalls();
            mouseClick(part(view, "day2"));
            compare(pc_server.callsOf("reqLiveProgram").length, 0);
        }

        function test_playingARow_data() {
            return [
                { tag: "running", row: 2, epg: 7200,
                  web: [{ "szItemId": "ch", "title": "<b>x</b>", "videoType": 0, "vipFlag": "2", "eventType": "FireEvent4", "sourceType": 4 }],
                  epgPlay: [], tabView: [],
                  report: [{ "item": "<b>x</b>", "path": "播放器-直播-CH <i>1</i><b>x</b>" }],
                  vset: "vsNow" },
                { tag: "ended without a video", row: 0, epg: 0, web: [],
                  epgPlay: [{ "channel": "ch", "videoType": 1, "vipFlag": "2", "videoTitle": "Morning",
                              "startTime": "S0", "endTime": "S3600", "channelTitle": "Morning" }],
                  tabView: [], report: [{ "item": "Morning", "path": "播放器-回看-CH <i>1</i>Morning" }] },
                { tag: "with a video", row: 1,
                  web: [{ "szItemId": "v1", "title": "Replay", "videoType": 2, "vipFlag": "2", "eventType": "FirePlayEvent", "adid": "AD", "sourceType": 1 }],
                  epgPlay: [], tabView: [{ "vtype": "1", "title": "Replay", "itemId": "v1", "videoSetId": "vs1" }], report: [] },
                { tag: "the last row", row: 4, epg: 36000, next: true, web: [],
                  epgPlay: [{ "channel": "ch", "videoType": 1, "vipFlag": "2", "videoTitle": "Booked",
                              "startTime": "S36000", "endTime": "S86400", "channelTitle": "Booked" }],
                  tabView: [], report: [{ "item": "Booked", "path": "播放器-回看-CH <i>1</i>Booked" }] }
            ];
        }
        function test_playingARow(data) {
            var view = make();
            pc_server.clearCalls();
            // Times in the table are written relative to the day.
            function absolute(list) {
                return list.map(function (o) {
                    var copy = JSON.parse(JSON.stringify(o));
                    for (var k in copy) {
                        if (typeof copy[k] === "string" && /^S\d+$/.test(copy[k]))
                            copy[k] = String(today + Number(copy[k].slice(1)));
                    }
                    return copy;
                });
            }
            mouseClick(part(view, "programme" + data.row), 40, 10);
            compare(view.source.currentRow, data.row);
            compare(jsonArgs(pa_server, "reqPlayWebPageMedia"), data.web);
            compare(jsonArgs(pa_server, "reqPlayEPGPageMedia"), absolute(data.epgPlay));
            compare(jsonArgs(pa_server, "changePlayerTabView"), data.tabView);
            compare(clickReports(), data.report);
            var asked = pc_server.callsOf("reqLiveProgram").map(function (c) { return c.args; });
            compare(asked, data.next ? [[String(today + 36000), "ch", true]] : []);
            var vsets = jsonArgs(pa_server, "reqMoreVsetList");
            if (data.vset) {
                compare(vsets.length, 1);
                compare(vsets[0].vsetId, data.vset);
                compare(vsets[0].p, "1");
                compare(vsets[0].n, "20");
            } else {
                compare(vsets.length, 0);
            }
            compare(epgStartTime(), data.epg === undefined ? "" : String(today + data.epg));
        }

        function test_nextProgramme_data() {
            return [
                { tag: "within the day", from: 1, title: "<b>x</b>" },
                { tag: "next day already known", from: 4, known: true, title: "Midnight" },
                { tag: "next day arriving later", from: 4, known: false, title: "Midnight" }
            ];
        }
        function test_nextProgramme(data) {
            var view = make();
            view.source.currentRow = data.from;
            var nextDay = media_server.getOneDayZeroSecond(today + 86400 + 100);
            var list = JSON.stringify([
                { "programStartTime": 0, "programEndTime": 1800, "programTitle": "Midnight", "vid": "", "vsid": "" },
                { "programStartTime": 1800, "programEndTime": 3600, "programTitle": "Night", "vid": "", "vsid": "" }
            ]);
            if (data.known)
                pc_server.livePrograms[String(today + 86400 + 100)] = list;
            pa_server.clearCalls();
            view.playNextVideo();
            if (data.known === false) {
                compare(view.source.listModel.count, 5, "the day stays until the next arrives");
                compare(pa_server.calls.length, 0);
                pc_server.sigTimeShiftOneDayProgramByChannelInfo(list, String(nextDay));
            }
            var played = jsonArgs(pa_server, "reqPlayWebPageMedia").map(function (o) { return o.title; })
                .concat(jsonArgs(pa_server, "reqPlayEPGPageMedia").map(function (o) { return o.videoTitle; }));
            compare(played, [data.title]);
            if (data.from === 4) {
                compare(view.source.listModel.get(0).startTime, String(today + 86400));
                compare(view.source.currentRow, 0);
            }
        }

        function test_refreshMarksAndScrollsUnlessStoppedByAClick() {
            var rows = [];
            for (var i = 0; i < 30; ++i)
                rows.push({ "programStartTime": i * 2000, "programEndTime": (i + 1) * 2000, "programTitle": "P" + i, "vid": "", "vsid": "" });
            var view = make([], rows);
            var list = view.source.programmeList;
            media_server.sigRefreshProgramItemStatus(String(today + 20 * 2000), "ch");
            compare(view.source.currentRow, 20);
            verify(list.contentY > 0);
            // A refresh between two programmes' starts marks the one that runs.
            media_server.sigRefreshProgramItemStatus(String(today + 11 * 2000 + 5), "ch");
            compare(view.source.currentRow, 11);
            pc_server.clearCalls();
            media_server.sigRefreshProgramItemStatus(String(today + 29 * 2000), "ch");
            compare(view.source.currentRow, 29);
            compare(pc_server.callsOf("reqLiveProgram").map(function (c) { return c.args; }),
                    [[String(today + 29 * 2000), "ch", true]]);

            list.positionViewAtBeginning();
            mouseClick(part(view, "programme1"), 40, 10);
            list.contentY = 0;
            media_server.sigRefreshProgramItemStatus(String(today + 25 * 2000), "ch");
            compare(view.source.currentRow, 25);
            compare(list.contentY, 0);
        }

        // Live play runs past midnight: 今天 becomes the new day and its programme on air is
        // marked; a refresh while another day is shown, or for an earlier day, moves nothing.
        function test_refreshPastMidnightMovesToTheNewDay_data() {
            return [
                { tag: "today shown, the next day's programme", shownDay: 5, start: 86400, known: true, moves: true },
                { tag: "the new day not known yet", shownDay: 5, start: 86400 + 1800, known: false, moves: true },
                { tag: "another day shown", shownDay: 3, start: 86400, known: true, moves: false },
                { tag: "a programme of the day before", shownDay: 5, start: -3600, known: true, moves: false },
            ];
        }
        function test_refreshPastMidnightMovesToTheNewDay(data) {
            var view = make([]);
            var source = view.source;
            var nextDay = media_server.getOneDayZeroSecond(today + 86400 + 43200);
            var otherDay = source.days[data.shownDay].time;
            pc_server.livePrograms[String(otherDay)] = JSON.stringify(day());
            source.selectDay(data.shownDay);
            if (data.known)
                pc_server.livePrograms[String(nextDay)] = JSON.stringify(day());
            var shownBefore = source.days[5].time;
            pc_server.clearCalls();
            media_server.sigRefreshProgramItemStatus(String(today + data.start), "ch");
            if (!data.moves) {
                compare(source.days[5].time, shownBefore);
                compare(source.currentRow, -1);
                return;
            }
            compare(source.days[5].time, nextDay);
            compare(source.days[5].title, "今天");
            compare(source.currentDay, 5);
            compare(pc_server.callsOf("reqLiveProgram")[0].args, [String(nextDay), "ch", false]);
            if (!data.known) {
                compare(source.listModel.count, 0, "no rows of the old day under the new 今天");
                pc_server.sigTimeShiftOneDayProgramByChannelInfo(JSON.stringify(day()), String(nextDay));
            }
            wait(40);
            compare(source.currentRow, 0);
            compare(source.listModel.get(0).startTime, String(nextDay));
        }

        function test_featuredTab() {
            var view = make();
            compare(shownTabs(view), ["正直播"]);
            view = make([{ "name": "Column <b>A</b>", "img": "", "vsid": "vsA", "vip_flag": "1" },
                          { "name": "No set", "img": "", "vsid": "" }]);
            compare(shownTabs(view), ["正直播", "王牌栏目"]);
            mouseClick(part(view, "tabButton2"));
            mouseClick(part(view, "featuredItem1"));
            compare(pa_server.callsOf("changePlayerTabView").length, 0);
            mouseClick(part(view, "featuredItem0"));
            compare(jsonArgs(pa_server, "changePlayerTabView"),
                    [{ "vtype": "2", "itemId": "", "videoSetId": "vsA", "vsetCs": "1", "adid": "", "vipFlag": "0" }]);
            compare(jsonArgs(pa_server, "reqPlayWebPageMedia"),
                    [{ "szItemId": "", "title": "Column <b>A</b>", "videoType": 2, "videoSetId": "vsA",
                       "eventType": "FirePlayEvent", "adid": "AD", "sourceType": 1 }]);
        }

        function test_pastEpisodesShownForAProgrammeWithASet_data() {
            return [
                { tag: "no set", row: 3, asked: 0 },
                { tag: "stale page", row: 2, asked: 1, stale: true },
                { tag: "page of the request", row: 2, asked: 1 }
            ];
        }
        function test_pastEpisodesShownForAProgrammeWithASet(data) {
            cm_server.serviceTime = today + (data.row === 3 ? 31000 : 8000);
            var view = make();
            mouseClick(part(view, "programme" + data.row), 40, 10);
            var asks = jsonArgs(pa_server, "reqMoreVsetList");
            compare(asks.length, data.asked);
            compare(shownTabs(view), ["正直播"]);
            if (data.asked === 0)
                return;
            var page = JSON.stringify({ "data": { "list": [{ "guid": "e1", "title": "E1" }] } });
            pa_server.sigMoreVSetList(data.stale ? String(Number(asks[0].validTimestamp) - 1) : asks[0].validTimestamp, page);
            compare(shownTabs(view), data.stale ? ["正直播"] : ["正直播", "往期"]);
            compare(view.vsetView.items.length, data.stale ? 0 : 1);
        }

        function test_pastEpisodesPlayOnAndWrap() {
            cm_server.serviceTime = today + 8000;
            var view = make();
            mouseClick(part(view, "programme2"), 40, 10);
            var ask = jsonArgs(pa_server, "reqMoreVsetList")[0];
            pa_server.sigMoreVSetList(ask.validTimestamp, JSON.stringify({ "data": { "list": [
                { "guid": "e1", "title": "E1" }, { "guid": "e2", "title": "E2" }, { "guid": "e3", "title": "E3" }] } }));
            mouseClick(part(view, "tabButton1"));
            pa_server.clearCalls();
            mouseClick(part(view, "vsetItem1"));
            compare(jsonArgs(pa_server, "reqPlayWebPageMedia"),
                    [{ "szItemId": "e2", "title": "E2", "videoType": 2, "eventType": "FirePlayEvent", "adid": "AD", "sourceType": 1 }]);
            compare(clickReports(), [{ "item": "E2", "path": "播放器-往期-E2" }]);
            media_server.sigVideoItemIdChanged("e3");
            compare(view.vsetView.currentIndex, 2);
            pa_server.clearCalls();
            view.playNextVideo();
            compare(jsonArgs(pa_server, "reqPlayWebPageMedia").map(function (o) { return o.szItemId; }), ["e1"]);
            compare(jsonArgs(pa_server, "reqPlayEPGPageMedia").length, 0, "the programme list stays");
            // Once the channel plays again, the end of play moves the programme list.
            media_server.sigVideoItemIdChanged("ch");
            compare(view.vsetView.currentIndex, -1);
        }

        // The icon advert keeps the bottom-right corner; the programme list ends above it, so
        // no row's 预约 lies under it.
        function test_iconAdvertLeavesTheProgrammeRowsFree() {
            var view = make();
            var source = part(view, "tabSource");
            var bottom = function (item) { return item.mapToItem(view, 0, item.height).y; };
            pa_server.sigSetIconAdData('{"imgurl":"http://127.0.0.1:9/icon.png","clickurl":"https://ads.example/a"}');
            var ad = part(view, "iconAd");
            verify(ad.visible);
            compare(bottom(ad), view.height - 10, "the advert keeps its corner");
            verify(bottom(source) <= ad.mapToItem(view, 0, 0).y, "the list ends above the advert");
        }

        function test_guideButton() {
            var view = make();
            mouseClick(part(view, "guideButton"));
            compare(cm_server.callsOf("reqShowProgramInfoPage").map(function (c) { return c.args; }), [["ch", true]]);
            var asks = po_server.callsOf("reqShowEPGListByChannelInfo");
            compare(asks.length, 1);
            compare(JSON.parse(asks[0].args[0]), { "itemId": "ch", "itemUrl": "", "itemName": "CH <i>1</i>" });
            compare(asks[0].args[1], -1);
        }

        function test_lookBackButtonFollowsTheChannel() {
            pa_server.shiftChannels = [];
            var view = make();
            verify(!part(part(view, "programme0"), "epgActionButton").visible);
            verify(part(part(view, "programme3"), "epgActionButton").visible);
        }
    }
}
