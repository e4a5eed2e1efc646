import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// The episode "归途 第1集" from the home page, whose dispatch answer the test has made name a
// file on this computer as its play address: what the player then shows is noted.
JourneyDriver {
    id: driver

    function shownText(name) {
        var item = part(name);
        return item && Items.shown(item) ? item.text : "";
    }

    function act() {
        switch (step) {
        case "start":
            expectPlay();
            clickHome("set-VS01", "vod", "failing");
            return;
        case "failing":
            var code = shownText("errorCode");
            if (code === "")
                return;
            note({ "event": "failure", "state": pc_server.playstate, "frame": framed,
                   "error": shownText("errorMessage"), "code": code });
            finish("done");
            return;
        }
    }
}
