import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// Favourites and a subscription reminder. The logged-in demo user plays 江河 (searched), adds
// it to the favourites with the player's 收藏, takes it out and adds it again there, closes
// the player and clears 我的收藏 (删除全部). In the programme guide of Ketu-1 the programme after the one on air
// (the emulator's clock stands 100 s before it) is subscribed with 预约; the reminder comes up,
// and its 收看 plays the channel.
AccountDriver {
    id: driver

    property var reminder: null

    function favourite() {
        hover(part("pictureArea"));
        var button = part("favouriteButton");
        return button && Items.shown(button) ? button : null;
    }
    // The favourites page's title that holds the text, or null.
    function savedEntry(text) {
        var page = centrePage();
        return page ? Items.find(page, function (i) {
            return i.objectName === "itemTitle" && String(i.text).indexOf(text) >= 0 && Items.shown(i);
        }) : null;
    }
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

    function journey() {
        switch (step) {
        case "start":
            if (loggedIn())
                search("江河", "enter", "result");
            return;
        case "result":
            expectPlay();
            clickHome("vod-V1002", "playFilm", "filmShown");
            return;
        case "filmShown":
            awaitPicture("playFilm", "add");
            return;
        case "add":
            var button = favourite();
            if (!button)
                return;
            note({ "event": "favourite", "what": "before", "checked": button.checked });
            click(button, "favouriteAdd");
            go("added");
            return;
        case "added":
            if (!favourite() || !favourite().checked)
                return;
            note({ "event": "favourite", "what": "added", "checked": true });
            click(favourite(), "favouriteRemove");
            go("removed");
            return;
        case "removed":
            if (!favourite() || favourite().checked)
                return;
            note({ "event": "favourite", "what": "removed", "checked": false });
            click(favourite(), "favouriteAgain");
            go("again");
            return;
        case "again":
            if (!favourite() || !favourite().checked)
                return;
            closeShown("toSaved");
            return;
        case "toSaved":
            openCentre("saveTab", "listed");
            return;
        case "listed":
            var clear = Items.shownNamed(centrePage(), "saveDeleteAll");
            if (!clear || !savedEntry("江河"))
                return;
            // The seeded ones come with it: 山川, and the series 归途 under 剧集.
            if (!(savedEntry("山川") && savedEntry("归途")) && e2e.now() - stepStart < 10000)
                return;
            note({ "event": "saved", "titles": Items.findAll(centrePage(), function (i) {
                return i.objectName === "itemTitle" && Items.shown(i);
            }).map(function (i) { return String(i.text); }) });
            click(clear, "favouritesClear");
            go("confirmClear");
            return;
        case "confirmClear":
            var confirm = Items.shownNamed(centrePage(), "footerLeftButton");
            if (!confirm)
                return;
            click(confirm, "confirmClear");
            go("deleted");
            return;
        case "deleted":
            if (savedEntry("江河"))
                return;
            note({ "event": "favourite", "what": "deleted" });
            go("guide");
            return;

        case "guide":
            // The video library's programme-list button of Ketu-1 asks for this.
            media_server.setEpgProgramTitle("ketu1");
            cm_server.reqShowProgramInfoPage("ketu1");
            po_server.reqShowEPGListByChannelInfo(JSON.stringify({ "itemId": "ketu1", "itemUrl": "", "itemName": "Ketu-1 综合" }), -1);
            go("book");
            return;
        case "book":
            // The first programme that can be booked: the one after the programme on air.
            var grid = Items.shownNamed(mainRoot, "epgProgramGrid");
            var cell = grid ? Items.firstDownColumns(Items.findAll(grid, function (i) {
                return i.objectName === "epgProgramStatusText" && i.text === "预约" && Items.shown(i);
            }), grid) : null;
            if (!cell || !Items.inView(cell))
                return;
            note({ "event": "booked", "programme": Items.named(cell.parent.parent, "epgProgramName").text });
            click(Items.named(cell.parent, "epgBookArea"), "book");
            // The reminder comes within a minute of the programme's start.
            stepBoundMs = 60000;
            go("reminded");
            return;
        case "reminded":
            reminder = reminderWindow();
            if (!reminder || !reminder.visible)
                return;
            stepBoundMs = 30000;
            note({ "event": "reminder", "channel": Items.named(reminder.contentItem, "channelLine").text,
                   "programme": reminder.programmeTitle });
            expectPlay();
            click(Items.named(reminder.contentItem, "watchLink"), "watch");
            awaitPicture("watch", "end");
            return;
        case "end":
            finish("done");
            return;
        }
    }
}
