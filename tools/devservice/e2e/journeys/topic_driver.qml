import QtQuick 2.5
import QtWebEngine 1.10
import ".."
import "../driveritems.js" as Items

// The library's 专题 row clicked with the X display's pointer once the home page is in, over a
// network that brings the topic page slowly: what the main page shows is noted every tick
// ("seen": the address, whether it loads, its cover and its busy sign) until the topic page
// has loaded.
JourneyDriver {
    id: driver

    property real clickedAt: 0
    // The view takes the new address before it says it loads: the page is in only once the view
    // has signalled the end of the topic page's load. Its "loading" turns false a moment before
    // that signal, and the page takes its cover off on the signal.
    property bool loadEnded: false

    function view() {
        var page = Items.shownNamed(mainRoot, "homeWebPage");
        return page ? page.item : null;
    }

    function act() {
        var web = view();
        switch (step) {
        case "start":
            var row = treeRow("lib-topic");
            if (!web || web.loading || !row)
                return;
            // A load that runs and ends between two ticks is seen through the view's signal.
            // Each of the view's load signals is noted, for a failure's report.
            web.loadingChanged.connect(function (request) {
                if (request.status !== WebEngineView.LoadStartedStatus
                        && String(request.url).indexOf("/page/topic/") >= 0)
                    driver.loadEnded = true;
                note({ "event": "load", "at": e2e.now() - clickedAt, "status": request.status,
                       "url": String(request.url), "loading": web.loading });
            });
            pointerClick(row, "topic");
            clickedAt = e2e.now();
            go("loading");
            return;
        case "loading":
            var cover = Items.named(web, "webCover");
            note({ "event": "seen", "at": e2e.now() - clickedAt, "url": String(web.url), "loading": web.loading,
                   "cover": !!cover && Items.shown(cover), "busy": Items.named(web, "webBusy").running });
            if (String(web.url).indexOf("/page/topic/") < 0 || web.loading || !loadEnded)
                return;
            finish("done");
            return;
        }
    }
}
