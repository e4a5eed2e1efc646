import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// A one-button notice; the button only reports, the page that opened it closes it.
OrvaDialog {
    id: root

    property alias dialogHeaderTitle: header.headerTitle
    property alias dialogTitle: body.text

    signal emitConfirm()

    dialogWidth: 370
    dialogHeight: 180

    OrvaDialogHeader {
        id: header
        headerTitle: "删除"
        bShowBottomLine: true
        onEmitClose: root.close()
    }
    Item {
        width: parent.width
        height: root.dialogHeight - header.height - footer.height
        ComText {
            id: body
            objectName: "dialogText"
            isMouseEnable: false
            anchors.centerIn: parent
            width: parent.width - 40
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
            text: "xxx"
            size: 14
            color: TOOLKIT.STYLE.app_dialog_title_color
        }
    }
    Item {
        id: footer
        width: parent.width
        height: 60
        ComRectButton {
            objectName: "confirmButton"
            anchors.centerIn: parent
            width: TOOLKIT.STYLE.app_dialog_footer_button_new_width
            height: TOOLKIT.STYLE.app_dialog_footer_button_new_height
            rectRadius: TOOLKIT.STYLE.app_dialog_btn_radius
            buttonNormalColor: TOOLKIT.STYLE.app_dialog_btn_special
            buttonHoverColor: TOOLKIT.STYLE.app_dialog_btn_hover
            buttonClickedColor: TOOLKIT.STYLE.app_dialog_btn_hover
            textNormalColor: "white"
            fontSize: 14
            text: "确    定"
            onClicked: root.emitConfirm()
        }
    }
}
