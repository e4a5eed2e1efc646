import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// Full screen as a viewer takes it, with the X display's pointer: "Ketu-1 综合" from the home
// page, the bar's full-screen button clicked, and the pointer left where it was, on the bar. Once
// it has rested past the bars' hide time, what shows is written ("rested", with the bar's place);
// the pointer then moves on to the picture and the bars come back ("moved").
JourneyDriver {
    id: driver

    property real restedSince: 0
    // The page hides its bars 5 s after the pointer's last move; the rest lasts a little longer.
    readonly property int restMs: 7000

    function bars() {
        return part("barManager");
    }

    function act() {
        switch (step) {
        case "start":
            expectPlay();
            clickHome("live-ketu1", "live", "livePicture");
            return;
        case "livePicture":
            awaitPicture("live", "fullScreen");
            return;
        case "fullScreen":
            var area = part("pictureArea");
            e2e.pointerMove(area, area.width / 3 + (e2e.now() % 9), area.height / 3);
            var button = part("fullScreenButton");
            if (!button || !Items.shown(button) || !steady(button, "fullScreen"))
                return;
            pointerClick(button, "fullScreen");
            go("inFullScreen");
            return;
        case "inFullScreen":
            if (!cm_server.isFullScreen)
                return;
            restedSince = e2e.now();
            go("resting");
            return;
        case "resting":
            if (e2e.now() - restedSince < restMs)
                return;
            var b = bars();
            var corner = b.mapToGlobal(0, 0);
            note({ "event": "rested", "bars": Items.shown(b), "top": Items.shown(part("topBar")),
                   "fullScreen": cm_server.isFullScreen, "barX": corner.x, "barY": corner.y, "barW": b.width,
                   "barH": b.height });
            // The hand moves on to the picture.
            var picture = part("pictureArea");
            if (!e2e.pointerMove(picture, picture.width / 2, picture.height / 3)) {
                finish("error", { "step": step, "message": "the X display took no move" });
                return;
            }
            go("moved");
            return;
        case "moved":
            if (!Items.shown(bars()))
                return;
            note({ "event": "moved" });
            finish("done");
            return;
        }
    }
}
