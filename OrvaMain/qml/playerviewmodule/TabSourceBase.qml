import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// The first tab of a view: a scrolling column over the panel's background.
ViewBase {
    id: root

    default property alias content: column.data
    property var listModel: []
    property alias flickable: flick
    property alias spacing: column.spacing

    Rectangle {
        anchors.fill: parent
        color: TOOLKIT.STYLE.video_list_back_color
    }
    Flickable {
        id: flick
        objectName: "tabSourceFlickable"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 20
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: 18
            y: 10
            width: flick.width - 36
            spacing: 12
        }
    }
}
