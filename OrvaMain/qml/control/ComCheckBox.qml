import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../javascript/ToolKit.js" as TOOLKIT

CheckBox {
    id: root

    property color color: "#7198B0"
    property int size: 14

    activeFocusOnPress: true

    style: CheckBoxStyle {
        label: Text {
            objectName: "checkLabel"
            text: control.text
            textFormat: Text.PlainText
            color: root.color
            font.pixelSize: root.size
            font.family: TOOLKIT.OS_STYLE.ORVA_FONT_FAMILY
        }
        indicator: Rectangle {
            implicitWidth: 16
            implicitHeight: 16
            color: "transparent"
            border.width: 1
            border.color: Qt.darker(root.color)
            ComIcon {
                objectName: "checkMark"
                anchors.centerIn: parent
                visible: control.checked
                text: TOOLKIT.STYLE.ICON_ACTION_RIGHT
                font.bold: true
                size: 14
                color: Qt.darker(root.color)
                tooltip: control.text
                isMouseEnable: false
            }
        }
    }
}
