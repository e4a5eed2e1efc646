import QtQuick 2.5

// The series' list tab: the title, the range pager, the episode grid, highlights and
// recommendations. The view holds the episodes; this tab shows them and reports clicks.
TabSourceBase {
    id: root

    property string title: ""
    property var episodes: []
    property int currentEpisode: -1
    property int startNumber: 1
    property var ranges: []
    property alias pager: navigate
    property alias grid: episodeGrid
    property alias aspect: aspectView
    property alias recommend: recommendView

    signal episodeClicked(int index)

    // Rows of the grid shown from a start number: four while 20 episodes remain.
    function visibleRows() {
        var remaining = root.episodes.length - root.startNumber + 1;
        if (remaining >= 20)
            return 4;
        var rows = Math.ceil(Math.max(0, remaining) / 5) % 4;
        return rows === 0 ? 4 : rows;
    }
    function showRange(startNum) {
        root.startNumber = startNum;
        episodeGrid.contentY = 4 * Math.floor(startNum / 20) * episodeGrid.cellHeight;
    }

    onEpisodesChanged: showRange(1)
    onCurrentEpisodeChanged: {
        if (root.currentEpisode >= 0)
            navigate.gotoPlayIndex(root.currentEpisode + 1);
    }

    Text {
        objectName: "sourceTitle"
        width: parent.width
        textFormat: Text.PlainText
        wrapMode: Text.WrapAnywhere
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: 17
        font.bold: true
        color: "white"
        text: root.title
    }
    ComNavigateTab {
        id: navigate
        objectName: "rangePager"
        x: -18
        tabModel: root.ranges
        currTabStartNo: root.startNumber
        visible: root.episodes.length > 20
        onEmitShowTabBar: root.showRange(startNum)
    }
    GridView {
        id: episodeGrid
        objectName: "episodeGrid"
        width: 5 * cellWidth
        height: root.visibleRows() * cellHeight
        cellWidth: 52
        cellHeight: 52
        interactive: false
        clip: true
        model: root.episodes
        visible: root.episodes.length > 0
        delegate: DelegateRectGridItem {
            objectName: "episode" + index
            label: modelData.part !== undefined && modelData.part !== null && String(modelData.part) !== ""
                   ? String(modelData.part) : String(index + 1)
            vipFlag: modelData.vip_flag === undefined ? "" : modelData.vip_flag
            bPlaying: index === root.currentEpisode
            onEmitClicked: root.episodeClicked(index)
        }
    }
    AspectView {
        id: aspectView
        sourceType: root.sourceType
        strAdid: root.strAdid
    }
    RecommendView {
        id: recommendView
        sourceType: root.sourceType
    }
}
