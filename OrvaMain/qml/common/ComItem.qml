import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

Rectangle {
    id: root
    color: TOOLKIT.OS_STYLE.MAIN_BACKGROUND_COLOR

    // false: the item takes every press on it; true: presses go on to what lies beneath.
    property bool isAcceptMouse: false

    MouseArea {
        anchors.fill: parent
        z: -1
        hoverEnabled: true
        cursorShape: Qt.ArrowCursor
        propagateComposedEvents: root.isAcceptMouse
        onPressed: mouse.accepted = !root.isAcceptMouse
    }
}
