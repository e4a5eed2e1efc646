import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../control"

// A rounded text button of the player's dialogs.
Rectangle {
    id: root

    property string label: ""
    property bool highlighted: false

    signal clicked()

    width: 78
    height: 28
    radius: 14
    color: !enabled ? TOOLKIT.STYLE.chart_view_lineColor
                    : (highlighted || area.containsMouse ? TOOLKIT.STYLE.app_dialog_btn_hover : TOOLKIT.STYLE.app_dialog_btn_normal)
    border.width: 1
    border.color: highlighted ? TOOLKIT.STYLE.app_dialog_btn_border_hover : TOOLKIT.STYLE.app_dialog_btn_border_normal

    ComText {
        anchors.centerIn: parent
        isMouseEnable: false
        size: TOOLKIT.STYLE.font_size_14
        color: TOOLKIT.STYLE.COLOR_BASE_WHITE
        text: root.label
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
