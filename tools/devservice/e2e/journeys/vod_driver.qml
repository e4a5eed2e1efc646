import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// On demand, with the player's own controls: the series "归途" from the home page; a click
// halfway along the progress bar; pause and play again; another quality; the speed 1.5X (the
// position then runs half as fast again as the clock); the next episode.
JourneyDriver {
    id: driver

    readonly property int measureMs: 2500
    property real measureStart: 0
    property real positionStart: 0
    property real lastPosition: 0
    property string quality: ""

    // A control of the bar once it is shown.
    function control(name) {
        var item = part(name);
        return item && Items.shown(item) ? item : null;
    }

    function act() {
        switch (step) {
        case "start":
            expectPlay();
            clickHome("set-VS01", "vod", "vodPicture");
            return;
        case "vodPicture":
            awaitPicture("vod", "seek");
            return;
        case "seek":
            var slider = control("progressSlider");
            if (!slider || pc_server.duration <= 0)
                return;
            clickAt(slider, slider.width / 2, slider.height / 2, "seek",
                    { "position": pc_server.position, "duration": pc_server.duration });
            go("seeked");
            return;
        case "seeked":
            // Played on from the new place: the model's own echo of the target is not enough.
            if (pc_server.position < pc_server.duration * 0.5 + 500 || pc_server.playstate !== 25)
                return;
            note({ "event": "seeked", "position": pc_server.position, "duration": pc_server.duration });
            click(control("playButton"), "pause");
            go("paused");
            return;
        case "paused":
            if (pc_server.playstate !== 19)
                return;
            expectPlay();
            framed = true;
            raised = true;
            awaitPicture("paused", "resume");
            return;
        case "resume":
            play(control("playButton"), "resume", "openQualities");
            return;
        case "openQualities":
            click(control("bitrateButton"), "qualities");
            go("quality");
            return;
        case "quality":
            var entry = rateEntry(anotherOpenQuality);
            if (!entry)
                return;
            quality = media_server.mediaCurrentBitrate;
            click(entry, "quality");
            go("qualityChanged");
            return;
        case "qualityChanged":
            if (media_server.mediaCurrentBitrate === quality || pc_server.playstate !== 25)
                return;
            note({ "event": "quality", "from": quality, "to": media_server.mediaCurrentBitrate });
            click(control("speedButton"), "speeds");
            go("speed");
            return;
        case "speed":
            var fast = control("speedEntry3");
            if (!fast)
                return;
            click(fast, "speed");
            go("speedLabel");
            return;
        case "speedLabel":
            if (pc_server.currentSpeed !== "1.5X")
                return;
            positionStart = pc_server.position;
            go("measureStart");
            return;
        case "measureStart":
            // Measured from one position notice to another, a few seconds later.
            if (pc_server.position === positionStart)
                return;
            measureStart = e2e.now();
            positionStart = pc_server.position;
            go("measure");
            return;
        case "measure":
            var elapsed = e2e.now() - measureStart;
            if (elapsed < measureMs || pc_server.position === lastPosition) {
                lastPosition = pc_server.position;
                return;
            }
            note({ "event": "rate", "rate": (pc_server.position - positionStart) / elapsed,
                   "label": control("speedButton").text });
            play(control("nextButton"), "next", "close");
            return;
        case "close":
            closePlayer("end");
            return;
        case "end":
            finish("done");
            return;
        }
    }
}
