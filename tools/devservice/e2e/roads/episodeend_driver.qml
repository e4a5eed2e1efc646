import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// The end of an episode as a viewer meets it, with the X display's pointer: "归途 第1集" from the
// home page, with its adverts; the quality 流畅; a click on the progress bar three seconds before
// the end. The episode ends, its post-roll plays and 第2集 follows ("next"); there 下一集 asks for
// 第3集, a members' episode, which shows its offer ("nextByButton").
JourneyDriver {
    id: driver

    readonly property real endLeadMs: 3000
    property string quality: ""

    function control(name) {
        var item = part(name);
        return item && Items.shown(item) ? item : null;
    }
    function title() {
        var t = part("topBarTitle");
        return t ? String(t.text) : "";
    }
    // The programme itself plays, past its adverts.
    function programmePlays() {
        return pc_server.playstate === 25 && pc_server.duration > 0 && pc_server.position > 0
               && !media_server.isPlayingAd();
    }

    function act() {
        switch (step) {
        case "start":
            expectPlay();
            clickHome("set-VS01", "vod", "vodPicture");
            return;
        case "vodPicture":
            awaitPicture("vod", "programme");
            return;
        case "programme":
            if (!programmePlays())
                return;
            hover(part("pictureArea"));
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
                    go("programme");
                return;
            }
            var entry = rateEntry(function (i) { return String(i.text) === "流畅"; });
            if (!entry)
                return;
            quality = media_server.mediaCurrentBitrate;
            pointerClick(entry, "quality");
            go("qualityChanged");
            return;
        case "qualityChanged":
            if (media_server.mediaCurrentBitrate === quality || !programmePlays())
                return;
            note({ "event": "quality", "from": quality, "to": media_server.mediaCurrentBitrate });
            go("seekEnd");
            return;
        case "seekEnd":
            hover(part("pictureArea"));
            var slider = control("progressSlider");
            if (!slider || !programmePlays())
                return;
            var x = slider.width * (pc_server.duration - endLeadMs) / pc_server.duration;
            note({ "event": "nearEnd", "title": title(), "quality": media_server.mediaCurrentBitrate });
            pointerClick(slider, "seek", x, slider.height / 2);
            // The rest of the episode, its post-roll, the next one's pre-roll.
            stepBoundMs = 60000;
            go("ending");
            return;
        case "ending":
            if (title().indexOf("第2集") < 0 || !programmePlays())
                return;
            note({ "event": "next", "after": e2e.now() - stepStart });
            stepBoundMs = 30000;
            go("nextButton");
            return;
        case "nextButton":
            hover(part("pictureArea"));
            var next = control("nextButton");
            if (!next)
                return;
            pointerClick(next, "nextButton");
            go("nextClicked");
            return;
        case "nextClicked":
            var offer = part("vipMessageBox");
            if (title().indexOf("第3集") < 0 || !offer || !Items.shown(offer))
                return;
            note({ "event": "nextByButton" });
            finish("done");
            return;
        }
    }
}
