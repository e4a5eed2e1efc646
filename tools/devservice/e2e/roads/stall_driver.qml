import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// The episode "归途 第1集" from the home page until its picture moves; then the emulator is told
// to hold every further segment of it for two minutes (a network that went away without
// closing), and what the player shows is sampled every second for ORVA_E2E_SAMPLE_MS ("sample"
// events: the state, the frames drawn, whether the buffering panel, the error message and its
// code are shown). The hold is posted to ORVA_E2E_ORIGIN, the emulator's plain address; with
// ORVA_E2E_HOLD "no" nothing is held (the test does something to the play itself) and the
// "hold" event says "none". With ORVA_E2E_RELEASE_MS the pacing the test set on the segments is
// taken back that long into the sampling (a network that was too slow comes back; a "release"
// event says when). With ORVA_E2E_ERROR_SAMPLES the sampling ends that many samples after the
// play's error first showed.
JourneyDriver {
    id: driver

    readonly property int sampleMs: Number(e2e.argument("SAMPLE_MS")) || 60000
    readonly property int releaseMs: Number(e2e.argument("RELEASE_MS")) || 0
    readonly property int errorSamples: Number(e2e.argument("ERROR_SAMPLES")) || 0
    property int errorSeen: 0
    property string release: ""
    property real heldAt: 0
    property real lastSample: 0
    property int frames: 0
    property string hold: ""

    stepBoundMs: sampleMs + 30000

    function shownText(name) {
        var item = part(name);
        return item && Items.shown(item) ? item.text : "";
    }
    // Posts to one of the emulator's /_dev/ routes; `done` gets whether it answered 200 or why not.
    function control(route, body, done) {
        var request = new XMLHttpRequest();
        request.onreadystatechange = function () {
            if (request.readyState === XMLHttpRequest.DONE)
                done(request.status === 200 ? "" : "refused " + request.status);
        };
        request.open("POST", e2e.argument("ORIGIN") + route);
        request.setRequestHeader("Content-Type", "application/json");
        request.send(JSON.stringify(body));
    }
    function holdSegments() {
        hold = "asked";
        control("/_dev/fault", { "pathPrefix": "/vodseg/V", "delayMs": 120000, "count": 1000 },
                function (refused) { driver.hold = refused || "held"; });
    }
    function releaseSegments() {
        release = "asked";
        control("/_dev/pace", { "pathPrefix": "/vodseg/V", "delayMs": 0 }, function (refused) {
            driver.release = refused || "released";
            note({ "event": "release", "at": e2e.now() - heldAt, "result": driver.release });
        });
    }
    function sample() {
        hover(part("pictureArea"));
        if (pc_server.playstate === 21)
            errorSeen += 1;
        note({ "event": "sample", "at": e2e.now() - heldAt, "state": pc_server.playstate, "frames": frames,
               "loading": Items.shown(part("loadingPanel")), "error": shownText("errorMessage"),
               "code": shownText("errorCode"), "position": pc_server.position });
    }

    function act() {
        switch (step) {
        case "start":
            expectPlay();
            clickHome("set-VS01", "vod", "vodPicture");
            return;
        case "vodPicture":
            awaitPicture("vod", "playing");
            return;
        case "playing":
            part("videoOutput").frameRendered.connect(function () { driver.frames += 1; });
            if (e2e.argument("HOLD") === "no")
                hold = "none";
            else
                holdSegments();
            go("holding");
            return;
        case "holding":
            if (hold === "asked")
                return;
            note({ "event": "hold", "result": hold });
            if (hold !== "held" && hold !== "none") {
                finish("failed", { "why": "the emulator refused the hold: " + hold });
                return;
            }
            heldAt = e2e.now();
            go("sampling");
            return;
        case "sampling":
            var now = e2e.now();
            if (now - lastSample >= 1000) {
                lastSample = now;
                sample();
            }
            if (releaseMs > 0 && release === "" && now - heldAt >= releaseMs)
                releaseSegments();
            if (now - heldAt >= sampleMs || (errorSamples > 0 && errorSeen > errorSamples))
                closePlayer("end");
            return;
        case "end":
            finish("done");
            return;
        }
    }
}
