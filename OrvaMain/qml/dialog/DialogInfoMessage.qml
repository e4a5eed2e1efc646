import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// A message with up to two buttons; both only report, the page that opened it closes it.
OrvaDialog {
    id: root

    property alias dialogHeaderTitle: header.headerTitle
    property alias dialogTitle: body.text
    property alias leftButtonName: footer.leftButtonTitle
    property alias rightButtonName: footer.rightButtonTitle
    property alias isShowLeftButton: footer.leftButtonIsShow
    property alias isShowRightButton: footer.rightButtonIsShow
    property bool isInfoDialog: false

    signal emitLeftClick()
    signal emitRightClick()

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
            width: 265
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            elide: Text.ElideMiddle
            maximumLineCount: 3
            text: "xxx"
            size: 14
            color: TOOLKIT.STYLE.app_dialog_title_color
        }
    }
    OrvaDialogNewFooter {
        id: footer
        rightButtonIsShow: false
        onEmitLeftButtonClick: root.emitLeftClick()
        onEmitRightButtonClick: root.emitRightClick()
    }
}
