import QtQuick 2.5
import "../../control"
import "../../javascript/ToolKit.js" as TOOLKIT
import "DownloadItem.js" as ITEM

// One video of a downloaded set. The set dialog acts on its clicks and answers.
Item {
    id: root

    property string itemId: ""
    property string itemTitle: ""
    property string itemPicture: ""
    property int itemStatus: -1
    property string itemPercent: ""
    property string itemSpeed: ""
    property string itemFailReason: ""
    readonly property bool hovered: area.containsMouse

    signal emitClick()
    signal emitDeleteClick()

    width: 173
    height: 133

    DownloadPicture {
        id: picture
        width: parent.width
        height: parent.height - info.height
        picture: root.itemPicture
        itemStatus: root.itemStatus
        speed: root.itemSpeed
        failReason: root.itemFailReason
        hovered: root.hovered
    }
    Rectangle {
        id: info
        anchors.bottom: parent.bottom
        width: parent.width
        height: 40
        color: "#33353B"
        ComText {
            objectName: "progressText"
            isMouseEnable: false
            x: 6
            y: 3
            visible: root.itemStatus !== 3
            text: ITEM.progressText({ "itemPercent": root.itemPercent, "itemStatus": root.itemStatus })
            size: 11
            color: TOOLKIT.STYLE.COLOR_BASE_GRAY_LIGHT
        }
        ComText {
            objectName: "titleText"
            isMouseEnable: false
            x: 6
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 3
            width: parent.width - 12
            text: root.itemTitle
            size: 12
            color: "white"
        }
    }
    Rectangle {
        objectName: "hoverLayer"
        anchors.fill: parent
        color: "white"
        opacity: 0.1
        visible: root.hovered
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.emitClick()
        ComImageButton {
            objectName: "deleteButton"
            anchors.right: parent.right
            anchors.rightMargin: 6
            y: info.y + 3
            width: 16
            height: 16
            visible: root.hovered
            buttonImage: "images/usercenter/delete_normal.png"
            buttonHoverImage: "images/usercenter/delete_highlight.png"
            buttonClickedImage: "images/usercenter/delete_highlight.png"
            onClicked: root.emitDeleteClick()
        }
    }
}
