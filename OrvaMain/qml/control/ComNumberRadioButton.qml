import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../javascript/ToolKit.js" as TOOLKIT

RadioButton {
    id: root

    property string value: "1"

    style: RadioButtonStyle {
        label: Item {}
        indicator: Rectangle {
            implicitWidth: 30
            implicitHeight: 30
            radius: 2
            border.width: 1
            border.color: control.checked ? "#D8270D" : "#787E8B"
            color: control.checked ? "#D8270D" : TOOLKIT.STYLE.color_user_page_back
            Text {
                anchors.centerIn: parent
                text: root.value
                textFormat: Text.PlainText
                color: "white"
            }
        }
    }
}
