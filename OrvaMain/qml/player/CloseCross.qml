import QtQuick 2.5

// The drawn close cross of the player's dialogs.
Item {
    id: root

    property color crossColor: "white"

    signal clicked()

    width: 16
    height: 16

    Repeater {
        model: [45, -45]
        Rectangle {
            anchors.centerIn: parent
            width: 18
            height: 2
            radius: 1
            rotation: modelData
            color: root.crossColor
            opacity: area.containsMouse ? 1 : 0.7
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        anchors.margins: -6
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
