import QtQuick 2.5
import QtQuick.Controls 1.4
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// Changes the password. The service judges the current password, so the page keeps none and
// only checks what the user typed for the new one.
OrvaDialog {
    id: root

    property string userId: ""
    property bool __messageIsOk: false
    // The new password's message kept aside while the current one equals it.
    property string __newMessageBefore: ""

    dialogWidth: 542
    dialogHeight: 352

    function isChinese(text) {
        return /^[\u4e00-\u9fa5]+$/.test(text);
    }
    function showMessage(text, ok) {
        __messageIsOk = ok;
        messageBox.dialogTitle = text;
        messageBox.leftButtonName = ok ? "确定" : "关闭";
        messageBox.open();
    }
    function checkCurrent() {
        if (currentField.text === "")
            currentMessage.text = "请输入当前密码";
    }
    function checkNew() {
        var text = newField.text;
        if (text === "")
            newMessage.text = "请输入密码";
        else if (text === currentField.text)
            newMessage.text = "新密码不能与当前密码相同";
        else if (isChinese(text))
            newMessage.text = "不能输入中文字符作为密码";
        else if (text.length >= 6 && text.length <= 20)
            newMessage.text = "";
        else
            newMessage.text = "密码长度应为6-20位";
    }
    function checkRepeat() {
        repeatMessage.text = repeatField.text === newField.text ? "" : "两次输入密码不一致，请重输";
    }
    function submit() {
        if (currentField.text === "") {
            showMessage("请输入当前密码", false);
            return;
        }
        if (newField.text === "") {
            showMessage("请按要求输入密码", false);
            return;
        }
        if (repeatField.text === "") {
            showMessage("请再次输入密码", false);
            return;
        }
        // A click on the button does not end the editing: judge the fields as they stand.
        checkNew();
        checkRepeat();
        if (newMessage.text === "" && repeatMessage.text === "") {
            uc_server.reqUserDataChangePwd(root.userId, newField.text, currentField.text);
            return;
        }
        showMessage(repeatMessage.text !== "" ? repeatMessage.text : newMessage.text, false);
    }

    onOpening: {
        currentMessage.text = "";
        newMessage.text = "";
        repeatMessage.text = "";
        currentField.forceActiveFocus();
    }
    onClosing: {
        messageBox.close();
        currentField.text = "";
        newField.text = "";
        repeatField.text = "";
        currentMessage.text = "";
        newMessage.text = "";
        repeatMessage.text = "";
    }

    // One page over the whole body; the dialog stacks its children.
    Item {
        width: root.dialogWidth
        height: root.dialogHeight

        OrvaDialogNewHeader {
            id: header
            headerTitle: "修改密码"
            onEmitClose: root.close()
        }
        Grid {
            anchors.top: header.bottom
            anchors.topMargin: 30
            x: 60
            columns: 2
            rowSpacing: 8
            columnSpacing: 12
            verticalItemAlignment: Grid.AlignVCenter

            ComText { isMouseEnable: false; width: 100; horizontalAlignment: Text.AlignRight; text: "当前密码："; size: 14; color: TOOLKIT.STYLE.app_dialog_title_color }
            TextField {
                id: currentField
                objectName: "currentPassword"
                width: 260
                height: 30
                echoMode: TextInput.Password
                maximumLength: 20
                onTextChanged: {
                    currentMessage.text = "";
                    if (text !== "" && text === newField.text) {
                        if (newMessage.text !== "新密码不能与当前密码相同")
                            root.__newMessageBefore = newMessage.text;
                        newMessage.text = "新密码不能与当前密码相同";
                    } else if (newMessage.text === "新密码不能与当前密码相同") {
                        newMessage.text = root.__newMessageBefore;
                    }
                }
                onEditingFinished: root.checkCurrent()
            }
            Item { width: 1; height: 14 }
            ComText { id: currentMessage; objectName: "currentMessage"; isMouseEnable: false; size: 12; color: "#FF544D" }

            ComText { isMouseEnable: false; width: 100; horizontalAlignment: Text.AlignRight; text: "新密码："; size: 14; color: TOOLKIT.STYLE.app_dialog_title_color }
            TextField {
                id: newField
                objectName: "newPassword"
                width: 260
                height: 30
                echoMode: TextInput.Password
                maximumLength: 22
                placeholderText: "密码由6-20个英文字母、\n 数字或特殊符号组成"
                onTextChanged: newMessage.text = text.length > 20 ? "密码长度应为6-20位" : ""
                onEditingFinished: root.checkNew()
            }
            Item { width: 1; height: 14 }
            ComText { id: newMessage; objectName: "newMessage"; isMouseEnable: false; size: 12; color: "#FF544D" }

            ComText { isMouseEnable: false; width: 100; horizontalAlignment: Text.AlignRight; text: "确认新密码："; size: 14; color: TOOLKIT.STYLE.app_dialog_title_color }
            TextField {
                id: repeatField
                objectName: "repeatPassword"
                width: 260
                height: 30
                echoMode: TextInput.Password
                maximumLength: 20
                onTextChanged: root.checkRepeat()
                onEditingFinished: root.checkRepeat()
            }
            Item { width: 1; height: 14 }
            ComText { id: repeatMessage; objectName: "repeatMessage"; isMouseEnable: false; size: 12; color: "#FF544D" }
        }
        OrvaDialogNewFooter {
            anchors.bottom: parent.bottom
            leftButtonTitle: "提    交"
            onEmitLeftButtonClick: root.submit()
            onEmitRightButtonClick: root.close()
        }
        DialogInfoMessage {
            id: messageBox
            objectName: "passwordMessageBox"
            z: 30
            isInfoDialog: true
            isShowRightButton: false
            dialogHeaderTitle: "修改密码"
            onEmitLeftClick: {
                messageBox.close();
                if (root.__messageIsOk)
                    root.close();
            }
        }
    }

    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigUserDataChangePwd(errMsgStr, errTypeStr, userId, newPassword) {
            if (!root.active)
                return;
            if (errTypeStr === "1")
                root.showMessage("密码修改成功", true);
            else
                root.showMessage(errMsgStr, false);
        }
    }
}
