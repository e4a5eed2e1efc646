import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../javascript/ToolKit.js" as TOOLKIT

RadioButton {
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined

    style: RadioButtonStyle {
        label: Item {}
        indicator: Rectangle {
            implicitWidth: 18
            implicitHeight: 18
            radius: 9
            border.width: 1
            border.color: control.checked ? "#D8270D" : "#787E8B"
            color: control.checked ? "#D8270D" : TOOLKIT.STYLE.color_user_page_back
            Rectangle {
                x: 6
                y: 6
                width: 6
                height: 6
                radius: 3
                color: "white"
                visible: control.checked
            }
        }
    }
}
