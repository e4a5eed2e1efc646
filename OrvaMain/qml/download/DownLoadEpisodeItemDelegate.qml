import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// One episode number of the series page; a downloaded episode is shown chosen and takes no click.
Item {
    id: root

    property string number: ""
    property string title: ""
    property bool ticked: false
    property bool downloaded: false
    readonly property string imageSource: "qrc:/images/download/dl_" + (ticked || downloaded ? "select" : "unselect")
        + (downloaded ? "_episode_item_disable.png"
                      : (area.pressed || area.containsMouse ? "_episode_item_push.png" : "_episode_item_normal.png"))

    signal clicked()

    width: TOOLKIT.OS_STYLE.DOWNLOAD_EPISOCE_ITEM_WIDTH
    height: TOOLKIT.OS_STYLE.DOWNLOAD_EPISOCE_ITEM_HEIGHT
    enabled: !downloaded

    Image {
        objectName: "episodeImage"
        anchors.fill: parent
        source: root.imageSource
    }
    ComText {
        objectName: "episodeNumber"
        isMouseEnable: false
        anchors.centerIn: parent
        text: root.number
        size: 12
        color: root.downloaded ? TOOLKIT.STYLE.COLOR_BASE_GRAY_BASE : "white"
    }
    ComToolTip {
        objectName: "episodeTip"
        y: parent.height + 4
        showtip: root.title
        visible: area.containsMouse && root.title !== ""
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
}
