import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// Every way to log in, through two starts of the program (ORVA_E2E_PHASE). "first", from the
// user centre's 登录/注册: a wrong password (after the slide puzzle) is refused in the dialog;
// then the SMS code the emulator sent logs the demo user in; 退出登录; the QR code, scanned on
// the emulator; 退出登录; QQ, through the service's page. "again": the user is logged in by
// the start alone. Written: the tabs' colours ("tabs"), the refusal, and each login ("in")
// and logout ("out").
AccountDriver {
    id: driver

    readonly property string phase: e2e.argument("PHASE")
    readonly property string mobile: "13800000000"
    property var dialog: null
    property int hole: -1
    property string smsCode: ""
    property string next: ""

    // The login dialog of the main window's dialog manager, when it shows.
    function loginDialog() {
        var layer = Items.named(mainRoot, "dialogManagerLayer");
        var manager = layer ? layer.item : null;
        var shown = manager && manager.item && manager.item.accountView ? manager.item : null;
        return shown && shown.visible && Items.shown(shown.accountView) ? shown : null;
    }
    function view(name) {
        return Items.named(dialog.accountView, name);
    }
    function navigation(name) {
        var page = centrePage();
        var nav = page ? Items.named(page, "userNavigation") : null;
        return nav ? Items.shownNamed(nav, name) : null;
    }
    function tabs(what) {
        note({ "event": "tabs", "what": what, "sms": String(view("smsTab").color),
               "password": String(view("passwordTab").color) });
    }
    // The puzzle over the dialog, once its picture is in.
    function puzzle() {
        var check = dialog.accountView.puzzle;
        var picture = check ? Items.named(check, "puzzleBackground") : null;
        return check && check.visible && check.token !== "" && picture && picture.status === Image.Ready ? check : null;
    }
    // Solves the puzzle that the last click opens, then goes on to `then`.
    function solvePuzzle(then) {
        next = then;
        hole = -1;
        go("puzzle");
    }
    function loggedInAs(how, then) {
        next = then;
        note({ "event": "awaitIn", "how": how });
        go("awaitIn");
    }
    function startLogin(then) {
        next = then;
        go("openDialog");
    }

    function journey() {
        switch (step) {
        case "start":
            openCentre("historyTab", phase === "first" ? "loginEntry" : "auto");
            return;
        case "auto":
            // Nothing is clicked: the start alone logs the user in.
            loggedInAs("auto", "end");
            return;
        case "loginEntry":
            startLogin("wrongPassword");
            return;
        case "openDialog":
            var entry = navigation("loginButton");
            if (!entry)
                return;
            click(entry, "loginEntry");
            go("dialogShown");
            return;
        case "dialogShown":
            dialog = loginDialog();
            if (!dialog)
                return;
            go(next);
            return;

        case "wrongPassword":
            if (!keyboardReady())
                return;
            tabs("opened");
            click(view("passwordTab"), "passwordTab");
            tabs("password");
            typeInto(view("accountInput"), "demo");
            typeInto(view("codeInput"), "Wrong999");
            go("wrongLogin");
            return;
        case "wrongLogin":
            if (!view("loginButton").enabled)
                return;
            click(view("loginButton"), "wrongLogin");
            solvePuzzle("refused");
            return;
        case "puzzle":
            var check = puzzle();
            if (!check || hole === -2)
                return;
            if (hole === -1) {
                hole = -2;
                Items.askPuzzleHole(origin, check.token, function (x) { driver.hole = x; });
                return;
            }
            dragPuzzle(Items.named(check, "puzzleSlider"), hole);
            go(next);
            return;
        case "refused":
            var info = Items.named(dialog, "loginInfoBox");
            if (!info || !info.active)
                return;
            note({ "event": "refused", "text": Items.named(info, "dialogText").text,
                   "dialog": loginDialog() !== null, "loggedIn": loggedIn() });
            click(Items.shownNamed(info, "footerLeftButton"), "closeInfo");
            go("smsLogin");
            return;

        case "smsLogin":
            // Until the box has faded out, it takes the clicks meant for the dialog.
            if (Items.named(dialog, "loginInfoBox").visible)
                return;
            click(view("smsTab"), "smsTab");
            tabs("sms");
            typeInto(view("accountInput"), mobile);
            click(view("getCodeLink"), "getCode");
            solvePuzzle("smsSent");
            return;
        case "smsSent":
            // The code the emulator sent to the phone.
            if (smsCode === "" && !looking)
                ask("/_dev/sms/last?mobile=" + mobile, function (answer) { driver.smsCode = answer.code; });
            if (smsCode === "")
                return;
            typeInto(view("codeInput"), smsCode);
            click(view("loginButton"), "smsLogin");
            loggedInAs("sms", "logoutSms");
            return;
        case "logoutSms":
            click(navigation("logoutButton"), "logout");
            next = "qrLogin";
            go("awaitOut");
            return;

        case "qrLogin":
            startLogin("qrView");
            return;
        case "qrView":
            click(Items.named(dialog, "viewSwitch"), "qrSwitch");
            go("qrScan");
            return;
        case "qrScan":
            var code = Items.named(dialog, "qrcodeView").strQrCode;
            if (code === "")
                return;
            // The phone app scans the code and confirms.
            control("/_dev/qr/confirm", { "qrcode": code });
            loggedInAs("qr", "logoutQr");
            return;
        case "logoutQr":
            click(navigation("logoutButton"), "logout");
            next = "socialLogin";
            go("awaitOut");
            return;

        case "socialLogin":
            startLogin("qq");
            return;
        case "qq":
            click(Items.named(dialog, "qqButton"), "qq");
            loggedInAs("qq", "end");
            return;

        case "awaitIn":
            var name = navigation("nickName");
            if (!loggedIn() || !name || name.text === "")
                return;
            note({ "event": "in", "nickname": name.text });
            go(next);
            return;
        case "awaitOut":
            if (loggedIn() || !navigation("loginButton"))
                return;
            note({ "event": "out" });
            go(next);
            return;
        case "end":
            finish("done");
            return;
        }
    }
}
