import QtQuick 2.5
import "../../control"
import "../usercommon"
import "DownloadItem.js" as ITEM

// One entry of the download tab: its picture with the state, and under it the title, the
// progress and, under the pointer, the delete button.
DelegateMarkAbstract {
    id: root

    readonly property int itemStatus: modelData ? modelData.itemStatus : -1
    readonly property bool isSet: modelData ? modelData.itemIsVsVideo === 1 : false

    DownloadPicture {
        width: parent.width
        height: parent.height - info.height
        picture: root.modelData ? root.modelData.itemPicture : ""
        itemStatus: root.itemStatus
        speed: root.modelData ? root.modelData.itemSpeed : ""
        failReason: root.modelData && root.modelData.itemFailReason ? root.modelData.itemFailReason : ""
        hovered: root.isHovered
        isSet: root.isSet
    }
    Item {
        id: info
        anchors.bottom: parent.bottom
        width: parent.width
        height: 70
        ComText {
            objectName: "titleText"
            isMouseEnable: false
            x: 8
            y: 6
            width: parent.width - 16
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            maximumLineCount: 2
            elide: Text.ElideRight
            text: root.modelData ? root.modelData.itemTitle : ""
            size: 13
            color: "white"
        }
        ComText {
            objectName: "progressText"
            isMouseEnable: false
            x: 8
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            textFormat: Text.PlainText
            visible: !(root.itemStatus === 3 && !root.isSet)
            text: root.modelData ? ITEM.progressText({ "itemPercent": root.modelData.itemPercent,
                                                       "itemStatus": root.itemStatus,
                                                       "itemIsVsVideo": root.modelData.itemIsVsVideo }) : ""
            size: 12
            color: "#A0A0A0"
        }
        ComImageButton {
            objectName: "deleteButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            width: 16
            height: 16
            visible: root.isHovered
            tooltip: "删除"
            buttonImage: "images/usercenter/delete_normal.png"
            buttonHoverImage: "images/usercenter/delete_highlight.png"
            buttonClickedImage: "images/usercenter/delete_highlight.png"
            onClicked: root.emitDeleteClick()
        }
    }
}
