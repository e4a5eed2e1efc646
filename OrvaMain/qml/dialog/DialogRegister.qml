import QtQuick 2.5
import UrlManager 1.0
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT
import "../javascript/UrlUtil.js" as URLUTIL

// Registration by mobile phone (SMS code) or e-mail (slide puzzle). Nothing typed here is
// logged; the passwords go only into the registration request.
OrvaDialog {
    id: root

    // Opened over the mini player: closing resumes its advert.
    property bool bPlayer: false
    property int currentLoginType: 4
    property bool isPhoneMode: true
    property bool busy: false
    // Seconds left before another SMS code may be asked for; the link shows at 0.
    property int smsCount: 0
    property alias smsInterval: smsTimer.interval
    readonly property alias puzzle: puzzleLoader.item
    property bool __awaitingSmsCode: false
    // What the open puzzle is for: "sms" or "email".
    property string __puzzlePurpose: ""
    property bool __registeredByEmail: false
    property bool __messageClosesDialog: false

    readonly property var phonePattern: /^1\d{10}$/
    readonly property var codePattern: /^\d{4,8}$/
    readonly property var emailPattern: /^[a-z0-9]+([._\-]*[a-z0-9])*@([a-z0-9]+[-a-z0-9]*[a-z0-9]+\.){1,63}[a-z0-9]+$/

    // 0 unqualified, 1 weak, 2 medium, 3 strong.
    function strength(password) {
        var n = String(password).length;
        if (n < 6 || n > 16)
            return 0;
        if (n <= 9)
            return 1;
        return n <= 12 ? 2 : 3;
    }
    function selectMode(phone) {
        root.isPhoneMode = phone;
        if (phone)
            phoneField.forceActiveFocus();
        else
            emailField.forceActiveFocus();
    }
    function showMessage(text, closesDialog) {
        root.__messageClosesDialog = closesDialog;
        messageBox.dialogTitle = text;
        messageBox.open();
    }
    function openPuzzle(purpose) {
        root.__puzzlePurpose = purpose;
        puzzleLoader.active = false;
        puzzleLoader.active = true;
    }
    function requestSmsCode() {
        if (!phonePattern.test(phoneField.text)) {
            showMessage("请输入正确的手机号", false);
            return;
        }
        openPuzzle("sms");
    }
    function onPuzzlePassed(code) {
        if (root.__puzzlePurpose === "sms") {
            root.__awaitingSmsCode = true;
            uc_server.reqRegisterSmsCode(JSON.stringify({
                "mobile": phoneField.text, "captcha_pass_code": code, "send_type": "1" }));
        } else if (root.__puzzlePurpose === "email") {
            root.busy = true;
            root.__registeredByEmail = true;
            uc_server.regRegisterByEmail(JSON.stringify({
                "type": "email", "id": emailField.text, "password": emailPassword.text, "captcha_pass_code": code }));
        }
        root.__puzzlePurpose = "";
    }
    function submit() {
        var phone = root.isPhoneMode;
        var id = phone ? (phonePattern.test(phoneField.text) ? phoneField.text : "")
                       : (emailPattern.test(emailField.text) ? emailField.text : "");
        var code = phone && codePattern.test(codeField.text) ? codeField.text : "";
        var password = phone ? phonePassword.text : emailPassword.text;
        var repeat = phone ? phoneRepeat.text : emailRepeat.text;
        var passwordOk = password.length >= 6 && password.length <= 16 && password === repeat;
        if (id === "") {
            showMessage(phone ? "请输入正确的手机号" : "请输入正确的邮箱地址", false);
        } else if (!passwordOk) {
            showMessage("请输入正确的密码，并确保两次输入一致", false);
        } else if (phone && code === "") {
            showMessage("请输入验证码", false);
        } else if (!agreement.checked) {
            showMessage("请阅读用户协议，并同意", false);
        } else if (phone) {
            root.busy = true;
            root.__registeredByEmail = false;
            uc_server.regRegisterByPhoneNumber(JSON.stringify({
                "type": "phone", "id": id, "password": password, "verCode": code }));
        } else {
            openPuzzle("email");
        }
    }
    function agreementText() {
        return URLUTIL.escapeHtml("我已阅读并同意")
            + URLUTIL.linkHtml(uc_server.reqGetMainUrl(UrlManager.USERCENTER_SERVICE_AGREEMENT_URL), "《凯途网网络服务使用协议》")
            + URLUTIL.linkHtml(uc_server.reqGetMainUrl(UrlManager.USERCENTER_PRIVACY_AGREEMENT_URL), "《隐私政策》")
            + URLUTIL.linkHtml(uc_server.reqGetMainUrl(UrlManager.USERCENTER_CHILDREN_PRIVACY_PROTECTION_URL), "《儿童隐私保护指引》");
    }
    function stopCountdown() {
        smsTimer.stop();
        root.smsCount = 0;
    }

    dialogWidth: 422
    dialogHeight: 520
    onOpening: {
        messageBox.close();
        selectMode(true);
    }
    onClosing: {
        messageBox.close();
        stopCountdown();
        puzzleLoader.active = false;
        if (root.bPlayer && media_server.isPlayingAd())
            pc_server.reqPauseAd(false);
    }

    Item {
        id: page
        width: root.dialogWidth
        height: root.dialogHeight

        OrvaDialogHeader {
            id: header
            headerTitle: "注册"
            onEmitClose: root.close()
        }
        Row {
            id: tabs
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: header.bottom
            anchors.topMargin: 10
            spacing: 60
            ComText {
                objectName: "phoneTab"
                text: "手机注册"
                size: 16
                color: root.isPhoneMode ? "white" : "#8A8F99"
                cursorShape: Qt.PointingHandCursor
                onEmitClick: root.selectMode(true)
            }
            ComText {
                objectName: "emailTab"
                text: "邮箱注册"
                size: 16
                color: root.isPhoneMode ? "#8A8F99" : "white"
                cursorShape: Qt.PointingHandCursor
                onEmitClick: root.selectMode(false)
            }
        }

        // The mode's fields; each password pair shows the first one's strength.
        component PasswordStrength: Row {
            id: strengthRow
            property string password: ""
            readonly property int level: root.strength(password)
            readonly property var levelColours: ["#5A5E6A", "#FF544D", "#FFBD2D", "#27C940"]
            spacing: 6
            height: 16
            Repeater {
                model: 3
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    height: 4
                    color: index < strengthRow.level ? strengthRow.levelColours[strengthRow.level]
                                                     : strengthRow.levelColours[0]
                }
            }
            ComText {
                objectName: "strengthLabel"
                isMouseEnable: false
                anchors.verticalCenter: parent.verticalCenter
                text: ["", "弱", "中", "高"][strengthRow.level]
                size: 12
                color: strengthRow.levelColours[strengthRow.level]
            }
            ComText {
                isMouseEnable: false
                anchors.verticalCenter: parent.verticalCenter
                text: "6-16位任意字符，区分大小写"
                size: 12
                color: "#8A8F99"
            }
        }
        component Field: LineEditEx {
            width: 342
            height: 40
            font.pixelSize: 14
        }

        Column {
            id: phoneFields
            objectName: "phoneFields"
            visible: root.isPhoneMode
            x: (parent.width - 342) / 2
            anchors.top: tabs.bottom
            anchors.topMargin: 20
            spacing: 10
            Field {
                id: phoneField
                objectName: "phoneField"
                placeholderText: "请输入手机号"
                maximumLength: 11
                inputMethodHints: Qt.ImhDigitsOnly
                validator: RegExpValidator { regExp: /^\d{11}$/ }
            }
            Field {
                id: phonePassword
                objectName: "phonePassword"
                placeholderText: "请输入密码"
                echoMode: TextInput.Password
            }
            PasswordStrength { objectName: "phoneStrength"; password: phonePassword.text }
            Field {
                id: phoneRepeat
                objectName: "phoneRepeat"
                placeholderText: "请再次输入密码"
                echoMode: TextInput.Password
            }
            Field {
                id: codeField
                objectName: "codeField"
                placeholderText: "请输入手机验证码"
                ComText {
                    objectName: "smsLink"
                    visible: root.smsCount === 0
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: "获得验证码"
                    size: 14
                    color: "#5AA8FF"
                    cursorShape: Qt.PointingHandCursor
                    onEmitClick: root.requestSmsCode()
                }
                ComText {
                    objectName: "smsCountdown"
                    isMouseEnable: false
                    visible: root.smsCount > 0
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: String(root.smsCount)
                    size: 14
                    color: "#8A8F99"
                }
            }
        }
        Column {
            id: emailFields
            objectName: "emailFields"
            visible: !root.isPhoneMode
            x: phoneFields.x
            anchors.top: tabs.bottom
            anchors.topMargin: 20
            spacing: 10
            Field {
                id: emailField
                objectName: "emailField"
                placeholderText: "请输入邮箱"
            }
            Field {
                id: emailPassword
                objectName: "emailPassword"
                placeholderText: "请输入密码"
                echoMode: TextInput.Password
            }
            PasswordStrength { objectName: "emailStrength"; password: emailPassword.text }
            Field {
                id: emailRepeat
                objectName: "emailRepeat"
                placeholderText: "请再次输入密码"
                echoMode: TextInput.Password
            }
        }

        Row {
            id: agreementRow
            x: phoneFields.x
            y: 330
            width: 342
            spacing: 6
            Rectangle {
                id: agreement
                objectName: "agreementTick"
                property bool checked: false
                width: 14
                height: 14
                radius: 7
                color: checked ? "#0A84FF" : "transparent"
                border.width: 1
                border.color: checked ? "#0A84FF" : "#8A8F99"
                Text {
                    anchors.centerIn: parent
                    visible: agreement.checked
                    text: "✓"
                    font.pixelSize: 10
                    color: "white"
                }
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -4
                    cursorShape: Qt.PointingHandCursor
                    onClicked: agreement.checked = !agreement.checked
                }
            }
            Text {
                objectName: "agreementText"
                width: parent.width - 20
                wrapMode: Text.WrapAnywhere
                textFormat: Text.RichText
                font.pixelSize: 12
                color: "#B0B4BC"
                text: root.agreementText()
                onLinkActivated: {
                    if (URLUTIL.isWebAddress(link))
                        uc_server.reqOpenUrlWithBrower(link);
                }
            }
        }
        ComText {
            objectName: "phoneNote"
            isMouseEnable: false
            visible: root.isPhoneMode
            x: phoneFields.x
            anchors.top: agreementRow.bottom
            anchors.topMargin: 8
            width: 342
            wrapMode: Text.WrapAnywhere
            text: "*手机和短信注册，目前仅支持中国大陆地区，其余地区，请使用邮箱注册 "
            size: 12
            color: "#8A8F99"
        }

        ComRectButton {
            id: submitButton
            objectName: "submitButton"
            x: phoneFields.x
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 30
            width: 342
            height: 44
            enabled: !root.busy
            buttonNormalColor: TOOLKIT.STYLE.app_dialog_btn_special
            buttonHoverColor: TOOLKIT.STYLE.app_dialog_btn_hover
            buttonDisabledColor: "#5A5E6A"
            textNormalColor: "white"
            fontSize: 16
            text: "提交"
            onClicked: root.submit()
        }
        ComBusyIndicator {
            objectName: "busyIndicator"
            anchors.centerIn: submitButton
            width: 30
            height: 30
            visible: root.busy
            running: root.busy
        }

        UserConfirmDialog {
            id: messageBox
            objectName: "registerMessageBox"
            z: 30
            dialogHeaderTitle: "注册"
            onEmitConfirm: {
                messageBox.close();
                if (root.__messageClosesDialog)
                    root.close();
            }
        }
    }

    Timer {
        id: smsTimer
        objectName: "smsTimer"
        interval: 1000
        repeat: true
        onTriggered: {
            root.smsCount -= 1;
            if (root.smsCount <= 0)
                root.stopCountdown();
        }
    }

    Loader {
        id: puzzleLoader
        objectName: "puzzleLoader"
        parent: page
        anchors.fill: parent
        z: 20
        active: false
        source: "PicVerification.qml"
        onLoaded: {
            item.currentLoginType = root.currentLoginType;
            item.checkPuzzleSuccess.connect(root.onPuzzlePassed);
            item.sigClose.connect(function () {
                Qt.callLater(function () { puzzleLoader.active = false; });
            });
            item.open();
        }
    }

    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigGetSmsCode(bSuccess, strMessage) {
            if (!root.__awaitingSmsCode)
                return;
            root.__awaitingSmsCode = false;
            if (bSuccess) {
                root.smsCount = 60;
                smsTimer.restart();
            }
        }
        // Only the answer to this dialog's own request.
        function onSigRegisterResult(bSuccess, strMsg) {
            if (!root.busy)
                return;
            root.busy = false;
            root.stopCountdown();
            if (!bSuccess)
                root.showMessage(strMsg, false);
            else if (root.__registeredByEmail)
                root.showMessage("注册成功，请您到注册邮箱进行激活", true);
            else
                root.showMessage("注册成功！", false);
        }
    }
}
