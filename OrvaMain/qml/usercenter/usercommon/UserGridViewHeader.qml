import QtQuick 2.5
import "../../control"
import "../../javascript/ToolKit.js" as TOOLKIT

// A section's title line; what it holds (delete-all, pager) sits at its right end.
Item {
    id: root

    property string title: ""
    property bool isShowTitle: true
    property string titleIcon: "\uf017"
    default property alias tools: toolRow.data

    width: parent ? parent.width : 0
    height: 36

    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        visible: root.isShowTitle
        ComIcon {
            objectName: "headerIcon"
            useAwesomeFont: true
            isMouseEnable: false
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            size: 14
            text: root.titleIcon
            color: "#0A84FF"
        }
        ComText {
            objectName: "headerTitle"
            isMouseEnable: false
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: root.title
            size: 18
            font.weight: Font.Medium
            color: "white"
        }
    }
    Row {
        id: toolRow
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
    }
}
