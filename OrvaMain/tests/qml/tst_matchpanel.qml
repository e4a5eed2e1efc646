import QtQuick 2.5
import QtTest 1.1
import ComMediaData 1.0
import "standins"

// The sports match's side panel: start of the live stream, the end of the match, the score,
// the web tabs with the user's information, and the minute refresh.
Item {
    id: scene
    width: 320
    height: 700

    CommonModelStandin { id: cm_server }
    ComMediaData { id: media_server }

    TestCase {
        name: "MatchPanel"
        when: windowShown

        readonly property real now: 1700000000

        // The service's time text (UTC+8) of a moment seconds from now.
        function at(seconds) {
            var d = new Date((now + seconds + 8 * 3600) * 1000);
            function two(n) { return n < 10 ? "0" + n : "" + n; }
            return d.getUTCFullYear() + "-" + two(d.getUTCMonth() + 1) + "-" + two(d.getUTCDate()) + " "
                    + two(d.getUTCHours()) + ":" + two(d.getUTCMinutes()) + ":" + two(d.getUTCSeconds());
        }
        function match(fields) {
            var m = {
                "id": "m1", "leagueName": "联赛", "gameRound": "第1轮", "gameName": "A对B", "startTime": at(14 * 60),
                "gameStatus": 1, "statusDesc": "未开始", "appStatusDesc": "进行中 45'",
                "homeName": "Home", "guestName": "Guest", "homePicUrl": fixturePictures + "poster.png",
                "guestPicUrl": fixturePictures + "avatar.png", "homeFullScore": "2", "guestFullScore": "1",
                "commentator": "解说", "liveList": [{ "channel": "live1", "title": "L1", "img": "" }],
                "videoList": [], "tabList": []
            };
            for (var k in fields)
                m[k] = fields[k];
            return JSON.stringify(m);
        }
        function make(properties) {
            var c = Qt.createComponent("qrc:/qml/playerviewmodule/PlayerMatchView.qml");
            compare(c.status, Component.Ready, c.errorString());
            var props = properties || {};
            props.webBaseUrl = Qt.resolvedUrl("standins/web/WebBase.qml");
            var view = createTemporaryObject(c, scene, props);
            verify(view);
            view.setAdid("AD");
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
        function livePlays() {
            return jsonArgs(pa_server, "reqPlayWebPageMedia").filter(function (o) { return o.videoType === 0; });
        }
        function init() {
            for (var i = 0, list = [pc_server, pa_server, uc_server]; i < list.length; ++i)
                list[i].clearCalls();
            pa_server.serviceTime = now;
        }

        function test_liveStreamStart_data() {
            return [
                { tag: "to come in 14 minutes", status: 1, start: 14 * 60, plays: 1 },
                { tag: "to come in 16 minutes", status: 1, start: 16 * 60, plays: 0 },
                { tag: "running", status: 2, start: -3600, plays: 1 },
                { tag: "no live channel", status: 2, start: -3600, lives: [], plays: 0 }
            ];
        }
        function test_liveStreamStart(data) {
            var view = make();
            var fields = { "gameStatus": data.status, "startTime": at(data.start) };
            if (data.lives)
                fields.liveList = data.lives;
            view.loadData(match(fields));
            compare(pc_server.callsOf("stop").length, 1);
            compare(livePlays(), data.plays ? [{ "szItemId": "live1", "title": "联赛第1轮A对B", "videoType": 0,
                                                  "eventType": "FireEvent4", "sourceType": 6 }] : []);
            verify(view.refreshTimer.running);
            // Later refreshes of the same match neither stop playback nor restart the stream.
            pa_server.sigRefreshMatchData(38, match(fields));
            pa_server.sigRefreshMatchData(38, match({ "gameStatus": 2, "startTime": at(data.start) }));
            compare(pc_server.callsOf("stop").length, 1);
            // A match that starts in the meantime starts its stream then.
            compare(livePlays().length, data.lives ? 0 : 1);
        }

        function test_endedMatch_data() {
            return [
                { tag: "without videos", videos: [] },
                { tag: "with videos", videos: [{ "originalId": "o1", "title": "V1", "img": "" }, { "originalId": "o2", "title": "V2" }] }
            ];
        }
        function test_endedMatch(data) {
            var view = make();
            view.loadData(match({ "gameStatus": 3, "videoList": data.videos }));
            verify(!view.refreshTimer.running);
            compare(livePlays().length, 0);
            compare(view.source.liveList.length, 0);
            if (data.videos.length === 0) {
                compare(pc_server.callsOf("reqEnablePlay").map(function (c) { return c.args; }), [[false]]);
                compare(pc_server.callsOf("hasPreOrNextVideo").map(function (c) { return c.args; }), [[false, false]]);
            } else {
                compare(pc_server.callsOf("reqEnablePlay").length, 0);
                compare(jsonArgs(pa_server, "reqPlayWebPageMedia"),
                        [{ "szItemId": "o1", "videoType": 2, "title": "V1", "eventType": "FirePlayEvent", "adid": "AD", "sourceType": 6 }]);
                compare(pc_server.callsOf("hasPreOrNextVideo").map(function (c) { return c.args; }), [[false, true]]);
                compare(jsonArgs(pa_server, "reqClickEvent"), [{ "item": "V1", "path": "播放器-赛事页-V1" }]);
                compare(view.source.videoIndex, 0);
                // The next video wraps.
                pa_server.clearCalls();
                view.playNextVideo();
                view.playNextVideo();
                compare(jsonArgs(pa_server, "reqPlayWebPageMedia").map(function (o) { return o.szItemId; }), ["o2", "o1"]);
            }
        }

        function test_scoreBlock_data() {
            return [
                { tag: "as given", fields: {}, home: "Home", guest: "Guest", score: "2 - 1", homePic: "poster.png" },
                { tag: "reversed", fields: { "reverse": 1 }, home: "Guest", guest: "Home", score: "1 - 2", homePic: "avatar.png" },
                { tag: "reversed as text", fields: { "reverse": "1" }, home: "Guest", guest: "Home", score: "1 - 2", homePic: "avatar.png" },
                { tag: "not reversed as text", fields: { "reverse": "0" }, home: "Home", guest: "Guest", score: "2 - 1", homePic: "poster.png" },
                { tag: "missing score", fields: { "homeFullScore": undefined }, home: "Home", guest: "Guest", score: "0 - 1", homePic: "poster.png" },
                { tag: "markup in a name", fields: { "homeName": "<b>x</b>" }, home: "<b>x</b>", guest: "Guest", score: "2 - 1", homePic: "poster.png" },
                { tag: "picture not from the web", fields: { "homePicUrl": "file:///etc/passwd" }, home: "Home", guest: "Guest",
                  score: "2 - 1", homePic: "qrc:/images/common/default.png" },
                { tag: "running", fields: { "gameStatus": 2 }, home: "Home", guest: "Guest", score: "2 - 1", homePic: "poster.png",
                  status: "进行中 45'" }
            ];
        }
        function test_scoreBlock(data) {
            var view = make();
            view.loadData(match(data.fields));
            var home = part(view, "homeName");
            compare(home.text, data.home);
            compare(home.textFormat, Text.PlainText);
            compare(part(view, "guestName").text, data.guest);
            compare(part(view, "score").text, data.score);
            compare(part(view, "matchTitle").text, "联赛第1轮");
            compare(part(view, "commentator").text, "解说");
            compare(part(view, "status").text, data.status || "未开始");
            var pic = String(part(view, "homePicture").source);
            verify(pic.indexOf(data.homePic) === pic.length - data.homePic.length, pic);
        }

        function test_webTabs() {
            var view = make();
            view.loadData(match({ "tabList": [
                { "id": 1, "name": "数据", "url": "https://example.test/data" },
                { "id": 3, "name": "聊天", "url": "https://example.test/chat" },
                { "id": 4, "name": "<b>坏</b>", "url": "javascript:alert(1)" }] }));
            compare(view.tabbarModel.map(function (t) { return t.name; }), ["比赛", "数据", "<b>坏</b>"]);
            compare(uc_server.callsOf("getH5UserInfo").length, 1);
            var web = part(view, "webTab1");
            verify(web.view, "the web tab loads its page");
            compare(String(web.view.url), "https://example.test/data");
            verify(web.view.hasBridge, "the service's page gets the view's own bridge");
            compare(part(view, "webTab2").view, null, "a web tab without a web address stays empty");

            uc_server.sigUserInfo('{"userId":"u1"}');
            compare(web.view.userInfo, '{"userId":"u1"}');
            uc_server.sigUserInfo("");
            compare(web.view.userInfo, '{"userId":"u1"}');
            uc_server.sigLogin("1", "", "", "", "", "", "");
            compare(uc_server.callsOf("getH5UserInfo").length, 2);
            uc_server.sigLogout("1", "", "u1");
            compare(web.view.userInfo, "");
        }

        function test_refresh() {
            var view = make({ "refreshInterval": 30 });
            view.loadData(match({}));
            tryVerify(function () { return pa_server.callsOf("reqMatchDetail").length >= 2; }, 2000);
            compare(JSON.parse(pa_server.callsOf("reqMatchDetail")[0].args[0]), { "vtype": "38", "title": "", "id": "m1" });
            pa_server.sigRefreshMatchData(38, match({ "homeFullScore": "5" }));
            compare(part(view, "score").text, "5 - 1");
            view.stopTimer();
            verify(!view.refreshTimer.running);
            var asked = pa_server.callsOf("reqMatchDetail").length;
            wait(100);
            compare(pa_server.callsOf("reqMatchDetail").length, asked);
        }

        function test_newMatchResetsFlags() {
            var view = make();
            view.loadData(match({ "gameStatus": 2 }));
            compare(livePlays().length, 1);
            view.loadData(match({ "id": "m2", "gameStatus": 2, "liveList": [{ "channel": "live2" }] }));
            compare(pc_server.callsOf("stop").length, 2);
            compare(livePlays().map(function (o) { return o.szItemId; }), ["live1", "live2"]);
        }

        function test_liveEntryClick() {
            var view = make();
            view.loadData(match({ "gameStatus": 1, "startTime": at(3600),
                                  "liveList": [{ "channel": "a" }, { "channel": "b" }, { "channel": "c" },
                                               { "channel": "d" }, { "channel": "e" }],
                                  "videoList": [{ "originalId": "o1", "title": "V1" }] }));
            compare(view.source.liveList.length, 4);
            // Let the columns lay out before clicking into them.
            waitForRendering(view, 2000);
            mouseClick(part(view, "matchVideo0"));
            compare(view.source.videoIndex, 0);
            pa_server.clearCalls();
            mouseClick(part(view, "liveEntry1"));
            compare(view.source.liveIndex, 1);
            compare(view.source.videoIndex, -1);
            compare(livePlays().map(function (o) { return o.szItemId; }), ["b"]);
            view.changeCurrentPlayingVideoStatus("o1");
            compare(view.source.videoIndex, 0);
            compare(view.source.liveIndex, -1);
        }
    }
}
