import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// The live channel "Ketu-1 综合" from the library tree (or, with ORVA_E2E_WHAT "vod", the episode
// "归途 第1集" from the home page) while the emulator answers its segments badly: with
// ORVA_E2E_PATTERN "start" its first three segment answers are 500, 500 and a page of HTML; with
// "steady" one segment answer in every three seconds is a 500, from the click on
// (a bad answer is asked for three seconds after the last one was given, so that they do not
// pile up ahead of a player that asks less often).
// The first frame must come within ORVA_E2E_FRAME_BOUND_MS of the click (else the driver ends
// in a timeout) and the picture must move; then what the player shows is sampled every second
// for ORVA_E2E_SAMPLE_MS ("sample" events: the state, the frames drawn, whether the buffering
// panel and the error are shown). Faults are posted to ORVA_E2E_ORIGIN, the emulator's plain
// address.
JourneyDriver {
    id: driver

    readonly property string pattern: e2e.argument("PATTERN") || "start"
    readonly property int frameBoundMs: Number(e2e.argument("FRAME_BOUND_MS")) || 12000
    readonly property int sampleMs: Number(e2e.argument("SAMPLE_MS")) || 30000
    readonly property string what: e2e.argument("WHAT") || "live"
    readonly property string segments: what === "vod" ? "/vodseg/V1101/" : "/seg/ketu1/"
    property int posted: 0
    property int answered: 0
    property real lastFault: 0
    property bool counting: false
    property real sampleStart: 0
    property real lastSample: 0
    property int frames: 0

    // The picture's wait is the bound under test; the start-up and the samples have their own.
    stepBoundMs: step === "picture" ? frameBoundMs : sampleMs + 30000

    function shownText(name) {
        var item = part(name);
        return item && Items.shown(item) ? item.text : "";
    }
    function postFault(rule) {
        posted += 1;
        rule.pathPrefix = segments;
        var request = new XMLHttpRequest();
        request.onreadystatechange = function () {
            if (request.readyState !== XMLHttpRequest.DONE)
                return;
            if (request.status === 200)
                driver.answered += 1;
            else
                driver.finish("failed", { "why": "the emulator refused a fault: " + request.status });
        };
        request.open("POST", e2e.argument("ORIGIN") + "/_dev/fault");
        request.setRequestHeader("Content-Type", "application/json");
        request.send(JSON.stringify(rule));
    }
    // The next bad answer, once the last one was given and three seconds have passed.
    function steadyFault() {
        if (pattern !== "steady" || counting || answered < posted || e2e.now() - lastFault < 3000)
            return;
        counting = true;
        var request = new XMLHttpRequest();
        request.onreadystatechange = function () {
            if (request.readyState !== XMLHttpRequest.DONE)
                return;
            driver.counting = false;
            var given = 0;
            var items = request.status === 200 ? JSON.parse(request.responseText).items : [];
            for (var i = 0; i < items.length; ++i)
                given += String(items[i].verdict).indexOf("fault") >= 0 ? 1 : 0;
            if (given < driver.posted)
                return;
            driver.lastFault = e2e.now();
            driver.postFault({ "status": 500, "body": "<html><body>500</body></html>", "count": 1 });
        };
        request.open("GET", e2e.argument("ORIGIN") + "/_dev/requests?since=0&path=" + segments);
        request.send();
    }
    function sample() {
        note({ "event": "sample", "at": e2e.now() - sampleStart, "state": pc_server.playstate, "frames": frames,
               "loading": Items.shown(part("loadingPanel")), "error": shownText("errorMessage"),
               "code": shownText("errorCode") });
    }

    function act() {
        switch (step) {
        case "start":
            if (pattern === "start") {
                postFault({ "status": 500, "body": "<html><body>500</body></html>", "count": 2 });
                postFault({ "status": 200, "body": "<html><body>Bad Gateway</body></html>", "count": 1 });
            }
            go("faults");
            return;
        case "faults":
            if (answered < posted)
                return;
            if (what === "vod") {
                steadyFault();
                expectPlay();
                clickHome("set-VS01", "vod", "vodPicture");
                return;
            }
            var folder = treeRow("lib-live");
            if (!folder)
                return;
            click(folder, "treeFolder");
            go("channel");
            return;
        case "channel":
            var channel = treeRow("ketu1");
            if (!channel)
                return;
            steadyFault();
            play(channel, "live", "counting");
            return;
        case "vodPicture":
            awaitPicture("vod", "counting");
            return;
        case "counting":
            part("videoOutput").frameRendered.connect(function () { driver.frames += 1; });
            sampleStart = e2e.now();
            go("sampling");
            return;
        case "sampling":
            var now = e2e.now();
            steadyFault();
            if (now - lastSample >= 1000) {
                lastSample = now;
                hover(part("pictureArea"));
                sample();
            }
            if (now - sampleStart >= sampleMs)
                closePlayer("end");
            return;
        case "end":
            finish("done");
            return;
        }
    }

    // The steady faults go on while the picture is awaited.
    Timer {
        interval: 250
        repeat: true
        running: driver.step === "picture"
        onTriggered: driver.steadyFault()
    }
}
