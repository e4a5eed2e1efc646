import QtQuick 2.5
import "../driveritems.js" as Items

// Runs inside the program (its end-to-end hook): waits until the main page is up and the
// start-up's own writes (database, settings, log, caches) have had a moment, then ends.
Item {
    id: driver

    readonly property int settleMs: 1500
    readonly property int boundMs: 60000
    readonly property real started: e2e.now()
    property real upAt: 0

    Timer {
        interval: 50
        repeat: true
        running: true
        onTriggered: {
            if (e2e.now() - driver.started > driver.boundMs) {
                e2e.record({ "event": "timeout" });
                stop();
            } else if (driver.upAt === 0 && Items.mainPageUp(mainRoot)) {
                driver.upAt = e2e.now();
                e2e.record({ "event": "ready" });
            } else if (driver.upAt > 0 && e2e.now() - driver.upAt >= driver.settleMs) {
                e2e.record({ "event": "done" });
                stop();
            }
        }
    }
}
