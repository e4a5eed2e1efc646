import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// The episode "归途 第1集" from the home page, with its pre-roll, or with ORVA_E2E_WHAT "lookBack"
// Ketu-1's first past programme from its guide (the X display's pointer), over a network that
// brings each segment slowly: what the player shows is sampled every second for
// ORVA_E2E_SAMPLE_MS, or until
// the programme has played ORVA_E2E_PLAYED_MS ("sample" events: the state, the page's state,
// the advert's countdown, the title, the controls a viewer sees when the pointer is over the
// picture, the duration and position; every change of the loading sign as a "loading" event),
// then the picture is probed for motion.
JourneyDriver {
    id: driver

    readonly property int sampleMs: Number(e2e.argument("SAMPLE_MS")) || 50000
    // Sampling ends early once the programme has played this far (0: never early).
    readonly property int playedMs: Number(e2e.argument("PLAYED_MS")) || 0
    readonly property bool lookBack: e2e.argument("WHAT") === "lookBack"
    property real sampleStart: 0
    property real lastSample: 0
    property int frames: 0
    property bool counting: false

    stepBoundMs: sampleMs + 30000

    function shownText(name) {
        var item = part(name);
        return item && Items.shown(item) ? item.text : "";
    }
    function sample() {
        if (!counting && part("videoOutput") && part("loadingPanel")) {
            counting = true;
            part("videoOutput").frameRendered.connect(function () { driver.frames += 1; });
            // A wait shorter than a sample's second shows here, not in the samples.
            var loading = part("loadingPanel");
            loading.visibleChanged.connect(function () {
                note({ "event": "loading", "at": e2e.now() - driver.sampleStart, "shown": loading.visible });
            });
        }
        hover(part("pictureArea"));
        note({ "event": "sample", "at": e2e.now() - sampleStart, "state": pc_server.playstate,
               "page": page ? page.state : "", "countdown": shownText("advertCountdown"),
               "title": part("topBarTitle") ? part("topBarTitle").text : "",
               "download": Items.shown(part("downloadButton")), "bitrate": Items.shown(part("bitrateButton")),
               "time": Items.shown(part("timeText")), "progress": Items.shown(part("progressSlider")),
               "loading": Items.shown(part("loadingPanel")), "frames": frames,
               "duration": pc_server.duration, "position": pc_server.position });
    }

    function act() {
        switch (step) {
        case "start":
            if (lookBack) {
                go("liveFolder");
                return;
            }
            expectPlay();
            clickHome("set-VS01", "vod", "sampling");
            sampleStart = e2e.now();
            return;
        case "liveFolder":
            var folder = treeRow("lib-live");
            if (!folder)
                return;
            pointerClick(folder, "treeFolder");
            go("guide");
            return;
        case "guide":
            var row = treeRow("ketu1");
            if (!row)
                return;
            var guide = Items.named(Items.shownNamed(mainRoot, "treeRow_ketu1"), "epgButton");
            e2e.pointerMove(row, row.width / 2, row.height / 2);
            if (!Items.shown(guide))
                return;
            pointerClick(guide, "guide");
            go("pastProgramme");
            return;
        case "pastProgramme":
            var pill = pastProgrammePill();
            if (!pill)
                return;
            expectPlay();
            pointerClick(pill, "lookBack");
            sampleStart = e2e.now();
            go("sampling");
            return;
        case "sampling":
            var now = e2e.now();
            if (now - lastSample >= 1000) {
                lastSample = now;
                sample();
            }
            // Playing on demand (25) or a past programme (28).
            var played = playedMs > 0 && [25, 28].indexOf(pc_server.playstate) >= 0 && pc_server.position >= playedMs;
            if (now - sampleStart < sampleMs && !played)
                return;
            motionWhat = "end";
            motion = "probing";
            e2e.probeMotion(part("pictureArea"), "end", function (moved) { driver.motion = moved ? "moved" : "still"; });
            go("probed");
            return;
        case "probed":
            if (motion === "probing")
                return;
            closePlayer("end");
            return;
        case "end":
            finish("done");
            return;
        }
    }
}
