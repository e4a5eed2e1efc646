import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// Feedback needs a login: offers it, in the player window or in the main window.
OrvaDialog {
    id: root

    property bool bPlayer: false

    dialogWidth: 370
    dialogHeight: 180

    OrvaDialogNewHeader {
        id: header
        headerTitle: "登录提示"
        onEmitClose: root.close()
    }
    Item {
        width: parent.width
        height: root.dialogHeight - header.height - footer.height
        ComText {
            objectName: "dialogText"
            isMouseEnable: false
            anchors.centerIn: parent
            text: "亲，登录后才能反馈！"
            size: 14
            color: TOOLKIT.STYLE.app_dialog_title_color
        }
    }
    OrvaDialogNewFooter {
        id: footer
        leftButtonTitle: "登录"
        rightButtonTitle: "取消"
        onEmitLeftButtonClick: {
            // The login request replaces this dialog in its manager: close first.
            var inPlayer = root.bPlayer;
            root.close();
            if (inPlayer)
                uc_server.reqNotAllowLoad(15);
            else
                uc_server.reqLoginDialogShow(true);
        }
        onEmitRightButtonClick: root.close()
    }
}
