import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// A posted comment or reply waits for review.
OrvaDialog {
    id: root

    property alias dialogTitle: body.text

    dialogWidth: 370
    dialogHeight: 180

    OrvaDialogNewHeader {
        id: header
        headerTitle: "提示"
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
            lineHeightMode: Text.FixedHeight
            lineHeight: 22
            maximumLineCount: 3
            text: "发布成功，通过审核之后才能显示！"
            size: 14
            color: TOOLKIT.STYLE.app_dialog_title_color
        }
    }
    OrvaDialogNewFooter {
        id: footer
        leftButtonTitle: "确定"
        rightButtonIsShow: false
        __row.anchors.horizontalCenterOffset: 0
        onEmitLeftButtonClick: root.close()
    }
}
