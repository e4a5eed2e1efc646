import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// One road of the engine, as the service's switches chose it, watched as a viewer watches a
// whole programme: the live channel "Ketu-1 综合" from the library tree, the time shift back into
// it, a past programme of its guide ("回看") and the episode "归途 第1集" from the home page. Each
// is watched for ORVA_E2E_WATCH_MS after its first frame, the picture probed every few seconds
// ("watch" events: moved or still, the position and the state); the live channel's and the
// episode's quality is changed, the past programme and the episode are sought into, and each is
// watched a little more.
JourneyDriver {
    id: driver

    readonly property int watchMs: Number(e2e.argument("WATCH_MS")) || 60000
    readonly property int probeEveryMs: 4000
    property string watching: ""
    property string watchNext: ""
    property real watchStart: 0
    property real watchEnd: 0
    property real lastProbe: 0
    property bool probing: false
    property string quality: ""
    property real seekFraction: 0

    stepBoundMs: Math.max(30000, watchMs + 20000)

    function control(name) {
        var item = part(name);
        return item && Items.shown(item) ? item : null;
    }
    // Watches what plays for `ms`, then goes on to `next`.
    function watch(what, ms, next) {
        watching = what;
        watchNext = next;
        watchStart = e2e.now();
        watchEnd = watchStart + ms;
        lastProbe = 0;
        go("watching");
    }
    function watchStep() {
        if (probing)
            return;
        var now = e2e.now();
        // Once no further probe is due within the stretch, nothing more of it is looked at.
        if (now >= watchEnd || (lastProbe > 0 && lastProbe + probeEveryMs >= watchEnd)) {
            go(watchNext);
            return;
        }
        if (now - lastProbe < probeEveryMs)
            return;
        lastProbe = now;
        probing = true;
        var position = pc_server.position;
        var state = pc_server.playstate;
        e2e.probeMotion(part("pictureArea"), watching + "@" + Math.round((now - watchStart) / 1000), function (moved) {
            driver.probing = false;
            note({ "event": "watch", "what": driver.watching, "moved": moved, "position": position,
                   "after": pc_server.position, "state": state, "stateAfter": pc_server.playstate,
                   "duration": pc_server.duration, "at": now - driver.watchStart });
        });
    }
    // The bars hide while the pointer rests: a viewer moves it over the picture first.
    function wakeBars() {
        var area = part("pictureArea");
        hover(area, area.width / 3 + (e2e.now() % 9), area.height / 3);
    }
    // A click at `fraction` of the progress bar, then the play watched from there before `next`.
    function seekTo(what, fraction, next) {
        wakeBars();
        var bar = control("progressSlider");
        if (!bar || pc_server.duration <= 0)
            return;
        watching = what;
        watchNext = next;
        seekFraction = fraction;
        clickAt(bar, bar.width * fraction, bar.height / 2, what + "Seek",
                { "position": pc_server.position, "duration": pc_server.duration });
        go("seeked");
    }
    function openQualities(next) {
        wakeBars();
        var button = control("bitrateButton");
        if (!button)
            return;
        pointerClick(button, "qualities");
        watchNext = next;
        go("quality");
    }
    function qualityStep() {
        var entry = rateEntry(anotherOpenQuality);
        if (!entry)
            return;
        quality = media_server.mediaCurrentBitrate;
        pointerClick(entry, watching + "Quality");
        go("qualityChanged");
    }

    function act() {
        switch (step) {
        case "watching":
            watchStep();
            return;
        case "quality":
            qualityStep();
            return;
        case "qualityChanged":
            if (media_server.mediaCurrentBitrate === quality || !driver.playing)
                return;
            note({ "event": "quality", "what": watching, "from": quality, "to": media_server.mediaCurrentBitrate });
            watch(watching + "AfterQuality", 12000, watchNext);
            return;
        case "start":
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
            play(channel, "live", "watchLive");
            return;
        case "watchLive":
            watch("live", watchMs, "liveQuality");
            return;
        case "liveQuality":
            openQualities("shift");
            return;
        case "shift":
            wakeBars();
            var slider = control("progressSlider");
            if (!slider || pc_server.duration <= 5000 || !media_server.isSupportShifttime)
                return;
            shiftBack(slider, "watchShift");
            return;
        case "watchShift":
            watch("shift", 20000, "openGuide");
            return;
        case "openGuide":
            e2e.raiseWindow(mainRoot);
            var row = Items.shownNamed(mainRoot, "treeRow_ketu1");
            hover(row);
            var guide = Items.named(row, "epgButton");
            if (!Items.shown(guide))
                return;
            click(guide, "guide");
            go("pastProgramme");
            return;
        case "pastProgramme":
            var pill = pastProgrammePill();
            if (!pill)
                return;
            play(pill, "lookBack", "watchLookBack");
            return;
        case "watchLookBack":
            // A past programme has no choice of quality: a seek into it instead.
            watch("lookBack", watchMs, "lookBackSeek");
            return;
        case "lookBackSeek":
            seekTo("lookBack", 0.6, "closeLookBack");
            return;
        case "closeLookBack":
            closePlayer("vod");
            return;
        case "vod":
            expectPlay();
            clickHome("set-VS01", "vod", "vodPicture");
            return;
        case "vodPicture":
            awaitPicture("vod", "vodQuality");
            return;
        case "vodQuality":
            // The episode is two minutes long: its quality changes first, then it plays on, and
            // the seek goes forward past where it has got to, the rest watched before its end.
            watching = "vod";
            openQualities("watchVod");
            return;
        case "watchVod":
            watch("vod", watchMs, "vodSeek");
            return;
        case "vodSeek":
            seekTo("vod", 0.85, "close");
            return;
        case "seeked":
            if (pc_server.position < pc_server.duration * seekFraction - 5000 || !driver.playing)
                return;
            note({ "event": "seeked", "what": watching, "position": pc_server.position,
                   "duration": pc_server.duration, "fraction": seekFraction });
            watch(watching + "Seeked", 12000, watchNext);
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
