import QtQuick 2.5
import QtTest 1.1
import "standins"

Item {
    id: scene
    width: 800
    height: 450

    TestCase {
        name: "MatchView"
        when: windowShown

        readonly property real now: 1700000000

        function make() {
            var c = Qt.createComponent("qrc:/qml/player/SportMatchView.qml");
            compare(c.status, Component.Ready, c.errorString());
            var view = createTemporaryObject(c, scene, { "width": 800, "height": 450 });
            verify(view);
            return view;
        }
        // The service's time text at UTC+8 for a moment seconds from now.
        function startIn(seconds) {
            var d = new Date((now + seconds + 8 * 3600) * 1000);
            function two(n) { return n < 10 ? "0" + n : "" + n; }
            return d.getUTCFullYear() + "-" + two(d.getUTCMonth() + 1) + "-" + two(d.getUTCDate()) + " "
                    + two(d.getUTCHours()) + ":" + two(d.getUTCMinutes()) + ":" + two(d.getUTCSeconds());
        }
        function text(view, name) {
            var item = findChild(view, name);
            verify(item, name);
            return item.visible ? item.text : "";
        }

        function test_match_data() {
            return [
                { tag: "finished", match: { "gameStatus": 3 }, shown: false },
                { tag: "cancelled", match: { "gameStatus": 4 }, shown: false },
                { tag: "in 10 minutes with a live channel", match: { "gameStatus": 1, "startTime": 600,
                  "liveList": [{ "channel": "ketu5" }] }, shown: false },
                { tag: "in 2 hours", match: { "gameStatus": 1, "startTime": 7200, "liveList": [{ "channel": "ketu5" }] },
                  shown: true, countdown: "02:00:00", status: "距直播还有", score: "" },
                { tag: "in 50 hours, hours not wrapped", match: { "gameStatus": 1, "startTime": 180000 },
                  shown: true, countdown: "50:00:00", status: "距直播还有" },
                { tag: "running in text", match: { "gameStatus": 2, "homeFullScore": "1", "appStatusDesc": "<b>下半场</b>",
                  "liveList": [] }, shown: true, score: "1 - 0", status: "<b>下半场</b>", countdown: "" },
                { tag: "running with a live channel", match: { "gameStatus": 2, "liveList": [{ "channel": "ketu5" }] },
                  shown: false },
                { tag: "not JSON", raw: "{", shown: false }
            ];
        }
        function test_match(data) {
            pa_server.serviceTime = now;
            var view = make();
            var match = data.match || {};
            if (match.startTime !== undefined)
                match.startTime = startIn(match.startTime);
            view.refresh(data.raw !== undefined ? data.raw : JSON.stringify(match));
            compare(view.visible, data.shown);
            if (!data.shown)
                return;
            if (data.countdown !== undefined)
                compare(text(view, "matchCountdown"), data.countdown);
            if (data.status !== undefined)
                compare(text(view, "matchStatus"), data.status);
            if (data.score !== undefined)
                compare(text(view, "matchScore"), data.score);
            compare(findChild(view, "matchStatus").textFormat, Text.PlainText);
            compare(findChild(view, "matchBookButton").visible, false);
        }

        function test_title() {
            pa_server.serviceTime = now;
            var view = make();
            view.refresh(JSON.stringify({ "gameStatus": 2, "leagueName": "中超", "gameRound": "第3轮",
                                          "gameName": "A vs B", "homeName": "<i>A</i>", "liveList": [] }));
            compare(view.matchTitle, "中超第3轮A vs B");
            compare(text(view, "matchHomeName"), "<i>A</i>");
        }

        function test_countdownTicks() {
            pa_server.serviceTime = now;
            var view = make();
            view.countdownInterval = 20;
            view.refresh(JSON.stringify({ "gameStatus": 1, "startTime": startIn(7200) }));
            pa_server.serviceTime = now + 61;
            tryCompare(findChild(view, "matchCountdown"), "text", "01:58:59", 2000);
        }
    }
}
