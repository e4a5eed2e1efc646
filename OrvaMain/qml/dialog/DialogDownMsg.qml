import QtQuick 2.5
import QtQuick.Window 2.2
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT
import "../usercenter/userdownload/DownloadItem.js" as ITEM

// The notice of a finished download, at the bottom right of the screen. One window for the
// run: each finished download replaces its text and shows it again for a while.
Window {
    id: root

    property string itemTitle: ""
    property string itemId: ""
    property bool notTip: false
    property int closeInterval: 6000

    signal sigClose()

    function showNotice(title, id) {
        itemTitle = title;
        itemId = id;
        show();
        raise();
        closeTimer.restart();
    }
    function dismiss() {
        closeTimer.stop();
        root.close();
        root.sigClose();
    }
    function playNow() {
        cm_server.reqShowNormalOrva();
        pa_server.reqPlayUserCenterMedia(ITEM.playRequest(root.itemId, root.itemTitle));
        cm_server.reqShowMediaDetailTabPage();
        dismiss();
    }

    width: 300
    height: 160
    x: pa_server.getScreenWidth() - width
    y: pa_server.getScreenHeight() - height
    flags: Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.Tool
    color: "#2C2D2F"
    visible: false

    Timer {
        id: closeTimer
        objectName: "closeTimer"
        interval: root.closeInterval
        onTriggered: root.dismiss()
    }

    Row {
        x: 16
        y: 14
        spacing: 8
        Image {
            objectName: "finishedIcon"
            width: 20
            height: 20
            source: "qrc:/images/download/dl_finished.png"
        }
        ComText {
            objectName: "noticeTitle"
            isMouseEnable: false
            anchors.verticalCenter: parent.verticalCenter
            text: "下载完成"
            size: 14
            color: TOOLKIT.STYLE.app_dialog_title_color
        }
    }
    ComText {
        objectName: "noticeText"
        isMouseEnable: false
        x: 16
        y: 44
        width: root.width - 32
        height: 70
        wrapMode: Text.WrapAnywhere
        maximumLineCount: 6
        elide: Text.ElideRight
        text: root.itemTitle + "已经下载完毕！"
        size: 12
        color: TOOLKIT.STYLE.color_usercenter_down_msgbox_content
    }
    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        spacing: 10
        Image {
            objectName: "notTipBox"
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            source: root.notTip ? "qrc:/images/controls/checked_highlight.png" : "qrc:/images/controls/checked_normal.png"
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    root.notTip = !root.notTip;
                    uc_server.setDownNotTip(root.notTip);
                }
            }
        }
        ComText {
            objectName: "notTipLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: "不再提示"
            size: 12
            color: TOOLKIT.STYLE.color_usercenter_down_msgbox_content
            onEmitClick: root.notTip = !root.notTip
        }
        ComRectButton {
            objectName: "playNowButton"
            width: 80
            height: 26
            text: "立即播放"
            fontSize: 12
            buttonNormalColor: TOOLKIT.STYLE.COLOR_BASE_RED
            textNormalColor: "white"
            onClicked: root.playNow()
        }
    }
}
