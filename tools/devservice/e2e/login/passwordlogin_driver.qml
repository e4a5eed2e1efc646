import QtQuick 2.5
import QtQuick.Window 2.2
import QtTest 1.2
import "../driveritems.js" as Items

// Runs inside the program (its end-to-end hook): logs the demo user in as a user would, from
// the user centre's "登录/注册" through the password tab and the slide puzzle, with real mouse
// and key events. The puzzle's hole comes from the emulator (ORVA_E2E_ORIGIN). Writes each
// step, the hole, the drag and the nickname the navigation panel then shows as JSON lines.
Item {
    id: driver

    readonly property string origin: e2e.argument("ORIGIN")
    readonly property string account: "demo"
    readonly property string password: "Demo1234"
    readonly property string nickname: "演示用户"
    readonly property int stepBoundMs: 30000
    readonly property int settleMs: 2000
    property string step: "waitMain"
    property real stepStart: e2e.now()
    property bool acting: false
    property var dialog: null
    property var puzzle: null
    property int hole: -1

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
    function click(item, what) {
        e2e.record({ "event": "click", "what": what });
        events.mouseClick(item, item.width / 2, item.height / 2, Qt.LeftButton, Qt.NoModifier, -1);
    }
    function type(field, text) {
        click(field, field.objectName);
        for (var i = 0; i < text.length; ++i)
            events.keyClickChar(text.charAt(i), Qt.NoModifier, -1);
    }
    // What the main window's dialog manager holds, when it is the login dialog.
    function openDialog() {
        var layer = Items.named(mainRoot, "dialogManagerLayer");
        var manager = layer ? layer.item : null;
        return manager && manager.item && manager.item.accountView ? manager.item : null;
    }
    // What the login road shows, for the report of a run that stopped on the way.
    function seen() {
        var out = { "step": step };
        try {
            if (dialog) {
                var info = Items.named(dialog, "loginInfoBox");
                out.info = info && info.visible ? String(info.dialogTitle) : "";
                out.loginType = dialog.accountView.currentLoginType;
                var account = Items.named(dialog.accountView, "accountInput");
                var code = Items.named(dialog.accountView, "codeInput");
                out.fields = [account.text, code.text.length, account.activeFocus, code.activeFocus];
            }
            if (puzzle) {
                var result = Items.named(puzzle, "puzzleResult");
                out.puzzle = result && result.visible ? result.text : "";
            }
        } catch (e) {
            out.gone = String(e);
        }
        var open = openDialog();
        out.dialog = open ? String(open) + " visible " + open.visible : "none";
        out.network = cm_server.isNetworkConnected();
        out.keyboard = String(mainRoot.Window.window.activeFocusItem);
        var name = Items.named(mainRoot, "nickName");
        out.nickname = name ? name.text : null;
        return out;
    }
    // The emulator tells where the hole of this puzzle is.
    function askHole(token) {
        Items.askPuzzleHole(origin, token, function (x) {
            if (x < 0) {
                driver.finish("error", { "message": "no hole for the puzzle" });
                return;
            }
            driver.hole = x;
            e2e.record({ "event": "hole", "x": x });
        });
    }
    function drag(slider, to) {
        var at = Items.dragGrip(events, slider, to);
        e2e.record({ "event": "drag", "to": to, "grip": at });
    }
    // One step of the login road a tick.
    function act() {
        if (e2e.now() - stepStart > stepBoundMs) {
            finish("timeout", seen());
            return;
        }
        switch (step) {
        case "waitMain":
            if (!Items.mainPageUp(mainRoot) || !Items.shownNamed(mainRoot, "titleBarUserCenterButton"))
                return;
            e2e.record({ "event": "ready" });
            go("focusWindow");
            return;
        case "focusWindow":
            // Keys reach only the window that has the keyboard. A real click in the page would
            // give it that (the program's page is a window inside the main window); events sent
            // by the driver do not, so it asks for the keyboard as that click would.
            var window = mainRoot.Window.window;
            if (window.activeFocusItem === null) {
                window.requestActivate();
                return;
            }
            go("waitCentre");
            click(Items.shownNamed(mainRoot, "titleBarUserCenterButton"), "userCentre");
            return;
        case "waitCentre":
            var navigation = Items.shownNamed(mainRoot, "userNavigation");
            var entry = navigation ? Items.shownNamed(navigation, "loginButton") : null;
            if (!entry)
                return;
            go("waitDialog");
            click(entry, "loginEntry");
            return;
        case "waitDialog":
            var shown = openDialog();
            if (!shown || !shown.visible || !Items.shown(shown.accountView))
                return;
            dialog = shown;
            go("typeFields");
            click(Items.named(shown.accountView, "passwordTab"), "passwordTab");
            return;
        case "typeFields":
            if (dialog.accountView.currentLoginType !== 1)
                return;
            go("pressLogin");
            type(Items.named(dialog.accountView, "accountInput"), account);
            type(Items.named(dialog.accountView, "codeInput"), password);
            return;
        case "pressLogin":
            var button = Items.named(dialog.accountView, "loginButton");
            if (!button.enabled)
                return;
            go("waitPuzzle");
            click(button, "login");
            return;
        case "waitPuzzle":
            var check = dialog.accountView.puzzle;
            var picture = check ? Items.named(check, "puzzleBackground") : null;
            if (!check || !check.visible || check.token === "" || !picture || picture.status !== Image.Ready)
                return;
            puzzle = check;
            hole = -1;
            go("waitHole");
            askHole(check.token);
            return;
        case "waitHole":
            if (hole < 0)
                return;
            go("waitNickname");
            drag(Items.named(puzzle, "puzzleSlider"), hole);
            return;
        case "waitNickname":
            var name = Items.find(mainRoot, function (i) {
                return i.objectName === "nickName" && i.text === nickname && Items.shown(i);
            });
            if (!name)
                return;
            e2e.record({ "event": "nickname", "text": name.text });
            go("settle");
            return;
        case "settle":
            // Time for a second login request, should one follow.
            if (e2e.now() - stepStart >= settleMs)
                finish("done");
            return;
        }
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
            driver.acting = true;
            try {
                driver.act();
            } catch (e) {
                driver.finish("error", { "step": driver.step, "message": String(e) });
            }
            driver.acting = false;
        }
    }
}
