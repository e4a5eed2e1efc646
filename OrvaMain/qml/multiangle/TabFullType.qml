import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../playerviewmodule"
import "../playerviewmodule/PanelUtil.js" as PANEL

// A tab of related content of any kind: videos, sets, live channels, multi-angle events and
// matches. A click plays or opens the item; the end of a play started here moves to the next.
Item {
    id: root

    property string tabIndex: ""
    property var items: []
    property int currentIndex: -1
    property string strAdid: ""
    property alias list: list

    readonly property var kinds: ["1", "2", "8", "16", "29", "38"]

    function initData(data, index) {
        root.tabIndex = PANEL.text(index);
        root.currentIndex = -1;
        root.items = PANEL.list(data, "contentList").filter(function (e) {
            return e !== null && typeof e === "object" && root.kinds.indexOf(PANEL.text(e.vtype)) >= 0;
        });
    }
    function play(index) {
        var item = root.items[index];
        if (!item)
            return;
        var vtype = PANEL.text(item.vtype);
        var title = PANEL.text(item.title);
        var guid = PANEL.text(item.guid);
        var itemId = PANEL.text(item.itemId);
        var tabView = { "vtype": vtype, "title": title, "adid": "", "vipFlag": PANEL.text(item.vip_flag), "fc": "", "sc": "" };
        var playRequest = null;
        var sendTabView = true;
        switch (vtype) {
        case "1":
        case "2":
            playRequest = { "szItemId": guid, "title": title, "videoType": 2, "eventType": "FirePlayEvent",
                            "videoSetId": itemId, "adid": "", "fc": "", "sc": "", "params": root.tabIndex };
            tabView.itemId = guid;
            tabView.videoSetId = itemId;
            tabView.vsetCs = "0";
            sendTabView = vtype === "2";
            break;
        case "8":
            playRequest = { "szItemId": itemId, "title": title, "videoType": 0, "eventType": "FireEvent4",
                            "adid": "", "sourceType": 5, "params": root.tabIndex };
            tabView.chId = itemId;
            sendTabView = false;
            break;
        case "16":
        case "38":
            tabView.id = itemId;
            break;
        case "29":
            tabView.videoSetId = itemId;
            break;
        default:
            return;
        }
        if (playRequest)
            pa_server.reqPlayWebPageMedia(JSON.stringify(playRequest));
        if (sendTabView)
            pa_server.changePlayerTabView(JSON.stringify(tabView));
    }
    function click(index) {
        root.currentIndex = index;
        play(index);
    }
    function mark(test) {
        for (var i = 0; i < root.items.length; ++i) {
            if (test(root.items[i])) {
                root.currentIndex = i;
                list.positionViewAtIndex(i, ListView.Contain);
                return;
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: TOOLKIT.STYLE.video_list_back_color
    }
    ListView {
        id: list
        objectName: "fullTypeList"
        x: 18
        y: 10
        width: 264
        height: parent.height - 10
        spacing: 8
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.items
        delegate: DelegateImageTextItem {
            objectName: "fullTypeItem" + index
            imageUrl: PANEL.textOnly(modelData.photo)
            title: PANEL.text(modelData.title)
            duration: PANEL.text(modelData.duration)
            vipFlag: modelData.vip_flag === undefined ? "" : modelData.vip_flag
            bPlaying: index === root.currentIndex
            onSigClicked: root.click(index)
        }
    }

    Connections {
        target: pc_server
        ignoreUnknownSignals: true
        function onPlaystateChanged() {
            if (pc_server.playstate !== TOOLKIT.ENUM.PLAY_END)
                return;
            if (String(pa_server.reqGetParams()) !== root.tabIndex || root.items.length === 0)
                return;
            root.currentIndex = (root.currentIndex + 1) % root.items.length;
            root.play(root.currentIndex);
        }
    }
    Connections {
        target: media_server
        ignoreUnknownSignals: true
        function onSigVideoItemIdChanged(strItemId) {
            if (strItemId !== "")
                root.mark(function (item) { return PANEL.text(item.vtype) !== "8" && PANEL.text(item.guid) === strItemId; });
        }
        function onSigRefreshProgramItemStatus(startTime, curChannel) {
            if (curChannel !== "")
                root.mark(function (item) { return PANEL.text(item.vtype) === "8" && PANEL.text(item.itemId) === curChannel; });
        }
    }
}
