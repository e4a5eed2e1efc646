import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../playerviewmodule/PanelUtil.js" as PANEL

// "多视角": the event's title and summary over its angles, four until more are asked for.
Item {
    id: root

    property var angles: []
    property bool expanded: false
    readonly property var shown: expanded ? angles : angles.slice(0, 4)
    property alias detail: detail

    function initData(data) {
        var parts = Array.isArray(data) ? data : [];
        function field(index, key) {
            var entry = parts[index];
            return entry !== null && typeof entry === "object" ? entry[key] : undefined;
        }
        detail.title = PANEL.text(field(0, "title"));
        detail.initDetail(PANEL.text(field(1, "summary")));
        var live = field(2, "live");
        root.expanded = false;
        root.angles = (Array.isArray(live) ? live : []).filter(function (e) { return e !== null && typeof e === "object"; });
    }

    Rectangle {
        anchors.fill: parent
        color: TOOLKIT.STYLE.video_list_back_color
    }
    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 20
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: column
            x: 18
            y: 10
            width: 264
            spacing: 12
            AngleDetail {
                id: detail
                objectName: "angleDetail"
            }
            Grid {
                objectName: "angleGrid"
                columns: 2
                spacing: 10
                Repeater {
                    objectName: "angleTiles"
                    model: root.shown
                    delegate: DelegateAngleMediaItem {
                        objectName: "angle" + index
                        angle: modelData
                    }
                }
            }
            Image {
                id: more
                objectName: "showMoreButton"
                width: 264
                height: 30
                visible: root.angles.length > 4
                source: moreArea.containsMouse
                        ? (root.expanded ? "qrc:/images/multiangle/packup_h.png" : "qrc:/images/multiangle/showmore_h.png")
                        : (root.expanded ? "qrc:/images/multiangle/packup_n.png" : "qrc:/images/multiangle/showmore_n.png")
                MouseArea {
                    id: moreArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.expanded = !root.expanded
                }
            }
        }
    }
}
