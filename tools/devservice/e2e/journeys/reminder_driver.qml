import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// A booking and its reminder, with the viewer's pointer: Ketu-3 from the home page; in the
// player's programme list the programme starting at ORVA_E2E_AT (the service's clock stands
// shortly before it) is booked with its 预约. The reminder comes up in the corner where the
// pop-up advert sits; the viewer clicks the advert, waits, and answers the reminder's 收看; the
// player's title is read then and once the booked programme has begun.
JourneyDriver {
    id: driver

    property var reminder: null
    property real reminderAt: 0
    property real advertAt: 0
    property var booking: null

    readonly property string at: e2e.argument("AT")

    // The reminder window among what the pop-up manager holds.
    function reminderWindow() {
        var layer = Items.named(mainRoot, "popDialogManagerLayer");
        var manager = layer ? layer.item : null;
        var all = manager ? manager.data : [];
        for (var i = 0; i < all.length; ++i) {
            if (all[i].objectName === "bookNotice")
                return all[i];
        }
        return null;
    }
    function advertWindow() {
        var loader = Items.named(mainRoot, "popAdLoader");
        return loader && loader.item && loader.item.visible ? loader.item : null;
    }
    // The row of the player's programme list that starts at the booked second, or null. At each
    // refresh the list puts the row on air at its top; the booked programme is the next one. The
    // viewer scrolls the day there too, so that a refresh between the driver's look and its press
    // moves nothing under the pointer.
    function bookedRow() {
        var list = part("programmeList");
        if (!list)
            return null;
        for (var i = 0; i < list.model.count; ++i) {
            var onAir = Math.max(0, i - 1);
            if (list.model.get(i).startTime === driver.at && list.indexAt(1, list.contentY + 1) !== onAir)
                list.positionViewAtIndex(onAir, ListView.Beginning);
        }
        return Items.find(list, function (i) {
            return i.objectName.indexOf("programme") === 0 && i._startTime === driver.at;
        });
    }
    function reminderSeen() {
        return e2e.seenOnTop(Items.named(reminder.contentItem, "titleLink"));
    }

    function act() {
        switch (step) {
        case "start":
            uc_server.sigAddOneBookMediaData.connect(function (status, type, record) {
                if (status === "1")
                    driver.booking = JSON.parse(record);
            });
            expectPlay();
            clickHome("live-ketu3", "live", "livePicture");
            return;
        case "livePicture":
            awaitPicture("live", "book");
            return;
        case "book":
            var row = bookedRow();
            var button = row ? Items.named(row, "epgActionButton") : null;
            if (!button || !Items.shown(button) || row.btnTitleText !== "预约" || !Items.inView(button)
                || !steady(button, "book"))
                return;
            note({ "event": "title", "text": part("topBarTitle").text });
            note({ "event": "row", "title": row._title, "times": Items.named(row, "times").text });
            pointerClick(button, "book");
            go("booked");
            return;
        case "booked":
            var bookedNow = bookedRow();
            if (!booking || !bookedNow || bookedNow.btnTitleText !== "已预约")
                return;
            note({ "event": "booking", "uiTime": booking.scheduleUITime, "title": booking.scheduleTitle });
            // The reminder comes within a minute of the start; the pop-up advert a minute after
            // the program started.
            stepBoundMs = 90000;
            go("bothUp");
            return;
        case "bothUp":
            reminder = reminderWindow();
            if (!reminder || !reminder.visible)
                return;
            if (reminderAt === 0)
                reminderAt = e2e.now();
            var advert = advertWindow();
            if (!advert || !advert.visible)
                return;
            // The program puts the reminder back in front once the advert's window has gone to
            // the display: a moment after the advert came, not after this step began.
            if (advertAt === 0)
                advertAt = e2e.now();
            if (e2e.now() - advertAt < 500)
                return;
            stepBoundMs = 30000;
            note({ "event": "reminder", "channel": Items.named(reminder.contentItem, "channelLine").text,
                   "programme": reminder.programmeTitle, "seen": reminderSeen() });
            // The viewer clicks the advert: a window manager brings it forward.
            pointerClick(Items.named(advert.contentItem, "advertPopHeader"), "advert");
            go("afterAdvert");
            return;
        case "afterAdvert":
            // Window requests reach the display server in order; a moment for the last ones.
            if (e2e.now() - stepStart < 1500)
                return;
            note({ "event": "afterAdvert", "seen": reminderSeen(), "visible": reminder.visible });
            go("later");
            return;
        case "later":
            if (e2e.now() - reminderAt < 12000)
                return;
            note({ "event": "later", "visible": reminder.visible, "serviceTime": cm_server.reqGetServiceTime() });
            if (!reminder.visible) {
                finish("done");
                return;
            }
            expectPlay();
            pointerClick(Items.named(reminder.contentItem, "watchLink"), "watch");
            go("watching");
            return;
        case "watching":
            if (reminder.visible || !playing)
                return;
            note({ "event": "watched", "title": part("topBarTitle").text });
            // The booked programme begins a minute or so later.
            stepBoundMs = 120000;
            go("onAir");
            return;
        case "onAir":
            // Past the change, before the rights check half a minute into the programme.
            if (cm_server.reqGetServiceTime() < Number(at) + 15)
                return;
            note({ "event": "onAir", "title": part("topBarTitle").text });
            finish("done");
            return;
        }
    }
}
