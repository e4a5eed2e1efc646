import QtQuick 2.5
import "PanelUtil.js" as PANEL

// An episode number button of a series.
Rectangle {
    id: root

    property string label: ""
    property var vipFlag: ""
    property bool bPlaying: false

    signal emitClicked()

    width: 49
    height: 49
    radius: 2
    color: bPlaying ? "#4b4c50" : area.containsMouse ? "#3A3B40" : "#2B2C30"

    Text {
        objectName: "label"
        anchors.centerIn: parent
        width: parent.width - 4
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        font.pixelSize: 14
        color: root.bPlaying || area.containsMouse ? "#0089FF" : "#D5D7DC"
        text: root.label
    }
    Image {
        objectName: "vipBadge"
        anchors.top: parent.top
        anchors.right: parent.right
        width: 20
        height: 10
        source: PANEL.vipBadge(root.vipFlag)
        visible: source != ""
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.emitClicked()
    }
}
