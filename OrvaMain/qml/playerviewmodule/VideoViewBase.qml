import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "PanelUtil.js" as PANEL

// Every side-panel view: the tab bar over the view's pages and the floating icon advert.
ViewBase {
    id: root

    // Entries {name, indexInData, show}: every tab, and the shown ones.
    property var tabbarDatas: []
    property var tabbarModel: []
    property int tabViewType: 39
    property int tabBarRowHeight: 42
    property int currentPlayVideoIndex: -1
    property string currPlayVideoId: ""
    property bool hasPreVideo: false
    // The data index of the tab that shows.
    property int currentTabIndex: 0
    default property alias pages: body.data
    property alias tabList: tabs
    property alias iconAd: iconAd

    signal changeTabIndex(int index)

    anchors.fill: parent

    function initTabBar(param) {
        var names = PANEL.parse(param);
        if (!Array.isArray(names))
            names = [];
        var datas = [];
        for (var i = 0; i < names.length; ++i)
            datas.push({ "name": PANEL.text(names[i]), "indexInData": i, "show": true });
        root.tabbarDatas = datas;
        root.tabbarModel = datas.slice();
    }
    function hideTabBtn(index, bVisible) {
        if (index < 0 || index >= root.tabbarDatas.length)
            return;
        root.tabbarDatas[index].show = bVisible === undefined ? false : bVisible;
        root.tabbarModel = root.tabbarDatas.filter(function (entry) { return entry.show; });
    }
    function setAdid(strAdid) { root.strAdid = strAdid; }
    function loadData(param1, param2, param3) {}

    onChangeTabIndex: {
        if (index >= 0 && index < root.tabbarDatas.length)
            root.currentTabIndex = index;
    }

    Rectangle {
        anchors.fill: parent
        color: TOOLKIT.STYLE.video_list_back_color
    }
    Item {
        id: tabRow
        objectName: "tabBar"
        width: 300
        height: root.tabBarRowHeight

        Text {
            objectName: "tabLeftArrow"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 21
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 18
            color: "#A0A4AC"
            text: "‹"
            visible: tabs.contentX > 0
            MouseArea {
                anchors.fill: parent
                onClicked: tabs.contentX = Math.max(0, tabs.contentX - 30)
            }
        }
        ListView {
            id: tabs
            objectName: "tabList"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 258
            height: parent.height
            orientation: ListView.Horizontal
            spacing: 30
            snapMode: ListView.SnapOneItem
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: root.tabbarModel
            delegate: DelegateTabItem {
                objectName: "tabButton" + modelData.indexInData
                height: root.tabBarRowHeight
                fontSize: 15
                text: modelData.name
                selected: modelData.indexInData === root.currentTabIndex
                onClicked: {
                    tabs.currentIndex = index;
                    root.changeTabIndex(modelData.indexInData);
                }
            }
        }
        Text {
            objectName: "tabRightArrow"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 21
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 18
            color: "#A0A4AC"
            text: "›"
            visible: tabs.contentX + tabs.width < tabs.contentWidth - 0.5
            MouseArea {
                anchors.fill: parent
                onClicked: tabs.contentX = Math.min(Math.max(0, tabs.contentWidth - tabs.width), tabs.contentX + 30)
            }
        }
    }
    // While the icon advert shows, the pages end above it: no row's button, comment or input
    // bar lies under it.
    Item {
        id: body
        anchors.top: tabRow.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: iconAd.visible ? iconAd.height + iconAd.anchors.bottomMargin : 0
    }
    PopUpAds {
        id: iconAd
        objectName: "iconAd"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        z: 100
    }
    Connections {
        target: pa_server
        ignoreUnknownSignals: true
        function onSigSetIconAdData(strData) {
            var data = PANEL.parse(strData);
            if (data && typeof data === "object")
                iconAd.showAdvert(data.imgurl, data.clickurl);
        }
    }
}
