import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// The answer of an update check. It waits with a notice until the side-information model
// reports, then offers the upgrade only when there is one.
OrvaDialog {
    id: root

    dialogWidth: 416
    dialogHeight: 210

    function postpone() {
        cm_server.reqWaitUpdateOrvaApp();
        root.close();
    }

    // One page over the whole body; the dialog stacks its children.
    Item {
        width: root.dialogWidth
        height: root.dialogHeight

        OrvaDialogNewHeader {
            id: header
            headerTitle: "版本检测"
            onEmitClose: root.postpone()
        }
        ComText {
            id: message
            objectName: "versionMessage"
            isMouseEnable: false
            anchors.top: header.bottom
            anchors.topMargin: 24
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.dialogWidth - 60
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
            maximumLineCount: 4
            elide: Text.ElideRight
            // The service's release notes are shown as they are, never as markup.
            textFormat: Text.PlainText
            text: "正在获取版本信息..."
            size: 14
            color: TOOLKIT.STYLE.app_dialog_title_color
        }
        Row {
            id: buttons
            objectName: "versionButtons"
            visible: false
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 30
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 32
            ComRectButton {
                objectName: "upgradeButton"
                width: 90
                height: 30
                rectRadius: TOOLKIT.STYLE.app_dialog_btn_radius
                buttonNormalColor: TOOLKIT.STYLE.app_dialog_btn_special
                buttonHoverColor: TOOLKIT.STYLE.app_dialog_btn_hover
                textNormalColor: "white"
                fontSize: 14
                text: "立即升级"
                onClicked: {
                    cm_server.reqUpdateNewVersion();
                    root.close();
                }
            }
            ComRectButton {
                objectName: "laterButton"
                width: 90
                height: 30
                rectRadius: TOOLKIT.STYLE.app_dialog_btn_radius
                buttonNormalColor: TOOLKIT.STYLE.app_dialog_btn_normal
                buttonHoverColor: TOOLKIT.STYLE.app_dialog_btn_hover
                textNormalColor: TOOLKIT.STYLE.app_dialog_text_color
                fontSize: 14
                text: "稍后再说"
                onClicked: root.postpone()
            }
        }
        Connections {
            target: po_server
            ignoreUnknownSignals: true
            function onSigOrvaIsNeedUpdate(isUpdate, updateType, updateMsg, updateUrl) {
                if (updateMsg !== "")
                    message.text = updateMsg;
                else
                    message.text = isUpdate ? "检测到新版本，是否现在立即安装？" : "已经是最新版本";
                buttons.visible = isUpdate;
            }
        }
    }
}
