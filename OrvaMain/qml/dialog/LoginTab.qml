import QtQuick 2.5
import "../control"

// One tab of the account view. Its colour follows only whether it is the current tab: a text
// that recolours itself under the pointer would keep the colour it had when it was clicked.
ComText {
    id: root

    property bool active: false

    signal clicked()

    size: 16
    color: active ? "white" : "#8A8F99"
    isMouseEnable: false

    MouseArea {
        objectName: "tabArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
