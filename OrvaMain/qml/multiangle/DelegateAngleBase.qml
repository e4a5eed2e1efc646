import QtQuick 2.5

// The base of the multi-angle list items: backgrounds by state and the item's signals.
Item {
    id: root

    property bool selected: false
    property color normalColor: "transparent"
    property color hoverColor: "#33363D"
    property color pressedColor: "#3C4048"
    property color selectedColor: "#2A3A52"
    readonly property bool hovered: area.containsMouse
    property alias background: back
    default property alias content: body.data

    signal emitDoubleClick()
    signal emitDetailClick()
    signal emitDeleteClick()
    signal emitPressAndHold()
    signal emitClick()
    signal emitCheckClick()

    Rectangle {
        id: back
        anchors.fill: parent
        color: area.pressed ? root.pressedColor : root.selected ? root.selectedColor
             : area.containsMouse ? root.hoverColor : root.normalColor
    }
    Item {
        id: body
        anchors.fill: parent
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.emitClick()
        onDoubleClicked: root.emitDoubleClick()
        onPressAndHold: root.emitPressAndHold()
    }
}
