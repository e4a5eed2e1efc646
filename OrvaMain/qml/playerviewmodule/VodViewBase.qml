import QtQuick 2.5
import "PanelUtil.js" as PANEL

// An on-demand view: its list tab, the details and the comments, under three tabs.
VideoViewBase {
    id: root

    property var tabNames: ["视频", "详情", "评论"]
    default property alias sourceContent: sourcePage.data
    property alias detail: detailPage
    property alias comment: commentTab

    // The next play is offered when the list that holds what plays has more than one entry.
    function announceNext(count) {
        pc_server.hasPreOrNextVideo(false, count > 1);
    }
    // A fresh validTimestamp for a page request, kept to tell its reply from older ones.
    function newTimestamp() {
        return String(Date.now());
    }

    Item {
        id: sourcePage
        objectName: "sourcePage"
        anchors.fill: parent
        visible: root.currentTabIndex === 0
    }
    DetailPage {
        id: detailPage
        objectName: "detailPage"
        anchors.fill: parent
        visible: root.currentTabIndex === 1
    }
    CommentTab {
        id: commentTab
        objectName: "commentTab"
        anchors.fill: parent
        visible: root.currentTabIndex === 2
    }
    // The comments are the playing video's: a single video's too, and the next episode's once
    // it plays (else a post went nowhere, or under the episode before).
    Connections {
        target: media_server
        ignoreUnknownSignals: true
        function onSigVideoItemIdChanged(strItemId) {
            if (strItemId !== "")
                commentTab.strItemId = strItemId;
        }
    }

    Component.onCompleted: {
        initTabBar(JSON.stringify(root.tabNames));
        if (!media_server.hasVodComment())
            hideTabBtn(2, false);
    }
}
