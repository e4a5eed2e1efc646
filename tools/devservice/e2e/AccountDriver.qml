import QtQuick 2.5
import QtQuick.Window 2.2
import QtTest 1.2
import "driveritems.js" as Items

// What the journeys of the account, the library and downloads share on top of JourneyDriver:
// the emulator's control routes, the title bar's search, the user centre's tabs and the wait
// for a logged-in user. A journey writes its own steps in journey(), starting at "start"; these
// steps go on to the step named by `after` when done.
JourneyDriver {
    id: driver

    readonly property string origin: e2e.argument("ORIGIN")
    // The emulator answered the last control request.
    property bool controlled: true
    property string searchWord: ""
    property string searchHow: ""
    property string centreTab: ""
    // The request awaited by awaitRequest (a path prefix and a method), the emulator's log
    // position it is looked for after, and whether a look is under way.
    property string awaitedPath: ""
    property string awaitedMethod: ""
    property real logMark: 0
    property bool looking: false

    function journey() {}

    // Posts to one of the emulator's /_dev/ routes; `controlled` turns true with the answer.
    function control(path, body) {
        controlled = false;
        var request = new XMLHttpRequest();
        request.onreadystatechange = function () {
            if (request.readyState !== XMLHttpRequest.DONE)
                return;
            if (request.status !== 200) {
                driver.finish("error", { "message": "the emulator refused " + path, "status": request.status });
                return;
            }
            driver.controlled = true;
        };
        request.open("POST", origin + path);
        request.send(JSON.stringify(body));
    }
    // Notes where the emulator's request log stands; `controlled` turns true with the answer.
    function markLog() {
        controlled = false;
        readLog("/_dev/none", 0, function (answer) {
            driver.logMark = answer.next;
            driver.controlled = true;
        });
    }
    // Goes on to `next` once the emulator has logged a request of the method under the path
    // after the last markLog().
    function awaitRequest(path, method, next) {
        awaitedPath = path;
        awaitedMethod = method;
        after = next;
        go("awaitRequest");
    }
    function readLog(path, since, done) {
        ask("/_dev/requests?since=" + since + "&path=" + encodeURIComponent(path), done);
    }
    // Gets one of the emulator's /_dev/ answers and hands its JSON to done; `looking` is true
    // while the question is out, and an answer that is not 200 is dropped.
    function ask(target, done) {
        looking = true;
        var request = new XMLHttpRequest();
        request.onreadystatechange = function () {
            if (request.readyState !== XMLHttpRequest.DONE)
                return;
            driver.looking = false;
            if (request.status !== 200)
                return;
            try {
                done(JSON.parse(request.responseText));
            } catch (e) {
            }
        };
        request.open("GET", origin + target);
        request.send();
    }
    // Searches the word from the title bar, with "enter" or the magnifier ("button"); the home
    // page then shows the results.
    function search(word, how, next) {
        searchWord = word;
        searchHow = how;
        after = next;
        go("searchFocus");
    }
    // Opens the user centre from the title bar's button and then the tab named so.
    function openCentre(tabName, next) {
        centreTab = tabName;
        after = next;
        e2e.raiseWindow(mainRoot);
        click(Items.shownNamed(mainRoot, "titleBarUserCenterButton"), "userCentre");
        go("centreTab");
    }
    function centrePage() {
        return Items.shownNamed(mainRoot, "userCenter");
    }
    function loggedIn() {
        return uc_server.reqIsLoad();
    }
    // Closes the player with its own button, once its window is in front, the pointer over the
    // picture has brought the bars back (they hide while nothing moves) and no dialog of the
    // page covers them.
    function closeShown(next) {
        after = next;
        go("revealBars");
    }
    // Keys reach only the window that has the keyboard; a click in a field gives it that,
    // except for events that the driver sends: false until the window has it.
    function keyboardReady() {
        var window = mainRoot.Window.window;
        if (window.activeFocusItem !== null)
            return true;
        window.requestActivate();
        return false;
    }
    // Clicks the field and types the text into it, key by key, over what it held.
    function typeInto(field, text) {
        click(field, field.objectName);
        events.keyClick(Qt.Key_A, Qt.ControlModifier, -1);
        events.keyClick(Qt.Key_Delete, Qt.NoModifier, -1);
        for (var i = 0; i < text.length; ++i)
            events.keyClickChar(text.charAt(i), Qt.NoModifier, -1);
    }
    // Drags the slide puzzle's grip over its slider to the hole.
    function dragPuzzle(slider, hole) {
        Items.dragGrip(events, slider, hole);
    }

    function act() {
        switch (step) {
        case "searchFocus":
            if (!keyboardReady())
                return;
            // The user comes back to the main window, over the player when that was in front.
            e2e.raiseWindow(mainRoot);
            var input = Items.shownNamed(mainRoot, "searchInput");
            click(input, "searchBox");
            // Chinese words arrive whole from an input method.
            input.text = searchWord;
            if (searchHow === "enter") {
                note({ "event": "click", "what": "searchEnter" });
                events.keyClick(Qt.Key_Return, Qt.NoModifier, -1);
            } else {
                click(Items.shownNamed(mainRoot, "searchButton"), "searchButton");
            }
            go(after);
            return;
        case "revealBars":
            // A user brings the player's window forward to reach its button.
            if (!e2e.onTop(player)) {
                e2e.raiseWindow(player);
                return;
            }
            var area = part("pictureArea");
            if (!area)
                return;
            hover(area);
            var close = part("closeButton");
            if (!close || !Items.shown(close) || Items.shownNamed(page, "popupBackdropArea"))
                return;
            closePlayer(after);
            return;
        case "awaitRequest":
            if (looking)
                return;
            readLog(awaitedPath, logMark, function (answer) {
                var items = answer.items || [];
                for (var i = 0; i < items.length; ++i) {
                    if (items[i].method === driver.awaitedMethod && driver.step === "awaitRequest") {
                        driver.note({ "event": "request", "path": items[i].path, "method": items[i].method });
                        driver.go(driver.after);
                        return;
                    }
                }
            });
            return;
        case "centreTab":
            var page = centrePage();
            var tab = page ? Items.shownNamed(page, centreTab) : null;
            if (!tab)
                return;
            click(tab, centreTab);
            go(after);
            return;
        }
        journey();
    }

    TestEvent { id: events }
}
