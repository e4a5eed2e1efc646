import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// The boss key through the X server while the pop-up advert is up: pressed once it hides the
// main window and the advert ("bossHidden"), pressed again it brings both back ("bossShown").
JourneyDriver {
    id: driver

    function advertWindow() {
        var loader = Items.named(mainRoot, "popAdLoader");
        return loader ? loader.item : null;
    }
    function press(what, next) {
        note({ "event": "key", "what": what, "sent": e2e.pressKey("Alt+L") });
        go(next);
    }

    function act() {
        switch (step) {
        // The pop-up advert comes a minute after the program started.
        case "start":
            stepBoundMs = 90000;
            var advert = advertWindow();
            if (!advert || !advert.visible || e2e.now() - stepStart < 500)
                return;
            stepBoundMs = 30000;
            note({ "event": "advert" });
            press("bossHide", "hidden");
            return;
        // What is still on screen a moment after the main window went.
        case "hidden":
            if (mainRoot.visible || e2e.now() - stepStart < 1000)
                return;
            note({ "event": "bossHidden", "advert": advertWindow().visible });
            press("bossShow", "shown");
            return;
        case "shown":
            if (!mainRoot.visible || e2e.now() - stepStart < 1000)
                return;
            note({ "event": "bossShown", "advert": advertWindow().visible });
            finish("done");
            return;
        }
    }
}
