import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// The title bar's search: a word of 今日推荐 clicked ("hotWord", "results" "hot"); then from three
// places: the home page (片花, Enter), the player playing it
// (江河, the magnifier) and the user centre (归途, Enter). Each time the results show on the
// main page ("results", with what shows there) and a result plays.
AccountDriver {
    id: driver

    property string shownText: ""
    property bool reading: false
    property int boxClicks: 0

    // True once the main page has loaded the results and what they say is written down: the
    // address alone is set before anything loads.
    function results(what) {
        var home = Items.shownNamed(mainRoot, "homeWebPage");
        var view = home ? home.item : null;
        if (view && (view.loading || String(view.url).indexOf("search.html") < 0) && e2e.now() - stepStart < 10000)
            return false;
        if (view && shownText === "" && e2e.now() - stepStart < 10000) {
            if (!reading) {
                reading = true;
                view.runJavaScript("document.getElementById('title') ? document.getElementById('title').textContent"
                                   + " + ' | ' + document.getElementById('results').textContent : ''",
                                   function (text) { driver.shownText = String(text); driver.reading = false; });
            }
            return false;
        }
        // The address changes before the page it names replaces the last one: read again until
        // the page is the one asked for.
        var asked = view ? /keys=([^&]*)/.exec(String(view.url)) : null;
        if (asked && shownText.indexOf(decodeURIComponent(asked[1])) < 0 && e2e.now() - stepStart < 10000) {
            shownText = "";
            return false;
        }
        note({ "event": "results", "what": what, "home": home !== null,
               "centre": Items.shownNamed(mainRoot, "userCenter") !== null,
               "address": view ? String(view.url) : "", "shown": shownText });
        shownText = "";
        return true;
    }

    function journey() {
        switch (step) {
        // A word of 今日推荐: the box takes the keyboard, the pointer goes to the word, a click,
        // both through the X display and its window manager, so that a press that closes the
        // panel before the word gets it counts.
        case "start":
            if (!keyboardReady())
                return;
            boxClicks = 0;
            go("boxFocus");
            return;
        // The manager may still be giving the keyboard to the new window's frame when the box is
        // first clicked: a viewer whose box shows no cursor clicks it again.
        case "boxFocus":
            var box = Items.shownNamed(mainRoot, "searchInput");
            if (box.activeFocus) {
                go("hotWord");
                return;
            }
            if (boxClicks > 0 && e2e.now() - stepStart < boxClicks * 1000)
                return;
            if (boxClicks === 3) {
                finish("error", { "step": step, "message": "the search box took no keyboard" });
                return;
            }
            boxClicks += 1;
            pointerClick(box, "searchBox");
            return;
        case "hotWord":
            var word = Items.shownNamed(mainRoot, "hotWord0");
            if (!word || word.word === "")
                return;
            note({ "event": "hotWord", "word": word.word });
            pointerClick(Items.named(word, "wordArea"), "hotWord");
            go("hotResults");
            return;
        case "hotResults":
            if (!results("hot"))
                return;
            search("片花", "enter", "homeResults");
            return;
        case "homeResults":
            if (!results("home"))
                return;
            expectPlay();
            clickHome("vod-V1301", "fromHome", "homePicture");
            return;
        case "homePicture":
            awaitPicture("fromHome", "fromPlayer");
            return;
        case "fromPlayer":
            search("江河", "button", "playerResults");
            return;
        case "playerResults":
            if (!results("player"))
                return;
            expectPlay();
            clickHome("vod-V1002", "fromPlayer", "playerPicture");
            return;
        case "playerPicture":
            awaitPicture("fromPlayer", "toCentre");
            return;
        case "toCentre":
            openCentre("historyTab", "fromCentre");
            return;
        case "fromCentre":
            if (!centrePage())
                return;
            search("归途", "enter", "centreResults");
            return;
        case "centreResults":
            // The page switch follows the search; the results must be what shows.
            if (!Items.shownNamed(mainRoot, "homeWebPage") && e2e.now() - stepStart < 3000)
                return;
            if (!results("centre"))
                return;
            expectPlay();
            clickHome("vod-V1101", "fromCentre", "centrePicture");
            return;
        case "centrePicture":
            awaitPicture("fromCentre", "end");
            return;
        case "end":
            finish("done");
            return;
        }
    }
}
