import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// A login warning without a dialog of its own: offers the login dialog.
OrvaDialog {
    id: root

    property alias dialogHeaderTitle: header.headerTitle
    property alias dialogTitle: body.text

    dialogWidth: 370
    dialogHeight: 180

    OrvaDialogHeader {
        id: header
        headerTitle: "登录提示"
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
            x: 24
            y: 24
            width: parent.width - 48
            wrapMode: Text.WrapAnywhere
            text: "亲，登录后才能发表评论和回复！"
            size: 14
            color: TOOLKIT.STYLE.app_dialog_title_color
        }
    }
    OrvaDialogFooter {
        id: footer
        leftButtonTitle: "登录"
        rightButtonTitle: "取消"
        onEmitLeftButtonClick: {
            // The login request replaces this dialog in its manager: close first.
            root.close();
            uc_server.reqLoginDialogShow(true);
        }
        onEmitRightButtonClick: root.close()
    }
}
