import QtQuick 2.5
import QtTest 1.2
import "driveritems.js" as Items

// What every journey's driver shares: one step a tick, each bounded; clicks with real mouse
// events; and, written as JSON lines, the player's states ("state"), its window ("window",
// "raised" once it is the topmost window), the first frame after each play ("frame") and the
// picture's motion ("motion"). A journey overrides act() with its own steps, starting at
// "start", and ends with finish("done").
Item {
    id: driver

    property string step: "waitMain"
    property real stepStart: e2e.now()
    property int stepBoundMs: 30000
    property bool acting: false
    readonly property var player: mainRoot ? mainRoot.m_orvaMiniPlayerItem : null
    readonly property var page: player ? player.page : null
    // Of the play asked last: playing (a play state reached since), its first frame drawn then,
    // its window raised, its picture's motion ("" before the probe, then "probing", "moved" or
    // "still").
    property bool playing: false
    property bool framed: false
    property bool raised: false
    property string motion: ""
    // Where the shared steps go on to, and what the picture's probe is named.
    property string after: ""
    property string motionWhat: ""
    property var video: null
    // The home page's element to click ("webClick"), and where it lies once the page said so.
    property string webElement: ""
    property string webWhat: ""
    property var webSpot: null
    // Since when shiftBack() waits for the programme on air to have aired enough, or 0.
    property real airingSince: 0

    // The journey's own steps.
    function act() {}

    function go(next) {
        step = next;
        stepStart = e2e.now();
    }
    function finish(kind, extra) {
        var event = extra || {};
        event.event = kind;
        e2e.record(event);
        step = "finished";
        ticker.stop();
    }
    function note(event) {
        e2e.record(event);
    }
    // The pointer goes there first, as a hand moves it: hover reactions happen before the click.
    // `extra` adds to the "click" event.
    function clickAt(item, x, y, what, extra) {
        var event = extra || {};
        event.event = "click";
        event.what = what;
        e2e.record(event);
        events.mouseMove(item, x, y, -1, Qt.NoButton);
        events.mouseClick(item, x, y, Qt.LeftButton, Qt.NoModifier, -1);
    }
    function click(item, what) {
        clickAt(item, item.width / 2, item.height / 2, what);
    }
    function doubleClick(item, what) {
        e2e.record({ "event": "click", "what": what });
        events.mouseMove(item, item.width / 2, item.height / 2, -1, Qt.NoButton);
        events.mouseDoubleClickSequence(item, item.width / 2, item.height / 2, Qt.LeftButton, Qt.NoModifier, -1);
    }
    // A click of the X display's pointer at the item's centre (or at x, y in it), as a viewer's
    // hand makes it: the window the display shows at that spot gets it, whatever covers the item.
    // The pointer travels there first; no step runs until the press has come, as a viewer looks
    // again only after clicking.
    property real handBusyUntil: 0
    function pointerClick(item, what, x, y) {
        e2e.record({ "event": "click", "what": what });
        var ms = e2e.pointerClick(item, x === undefined ? item.width / 2 : x, y === undefined ? item.height / 2 : y);
        if (ms < 0) {
            finish("error", { "step": step, "message": "the X display took no click" });
            return;
        }
        // And a moment for the program to take the last of it.
        handBusyUntil = e2e.now() + ms + 50;
    }
    // The pointer over the item (at its centre unless x and y are given), without a click.
    function hover(item, x, y) {
        events.mouseMove(item, x === undefined ? item.width / 2 : x, y === undefined ? item.height / 2 : y, -1,
                         Qt.NoButton);
    }
    // An item of the player page by name, or null.
    function part(name) {
        return page ? Items.named(page, name) : null;
    }
    // The label of the library tree's row of that node, once the tree is idle and the row in
    // view; else null.
    function treeRow(vid) {
        var tree = Items.named(mainRoot, "videoLibraryTree");
        var row = Items.shownNamed(mainRoot, "treeRow_" + vid);
        if (!tree || tree.isLoading || !row || row.node.loading || !Items.inView(row) || !steady(row, vid))
            return null;
        return Items.named(row, "rowLabel");
    }
    // The entry of the open quality panel that `accept` takes, once laid out (the panel places
    // its entries after it opens: until then each sits at the first one's place, and a click
    // there chooses another quality); else null.
    function rateEntry(accept) {
        var panel = part("ratePanel");
        if (!panel || !panel.visible)
            return null;
        var entry = Items.find(panel, function (i) {
            return i.objectName.indexOf("rateEntry") === 0 && Items.shown(i) && accept(i);
        });
        return entry && steady(entry, "rateEntry") ? entry : null;
    }
    // For rateEntry: another quality than the one in use, open to a viewer not logged in.
    function anotherOpenQuality(entry) {
        return !entry.checked && !Items.shown(Items.named(entry, "loginBadge"));
    }
    // The item is where it was at the previous look under the same key, and its window has drawn
    // twice since: lists lay their rows out in the frame after they make them, and a click aimed
    // before that lands elsewhere (the later of two frames was made after the look). Only the same
    // item counts: a new row not laid out yet sits where an earlier row of the list was seen.
    property var spots: ({})
    function steady(item, key) {
        var at = item.mapToItem(null, 0, 0);
        var spot = at.x + "," + at.y + "," + item.width + "," + item.height;
        var frames = e2e.framesDrawn(item);
        var seen = spots[key];
        if (seen !== undefined && seen.item === item && seen.spot === spot)
            return frames < 0 || frames >= seen.frames + 2;
        spots[key] = { "item": item, "spot": spot, "frames": frames };
        return false;
    }
    // A play is asked for now: what it shows is watched afresh.
    function expectPlay() {
        playing = false;
        framed = false;
        raised = false;
        motion = "";
    }
    // Clicks the item to play something, then waits for the window on top, a frame and
    // moving pictures before going on to `next`.
    function play(item, what, next) {
        expectPlay();
        click(item, what);
        awaitPicture(what, next);
    }
    function awaitPicture(what, next) {
        after = next;
        motionWhat = what;
        go("picture");
    }
    // The guide's first past programme's "回看", once it is shown and stays in place; null before.
    // Within the day's first programme today's guide has none yet: after 3 s of the step without
    // one, the day before is chosen, as a viewer would.
    function pastProgrammePill() {
        var pill = Items.find(mainRoot, function (i) {
            return i.objectName === "epgProgramStatusText" && i.text === "回看" && i.width > 0 && Items.shown(i);
        });
        if (pill)
            return Items.inView(pill) && steady(pill, "回看") ? pill : null;
        if (e2e.now() - stepStart < 3000 || Items.shownNamed(mainRoot, "epgBusy"))
            return null;
        var today = Items.find(mainRoot, function (i) {
            return /^epgDate\d+$/.test(i.objectName) && i.selected && Items.shown(i);
        });
        var before = today ? Items.shownNamed(mainRoot, "epgDate" + (Number(today.objectName.slice(7)) - 1)) : null;
        if (before) {
            click(before, "dayBefore");
            stepStart = e2e.now();
        }
        return null;
    }
    // Clicks the live bar halfway into what has aired of the programme on air, then awaits its
    // picture before `next`. A click on the grip (the live edge, 11 px either side) asks for where
    // it already is, and one on the bar's first pixels goes to the window's left resize edge
    // above them, so the click lands between the two: a programme begun moments ago is waited
    // for, three minutes at most.
    function shiftBack(slider, next) {
        var duration = pc_server.duration / 1000;
        var aired = Math.min(cm_server.reqGetServiceTime() - media_server.getCurrentProgramBeginTime(), duration);
        var gripX = Math.max(slider.value, aired / duration) * slider.width;
        var x = Math.min(0.5 * aired / duration * slider.width, gripX - 14);
        var edge = Items.named(player, "resizeGrip_l");
        var lowest = edge && edge.enabled ? edge.mapToItem(slider, edge.width, 0).x + 2 : 2;
        if (x < lowest) {
            if (airingSince === 0)
                airingSince = e2e.now();
            if (e2e.now() - airingSince > 180000)
                finish("timeout", { "step": step, "aired": aired, "gripX": gripX });
            else
                stepStart = e2e.now(); // the wait has its own bound
            return;
        }
        airingSince = 0;
        expectPlay();
        clickAt(slider, x, slider.height / 2, "shift", { "at": x / slider.width });
        awaitPicture("shift", next);
    }
    // Clicks the home page's element (its HTML id) with a real mouse event once the page shows
    // it, then goes on to `next`.
    function clickHome(element, what, next) {
        webElement = element;
        webWhat = what;
        webSpot = null;
        after = next;
        go("webClick");
    }
    // Closes the player with its own button and waits until it is hidden and stopped.
    function closePlayer(next) {
        after = next;
        click(part("closeButton"), "close");
        go("closing");
    }
    // What the player shows, for the report of a run that stopped on the way.
    function seen() {
        var out = { "step": step, "network": cm_server.isNetworkConnected() };
        if (player) {
            out.player = player.visible;
            out.playstate = pc_server.playstate;
            var loading = part("loadingPanel");
            out.loading = loading ? Items.shown(loading) : null;
            var message = part("errorMessage");
            out.error = message && Items.shown(message) ? message.text : "";
            var code = part("errorCode");
            out.code = code && Items.shown(code) ? code.text : "";
        }
        return out;
    }

    function attach() {
        pc_server.playstateChanged.connect(function () {
            var code = pc_server.playstate;
            e2e.record({ "event": "state", "code": code });
            // PLAY_MEDIA and the playing states of an advert, live, on demand, shift, look-back.
            if (code === 13 || (code >= 24 && code <= 28))
                driver.playing = true;
        });
        player.visibleChanged.connect(function () {
            e2e.record({ "event": "window", "visible": driver.player.visible });
        });
    }
    function watchFrames() {
        if (video)
            return;
        video = part("videoOutput");
        if (!video)
            return;
        video.frameRendered.connect(function () {
            if (driver.framed || !driver.playing)
                return;
            driver.framed = true;
            e2e.record({ "event": "frame" });
        });
    }
    // The shared steps; false when the step is the journey's own.
    function shared() {
        switch (step) {
        case "waitMain":
            if (!player || !Items.mainPageUp(mainRoot))
                return true;
            attach();
            e2e.record({ "event": "ready" });
            go("start");
            return true;
        case "picture":
            watchFrames();
            if (!raised && player.visible && e2e.onTop(player)) {
                raised = true;
                e2e.record({ "event": "raised" });
            }
            if (!raised || !framed || motion === "probing")
                return true;
            if (motion === "") {
                motion = "probing";
                e2e.probeMotion(part("pictureArea"), motionWhat, function (moved) {
                    driver.motion = moved ? "moved" : "still";
                });
                return true;
            }
            go(after);
            return true;
        case "webClick":
            var view = Items.shownNamed(mainRoot, "homeWebPage");
            view = view ? view.item : null;
            // The view's "loading" ends a moment before its signal takes the load's cover off,
            // and a click on the cover is lost, as a viewer's would be.
            if (!view || view.loading || Items.shownNamed(view, "webCover"))
                return true;
            if (webSpot === null) {
                webSpot = "asked";
                // A viewer scrolls the page to an item below the fold before clicking it.
                view.runJavaScript("(function () { var e = document.getElementById('" + webElement + "');"
                                   + " if (!e) return ''; e.scrollIntoView({ block: 'center' });"
                                   + " var r = e.getBoundingClientRect();"
                                   + " return [r.left + r.width / 2, r.top + r.height / 2]; })()",
                                   function (spot) { driver.webSpot = spot === "" ? null : spot; });
                return true;
            }
            if (webSpot === "asked")
                return true;
            e2e.record({ "event": "click", "what": webWhat });
            events.mouseClick(view, webSpot[0], webSpot[1], Qt.LeftButton, Qt.NoModifier, -1);
            go(after);
            return true;
        case "closing":
            // Stopped; or closed while the next video after an end was still asked for (11),
            // which then never starts.
            if (player.visible || [20, 11].indexOf(pc_server.playstate) < 0)
                return true;
            e2e.record({ "event": "closed" });
            go(after);
            return true;
        }
        return false;
    }

    // In the main window, so that events without a focused window still find it.
    parent: mainRoot

    TestEvent { id: events }

    Timer {
        id: ticker
        interval: 50
        repeat: true
        running: true
        onTriggered: {
            // Events sent in a step may turn the event loop; a step runs once at a time.
            if (driver.acting)
                return;
            if (e2e.now() - driver.stepStart > driver.stepBoundMs) {
                driver.finish("timeout", driver.seen());
                return;
            }
            if (e2e.now() < driver.handBusyUntil)
                return;
            driver.acting = true;
            try {
                if (!driver.shared())
                    driver.act();
            } catch (e) {
                driver.finish("error", { "step": driver.step, "message": String(e) });
            }
            driver.acting = false;
        }
    }
}
