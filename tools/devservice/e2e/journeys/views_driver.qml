import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// The multi-angle view and the match view, from the home page's "多视角" and "赛事" buttons:
// each opens in the player's side panel and plays its first entry by itself.
JourneyDriver {
    id: driver

    // Notes the view once its first entry is on screen, then watches the picture.
    function awaitView(entry, what, next) {
        var first = part(entry);
        if (!first || !Items.shown(first))
            return;
        note({ "event": "view", "what": what });
        awaitPicture(what, next);
    }

    function act() {
        switch (step) {
        case "start":
            expectPlay();
            clickHome("multiview-MICRO1", "multiAngle", "angleView");
            return;
        case "angleView":
            awaitView("angle0", "multiAngle", "closeAngles");
            return;
        case "closeAngles":
            closePlayer("match");
            return;
        case "match":
            expectPlay();
            clickHome("game-G01", "match", "matchView");
            return;
        case "matchView":
            awaitView("liveEntry0", "match", "closeMatch");
            return;
        case "closeMatch":
            closePlayer("end");
            return;
        case "end":
            finish("done");
            return;
        }
    }
}
