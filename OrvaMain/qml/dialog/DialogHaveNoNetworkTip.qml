import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// A request found no network.
OrvaDialog {
    id: root

    dialogWidth: 370
    dialogHeight: 180

    OrvaDialogHeader {
        id: header
        height: 30
        headerTitle: "网络提示"
        onEmitClose: root.close()
    }
    Item {
        width: parent.width
        height: root.dialogHeight - header.height
        ComText {
            objectName: "dialogText"
            isMouseEnable: false
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 40
            text: "网络已断开，请检查网络连接情况"
            size: 14
            color: TOOLKIT.STYLE.app_dialog_title_color
        }
        ComRectButton {
            objectName: "confirmButton"
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 15
            width: TOOLKIT.STYLE.app_dialog_footer_button_new_width
            height: TOOLKIT.STYLE.app_dialog_footer_button_new_height
            rectRadius: TOOLKIT.STYLE.app_dialog_btn_radius
            buttonNormalColor: TOOLKIT.STYLE.app_dialog_btn_special
            buttonHoverColor: TOOLKIT.STYLE.app_dialog_btn_hover
            textNormalColor: "white"
            fontSize: 14
            text: "确定"
            onClicked: root.close()
        }
    }
}
