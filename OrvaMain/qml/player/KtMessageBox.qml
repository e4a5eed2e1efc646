import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../control"

// The player's result box: a text with an optional icon and second text, optional buttons,
// and a toast timer that closes it by itself.
Item {
    id: root
    objectName: "ktMessageBox"

    property string text: ""
    property string secondText: ""
    // true: the ok icon, false: the not-ok icon, null: none.
    property var isSuccess: null
    // Milliseconds until the box closes itself; 0 keeps it open.
    property int toastInterval: 0
    // A loader handed to the box is deactivated when the toast closes it.
    property var ownerLoader: null
    property bool isOpen: false
    property var __confirmCallback: null
    property var __cancelCallback: null

    signal closing()

    function _Open(messageStr, iConfirmBtnClickedCallback, iCancelBtnClickedCallback) {
        text = messageStr === undefined || messageStr === null ? "" : String(messageStr);
        __confirmCallback = iConfirmBtnClickedCallback ? iConfirmBtnClickedCallback : null;
        __cancelCallback = iCancelBtnClickedCallback ? iCancelBtnClickedCallback : null;
        isOpen = true;
        if (toastInterval > 0)
            toast.restart();
        else
            toast.stop();
    }
    function _SetViceTextVisible(bVisible, viceText) {
        secondText = bVisible && viceText !== undefined && viceText !== null ? String(viceText) : "";
    }
    function _SetOkOrNotOkImgVisible(bVisible, bIsOk) {
        isSuccess = bVisible ? bIsOk === true : null;
    }
    function _SetToastInterval(interval) {
        toastInterval = interval === undefined || interval === null ? 0 : interval;
    }
    function open(messageStr) {
        _Open(messageStr, null, null);
    }
    function close() {
        toast.stop();
        if (!isOpen)
            return;
        isOpen = false;
        closing();
    }

    anchors.fill: parent
    visible: isOpen
    z: 100

    Timer {
        id: toast
        objectName: "messageBoxToast"
        interval: Math.max(1, root.toastInterval)
        onTriggered: {
            root.close();
            if (root.ownerLoader)
                root.ownerLoader.active = false;
        }
    }

    Rectangle {
        id: box
        objectName: "messageBoxBody"
        anchors.centerIn: parent
        width: 480
        height: 132 + (icon.visible ? icon.height : 0) + (vice.visible ? vice.height : 0)
        radius: 6
        color: TOOLKIT.STYLE.app_dialog_new_backColor
        border.color: TOOLKIT.STYLE.app_dialog_border_color

        Column {
            anchors.centerIn: parent
            spacing: 8
            width: 376

            Rectangle {
                id: icon
                objectName: "messageBoxIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.isSuccess === true || root.isSuccess === false
                width: 24
                height: 24
                radius: 12
                color: root.isSuccess === true ? "#2BAE66" : TOOLKIT.STYLE.COLOR_BASE_RED
                Text {
                    anchors.centerIn: parent
                    color: "white"
                    font.pixelSize: 16
                    font.bold: true
                    text: root.isSuccess === true ? "✓" : "!"
                }
            }
            ComText {
                objectName: "messageBoxText"
                anchors.horizontalCenter: parent.horizontalCenter
                isMouseEnable: false
                size: TOOLKIT.STYLE.font_size_16
                color: TOOLKIT.STYLE.COLOR_BASE_WHITE
                text: root.text
            }
            ComText {
                id: vice
                objectName: "messageBoxViceText"
                width: 376
                visible: root.secondText !== ""
                isMouseEnable: false
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAnywhere
                elide: Text.ElideNone
                size: TOOLKIT.STYLE.font_size_14
                color: TOOLKIT.STYLE.app_dialog_text_color
                text: root.secondText
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 15
                visible: root.__cancelCallback !== null || root.__confirmCallback !== null
                MessageBoxButton {
                    objectName: "messageBoxCancel"
                    visible: root.__cancelCallback !== null
                    label: "取消"
                    onClicked: root.__finish(root.__cancelCallback)
                }
                MessageBoxButton {
                    objectName: "messageBoxConfirm"
                    visible: root.__confirmCallback !== null
                    highlighted: true
                    label: "确定"
                    onClicked: root.__finish(root.__confirmCallback)
                }
            }
        }
    }

    function __finish(callback) {
        root.close();
        if (callback)
            callback();
    }
}
