import QtQuick 2.5
import "PanelUtil.js" as PANEL

// The side panel of a live channel: the programmes by day, the past episodes of the playing
// programme's column and the channel's featured columns.
VideoViewBase {
    id: root

    property string channelId: ""
    property var vipFlag: ""
    property alias source: source
    property alias vsetView: vsetView
    property alias featuredView: featuredView

    sourceType: 4

    function loadData(param1, param2, param3) {
        root.channelId = PANEL.text(param3);
        source.channelId = root.channelId;
        if (!param1)
            return;
        changeTabIndex(0);
        var channel = PANEL.parse(param1) || {};
        var flag = channel.vipFlag;
        root.vipFlag = typeof flag === "string" || typeof flag === "number" ? flag : "";
        source.vipFlag = root.vipFlag;
        source.channelName = PANEL.text(channel.channelName);
        source.supportShift = pa_server.isSupportShift(root.channelId) === true;
        source.clearProgrammes();
        var featured = PANEL.list(PANEL.parse(param2), "list");
        if (featured.length > 0)
            featuredView.appendList(featured);
        else
            hideTabBtn(2, false);
        // Today by the same server clock the rows are labelled with.
        var today = Number(media_server.getOneDayZeroSecond(Number(cm_server.reqGetServiceTime())));
        source.buildWeek(today);
        source.showDay(today);
    }
    // The past episodes of a programme: its column's first 20, shown once they arrive.
    function getVsetList(index) {
        vsetView.clearList();
        hideTabBtn(1, false);
        if (root.currentTabIndex === 1)
            changeTabIndex(0);
        var row = source.listModel.get(index);
        if (row && row.bindVsetid !== "")
            vsetView.request(row.bindVsetid);
    }
    function playNextVideo() {
        if (vsetView.currentIndex >= 0)
            vsetView.playNext();
        else
            source.playNextVideo();
    }

    LiveVideoTabSource {
        id: source
        objectName: "tabSource"
        anchors.fill: parent
        visible: root.currentTabIndex === 0
        strAdid: root.strAdid
        onVsetWanted: root.getVsetList(index)
    }
    LiveVsetListTabView {
        id: vsetView
        objectName: "vsetView"
        anchors.fill: parent
        visible: root.currentTabIndex === 1
        strAdid: root.strAdid
    }
    LiveWangpaiTabView {
        id: featuredView
        objectName: "featuredView"
        anchors.fill: parent
        visible: root.currentTabIndex === 2
        strAdid: root.strAdid
    }
    Connections {
        target: pa_server
        ignoreUnknownSignals: true
        function onSigMoreVSetList(validTimestamp, strJsonData) {
            if (vsetView.appendPage(validTimestamp, strJsonData))
                hideTabBtn(1, true);
        }
    }

    Component.onCompleted: {
        initTabBar(JSON.stringify(["正直播", "往期", "王牌栏目"]));
        hideTabBtn(1, false);
    }
}
