import QtQuick 2.5
import "PanelUtil.js" as PANEL
import "../multiangle"

// The side panel of a multi-angle event: its angles first, then the tabs the service defines
// (comments, a web page, a picture, related content, a brief).
VideoViewBase {
    id: root

    property var multiData: []
    property var tabDatas: []
    property var tabTypes: []
    property string commentItemId: ""
    // The web view's file for web tabs; tests point it at a stand-in.
    property string webBaseUrl: "qrc:/qml/webpage/WebBase.qml"

    sourceType: 5

    function loadData(param1, param2, param3) {
        var data = PANEL.member(PANEL.parse(param2), "data");
        if (data === null || typeof data !== "object")
            data = {};
        var live = PANEL.list(data, "live");
        root.multiData = [{ "title": PANEL.member(data, "base.title") },
                          { "summary": PANEL.member(data, "base.summary") },
                          { "live": live }];
        var first = live[0];
        if (first !== null && typeof first === "object") {
            pa_server.reqMultiVideo(JSON.stringify({
                "userPageType": 2, "guid": first.guid, "title": first.title, "type": first.type, "sourceType": 5
            }));
        }
        var tabs = PANEL.list(data, "tabs").filter(function (e) { return e !== null && typeof e === "object"; });
        root.commentItemId = PANEL.text(param1);
        var names = ["多视角"];
        var types = ["multiangle"];
        for (var i = 0; i < tabs.length; ++i) {
            names.push(PANEL.text(tabs[i].name));
            types.push(PANEL.text(tabs[i].type));
        }
        root.tabDatas = tabs;
        root.tabTypes = types;
        initTabBar(JSON.stringify(names));
    }

    Repeater {
        model: root.tabTypes
        delegate: Loader {
            id: page
            objectName: "anglePage" + index
            anchors.fill: parent
            visible: root.currentTabIndex === index
            readonly property var tabData: index > 0 ? root.tabDatas[index - 1] : null
            sourceComponent: {
                switch (modelData) {
                case "multiangle": return multiAngle;
                case "live": return comment;
                case "h5": return web;
                case "image": return picture;
                case "fullTypeJump": return fullType;
                case "brief": return brief;
                }
                return empty;
            }
            onLoaded: {
                switch (modelData) {
                case "multiangle": item.initData(root.multiData); break;
                case "live": item.initData(root.commentItemId); break;
                case "fullTypeJump": item.initData(tabData, index); break;
                case "h5":
                case "image":
                case "brief": item.initData(tabData); break;
                }
            }
        }
    }
    Component { id: multiAngle; TabMultiAngle {} }
    Component { id: comment; TabComment {} }
    Component { id: web; TabH5 { webBaseUrl: root.webBaseUrl } }
    Component { id: picture; TabImage {} }
    Component { id: fullType; TabFullType { strAdid: root.strAdid } }
    Component { id: brief; DetailPage {} }
    Component { id: empty; Item {} }
}
