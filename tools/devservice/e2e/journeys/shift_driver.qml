import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// Going back in a live channel and to a past programme: "Ketu-1 综合" from the library tree, a
// click on the time-shift bar halfway back into what has been broadcast of the programme, the
// pointer over the bar's grip to read the time watched, the back-to-live button; then the channel's programme guide (the tree row's guide button) and a
// past programme's "回看".
//
// ORVA_E2E_PHASE "midnight": the service's clock stands just before midnight; the channel plays
// over it, and the side list and the guide's 今天 are read once the new day has begun.
JourneyDriver {
    id: driver

    readonly property string phase: e2e.argument("PHASE")
    property bool guideAsked: false

    // The wait for midnight is a minute of play.
    stepBoundMs: phase === "midnight" ? 120000 : 30000

    // The side list's rows and the one marked 播放中 (its 0-based row, -1 for none).
    function sideList() {
        var list = part("programmeList");
        var rows = [];
        for (var i = 0; list && i < list.model.count; ++i)
            rows.push({ "title": list.model.get(i).title, "start": Number(list.model.get(i).startTime) });
        var marked = Items.find(page, function (item) {
            return item.objectName.indexOf("programme") === 0 && item.bPlaying === true;
        });
        return { "rows": rows, "playing": marked ? Number(marked.objectName.substring("programme".length)) : -1,
                 "tagShown": marked ? Items.shown(Items.named(marked, "playingTag")) : false };
    }
    function guideRows() {
        var grid = Items.named(mainRoot, "epgProgramGrid");
        var rows = [];
        for (var i = 0; grid && i < grid.model.count; ++i) {
            var p = grid.model.get(i);
            rows.push({ "title": p.programName, "start": Number(p.programStatTime), "status": p.programStatus });
        }
        return rows;
    }

    function act() {
        switch (step) {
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
            play(channel, "live", phase === "midnight" ? "newDay" : "seekBack");
            return;
        case "newDay":
            // A few seconds into the new day, so that the list has had its turn to follow.
            var midnight = Number(e2e.argument("MIDNIGHT"));
            if (cm_server.reqGetServiceTime() < midnight + 8)
                return;
            note({ "event": "sideList", "list": sideList(), "now": cm_server.reqGetServiceTime() });
            go("midnightGuide");
            return;
        case "midnightGuide":
            var tree = Items.shownNamed(mainRoot, "treeRow_ketu1");
            if (!guideAsked) {
                e2e.raiseWindow(mainRoot);
                hover(tree);
                var button = Items.named(tree, "epgButton");
                if (!Items.shown(button))
                    return;
                guideAsked = true;
                click(button, "guide");
                return;
            }
            var rows = guideRows();
            if (rows.length === 0 || Items.shownNamed(mainRoot, "epgBusy"))
                return;
            note({ "event": "guide", "rows": rows });
            finish("done");
            return;
        case "seekBack":
            var slider = part("progressSlider");
            if (!slider || !Items.shown(slider) || pc_server.duration <= 5000 || !media_server.isSupportShifttime)
                return;
            shiftBack(slider, "pointAtGrip");
            return;
        case "pointAtGrip":
            hover(part("pictureArea"));
            var bar = part("progressSlider");
            var grip = bar ? Items.named(bar, "sliderGrip") : null;
            if (!grip || !Items.shown(bar) || bar.value <= 0)
                return;
            hover(bar, grip.x + grip.width / 2, bar.height / 2);
            go("shiftTime");
            return;
        case "shiftTime":
            var tip = part("segmentTip");
            if (!tip || !Items.shown(tip))
                return;
            note({ "event": "shiftTime", "text": part("segmentTipTime").text });
            go("backToLive");
            return;
        case "backToLive":
            var back = part("backLiveButton");
            if (!back || !Items.shown(back))
                return;
            play(back, "backToLive", "openGuide");
            return;
        case "openGuide":
            // The guide button shows while the pointer is over the channel's row.
            var row = Items.shownNamed(mainRoot, "treeRow_ketu1");
            hover(row);
            var guide = Items.named(row, "epgButton");
            if (!Items.shown(guide))
                return;
            click(guide, "guide");
            go("pastProgramme");
            return;
        case "pastProgramme":
            var past = pastProgrammePill();
            if (!past)
                return;
            play(past, "lookBack", "close");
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
