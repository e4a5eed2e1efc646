import QtQuick 2.5
import "PanelUtil.js" as PANEL

// One past item of a column: a membership badge and the title.
Item {
    id: root

    property string title: ""
    property var vipFlag: ""
    property bool bPlaying: false

    signal sigClicked()

    width: 290
    height: 36

    Image {
        id: badge
        objectName: "vipBadge"
        anchors.verticalCenter: parent.verticalCenter
        width: 30
        height: 16
        source: PANEL.vipBadge(root.vipFlag)
        visible: source != ""
    }
    Text {
        objectName: "title"
        anchors.left: badge.visible ? badge.right : parent.left
        anchors.leftMargin: badge.visible ? 6 : 0
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 14
        color: root.bPlaying || area.containsMouse ? "#0089FF" : "#D5D7DC"
        text: root.title
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.sigClicked()
    }
}
