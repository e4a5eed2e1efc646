import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// Asks the user to log in first; the opener sets the text and acts on the answer.
OrvaDialog {
    id: root

    property alias dialogHeaderTitle: header.headerTitle
    property alias dialogContent: body.text

    signal sigConfirmed()
    signal sigCancel()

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
            text: "亲，请先登录！"
            size: 14
            color: TOOLKIT.STYLE.app_dialog_title_color
        }
    }
    OrvaDialogFooter {
        id: footer
        leftButtonTitle: "登录"
        rightButtonTitle: "取消"
        onEmitLeftButtonClick: {
            root.sigConfirmed();
            root.close();
        }
        onEmitRightButtonClick: {
            root.sigCancel();
            root.close();
        }
    }
}
