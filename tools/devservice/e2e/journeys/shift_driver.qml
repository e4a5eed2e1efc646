import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// Going back in a live channel and to a past programme: "Ketu-1 综合" from the library tree, a
// click on the time-shift bar halfway back into what has been broadcast of the programme, the
// pointer over the bar's grip to read the time watched, the back-to-live button; then the channel's programme guide (the tree row's guide button) and a
// past programme's "回看".
JourneyDriver {
    id: driver

    // The guide's cell whose state pill reads the text, on screen and in view; else null.
    function guideCell(status) {
        var pill = Items.find(mainRoot, function (i) {
            return i.objectName === "epgProgramStatusText" && i.text === status && i.width > 0 && Items.shown(i);
        });
        return pill && Items.inView(pill) && steady(pill, status) ? pill : null;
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
            play(channel, "live", "seekBack");
            return;
        case "seekBack":
            var slider = part("progressSlider");
            var duration = pc_server.duration / 1000;
            if (!slider || !Items.shown(slider) || duration <= 5 || !media_server.isSupportShifttime)
                return;
            // Halfway into what has been broadcast of the programme so far.
            var aired = cm_server.reqGetServiceTime() - media_server.getCurrentProgramBeginTime();
            var at = 0.5 * Math.min(aired, duration) / duration;
            expectPlay();
            clickAt(slider, slider.width * at, slider.height / 2, "shift", { "at": at });
            awaitPicture("shift", "pointAtGrip");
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
            var past = guideCell("回看");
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
