import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// A channel the viewer may not simply watch, from the library tree ("Ketu-5 体育"): the player
// window comes up with the notice that says why (the membership offer, or the broadcast-rights
// text), its loading state ends, and its close button closes it. With ORVA_E2E_PAST set, the
// channel's programme guide follows, and the look-back ("回看") of its programme starting at
// that time ("20:00"). With ORVA_E2E_FIRST set, that channel plays first, and the player stays
// open for the click on the member's channel.
JourneyDriver {
    id: driver

    readonly property string past: e2e.argument("PAST")
    readonly property string first: e2e.argument("FIRST")
    property bool firstPlayed: first === ""
    property string noticeOf: "channel"

    // The notice on screen: the membership offer or the broadcast-rights panel; else null.
    function notice() {
        var vip = part("vipMessageBox");
        if (vip && Items.shown(vip))
            return { "panel": "membership", "text": part("vipMessageTitle").text };
        var rights = part("copyrightPanel");
        if (rights && Items.shown(rights))
            return { "panel": "rights", "text": part("copyrightMessage").text };
        return null;
    }

    function act() {
        switch (step) {
        case "start":
            var folder = treeRow("lib-live");
            if (!folder)
                return;
            click(folder, "treeFolder");
            go("channel");
            return;
        case "channel":
            if (!firstPlayed) {
                var free = treeRow(first);
                if (!free)
                    return;
                firstPlayed = true;
                play(free, "first", "channel");
                return;
            }
            var channel = treeRow("ketu5");
            if (!channel)
                return;
            expectPlay();
            click(channel, "channel");
            go("notice");
            return;
        case "notice":
            var shown = notice();
            if (!shown)
                return;
            shown.event = "notice";
            shown.what = noticeOf;
            // Distinct colours of what the picture's area shows around the notice.
            shown.colours = e2e.colourCount(part("pictureArea"));
            note(shown);
            go("settled");
            return;
        case "settled":
            // Nothing is loading any more: the player does not wait on.
            var loading = part("loadingPanel");
            if (loading && Items.shown(loading))
                return;
            note({ "event": "settled", "what": noticeOf, "playstate": pc_server.playstate });
            closePlayer(past !== "" && noticeOf === "channel" ? "guide" : "end");
            return;
        case "guide":
            // The guide button shows while the pointer is over the channel's row.
            var row = Items.shownNamed(mainRoot, "treeRow_ketu5");
            hover(row);
            var guide = Items.named(row, "epgButton");
            if (!Items.shown(guide))
                return;
            click(guide, "guide");
            go("pastProgramme");
            return;
        case "pastProgramme":
            var time = Items.find(mainRoot, function (i) {
                return i.objectName === "epgProgramTime" && i.text === driver.past && Items.shown(i);
            });
            var cell = time ? time.parent : null;
            if (!cell || cell.status !== "回看" || !Items.inView(cell) || !steady(cell, "past"))
                return;
            noticeOf = "lookBack";
            expectPlay();
            click(cell, "lookBack");
            go("notice");
            return;
        case "end":
            finish("done");
            return;
        }
    }
}
