import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// Binding a mobile number to the account with an SMS code, behind the slide puzzle.
OrvaDialog {
    id: root

    property int currentLoginType: 3
    property alias smsInterval: smsTimer.interval
    property int smsCount: 60
    property int messageInterval: 1000
    property int successInterval: 2000
    property bool __awaitingSmsCode: false
    readonly property alias puzzle: puzzle
    readonly property alias messageText: message.text

    signal sigClose()
    signal sigMobileBindingSuccess()

    function closeDialog() {
        root.close();
        root.sigClose();
    }
    function showMessage(text, success, interval) {
        message.text = text;
        message.color = success ? "#3DD17A" : "white";
        messageBox.visible = true;
        messageTimer.interval = interval;
        messageTimer.restart();
    }
    function requestSmsCode() {
        if (phoneInput.text.length !== 11) {
            showMessage("请输入正确手机号!", false, root.messageInterval);
            return;
        }
        root.smsCount = 60;
        puzzle.currentLoginType = root.currentLoginType;
        puzzle.open();
    }
    function onPuzzlePassed(code, loginType) {
        if (loginType !== root.currentLoginType)
            return;
        root.__awaitingSmsCode = true;
        uc_server.reqLoginSmsCode(JSON.stringify({
            "mobile": phoneInput.text, "captcha_pass_code": code, "send_type": "3" }));
    }
    function confirm() {
        if (phoneInput.text.length !== 11) {
            showMessage("请输入正确的手机号!", false, root.messageInterval);
            return;
        }
        if (codeInput.text.length < 6) {
            showMessage("请输入正确的短信验证码!", false, root.messageInterval);
            return;
        }
        uc_server.reqMobileBinding(JSON.stringify({ "mobile": phoneInput.text, "sms_code": codeInput.text }));
    }

    dialogWidth: 422
    dialogHeight: 300

    Item {
        id: page
        width: root.dialogWidth
        height: root.dialogHeight

        OrvaDialogHeader {
            id: header
            headerTitle: "实名认证"
            bShowBottomLine: true
            onEmitClose: root.closeDialog()
        }

        Rectangle {
            id: phoneRow
            x: (parent.width - width) / 2
            anchors.top: header.bottom
            anchors.topMargin: 30
            width: 342
            height: 50
            radius: 3
            color: "#3A3E4A"
            Text {
                id: prefix
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                text: "+86"
                font.pixelSize: 14
                color: "white"
            }
            Image {
                id: arrow
                anchors.left: prefix.right
                anchors.leftMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/images/dialog/arrow_down.png"
            }
            LineEditEx {
                id: phoneInput
                objectName: "phoneInput"
                anchors.left: arrow.right
                anchors.leftMargin: 8
                anchors.right: parent.right
                height: parent.height
                font.pixelSize: 14
                placeholderText: "请输入您的手机号"
                inputMethodHints: Qt.ImhDigitsOnly
                validator: RegExpValidator { regExp: /^1\d{10}$/ }
            }
        }
        LineEditEx {
            id: codeInput
            objectName: "codeInput"
            x: phoneRow.x
            anchors.top: phoneRow.bottom
            anchors.topMargin: 15
            width: 342
            height: 50
            font.pixelSize: 14
            placeholderText: "请输入短信验证码"
            ComText {
                objectName: "getCodeLink"
                enabled: root.smsCount === 60 && !smsTimer.running
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: root.smsCount < 60 ? root.smsCount + "秒" : "获取验证码"
                size: 14
                color: enabled ? "#5AA8FF" : "#8A8F99"
                cursorShape: Qt.PointingHandCursor
                onEmitClick: root.requestSmsCode()
            }
        }

        ComRectButton {
            id: confirmButton
            objectName: "confirmButton"
            anchors.right: parent.right
            anchors.rightMargin: 40
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 46
            width: 100
            height: 32
            enabled: phoneInput.text.length === 11 && codeInput.text.length > 5
            buttonNormalColor: TOOLKIT.STYLE.app_dialog_btn_special
            buttonHoverColor: TOOLKIT.STYLE.app_dialog_btn_hover
            buttonDisabledColor: "#5A5E6A"
            textNormalColor: "white"
            fontSize: 14
            text: "确定"
            onClicked: root.confirm()
        }
        ComRectButton {
            objectName: "cancelButton"
            anchors.right: confirmButton.left
            anchors.rightMargin: 15
            anchors.bottom: confirmButton.bottom
            width: 100
            height: 32
            buttonNormalColor: TOOLKIT.STYLE.app_dialog_btn_normal
            buttonHoverColor: TOOLKIT.STYLE.app_dialog_btn_hover
            textNormalColor: "white"
            fontSize: 14
            text: "取消"
            onClicked: root.closeDialog()
        }

        Rectangle {
            id: messageBox
            objectName: "authMessage"
            anchors.centerIn: parent
            z: 20
            width: message.implicitWidth + 40
            height: 40
            radius: 5
            color: "#CC000000"
            visible: false
            Text {
                id: message
                anchors.centerIn: parent
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: "white"
            }
            Timer {
                id: messageTimer
                onTriggered: messageBox.visible = false
            }
        }

        PicVerification {
            id: puzzle
            objectName: "authPuzzle"
            z: 30
            onCheckPuzzleSuccess: root.onPuzzlePassed(code, loginType)
            onSigClose: puzzle.close()
        }
    }

    Timer {
        id: smsTimer
        objectName: "smsTimer"
        interval: 1000
        repeat: true
        onTriggered: {
            root.smsCount -= 1;
            if (root.smsCount <= 0) {
                stop();
                root.smsCount = 60;
            }
        }
    }

    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigGetSmsCode(bSuccess, strMessage) {
            puzzle.close();
            if (!root.__awaitingSmsCode)
                return;
            root.__awaitingSmsCode = false;
            if (bSuccess)
                smsTimer.start();
        }
        function onSigReplyMobileBinding(bSuccess, strData) {
            if (!root.active)
                return;
            if (!bSuccess) {
                root.showMessage(strData, false, root.messageInterval);
                return;
            }
            root.sigMobileBindingSuccess();
            // The notice outlives this dialog where the main window can show it.
            if (typeof rootApp !== "undefined" && rootApp && rootApp._ShowMessageBox)
                rootApp._ShowMessageBox(root.parent, "绑定成功", "", true, root.successInterval);
            else
                root.showMessage("绑定成功", true, root.successInterval);
            root.closeDialog();
        }
    }
}
