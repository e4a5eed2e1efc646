import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// The product, its version and where to learn more.
OrvaDialog {
    id: root

    dialogWidth: 490
    dialogHeight: 310

    // One page over the whole body; the dialog stacks its children.
    Item {
        width: root.dialogWidth
        height: root.dialogHeight

        OrvaDialogNewHeader {
            id: header
            headerTitle: "关于"
            onEmitClose: root.close()
        }
        Column {
            anchors.top: header.bottom
            anchors.topMargin: 27
            anchors.horizontalCenter: parent.horizontalCenter
            ComImage {
                objectName: "aboutLogo"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 234
                height: 43
                fillMode: Image.PreserveAspectFit
                sourceImage: "images/common/mf_logo_medium.png"
            }
            Item { width: 1; height: 39 }
            ComText {
                objectName: "aboutVersion"
                isMouseEnable: false
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                text: "凯途影音 客户端 V" + cm_server.getOrvaVersionStr()
                size: 14
                color: TOOLKIT.STYLE.app_dialog_title_color
            }
            Item { width: 1; height: 11 }
            ComText {
                isMouseEnable: false
                anchors.horizontalCenter: parent.horizontalCenter
                text: "凯途网络电视台 版权所有"
                size: 12
                color: TOOLKIT.STYLE.app_dialog_title_color
            }
            Item { width: 1; height: 33 }
            ComText {
                isMouseEnable: false
                anchors.horizontalCenter: parent.horizontalCenter
                text: "了解更多 请访问"
                size: 12
                color: TOOLKIT.STYLE.app_dialog_title_color
            }
            Item { width: 1; height: 10 }
            ComText {
                objectName: "aboutLink"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "www.ketu.cn"
                font.underline: true
                size: 12
                cursorShape: Qt.PointingHandCursor
                color: "#0A84FF"
                onEmitClick: cm_server.reqOpenWebKetu()
            }
        }
    }
}
