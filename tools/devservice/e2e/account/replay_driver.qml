import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// The logged-in demo user plays the home page's series 归途, which names no episode: its list's
// first plays. From then on the service fails the series' list. A few seconds later (a click on
// the same item within two seconds is not sent again) the user logs out in the user centre while
// it plays, and the play starts again.
AccountDriver {
    id: driver

    function logoutButton() {
        var page = centrePage();
        var nav = page ? Items.named(page, "userNavigation") : null;
        return nav ? Items.shownNamed(nav, "logoutButton") : null;
    }

    function journey() {
        switch (step) {
        case "start":
            if (loggedIn())
                clickHome("set-VS01", "playSet", "setPicture");
            return;
        case "setPicture":
            awaitPicture("playSet", "listFails");
            return;
        case "listFails":
            control("/_dev/fault", { "pathPrefix": "/NewVideo/getVideoListByVsetId", "status": 503, "count": 1000 });
            go("toCentre");
            return;
        case "toCentre":
            if (controlled)
                openCentre("historyTab", "logout");
            return;
        case "logout":
            var out = logoutButton();
            if (!out || e2e.now() - stepStart < 2500)
                return;
            expectPlay();
            click(out, "logout");
            awaitPicture("logout", "end");
            return;
        case "end":
            finish("done");
            return;
        }
    }
}
