import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// The account view of the login dialog: SMS-code login (first tab) and password login, each
// behind the slide puzzle where the service asks for it.
LoginViewBase {
    id: root

    property int currentLoginType: 2
    // Where the puzzle shows: over the whole login dialog.
    property Item puzzleHost: null
    property alias smsInterval: smsTimer.interval
    property int smsCount: 60
    // The two invisible tick boxes: both ticked until a remembered record says otherwise.
    property bool remPassword: true
    property bool autoLogin: true
    property bool __awaitingSmsCode: false
    property string __smsNumber: ""
    // The viewer has typed into the fields since they were last shown.
    property bool __typed: false
    readonly property bool isSmsTab: currentLoginType === 2
    readonly property alias puzzle: puzzleLoader.item

    signal sigShowInfo(string text)
    signal sigBusy(bool on)

    function selectTab(type) {
        root.currentLoginType = type;
        codeInput.text = "";
        if (type === 2 && root.smsCount > 0 && root.smsCount < 60 && !smsTimer.running)
            smsTimer.start();
    }
    function openPuzzle() {
        puzzleLoader.active = false;
        puzzleLoader.active = true;
    }
    function requestSmsCode() {
        if (accountInput.text.length !== 11) {
            root.sigShowInfo("请输入正确手机号!");
            return;
        }
        root.smsCount = 60;
        root.__smsNumber = accountInput.text;
        openPuzzle();
    }
    function onPuzzlePassed(code, loginType) {
        if (loginType === 2) {
            // The code goes to the number checked at the click: typing on while the puzzle was
            // open must not send it to another, unchecked one.
            if (accountInput.text !== root.__smsNumber) {
                root.smsCount = 60;
                root.sigShowInfo("请输入正确手机号!");
                return;
            }
            root.__awaitingSmsCode = true;
            uc_server.reqLoginSmsCode(JSON.stringify({
                "mobile": root.__smsNumber, "captcha_pass_code": code, "send_type": "4" }));
        } else if (loginType === 1) {
            root.sigBusy(true);
            uc_server.reqLogin(accountInput.text, codeInput.text, true, true, code);
        }
    }
    function login() {
        var account = accountInput.text;
        var code = codeInput.text;
        if (account === "" || code === "" || (root.isSmsTab && account.length !== 11)) {
            root.sigShowInfo(root.currentLoginType === 1 ? "请输入正确的用户名和密码!"
                : root.isSmsTab ? "请输入正确的手机号和短信验证码!" : "请输入正确的登录信息!");
            return;
        }
        if (root.currentLoginType === 1) {
            openPuzzle();
            return;
        }
        root.sigBusy(true);
        uc_server.reqLoginQuickSms(JSON.stringify({
            "mobile": account, "sms_code": code, "rem_login": root.autoLogin ? "1" : "0" }));
    }
    // A remembered record only fills the account: its password is never put back or sent.
    function applyRememberedRecord(errMsgStr, isRemPsw, jsonUserInfo) {
        // The record comes a moment after the view shows: what the viewer has typed by then
        // stays, rather than giving way to the last account.
        if (root.__typed)
            return;
        accountInput.text = "";
        codeInput.text = "";
        root.autoLogin = false;
        root.remPassword = false;
        if (errMsgStr !== "1")
            return;
        var record;
        try {
            record = JSON.parse(jsonUserInfo);
        } catch (e) {
            return;
        }
        if (record === null || typeof record !== "object")
            return;
        accountInput.text = record.username === undefined || record.username === null ? "" : String(record.username);
        if (isRemPsw && root.currentLoginType === 1) {
            root.remPassword = true;
            root.autoLogin = record.autologin === true;
        }
    }

    width: 340
    onAutoLoginChanged: {
        if (root.autoLogin)
            root.remPassword = true;
    }
    // A count hidden part-way stops; pressing the SMS tab again resumes it.
    onVisibleChanged: {
        if (!visible)
            smsTimer.stop();
        else
            root.__typed = false;
    }

    Row {
        id: tabs
        x: (parent.width - width) / 2
        y: 10
        spacing: 40
        LoginTab {
            objectName: "smsTab"
            text: "手机短信登录"
            active: root.isSmsTab
            onClicked: root.selectTab(2)
        }
        LoginTab {
            objectName: "passwordTab"
            text: "密码登录"
            active: root.currentLoginType === 1
            onClicked: root.selectTab(1)
        }
    }

    LineEditEx {
        id: accountInput
        objectName: "accountInput"
        x: (parent.width - width) / 2
        y: tabs.y + 40
        width: 342
        height: 50
        font.pixelSize: 14
        placeholderText: root.isSmsTab ? "请输入您的手机号" : "请输入您的手机号或邮箱"
        inputMethodHints: root.isSmsTab ? Qt.ImhDigitsOnly : Qt.ImhNone
        Keys.onPressed: if (event.text !== "") root.__typed = true
        Keys.onReturnPressed: if (loginButton.enabled) root.login()
        Keys.onEnterPressed: if (loginButton.enabled) root.login()
    }
    LineEditEx {
        id: codeInput
        objectName: "codeInput"
        x: accountInput.x
        y: accountInput.y + accountInput.height + 15
        width: 342
        height: 50
        font.pixelSize: 14
        echoMode: root.isSmsTab ? TextInput.Normal : TextInput.Password
        placeholderText: root.isSmsTab ? "请输入短信验证码" : "请输入您的密码"
        Keys.onReturnPressed: if (loginButton.enabled) root.login()
        Keys.onEnterPressed: if (loginButton.enabled) root.login()

        ComText {
            id: codeLink
            objectName: "getCodeLink"
            visible: root.isSmsTab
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

    Row {
        id: links
        anchors.right: codeInput.right
        y: codeInput.y + codeInput.height + 10
        spacing: 16
        ComText {
            objectName: "registerLink"
            text: "注册账号"
            size: 12
            color: "#B0B4BC"
            cursorShape: Qt.PointingHandCursor
            onEmitClick: root.openRegistration()
        }
        ComText {
            objectName: "forgetLink"
            visible: root.currentLoginType === 1
            text: "忘记密码"
            size: 12
            color: "#B0B4BC"
            cursorShape: Qt.PointingHandCursor
            onEmitClick: uc_server.reqUserCenterForgetPwd()
        }
    }

    ComRectButton {
        id: loginButton
        objectName: "loginButton"
        x: accountInput.x
        y: links.y + 30
        width: 342
        height: 50
        enabled: accountInput.text.length > 0 && codeInput.text.length >= 4
        buttonNormalColor: TOOLKIT.STYLE.app_dialog_btn_special
        buttonHoverColor: TOOLKIT.STYLE.app_dialog_btn_hover
        buttonDisabledColor: "#5A5E6A"
        textNormalColor: "white"
        fontSize: 16
        text: "登录"
        onClicked: root.login()
    }

    Text {
        objectName: "agreementText"
        x: accountInput.x
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        width: 342
        wrapMode: Text.WrapAnywhere
        textFormat: Text.RichText
        font.pixelSize: 12
        color: "#B0B4BC"
        text: root.agreementText("点击登录或完成账号注册表示您已阅读并同意凯途影音")
        onLinkActivated: root.openAgreement(link)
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

    Loader {
        id: puzzleLoader
        objectName: "puzzleLoader"
        parent: root.puzzleHost ? root.puzzleHost : root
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
        function onSigSetRemPswInfo(errMsgStr, errTypeStr, isRemPsw, jsonUserInfo) {
            root.applyRememberedRecord(errMsgStr, isRemPsw, jsonUserInfo);
        }
        function onSigGetSmsCode(bSuccess, strMessage) {
            if (!root.__awaitingSmsCode)
                return;
            root.__awaitingSmsCode = false;
            if (bSuccess)
                smsTimer.start();
            else
                root.sigShowInfo(strMessage);
        }
        function onSigSetLoginPicCodeUrl(strPicUrl) {
        }
        function onSigLogin(errMsgStr, errTypeStr) {
            root.sigBusy(false);
            if (errMsgStr === "1") {
                root.sigCloseDialog();
                return;
            }
            uc_server.reqLoginPicCode();
            root.sigShowInfo(errTypeStr);
        }
    }
}
