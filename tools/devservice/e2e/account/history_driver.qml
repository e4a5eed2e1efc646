import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// Play history through two starts of the program (ORVA_E2E_PHASE). "watch": the logged-in demo
// user searches 山川, plays it, moves the progress bar to 50 s and watches past 53 s, closes
// the player and finds the video on 观看历史 at that position; a click on the entry plays it
// again from there, and the run ends as soon as the service is told of that play (the test then
// kills the program). "again": 观看历史 still shows the entry at its position. "ended": the video
// is watched to its end, then replayed from 观看历史, and watched for a while.
AccountDriver {
    id: driver

    readonly property string phase: e2e.argument("PHASE")
    readonly property int seekToMs: 50000
    readonly property int watchToMs: 53000
    readonly property int playOnMs: 8000
    // The end passes in one turn of the event loop when a replay follows it at once.
    property bool endSeen: false

    // The first position of the video itself after the replay's click, past its pre-roll: the
    // model keeps the advert's last one until the video reports its own.
    property real videoStart: -1
    property bool awaitVideoStart: false

    Connections {
        target: pc_server
        function onPlaystateChanged(code) {
            if (code === 22)
                driver.endSeen = true;
        }
        function onPositionChanged(position) {
            if (driver.awaitVideoStart && driver.videoStart < 0 && pc_server.playstate === 25)
                driver.videoStart = position;
        }
    }

    // The entry of the history page whose title holds the text, or null.
    function historyEntry(text) {
        var page = centrePage();
        return page ? Items.find(page, function (i) {
            return i.objectName === "itemTitle" && String(i.text).indexOf(text) >= 0 && Items.shown(i);
        }) : null;
    }
    function positionText(title) {
        return Items.named(title.parent, "itemPosition").text;
    }

    function journey() {
        switch (step) {
        case "start":
            if (loggedIn())
                go(phase === "again" ? "toHistory" : "search");
            return;
        case "search":
            search("山川", "enter", "result");
            return;
        case "result":
            clickHome("vod-V1001", "playFilm", "filmPicture");
            return;
        case "filmPicture":
            awaitPicture("playFilm", "seek");
            return;
        case "seek":
            hover(part("pictureArea"));
            var slider = part("progressSlider");
            if (!slider || !Items.shown(slider) || pc_server.duration <= seekToMs)
                return;
            // "ended" goes to three seconds before the end.
            var to = phase === "ended" ? pc_server.duration - 3000 : seekToMs;
            clickAt(slider, slider.width * to / pc_server.duration, slider.height / 2, "seek",
                    { "duration": pc_server.duration });
            go(phase === "ended" ? "toEnd" : "watching");
            return;
        case "toEnd":
            if (!endSeen)
                return;
            note({ "event": "ended" });
            closeShown("toHistory");
            return;
        case "watching":
            if (pc_server.position < watchToMs)
                return;
            note({ "event": "watched", "position": pc_server.position });
            closeShown("toHistory");
            return;
        case "toHistory":
            openCentre("historyTab", "listed");
            return;
        case "listed":
            var entry = historyEntry("山川");
            if (!entry)
                return;
            note({ "event": "listed", "position": positionText(entry) });
            if (phase === "again") {
                finish("done");
                return;
            }
            markLog();
            go("replay");
            return;
        case "replay":
            if (!controlled)
                return;
            expectPlay();
            awaitVideoStart = true;
            click(historyEntry("山川"), "replay");
            go("resumed");
            return;
        case "resumed":
            // The first frame of the replay; the position then is where it started.
            watchFrames();
            if (!framed || pc_server.position <= 0 || (phase === "ended" && videoStart < 0))
                return;
            note({ "event": "resumedAt", "position": phase === "ended" ? videoStart : pc_server.position });
            if (phase === "ended")
                go("playingOn");
            else
                awaitRequest("/openapi/v2/video/record", "POST", "told");
            return;
        case "playingOn":
            if (e2e.now() - stepStart < playOnMs)
                return;
            note({ "event": "playedOn", "position": pc_server.position, "state": pc_server.playstate });
            go("probing");
            e2e.probeMotion(part("pictureArea"), "playedOn", function () { driver.go("probed"); });
            return;
        case "probing":
            return;
        case "probed":
            finish("done");
            return;
        case "told":
            finish("done");
            return;
        }
    }
}
