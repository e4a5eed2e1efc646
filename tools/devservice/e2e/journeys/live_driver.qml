import QtQuick 2.5
import ".."

// A live channel from the home page (its "Ketu-1 综合" button), then from the video library's
// tree (直播, then "Ketu-2 财经"); then, with the player still open but the main window raised
// over it, another channel of the tree ("Ketu-3 综艺"). Each time the player window comes up
// above the main window with moving pictures; its close button ends the play.
JourneyDriver {
    id: driver

    function act() {
        switch (step) {
        case "start":
            expectPlay();
            clickHome("live-ketu1", "homeLive", "homePicture");
            return;
        case "homePicture":
            awaitPicture("homeLive", "closeHome");
            return;
        case "closeHome":
            closePlayer("openTree");
            return;
        case "openTree":
            var folder = treeRow("lib-live");
            if (!folder)
                return;
            click(folder, "treeFolder");
            go("treeChannel");
            return;
        case "treeChannel":
            var channel = treeRow("ketu2");
            if (!channel)
                return;
            play(channel, "treeLive", "backToMain");
            return;
        case "backToMain":
            // The viewer goes back to the main window, which comes up over the player.
            e2e.raiseWindow(mainRoot);
            go("mainOnTop");
            return;
        case "mainOnTop":
            var another = treeRow("ketu3");
            if (e2e.onTop(player) || !another)
                return;
            note({ "event": "behind" });
            play(another, "treeLiveAgain", "closeTree");
            return;
        case "closeTree":
            closePlayer("end");
            return;
        case "end":
            finish("done");
            return;
        }
    }
}
