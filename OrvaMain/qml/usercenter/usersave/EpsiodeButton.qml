import QtQuick 2.5
import "../../control"

// One episode of a set in the detail dialog.
Rectangle {
    id: root

    property string title: ""

    signal clicked()

    width: 244
    height: 34
    radius: 3
    color: area.containsMouse ? "#3D4250" : "#2E3139"

    ComText {
        objectName: "episodeTitle"
        isMouseEnable: false
        anchors.verticalCenter: parent.verticalCenter
        x: 10
        width: parent.width - 20
        textFormat: Text.PlainText
        elide: Text.ElideRight
        text: root.title
        size: 13
        color: "white"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
