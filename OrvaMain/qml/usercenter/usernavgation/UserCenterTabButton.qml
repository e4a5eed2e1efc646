import QtQuick 2.5
import "../../control"
import "../../javascript/ToolKit.js" as TOOLKIT

// One tab of the user centre's navigation: an icon, its name and an underline that lights up
// while the tab is pressed, hovered or kept highlighted.
Item {
    id: root

    property string text: ""
    property string iconText: ""
    property bool bAlawys: false
    property bool checked: false
    property color barColor: "transparent"
    property string shortCut: ""
    readonly property bool highlighted: area.pressed || area.containsMouse || checked || bAlawys

    signal clicked()
    signal triggeredShortcut()

    width: row.width
    height: 40

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        ComIcon {
            objectName: "tabIcon"
            useAwesomeFont: true
            isMouseEnable: false
            anchors.verticalCenter: parent.verticalCenter
            text: root.iconText
            size: 16
            color: root.highlighted ? "#0A84FF" : "white"
            opacity: root.highlighted ? 1 : 0.49
        }
        ComText {
            objectName: "tabText"
            isMouseEnable: false
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            size: 14
            color: "white"
            opacity: root.highlighted ? 1 : 0.49
        }
    }
    Rectangle {
        objectName: "tabUnderline"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: 14
        height: 3
        color: root.highlighted ? "#0A84FF" : root.barColor
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
    Shortcut {
        enabled: root.shortCut !== ""
        sequence: root.shortCut
        onActivated: root.triggeredShortcut()
    }
}
