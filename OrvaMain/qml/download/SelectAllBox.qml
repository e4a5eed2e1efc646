import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// The picker's "全选" box; the page decides what a click means and whether it shows ticked.
Item {
    id: root

    property bool ticked: false

    signal clicked()

    width: row.width
    height: 20

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Image {
            objectName: "selectAllImage"
            width: 16
            height: 16
            source: root.ticked ? "qrc:/images/controls/checked_highlight.png" : "qrc:/images/controls/checked_normal.png"
        }
        ComText {
            isMouseEnable: false
            text: "全选"
            size: 12
            color: "white"
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
