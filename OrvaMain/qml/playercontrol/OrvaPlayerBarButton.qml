import QtQuick 2.5

// A text button of the player bars: its label is plain text, its tooltip a hint only.
Rectangle {
    id: root

    property string text: ""
    property string tooltip: ""
    property bool checked: false
    readonly property bool hovered: area.containsMouse

    signal clicked()
    signal entered()
    signal exited()

    implicitWidth: Math.max(32, label.implicitWidth + 12)
    implicitHeight: 28
    radius: 3
    color: checked ? "#0A84FF" : (area.containsMouse && enabled ? "#3A3B3E" : "transparent")
    opacity: enabled ? 1 : 0.4

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        color: "#FFFFFF"
        font.pixelSize: 12
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
        onEntered: root.entered()
        onExited: root.exited()
    }
}
