import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// The two-button confirmation the list pages share. The left button only reports; the page
// that asked closes the dialog once it has acted.
OrvaDialog {
    id: root

    property alias dialogHeaderTitle: header.headerTitle
    property alias dialogTitle: body.text
    property alias leftButtonName: footer.leftButtonTitle
    property alias rightButtonName: footer.rightButtonTitle
    property bool isInfoDialog: false

    signal emitDeleteConfirm()

    dialogWidth: 370
    dialogHeight: 180

    OrvaDialogNewHeader {
        id: header
        headerTitle: "删除"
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
            maximumLineCount: 3
            text: "xxx"
            size: 14
            color: TOOLKIT.STYLE.app_dialog_title_color
        }
    }
    OrvaDialogNewFooter {
        id: footer
        onEmitLeftButtonClick: root.emitDeleteConfirm()
        onEmitRightButtonClick: root.close()
    }
}
