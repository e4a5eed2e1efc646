import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// What the user keeps, through starts of the program on a profile it made itself and that the
// test then damaged (ORVA_E2E_PHASE). "make": the logged-in demo user downloads 片花 (searched,
// played, the player's 下载) until its card on 我的下载 is finished, and opens 观看历史, 我的收藏
// and 我的预约, which takes the service's records into the local store. "after": every notice
// the window shows is written down ("notice") and confirmed; then what 观看历史, 我的收藏 and
// 我的预约 list ("listed") and the card of 片花 ("card"); with ORVA_E2E_PLAY set, 江河 is played
// and the run ends once the service is told. "notices": the notices alone. "fetch": like
// "make", but the download is watched until it has finished or failed, with the failure
// pop-up written down ("failure").
AccountDriver {
    id: driver

    readonly property string phase: e2e.argument("PHASE")
    readonly property bool playAfter: e2e.argument("PLAY") !== ""
    // The tabs looked at in turn, each with what its list should come to show.
    property var tabs: [
        { "tab": "historyTab", "name": "itemTitle", "expect": "山川" },
        { "tab": "saveTab", "name": "itemTitle", "expect": "山川" },
        { "tab": "bookTab", "name": "bookTitle", "expect": "" }
    ]
    property int tabIndex: 0
    property real quietSince: 0

    function popManager() {
        var layer = Items.named(mainRoot, "popDialogManagerLayer");
        return layer ? layer.item : null;
    }
    function dataNotice() {
        var manager = popManager();
        return manager ? Items.named(manager, "dataNotice") : null;
    }
    function entry(id) {
        var page = centrePage();
        return page ? Items.named(page, "entry_" + id) : null;
    }
    function status(id) {
        var e = entry(id);
        return e ? e.itemStatus : -2;
    }
    function card(id) {
        var e = entry(id);
        var seen = { "event": "card", "id": id, "found": e !== null };
        if (e) {
            seen.status = e.itemStatus;
            seen.percent = e.modelData.itemPercent;
            var reason = Items.named(e, "failReasonText");
            seen.reason = reason && Items.shown(reason) ? reason.text : "";
        }
        note(seen);
    }
    // The shown texts of the list's titles on the user centre's page.
    function titles(name) {
        var page = centrePage();
        if (!page)
            return [];
        return Items.findAll(page, function (i) { return i.objectName === name && Items.shown(i); })
            .map(function (i) { return String(i.text); });
    }

    function journey() {
        switch (step) {
        case "start":
            if (phase === "notices" || phase === "after") {
                quietSince = e2e.now();
                go("notices");
            } else if (loggedIn()) {
                search("片花", "enter", "result");
            }
            return;

        // --- a profile with a download and the service's records ---
        case "result":
            clickHome("vod-V1301", "play", "picture1301");
            return;
        case "picture1301":
            awaitPicture("play", "download");
            return;
        case "download":
            click(part("downloadButton"), "download");
            go("added");
            return;
        case "added":
            var mine = page ? Items.shownNamed(page, "myDownloadsButton") : null;
            if (!mine)
                return;
            click(mine, "myDownloads");
            go("downloading");
            return;
        case "downloading":
            stepBoundMs = 90000;
            var state = status("V1301");
            if (state !== 3 && !(phase === "fetch" && state === 4))
                return;
            stepBoundMs = 30000;
            card("V1301");
            if (phase === "fetch") {
                go("failurePopup");
                return;
            }
            tabIndex = 0;
            go("nextTab");
            return;
        case "failurePopup":
            // A failure's pop-up comes with its notice; a finish has none to wait for.
            var failed = Items.named(popManager(), "downloadFailLoader");
            var box = failed && failed.item && failed.item.visible ? failed.item : null;
            if (!box && status("V1301") === 4 && e2e.now() - stepStart < 5000)
                return;
            note({ "event": "failure", "shown": box !== null, "title": box ? box.title : "",
                   "text": box ? box.information : "" });
            finish("done");
            return;

        // --- what the window says, then what the lists show ---
        case "notices":
            var notice = dataNotice();
            if (notice && notice.visible) {
                note({ "event": "notice", "title": notice.title, "text": notice.information });
                click(Items.named(notice, "messageBoxOk"), "noticeOk");
                quietSince = e2e.now();
                return;
            }
            // The store and the settings are looked at before the window; a notice that comes
            // later (a write the store refuses) comes within moments of the first list.
            if (e2e.now() - quietSince < 3000)
                return;
            if (phase === "notices") {
                finish("done");
                return;
            }
            // The lists take the service's records once the user is logged in again.
            if (!loggedIn())
                return;
            tabIndex = 0;
            go("nextTab");
            return;
        case "nextTab":
            if (tabIndex >= tabs.length) {
                openCentre("downloadTab", "downloadCard");
                return;
            }
            openCentre(tabs[tabIndex].tab, "listing");
            return;
        case "listing":
            var tab = tabs[tabIndex];
            var shownTitles = titles(tab.name);
            var expected = shownTitles.some(function (t) { return t.indexOf(tab.expect) >= 0; });
            // A list that never shows what it should is written down as it is after a while.
            if (!(expected && shownTitles.length > 0) && e2e.now() - stepStart < 15000)
                return;
            note({ "event": "listed", "tab": tab.tab, "titles": shownTitles });
            ++tabIndex;
            go("nextTab");
            return;
        case "downloadCard":
            if (!entry("V1301") && e2e.now() - stepStart < 10000)
                return;
            card("V1301");
            if (phase === "make" || !playAfter) {
                finish("done");
                return;
            }
            markLog();
            go("searchPlay");
            return;
        case "searchPlay":
            if (controlled)
                search("江河", "enter", "playResult");
            return;
        case "playResult":
            clickHome("vod-V1002", "playAfter", "played");
            return;
        case "played":
            awaitPicture("playAfter", "tell");
            return;
        case "tell":
            awaitRequest("/openapi/v2/video/record", "POST", "told");
            return;
        case "told":
            finish("done");
            return;
        }
    }
}
