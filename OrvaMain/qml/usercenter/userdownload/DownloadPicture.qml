import QtQuick 2.5
import "../../control"
import "../../javascript/ToolKit.js" as TOOLKIT
import "DownloadItem.js" as ITEM

// The picture of a download with its state mark in the middle and the state (or the speed)
// under it, and for a failed one why it failed. A set shows neither mark nor text.
Item {
    id: root

    property string picture: ""
    property int itemStatus: -1
    property string speed: ""
    property string failReason: ""
    property bool hovered: false
    property bool isSet: false

    Image {
        objectName: "defaultPicture"
        anchors.fill: parent
        source: ITEM.DEFAULT_PICTURE
        fillMode: Image.PreserveAspectCrop
        visible: cover.status !== Image.Ready
    }
    Image {
        id: cover
        objectName: "coverPicture"
        anchors.fill: parent
        source: ITEM.pictureSource(root.picture)
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        visible: status === Image.Ready
    }
    Image {
        id: mark
        objectName: "stateIcon"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -8
        width: 40
        height: 40
        // An Image's source is a url, never "": ask the state itself whether it has a mark.
        visible: !root.isSet && ITEM.iconSource(root.itemStatus, root.hovered) !== ""
        source: ITEM.iconSource(root.itemStatus, root.hovered)
    }
    ComText {
        objectName: "stateText"
        isMouseEnable: false
        anchors.top: mark.bottom
        anchors.topMargin: 4
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !root.isSet && text !== ""
        text: ITEM.stateText(root.itemStatus, root.hovered, root.speed)
        size: 12
        color: "white"
    }
    ComText {
        objectName: "failReasonText"
        isMouseEnable: false
        anchors.top: mark.bottom
        anchors.topMargin: 22
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 16
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        visible: !root.isSet && root.itemStatus === 4 && !root.hovered && text !== ""
        text: root.failReason
        size: 12
        color: "white"
    }
}
