import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// A live channel with the service's default pre-roll advert: the advert plays with its
// countdown and the skip offer, then the programme with moving pictures; the viewer watches a
// while (the heartbeats) and closes the player.
JourneyDriver {
    id: driver

    readonly property int watchMs: Number(e2e.argument("WATCH_MS")) || 7500
    property real programmeSince: 0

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
            // From here on, what is watched is the programme.
            expectPlay();
            awaitPicture("programme", "watch");
            return;
        case "watch":
            if (programmeSince === 0)
                programmeSince = e2e.now();
            if (e2e.now() - programmeSince < watchMs)
                return;
            closePlayer("end");
            return;
        case "end":
            finish("done");
            return;
        }
    }
}
