import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../videolibary"

// Below the title bar: the video-library column and the main tab view beside it.
Rectangle {
    id: root
    color: "#2B2C2E"

    OrvaVideolibary {
        id: videoLibrary
        objectName: "videoLibrary"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: TOOLKIT.STYLE.ORVA_VIDEOLIST_WIDTH
    }
    OrvaMainManager {
        objectName: "mainManager"
        anchors.left: videoLibrary.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
    }
}
