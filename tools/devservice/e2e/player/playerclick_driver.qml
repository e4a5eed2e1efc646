import QtQuick 2.5
import QtTest 1.2
import "../driveritems.js" as Items

// Runs inside the program (its end-to-end hook): opens the programme guide of ketu1 as the
// video library's programme-list button does, clicks the on-air cell with a real mouse event
// once the guide is drawn and still, and writes every click, play state, window change and
// first drawn frame as a JSON line.
// ORVA_E2E_ROUNDS rounds, ORVA_E2E_PAUSE_MS between them (the task hub holds a play command
// that follows the previous one within 2 s), each playing ORVA_E2E_HOLD_MS (1 s by default)
// from its first frame before the player is closed.
// With ORVA_E2E_SWITCH=1 each round, once the channel has played its hold, also clicks the last
// past programme of the player's side list, which plays it back in the open player, and writes
// the first frame of that play as "switchFrame": the first one drawn once the play state has gone
// to loading and then to playing (the old play's pictures may still come before that).
Item {
    id: driver

    readonly property string channel: "ketu1"
    readonly property int rounds: Math.max(1, Number(e2e.argument("ROUNDS")) || 1)
    readonly property int pauseMs: Number(e2e.argument("PAUSE_MS")) || 2500
    readonly property int holdMs: Number(e2e.argument("HOLD_MS")) || 1000
    readonly property int stepBoundMs: 30000
    readonly property bool switching: e2e.argument("SWITCH") === "1"
    property int round: 0
    property string step: "waitMain"
    property real stepStart: e2e.now()
    property var player: null
    property var video: null
    property bool frameSeen: true
    property string frameEvent: "frame"
    property bool switchLoading: false
    property bool switchArmed: false
    property int lastState: -1
    property bool dayBeforeAsked: false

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
    // What the programme guide shows, for the report of a run that found no on-air cell.
    function guideTexts() {
        var out = [];
        var walk = function (item) {
            if (!item)
                return;
            if (item.objectName === "epgProgramStatusText" || item.objectName === "epgProgramTime")
                out.push(item.text);
            var kids = item.children || [];
            for (var i = 0; i < kids.length && out.length < 200; ++i)
                walk(kids[i]);
        };
        walk(mainRoot);
        var manager = Items.named(mainRoot, "dialogManagerLayer");
        if (manager && manager.item)
            out.push("dialogs: " + manager.item.source + " " + manager.item.status);
        out.push("network: " + cm_server.isNetworkConnected());
        return out;
    }
    // What the player's side list holds, for the report of a run that found no past programme.
    function sideListTexts() {
        var list = Items.named(player.page, "programmeList");
        if (!list)
            return ["no side list"];
        var out = ["rows: " + list.model.count, "now: " + Math.floor(e2e.now() / 1000)];
        for (var i = 0; i < list.model.count && out.length < 60; ++i) {
            var row = Items.named(list, "programme" + i);
            out.push(row ? i + ": " + row._startTime + "-" + row._endTime + (row.bPlaying ? " playing" : "")
                           + (row.videoId !== "" ? " video" : "") + (Items.shown(row) ? "" : " hidden")
                         : i + ": not made");
        }
        return out;
    }
    function click(item, what, extra) {
        var event = extra || {};
        event.event = "click";
        event.what = what;
        event.round = round;
        e2e.record(event);
        events.mouseClick(item, item.width / 2, item.height / 2, Qt.LeftButton, Qt.NoModifier, -1);
    }
    // The side list's last programme that has ended and plays back (not a video of its own), in
    // view. In the first programme of a day the day before's list holds the past ones.
    function lookBackRow() {
        var list = Items.named(player.page, "programmeList");
        if (!list)
            return null;
        var now = e2e.now() / 1000;
        for (var k = list.model.count - 1; k >= 0; --k) {
            var past = Items.named(list, "programme" + k);
            if (past && Number(past._endTime) <= now && past.videoId === "" && Items.shown(past))
                return Items.inView(past) ? past : null;
        }
        var source = Items.named(player.page, "tabSource");
        if (list.model.count > 0 && source && source.currentDay > 0) {
            var dayBefore = Items.named(source, "day" + (source.currentDay - 1));
            if (dayBefore && Items.shown(dayBefore) && !driver.dayBeforeAsked) {
                driver.dayBeforeAsked = true;
                driver.click(dayBefore, "dayBefore");
            }
        }
        return null;
    }
    function attach() {
        player = mainRoot.m_orvaMiniPlayerItem;
        pc_server.playstateChanged.connect(function (code) {
            driver.lastState = pc_server.playstate;
            // The play of the programme clicked has begun: its frames are the ones to wait for.
            if (driver.step === "waitSwitchFrame") {
                if (pc_server.playstate === 11)
                    driver.switchLoading = true;
                else if (pc_server.playstate === 12 && driver.switchLoading && !driver.switchArmed) {
                    driver.switchArmed = true;
                    driver.frameSeen = false;
                }
            }
            e2e.record({ "event": "state", "code": pc_server.playstate, "round": driver.round });
        });
        player.visibleChanged.connect(function () {
            e2e.record({ "event": "window", "visible": driver.player.visible, "round": driver.round });
        });
    }
    function attachVideo() {
        if (video)
            return true;
        video = Items.named(player.page, "videoOutput");
        if (!video)
            return false;
        video.frameRendered.connect(function () {
            if (driver.frameSeen)
                return;
            driver.frameSeen = true;
            e2e.record({ "event": driver.frameEvent, "round": driver.round,
                         "width": driver.player.width, "height": driver.player.height });
        });
        return true;
    }

    TestEvent { id: events }

    Timer {
        id: ticker
        interval: 50
        repeat: true
        running: true
        onTriggered: {
            var bound = driver.step === "settle" ? driver.holdMs + driver.stepBoundMs : driver.stepBoundMs;
            if (e2e.now() - driver.stepStart > bound) {
                driver.finish("timeout", { "step": driver.step, "round": driver.round,
                                           "seen": driver.step === "pickRow" ? driver.sideListTexts() : driver.guideTexts() });
                return;
            }
            switch (driver.step) {
            case "waitMain":
                if (!mainRoot.m_orvaMiniPlayerItem || !Items.mainPageUp(mainRoot))
                    return;
                driver.attach();
                e2e.record({ "event": "ready" });
                driver.go("openGuide");
                return;
            case "openGuide":
                media_server.setEpgProgramTitle(driver.channel);
                cm_server.reqShowProgramInfoPage(driver.channel);
                po_server.reqShowEPGListByChannelInfo(JSON.stringify({
                    "itemId": driver.channel, "itemUrl": "", "itemName": driver.channel }), -1);
                driver.go("waitCell");
                return;
            case "waitCell":
                var cell = Items.find(mainRoot, function (i) {
                    // "直播" before the channel plays, "正在直播" while it does.
                    return i.objectName === "epgProgramStatusText" && (i.text === "直播" || i.text === "正在直播")
                            && i.width > 0 && Items.shown(i);
                });
                if (!cell || !Items.inView(cell))
                    return;
                // A viewer clicks a cell already on screen, not one still being drawn.
                driver.go("waitDrawn");
                e2e.whenDrawn(cell, 150, 5000, function () {
                    driver.frameSeen = false;
                    driver.frameEvent = "frame";
                    driver.click(cell, "onAir");
                    driver.go("waitFrame");
                });
                return;
            case "waitDrawn":
                return;
            case "waitFrame":
                driver.attachVideo();
                if (!driver.frameSeen)
                    return;
                driver.go("settle");
                return;
            case "settle":
                // A moment of picture before the grab.
                if (e2e.now() - driver.stepStart < driver.holdMs)
                    return;
                // Not yet switched in this round: the frame it waits for is still the click's.
                if (driver.switching && driver.frameEvent === "frame") {
                    driver.dayBeforeAsked = false;
                    driver.go("pickRow");
                    return;
                }
                e2e.record({ "event": "grab", "round": driver.round,
                             "colours": e2e.colourCount(Items.named(driver.player.page, "pictureArea")) });
                driver.click(Items.named(driver.player.page, "closeButton"), "close");
                driver.go("waitClosed");
                return;
            case "pickRow":
                var row = driver.lookBackRow();
                if (!row)
                    return;
                driver.go("waitRowDrawn");
                e2e.whenDrawn(row, 150, 5000, function () {
                    driver.switchLoading = false;
                    driver.switchArmed = false;
                    driver.frameEvent = "switchFrame";
                    // Before the click: its play state may change inside it.
                    driver.go("waitSwitchFrame");
                    driver.click(row, "lookBack", { "start": Number(row._startTime), "end": Number(row._endTime) });
                });
                return;
            case "waitRowDrawn":
                return;
            case "waitSwitchFrame":
                if (!driver.switchArmed || !driver.frameSeen)
                    return;
                driver.go("settle");
                return;
            case "waitClosed":
                if (driver.player.visible || driver.lastState !== 20)
                    return;
                e2e.record({ "event": "closed", "round": driver.round });
                driver.round += 1;
                if (driver.round >= driver.rounds) {
                    driver.finish("done");
                    return;
                }
                driver.go("pause");
                return;
            case "pause":
                if (e2e.now() - driver.stepStart >= driver.pauseMs)
                    driver.go("openGuide");
                return;
            }
        }
    }
}
