import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// An episode of a series from the video library's tree (剧集, then "归途 第1集"), then the
// second episode from the episode list of the player's side panel.
JourneyDriver {
    id: driver

    function act() {
        switch (step) {
        case "start":
            var folder = treeRow("lib-series");
            if (!folder)
                return;
            click(folder, "treeFolder");
            go("treeEpisode");
            return;
        case "treeEpisode":
            var episode = treeRow("V1101");
            if (!episode)
                return;
            play(episode, "treeEpisode", "panelEpisode");
            return;
        case "panelEpisode":
            var panel = part("sidePanel");
            var second = panel && Items.shown(panel) ? Items.shownNamed(panel, "episode1") : null;
            if (!second || !Items.inView(second) || !steady(second, "episode1"))
                return;
            play(second, "panelEpisode", "close");
            return;
        case "close":
            closePlayer("end");
            return;
        case "end":
            finish("done");
            return;
        }
    }
}
