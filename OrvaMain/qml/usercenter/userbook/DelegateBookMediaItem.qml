import QtQuick 2.5
import "../../control"
import "../usercommon"

// One subscription: when, what and on which channel. It only offers deletion; the page takes
// it off the list when the service confirms.
DelegateMarkAbstract {
    id: root

    width: 183
    height: 134

    ComText {
        objectName: "bookTime"
        isMouseEnable: false
        x: 12
        y: 12
        width: parent.width - 24
        textFormat: Text.PlainText
        elide: Text.ElideRight
        text: root.modelData ? root.modelData.scheduleUITime : ""
        size: 14
        color: "#0A84FF"
    }
    Rectangle {
        x: 12
        y: 38
        width: parent.width - 24
        height: 1
        color: "#33FFFFFF"
    }
    ComText {
        objectName: "bookTitle"
        isMouseEnable: false
        x: 12
        y: 48
        width: parent.width - 24
        textFormat: Text.PlainText
        wrapMode: Text.WrapAnywhere
        maximumLineCount: 2
        elide: Text.ElideRight
        text: root.modelData ? root.modelData.scheduleTitle : ""
        size: 13
        color: "white"
    }
    ComText {
        objectName: "bookChannel"
        isMouseEnable: false
        x: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        width: parent.width - 48
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        text: root.modelData ? root.modelData.scheduleChannel : ""
        size: 12
        color: "#A0A0A0"
    }
    ComImageButton {
        objectName: "deleteButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        width: 20
        height: 20
        visible: root.isHovered
        tooltip: "删除"
        buttonImage: "images/usercenter/delete_item.png"
        onClicked: uc_server.reqDeleteOneBookMediaData(root.modelData.scheduleId)
    }
}
