import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// An episode of a series from the video library's tree (剧集, 归途, then "归途 第1集"), then
// the second episode from the episode list of the player's side panel. Before it, the column
// 新闻30分 opens to its own videos (栏目, 新闻30分), which nothing plays. After it, from the
// user centre (the title bar's history button) the tree's 首页 leads home, whose video plays;
// then the tree's 专题 shows its page, whose video plays too.
JourneyDriver {
    id: driver

    // Clicks the folder's row once it is listed, then goes on.
    function openFolder(vid, next) {
        var folder = treeRow(vid);
        if (!folder)
            return;
        click(folder, "folder_" + vid);
        go(next);
    }

    function act() {
        switch (step) {
        case "start":
            openFolder("lib-column", "column");
            return;
        case "column":
            openFolder("VS02", "columnVideos");
            return;
        case "columnVideos":
            var video = treeRow("V1201");
            if (!video)
                return;
            note({ "event": "listed", "what": "column", "label": video.text });
            go("series");
            return;
        case "series":
            openFolder("lib-series", "set");
            return;
        case "set":
            openFolder("VS01", "treeEpisode");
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
            closePlayer("userCentre");
            return;
        case "userCentre":
            var history = Items.shownNamed(mainRoot, "titleBarHistoryButton");
            if (!history)
                return;
            click(history, "userCentre");
            go("home");
            return;
        case "home":
            var home = treeRow("lib-home");
            if (!home)
                return;
            click(home, "home");
            expectPlay();
            clickHome("vod-V1001", "homeAgain", "homePicture");
            return;
        case "homePicture":
            awaitPicture("homeAgain", "closeAgain");
            return;
        case "closeAgain":
            closePlayer("topic");
            return;
        case "topic":
            var topic = treeRow("lib-topic");
            if (!topic)
                return;
            click(topic, "topic");
            expectPlay();
            clickHome("vod-V1002", "fromTopic", "topicPicture");
            return;
        case "topicPicture":
            awaitPicture("fromTopic", "closeTopic");
            return;
        case "closeTopic":
            closePlayer("end");
            return;
        case "end":
            finish("done");
            return;
        }
    }
}
