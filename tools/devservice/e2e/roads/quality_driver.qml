import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// The quality menu as a viewer uses it, with the X display's pointer: "Ketu-1 综合" from the home
// page, then 标清, 高清 and 流畅 from the menu in turn, each watched for a stretch ("stretch"
// events: the label shown, when it was shown steadily, and whether the picture still moved at
// its end); then "归途 第1集", 流畅 chosen, and 下一集, whose 第2集 is watched the same. The test
// reads which variant's segments the emulator served in each stretch.
JourneyDriver {
    id: driver

    readonly property var liveChoices: ["标清", "高清", "流畅"]
    readonly property int settleMs: 6000
    readonly property int stretchMs: 10000
    property int choice: 0
    property string wanted: ""
    property string what: ""
    property string afterQuality: ""
    property string afterStretch: ""
    property real stretchFrom: 0
    property real stretchTo: 0
    property string stretchMotion: ""
    property int stretchProbe: 0

    function control(name) {
        var item = part(name);
        return item && Items.shown(item) ? item : null;
    }
    function title() {
        var t = part("topBarTitle");
        return t ? String(t.text) : "";
    }
    // The programme itself plays, past any advert.
    function programmePlays() {
        return driver.playing && [24, 25, 26, 27, 28].indexOf(pc_server.playstate) >= 0 && !media_server.isPlayingAd();
    }
    // The bars hide while the pointer rests: a viewer moves it over the picture first.
    function wakeBars() {
        var area = part("pictureArea");
        hover(area, area.width / 3 + (e2e.now() % 9), area.height / 3);
    }
    // Watches the play for a stretch once it has settled, then goes on to `next`.
    function stretch(name, next) {
        what = name;
        afterStretch = next;
        stretchFrom = e2e.now() + settleMs;
        stretchMotion = "";
        go("stretch");
    }
    function choose(label, name, next) {
        wanted = label;
        what = name;
        afterQuality = next;
        go("qualities");
    }

    function act() {
        switch (step) {
        case "start":
            expectPlay();
            clickHome("live-ketu1", "live", "livePicture");
            return;
        case "livePicture":
            awaitPicture("live", "liveOpened");
            return;
        case "liveOpened":
            stretch("live", "liveChoice");
            return;
        case "liveChoice":
            if (choice >= liveChoices.length) {
                closePlayer("vod");
                return;
            }
            choose(liveChoices[choice], "live" + choice, "liveChosen");
            ++choice;
            return;
        case "liveChosen":
            stretch(what, "liveChoice");
            return;
        case "vod":
            expectPlay();
            clickHome("set-VS01", "vod", "vodPicture");
            return;
        case "vodPicture":
            awaitPicture("vod", "vodProgramme");
            return;
        case "vodProgramme":
            if (!programmePlays())
                return;
            choose("流畅", "vodChosen", "vodChosenStretch");
            return;
        case "vodChosenStretch":
            stretch(what, "nextEpisode");
            return;
        case "nextEpisode":
            wakeBars();
            var next = control("nextButton");
            if (!next)
                return;
            expectPlay();
            pointerClick(next, "nextButton");
            stepBoundMs = 60000; // the next episode's pre-roll comes first
            go("nextPlays");
            return;
        case "nextPlays":
            if (title().indexOf("第2集") < 0 || !programmePlays())
                return;
            stepBoundMs = 30000;
            stretch("nextEpisode", "close");
            return;
        case "close":
            closePlayer("end");
            return;
        case "end":
            finish("done");
            return;

        case "qualities":
            if (!programmePlays())
                return;
            wakeBars();
            var button = control("bitrateButton");
            if (!button)
                return;
            pointerClick(button, "qualities");
            go("quality");
            return;
        case "quality":
            var panel = part("ratePanel");
            if (!panel || !panel.visible) {
                // A click while the bar was still coming up opened nothing: the viewer clicks again.
                if (e2e.now() - stepStart > 3000)
                    go("qualities");
                return;
            }
            var entry = rateEntry(function (i) { return String(i.text) === driver.wanted; });
            if (!entry)
                return;
            note({ "event": "choose", "what": what, "label": wanted, "from": media_server.mediaCurrentBitrate });
            pointerClick(entry, what);
            go("qualityChanged");
            return;
        case "qualityChanged":
            if (String(media_server.mediaCurrentBitrate).indexOf(wanted) < 0 || !programmePlays())
                return;
            go(afterQuality);
            return;
        case "stretch":
            if (!programmePlays()) {
                // The stretch begins again, and a probe still on its way is not its answer.
                stretchFrom = e2e.now() + settleMs;
                stretchMotion = "";
                ++stretchProbe;
            }
            if (e2e.now() < stretchFrom + stretchMs)
                return;
            // A picture that stands still under a playing state is no stretch of the label.
            if (stretchMotion === "") {
                stretchMotion = "probing";
                stretchTo = e2e.now();
                var probe = ++stretchProbe;
                e2e.probeMotion(part("pictureArea"), "stretch " + what, function (moved) {
                    if (probe === driver.stretchProbe)
                        driver.stretchMotion = moved ? "moved" : "still";
                });
                return;
            }
            if (stretchMotion === "probing")
                return;
            note({ "event": "stretch", "what": what, "label": media_server.mediaCurrentBitrate,
                   "from": stretchFrom, "to": stretchTo, "title": title(), "moved": stretchMotion === "moved" });
            go(afterStretch);
            return;
        }
    }
}
