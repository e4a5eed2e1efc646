import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// A dialog the viewer opened in the main window while a video plays, and a play that starts
// without a click in the player, as a login's replay or the next video does: the player window
// comes forward again, and the dialog is still seen in front of it.
JourneyDriver {
    id: driver

    property var dialog: null

    function act() {
        switch (step) {
        case "start":
            expectPlay();
            clickHome("set-VS01", "vod", "vodPicture");
            return;
        case "vodPicture":
            awaitPicture("vod", "openDialog");
            return;
        case "openDialog":
            // The viewer goes back to the main window and opens the settings there.
            e2e.raiseWindow(mainRoot);
            cm_server.reqMenuShowSystemSettingDialog();
            go("dialogShown");
            return;
        case "dialogShown":
            dialog = Items.shownNamed(mainRoot, "dialogBody");
            if (!dialog || !e2e.seenOnTop(dialog))
                return;
            note({ "event": "dialog", "seen": true });
            // A play that starts while the dialog is open, as a login's replay or the next
            // video does: nobody clicked in the player.
            note({ "event": "click", "what": "replay" });
            expectPlay();
            pa_server.reqPlayWebPageMedia(JSON.stringify({
                "eventType": "FirePlayEvent", "szItemId": "V1301", "title": "片花", "videoType": 2,
                "sourceType": 1, "adid": "", "fc": "", "sc": "", "vipFlag": "0" }));
            go("replaying");
            return;
        case "replaying":
            if (!playing || !player.visible)
                return;
            // Window requests reach the display server in order; a moment for the last ones.
            if (e2e.now() - stepStart < 1500)
                return;
            note({ "event": "replayed", "dialogShown": Items.shown(dialog), "dialogSeen": e2e.seenOnTop(dialog),
                   "playerVisible": player.visible });
            finish("done");
            return;
        }
    }
}
