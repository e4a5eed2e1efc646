import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// A text tab with a short line under its text.
Item {
    id: root

    property alias text: label.text
    property int fontSize: 15
    property bool isAlwaysPressed: false
    property bool selected: false
    property color normalColor: "#A0A4AC"
    property color hoverColor: "#FFFFFF"
    property color selectedColor: "#0089FF"
    property color disabledColor: "#55585F"
    readonly property bool highlighted: isAlwaysPressed || selected || area.pressed

    signal clicked()

    width: label.implicitWidth
    height: 42

    Text {
        id: label
        anchors.centerIn: parent
        textFormat: Text.PlainText
        font.pixelSize: root.fontSize
        color: !root.enabled ? root.disabledColor
             : root.highlighted ? root.selectedColor
             : area.containsMouse ? root.hoverColor : root.normalColor
    }
    Rectangle {
        objectName: "tabUnderLine"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: label.bottom
        anchors.topMargin: 4
        width: 16
        height: 2
        radius: 1
        color: root.selectedColor
        visible: root.highlighted && root.enabled
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
