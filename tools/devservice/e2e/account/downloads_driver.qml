import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// Downloads through three starts of the program (ORVA_E2E_PHASE). "first": the logged-in demo
// user searches 片花 (Enter), plays it, downloads it from the player's 下载 button with the
// emulator's segments slowed, goes to 我的下载, and pauses and resumes the card there; it ends
// half-way, and the test kills the program. "again": the home page's series 归途 plays, and its
// episodes 1 and 2 are downloaded from the player's episode picker; then 凯途纪录片：江河 plays
// from the player's 猜你喜欢 and is downloaded too; 片花 is back on 我的下载 and resumes.
// "offline": once 我的下载 shows, the emulator drops every connection, and the downloaded 片花
// plays from its card to its end, then is deleted. Every look at a card is written as a "card" event.
AccountDriver {
    id: driver

    readonly property string phase: e2e.argument("PHASE")
    property int pausedPercent: -1
    property real mark: 0
    property int lastPosition: 0

    function entry(id) {
        var page = centrePage();
        return page ? Items.named(page, "entry_" + id) : null;
    }
    function textOf(item, name) {
        var t = Items.named(item, name);
        return t && Items.shown(t) ? t.text : null;
    }
    // What the card of the id shows, written down as a "card" event named `what`.
    function card(id, what) {
        var e = entry(id);
        var seen = { "event": "card", "what": what, "id": id, "found": e !== null };
        if (e) {
            seen.status = e.itemStatus;
            seen.percent = e.modelData.itemPercent;
            seen.picture = String(e.modelData.itemPicture);
            var cover = Items.named(e, "coverPicture");
            seen.pictureShown = cover !== null && cover.status === Image.Ready && Items.shown(cover);
            seen.progress = textOf(e, "progressText");
            seen.state = textOf(e, "stateText");
            var icon = Items.named(e, "stateIcon");
            seen.icon = icon && Items.shown(icon) ? String(icon.source) : "";
            seen.reason = textOf(e, "failReasonText");
            // The tab's section the card is listed in.
            for (var up = e.parent; up; up = up.parent) {
                if (/Section$/.test(up.objectName)) {
                    seen.section = up.objectName;
                    break;
                }
            }
        }
        note(seen);
        return seen;
    }
    // Whether the cards show their pictures; a picture loads a moment after its card shows.
    function coversShown(ids) {
        for (var i = 0; i < ids.length; ++i) {
            var cover = entry(ids[i]) ? Items.named(entry(ids[i]), "coverPicture") : null;
            if (!cover || cover.status !== Image.Ready)
                return false;
        }
        return true;
    }
    function status(id) {
        var e = entry(id);
        return e ? e.itemStatus : -2;
    }
    function percent(id) {
        var e = entry(id);
        return e ? Number(e.modelData.itemPercent) : -1;
    }
    // The entry of the player's 猜你喜欢 with that title, once it is laid out in view.
    function liked(title) {
        var panel = part("sidePanel");
        for (var i = 0; panel && Items.shown(panel); ++i) {
            var e = Items.named(panel, "recommendItem" + i);
            if (!e)
                return null;
            if (e.title === title)
                return Items.shown(e) && Items.inView(e) && steady(e, "liked") ? e : null;
        }
        return null;
    }
    function tabsLit() {
        var nav = Items.named(mainRoot, "userNavigation");
        note({ "event": "tabs", "download": Items.named(nav, "downloadTab").bAlawys,
               "history": Items.named(nav, "historyTab").bAlawys });
    }

    Component.onCompleted: pc_server.positionChanged.connect(function () {
        driver.lastPosition = Math.max(driver.lastPosition, pc_server.position);
    })

    function journey() {
        switch (step) {
        case "start":
            // Downloads are a logged-in user's; what is downloaded plays for anybody.
            if (phase === "offline")
                go("toTab");
            else if (loggedIn())
                go(phase === "first" ? "pace" : "setFromHome");
            return;

        // --- first start ---
        case "pace":
            control("/_dev/pace", { "pathPrefix": "/vodseg/V1301/", "delayMs": 500 });
            go("paced");
            return;
        case "paced":
            if (controlled)
                search("片花", "enter", "singleResult");
            return;
        case "singleResult":
            clickHome("vod-V1301", "playSingle", "singlePicture");
            return;
        case "singlePicture":
            awaitPicture("playSingle", "downloadSingle");
            return;
        case "downloadSingle":
            click(part("downloadButton"), "downloadSingle");
            go("singleAdded");
            return;
        case "singleAdded":
            var mine = page ? Items.shownNamed(page, "myDownloadsButton") : null;
            if (!mine)
                return;
            // The player plays on behind the main window.
            click(mine, "myDownloads");
            go("running");
            return;
        case "running":
            var p = percent("V1301");
            if (status("V1301") !== 0 || p <= 0 || p >= 60)
                return;
            tabsLit();
            card("V1301", "running");
            click(entry("V1301"), "pause");
            go("paused");
            return;
        case "paused":
            // What the engine had under way when it stopped lands first.
            if (status("V1301") !== 1 || e2e.now() - stepStart < 1000)
                return;
            hover(Items.shownNamed(mainRoot, "titleBarLogo"));
            pausedPercent = card("V1301", "paused").percent;
            go("stillPaused");
            return;
        case "stillPaused":
            if (e2e.now() - stepStart < 1500)
                return;
            card("V1301", "stillPaused");
            click(entry("V1301"), "resume");
            go("resumed");
            return;
        case "resumed":
            if (status("V1301") !== 0 || percent("V1301") <= pausedPercent)
                return;
            card("V1301", "resumed");
            go("halfWay");
            return;
        case "halfWay":
            if (percent("V1301") < 50)
                return;
            card("V1301", "killed");
            finish("done");
            return;

        // --- second start: the episodes from the home page's series, then the video again ---
        case "setFromHome":
            clickHome("set-VS01", "playSet", "setPicture");
            return;
        case "setPicture":
            awaitPicture("playSet", "downloadSet");
            return;
        case "downloadSet":
            click(part("downloadButton"), "downloadSet");
            go("pickEpisodes");
            return;
        case "pickEpisodes":
            var first = page ? Items.shownNamed(page, "row_V1101") : null;
            var second = page ? Items.shownNamed(page, "row_V1102") : null;
            if (!first || !second)
                return;
            click(first, "episode1");
            click(second, "episode2");
            click(Items.shownNamed(page, "startButton"), "startSet");
            go("likedVideo");
            return;
        case "likedVideo":
            // Its page hands no picture of it: the play had no reason to ask for one. The picker
            // takes the clicks until it has gone.
            if (Items.shownNamed(page, "startButton") || e2e.now() - stepStart < 1000)
                return;
            var other = liked("凯途纪录片：江河");
            if (other)
                play(other, "playLiked", "downloadLiked");
            return;
        case "downloadLiked":
            click(part("downloadButton"), "downloadLiked");
            go("likedAdded");
            return;
        case "likedAdded":
            var toList = page ? Items.shownNamed(page, "myDownloadsButton") : null;
            if (!toList)
                return;
            click(toList, "likedToList");
            go("listed");
            return;

        // --- both later starts ---
        case "toTab":
            openCentre("downloadTab", "listed");
            return;
        case "listed":
            if (!entry("V1301"))
                return;
            tabsLit();
            if (phase === "offline") {
                // The service goes down: from now on it drops every connection.
                control("/_dev/fault", { "pathPrefix": "/", "dropConnection": true, "count": 1000000 });
                go("offlinePlay");
                return;
            }
            card("V1301", "restarted");
            click(entry("V1301"), "resumeAfterRestart");
            go("finishing");
            return;
        case "finishing":
            // With ORVA_E2E_LINKED set a segment of 片花 was replaced by a link: the task fails.
            // The pointer still rests on the card from the click, and a hovered failed card
            // shows its mark to download again in place of the reason: it moves off first.
            if (e2e.argument("LINKED") !== "" && status("V1301") === 4) {
                hover(Items.shownNamed(mainRoot, "titleBarLogo"));
                go("refused");
                return;
            }
            // Four downloads one after the other.
            stepBoundMs = 90000;
            var set = entry("VS01");
            if (status("V1301") === 3 && set && set.itemStatus === 3 && status("V1002") === 3)
                go("finishedCards");
            return;
        case "refused":
            var failed = entry("V1301");
            var reason = failed ? Items.named(failed, "failReasonText") : null;
            if (!(reason && Items.shown(reason)) && e2e.now() - stepStart < 3000)
                return;
            card("V1301", "refused");
            finish("done");
            return;
        case "finishedCards":
            stepBoundMs = 30000;
            if (!coversShown(["V1301", "VS01", "V1002"]) && e2e.now() - stepStart < 3000)
                return;
            card("V1301", "finished");
            card("VS01", "set");
            card("V1002", "liked");
            finish("done");
            return;

        // --- offline start ---
        case "offlinePlay":
            if (controlled && status("V1301") === 3)
                go("offlineCards");
            return;
        case "offlineCards":
            if (!coversShown(["V1301", "VS01", "V1002"]) && e2e.now() - stepStart < 3000)
                return;
            // Cards of the index, their pictures from the download folder.
            card("V1301", "offline");
            card("VS01", "offlineSet");
            card("V1002", "offlineLiked");
            lastPosition = 0;
            play(entry("V1301"), "offlinePlay", "offlineEnd");
            return;
        case "offlineEnd":
            // The whole video, one file a segment, plays through.
            stepBoundMs = 90000;
            if (pc_server.playstate !== 22 && pc_server.playstate !== 21)
                return;
            stepBoundMs = 30000;
            note({ "event": "ended", "state": pc_server.playstate, "position": lastPosition,
                   "duration": pc_server.duration });
            closeShown("deleteOffline");
            return;
        case "deleteOffline":
            var done = entry("V1301");
            hover(done);
            var bin = Items.named(done, "deleteButton");
            if (!Items.shown(bin))
                return;
            click(bin, "delete");
            go("confirmDelete");
            return;
        case "confirmDelete":
            var confirm = Items.shownNamed(centrePage(), "footerLeftButton");
            if (!confirm)
                return;
            click(confirm, "confirmDelete");
            go("deleted");
            return;
        case "deleted":
            if (entry("V1301"))
                return;
            note({ "event": "gone" });
            finish("done");
            return;
        }
    }
}
