import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../control"

// One programme of the guide: its time, its name and its state pill. The pill of a bookable
// programme books or unbooks; a click anywhere else asks to play it.
Rectangle {
    id: root

    property string showTime: ""
    property string programName: ""
    property string status: ""

    readonly property bool bookable: status === "预约" || status === "已预约"
    readonly property bool highlighted: status === "正在直播" || status === "正在回看"

    signal playClicked()
    signal bookClicked()

    width: TOOLKIT.STYLE.EPG_ITEM_WIDTH
    height: TOOLKIT.STYLE.EPG_ITEM_HEIGHT
    radius: 4
    color: cellArea.containsMouse ? TOOLKIT.STYLE.color_videolib_epg_hover : "transparent"

    MouseArea {
        id: cellArea
        objectName: "epgProgramArea"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.playClicked()
    }

    ComText {
        id: time
        objectName: "epgProgramTime"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 56
        isMouseEnable: false
        size: TOOLKIT.STYLE.font_size_14
        color: root.highlighted ? "#0A84FF" : TOOLKIT.STYLE.color_videolib_epg_header_text_normal
        text: root.showTime
    }

    ComText {
        objectName: "epgProgramName"
        anchors.left: time.right
        anchors.leftMargin: 12
        anchors.right: pill.visible ? pill.left : parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        isMouseEnable: false
        size: TOOLKIT.STYLE.font_size_14
        color: root.highlighted ? "#0A84FF" : TOOLKIT.STYLE.color_videolib_epg_header_title
        text: root.programName
    }

    Rectangle {
        id: pill
        objectName: "epgProgramStatus"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        visible: root.status !== ""
        width: pillText.implicitWidth + 20
        height: 24
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: root.highlighted ? "#0A84FF" : TOOLKIT.STYLE.color_videolib_epg_header_border

        ComText {
            id: pillText
            objectName: "epgProgramStatusText"
            anchors.centerIn: parent
            isMouseEnable: false
            size: TOOLKIT.STYLE.font_size_12
            color: root.highlighted ? "#0A84FF" : TOOLKIT.STYLE.color_videolib_epg_header_text_normal
            text: root.status
        }
        MouseArea {
            objectName: "epgBookArea"
            anchors.fill: parent
            enabled: root.bookable
            cursorShape: Qt.PointingHandCursor
            onClicked: root.bookClicked()
        }
    }
}
