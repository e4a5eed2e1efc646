import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// A live channel with the service's default pre-roll advert: the advert plays with its
// countdown and the skip offer; the viewer takes 精简模式 while it plays; then the programme
// with moving pictures, and a double click on the bar leaves 精简模式 (the bar's buttons then,
// "topButtons"); the viewer watches a while (the heartbeats), pauses (the pause advert) and
// closes the player.
JourneyDriver {
    id: driver

    readonly property int watchMs: Number(e2e.argument("WATCH_MS")) || 7500
    property real programmeSince: 0

    // Which of the top bar's buttons show, by name.
    function topButtons(what) {
        var names = ["shareButton", "downloadButton", "favouriteButton", "topButton", "compactButton",
                     "mainWindowButton"];
        var shown = [];
        for (var i = 0; i < names.length; ++i) {
            var item = part(names[i]);
            if (item && Items.shown(item))
                shown.push(names[i]);
        }
        note({ "event": "topButtons", "what": what, "shown": shown });
    }

    function act() {
        switch (step) {
        case "start":
            expectPlay();
            clickHome("live-ketu1", "homeLive", "advert");
            return;
        case "advert":
            var toast = part("adToastBox");
            var timer = part("adTimerLayer");
            var shown = toast && Items.shown(toast) ? "toast" : timer && timer.item && Items.shown(timer.item) ? "timer" : "";
            if (!media_server.isPlayingAd() || shown === "")
                return;
            note({ "event": "advert", "notice": shown, "countdown": part("adCountdown").text,
                   "offer": Items.shown(part("adSkipOffer")) });
            go("compact");
            return;
        case "compact":
            hover(part("pictureArea"));
            var compact = part("compactButton");
            if (!compact || !Items.shown(compact))
                return;
            click(compact, "compact");
            // From here on, what is watched is the programme.
            expectPlay();
            awaitPicture("programme", "leaveCompact");
            return;
        case "leaveCompact":
            var title = part("topBarTitle");
            hover(title);
            if (!cm_server.isMiniMode || !Items.shown(title))
                return;
            doubleClick(title, "leaveCompact");
            go("leftCompact");
            return;
        case "leftCompact":
            if (cm_server.isMiniMode)
                return;
            topButtons("afterCompact");
            go("watch");
            return;
        case "watch":
            if (programmeSince === 0)
                programmeSince = e2e.now();
            if (e2e.now() - programmeSince < watchMs)
                return;
            go("pause");
            return;
        case "pause":
            // The viewer pauses with the bar's button: the pause advert shows its picture.
            hover(part("pictureArea"));
            var button = part("playButton");
            if (!button || !Items.shown(button))
                return;
            click(button, "pause");
            go("pauseAdvert");
            return;
        case "pauseAdvert":
            var layer = part("adPauseLayer");
            var view = layer && layer.item ? layer.item.item : null;
            if (pc_server.playstate !== 19 || !view || !Items.shown(view) || view.imageStatus !== Image.Ready)
                return;
            note({ "event": "pauseAdvert", "picture": String(view.imageSource) });
            closePlayer("end");
            return;
        case "end":
            finish("done");
            return;
        }
    }
}
