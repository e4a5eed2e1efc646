import QtQuick 2.5
import QtQuick.Window 2.2
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// A notice window of its own, centred on the screen the main window is on, shown as soon as it
// is made. Its buttons report, then close it.
Window {
    id: root

    property int dialogWidth: 320
    property int dialogHeight: 180
    property string dialogTitle: "提示"
    property string dialogContent: ""
    property string confireBtnTitle: "确定"
    property bool bConfireBtnVisible: true
    property real confireBtnX: (dialogWidth - 80) / 2
    property string cancelBtnTitle: "取消"
    property bool bCancelBtnVisible: false
    property real cancelBtnX: (dialogWidth - 80) / 2

    signal clickedConfirmBtn()
    signal clickedCancelBtn()

    width: dialogWidth
    height: dialogHeight
    x: (pa_server.getScreenWidth() - dialogWidth) / 2
    y: (pa_server.getScreenHeight() - dialogHeight) / 2
    flags: Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.Tool
    color: "#2C2D2F"
    visible: true

    ComText {
        objectName: "warningTitle"
        isMouseEnable: false
        x: 16
        y: 12
        text: root.dialogTitle
        size: 14
        color: TOOLKIT.STYLE.app_dialog_title_color
    }
    ComText {
        objectName: "warningContent"
        isMouseEnable: false
        anchors.centerIn: parent
        width: root.dialogWidth - 40
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WrapAnywhere
        text: root.dialogContent
        size: 14
        color: TOOLKIT.STYLE.app_dialog_title_color
    }
    ComRectButton {
        objectName: "confirmButton"
        visible: root.bConfireBtnVisible
        x: root.confireBtnX
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        width: 80
        height: 30
        buttonNormalColor: TOOLKIT.STYLE.app_dialog_btn_special
        buttonHoverColor: TOOLKIT.STYLE.app_dialog_btn_hover
        textNormalColor: "white"
        fontSize: 14
        text: root.confireBtnTitle
        onClicked: {
            root.clickedConfirmBtn();
            root.close();
        }
    }
    ComRectButton {
        objectName: "cancelButton"
        visible: root.bCancelBtnVisible
        x: root.cancelBtnX
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        width: 80
        height: 30
        buttonNormalColor: TOOLKIT.STYLE.app_dialog_btn_normal
        buttonHoverColor: TOOLKIT.STYLE.app_dialog_btn_hover
        textNormalColor: "white"
        fontSize: 14
        text: root.cancelBtnTitle
        onClicked: {
            root.clickedCancelBtn();
            root.close();
        }
    }
}
