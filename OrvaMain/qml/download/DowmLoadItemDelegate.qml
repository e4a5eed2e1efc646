import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// One title of the list page; a ticked or downloaded title carries a tick at its right.
Rectangle {
    id: root

    property string title: ""
    property bool ticked: false
    property bool downloaded: false

    signal clicked()

    width: TOOLKIT.OS_STYLE.DOWNLOAD_ITEM_WIDTH
    height: TOOLKIT.OS_STYLE.DOWNLOAD_ITEM_HEIGHT
    radius: 3
    color: area.containsMouse ? "#454A58" : "#3A3E4A"
    border.width: 1
    border.color: root.ticked ? TOOLKIT.STYLE.COLOR_BASE_RED : "#505560"

    ComText {
        objectName: "rowTitle"
        isMouseEnable: false
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.right: tick.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        size: 12
        color: root.downloaded ? TOOLKIT.STYLE.COLOR_BASE_GRAY_BASE : "white"
    }
    Image {
        id: tick
        objectName: "rowTick"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 14
        height: 14
        visible: root.ticked || root.downloaded
        source: "qrc:/images/download/dl_ok_flg.png"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
}
