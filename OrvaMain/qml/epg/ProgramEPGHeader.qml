import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../control"

// The guide's top: the channel title, the close button and the row of seven days.
Item {
    id: root

    property alias title: header.headerTitle
    // Entries with "showDate" and "reqDate", oldest day first.
    property var dates: []
    property int selectedIndex: 5
    readonly property bool datesShown: dates.length > 0

    signal emitClose()
    signal dateClicked(int index, string reqDate)

    height: header.height + dateFrame.height + 24

    OrvaDialogNewHeader {
        id: header
        objectName: "epgHeaderBar"
        width: root.width
        onEmitClose: root.emitClose()
    }

    Rectangle {
        id: dateFrame
        objectName: "epgDateRow"
        anchors.top: header.bottom
        anchors.topMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        width: 548
        height: 32
        radius: 4
        color: TOOLKIT.STYLE.color_videolib_epg_header_bk_normal
        border.color: TOOLKIT.STYLE.color_videolib_epg_header_border
        visible: root.datesShown

        Row {
            anchors.centerIn: parent
            Repeater {
                model: root.dates
                delegate: Rectangle {
                    objectName: "epgDate" + index
                    readonly property bool selected: index === root.selectedIndex
                    width: 78
                    height: 30
                    radius: 4
                    color: selected ? TOOLKIT.STYLE.COLOR_BASE_BLUE
                                    : (dateArea.containsMouse ? TOOLKIT.STYLE.color_videolib_epg_header_bk_hover
                                                              : "transparent")
                    ComText {
                        objectName: "epgDateText"
                        anchors.centerIn: parent
                        isMouseEnable: false
                        size: TOOLKIT.STYLE.font_size_13
                        color: parent.selected || dateArea.containsMouse ? TOOLKIT.STYLE.color_videolib_epg_header_text_hover
                                                                         : TOOLKIT.STYLE.color_videolib_epg_header_text_normal
                        text: modelData.showDate
                    }
                    MouseArea {
                        id: dateArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            root.selectedIndex = index;
                            root.dateClicked(index, modelData.reqDate);
                        }
                    }
                }
            }
        }
    }
}
