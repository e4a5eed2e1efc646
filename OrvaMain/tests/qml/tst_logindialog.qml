import QtQuick 2.5
import QtTest 1.1
import UrlManager 1.0

Item {
    id: scene
    width: 900
    height: 700

    property var loginComponent: Qt.createComponent("qrc:/qml/dialog/UserLoginDialog.qml")

    SignalSpy { id: spyA }

    TestCase {
        name: "LoginDialog"
        when: windowShown

        function init() {
            uc_server.clearCalls();
            uc_server.defaultLoginType = "1";
            uc_server.mainUrls = {};
        }
        function open(properties) {
            compare(loginComponent.status, Component.Ready, loginComponent.errorString());
            var dialog = createTemporaryObject(loginComponent, scene, properties || {});
            dialog.open();
            tryCompare(findChild(dialog, "dialogBody"), "visible", true, 2000);
            return dialog;
        }
        function callArgs(name) {
            return uc_server.callsOf(name).map(function (c) { return c.args; });
        }
        function infoText(dialog) {
            var box = findChild(dialog, "loginInfoBox");
            return box.active ? findChild(box, "dialogText").text : "";
        }
        function type(item, text) {
            item.forceActiveFocus();
            item.text = "";
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i]);
        }
        function accountView(dialog) {
            return dialog.accountView;
        }
        function field(dialog, name) {
            return findChild(dialog.accountView, name);
        }
        function passPuzzle(dialog, code) {
            var puzzle = dialog.accountView.puzzle;
            verify(puzzle !== null && puzzle.active, "the puzzle shows");
            uc_server.sigCheckPuzzle(true, code);
        }
        // A count-down one tick into its minute.
        function startCountDown(dialog, interval) {
            var view = dialog.accountView;
            view.smsInterval = interval;
            type(field(dialog, "accountInput"), "13800000000");
            mouseClick(field(dialog, "getCodeLink"));
            passPuzzle(dialog, "c");
            uc_server.sigGetSmsCode(true, "");
        }

        function test_defaultLoginType_data() {
            return [
                { tag: "account", value: "1", account: true },
                { tag: "qr code", value: "2", account: false },
                { tag: "other", value: "", account: false }
            ];
        }
        function test_defaultLoginType(data) {
            uc_server.defaultLoginType = data.value;
            var dialog = open();
            compare(dialog.accountView.visible, data.account);
            compare(dialog.qrcodeView.visible, !data.account);
            compare(dialog.accountView.currentLoginType, 2, "the SMS tab comes first");
            compare(uc_server.callsOf("reqLoginQRCode").length, data.account ? 0 : 1);
        }

        function test_rememberedRecordAskedOnEveryShowing() {
            var dialog = open();
            compare(uc_server.callsOf("reqGetRemPswUserInfo").length, 1);
            dialog.close();
            dialog.open();
            compare(uc_server.callsOf("reqGetRemPswUserInfo").length, 2);
        }

        function test_viewSwitch() {
            var dialog = open();
            mouseClick(findChild(dialog, "viewSwitch"));
            verify(dialog.qrcodeView.visible && !dialog.accountView.visible);
            compare(uc_server.callsOf("reqLoginQRCode").length, 1);
            mouseClick(findChild(dialog, "viewSwitch"));
            verify(dialog.accountView.visible && !dialog.qrcodeView.visible);
        }

        function test_outsideAccounts_data() {
            return [
                { tag: "qq", button: "qqButton", call: "reqLoginFromQQ", type: 102 },
                { tag: "weibo", button: "weiboButton", call: "reqLoginFromWeiBo", type: 103 },
                { tag: "weixin", button: "weixinButton", call: "reqLoginFromWeiXin", type: 104 }
            ];
        }
        function test_outsideAccounts(data) {
            var dialog = open({ "bPlayer": true });
            mouseClick(findChild(dialog, data.button));
            verify(!dialog.active);
            compare(callArgs(data.call), [[data.type, true]]);
        }

        function test_forgetLinkOnlyOnThePasswordTab() {
            var dialog = open();
            var link = field(dialog, "forgetLink");
            verify(!link.visible);
            mouseClick(field(dialog, "passwordTab"));
            verify(link.visible);
            mouseClick(link);
            compare(uc_server.callsOf("reqUserCenterForgetPwd").length, 1);
            verify(dialog.active);
        }

        function test_reopeningDropsTheBusyLayerAndTheMessage() {
            var dialog = open();
            dialog.showInfo("m");
            findChild(dialog, "busyLayer").visible = true;
            dialog.close();
            verify(!findChild(dialog, "busyLayer").visible);
            dialog.open();
            verify(!findChild(dialog, "loginInfoBox").active);
        }

        function test_tabSwitchEmptiesTheCode() {
            var dialog = open();
            type(field(dialog, "codeInput"), "1234");
            mouseClick(field(dialog, "passwordTab"));
            compare(field(dialog, "codeInput").text, "");
            compare(field(dialog, "codeInput").echoMode, TextInput.Password);
            compare(field(dialog, "accountInput").placeholderText, "请输入您的手机号或邮箱");
        }

        function test_registerLinkClosesFirst() {
            var dialog = open();
            mouseClick(field(dialog, "registerLink"));
            verify(!dialog.active);
            compare(callArgs("reqRegisterWidget"), [[101, false]]);
        }

        function test_smsCodeRequest_data() {
            return [
                { tag: "ten digits", account: "1380000000", puzzle: false, text: "请输入正确手机号!" },
                { tag: "eleven letters", account: "abcdefghijk", puzzle: true, text: "" }
            ];
        }
        function test_smsCodeRequest(data) {
            var dialog = open();
            type(field(dialog, "accountInput"), data.account);
            mouseClick(field(dialog, "getCodeLink"));
            compare(infoText(dialog), data.text);
            compare(dialog.accountView.puzzle !== null, data.puzzle);
            if (!data.puzzle)
                return;
            compare(dialog.accountView.puzzle.currentLoginType, 2);
            passPuzzle(dialog, "pass-1");
            var sent = callArgs("reqLoginSmsCode");
            compare(sent.length, 1);
            compare(JSON.parse(sent[0][0]), { "mobile": data.account, "captcha_pass_code": "pass-1", "send_type": "4" });
            tryCompare(dialog.accountView, "puzzle", null, 2000);
        }

        // Digits typed on while the puzzle was open change the number: no code goes to it.
        function test_smsCodeGoesOnlyToTheNumberChecked() {
            var dialog = open();
            var account = field(dialog, "accountInput");
            type(account, "13800000000");
            mouseClick(field(dialog, "getCodeLink"));
            verify(dialog.accountView.puzzle !== null);
            account.text = "13800000000123456";
            passPuzzle(dialog, "pass-2");
            compare(callArgs("reqLoginSmsCode").length, 0);
            compare(infoText(dialog), "请输入正确手机号!");
            verify(field(dialog, "getCodeLink").enabled, "the link is offered again");
        }

        function test_countDown() {
            var dialog = open();
            var link = field(dialog, "getCodeLink");
            verify(link.enabled);
            startCountDown(dialog, 150);
            verify(!link.enabled, "no second request while the minute runs");
            tryCompare(link, "text", "59秒", 2000);
            verify(!link.enabled);
            dialog.accountView.smsCount = 1;
            tryCompare(link, "text", "获取验证码", 2000);
            compare(dialog.accountView.smsCount, 60);
            verify(link.enabled);
            verify(!findChild(dialog.accountView, "smsTimer").running);
        }

        function test_aStoppedCountResumesOnTheSmsTab() {
            var dialog = open();
            var link = field(dialog, "getCodeLink");
            startCountDown(dialog, 100);
            tryCompare(link, "text", "59秒", 2000);
            mouseClick(findChild(dialog, "viewSwitch"));
            var timer = findChild(dialog.accountView, "smsTimer");
            verify(!timer.running, "hidden, the count stops part-way");
            var left = dialog.accountView.smsCount;
            mouseClick(findChild(dialog, "viewSwitch"));
            mouseClick(field(dialog, "passwordTab"));
            verify(!timer.running);
            mouseClick(field(dialog, "smsTab"));
            verify(timer.running);
            compare(dialog.accountView.smsCount, left);
        }

        // Whatever the pointer did over the tabs, the current tab alone is lit.
        function test_theCurrentTabAloneIsLit() {
            var dialog = open();
            var sms = field(dialog, "smsTab");
            var password = field(dialog, "passwordTab");
            var order = [password, sms, password];
            for (var i = 0; i < order.length; ++i) {
                mouseMove(order[i], order[i].width / 2, order[i].height / 2);
                mouseClick(order[i]);
                mouseMove(dialog, 1, 1);
                compare(String(order[i].color), "#ffffff", order[i].objectName + " is lit");
                var other = order[i] === sms ? password : sms;
                compare(String(other.color), "#8a8f99", other.objectName + " is not");
            }
        }

        function test_failedSmsRequestShowsTheServiceText() {
            var dialog = open();
            type(field(dialog, "accountInput"), "13800000000");
            mouseClick(field(dialog, "getCodeLink"));
            passPuzzle(dialog, "c");
            uc_server.sigGetSmsCode(false, "<b>busy</b>");
            compare(infoText(dialog), "<b>busy</b>");
            compare(findChild(findChild(dialog, "loginInfoBox"), "dialogText").textFormat, Text.PlainText);
            verify(findChild(dialog, "getCodeLink").enabled);
        }

        function test_unaskedSmsAnswerIsIgnored() {
            var dialog = open();
            uc_server.sigGetSmsCode(true, "");
            verify(!findChild(dialog.accountView, "smsTimer").running);
        }

        function test_loginButtonNeedsFourCharacters_data() {
            return [
                { tag: "three", code: "123", enabled: false },
                { tag: "four", code: "1234", enabled: true }
            ];
        }
        function test_loginButtonNeedsFourCharacters(data) {
            var dialog = open();
            mouseClick(field(dialog, "passwordTab"));
            type(field(dialog, "accountInput"), "user");
            type(field(dialog, "codeInput"), data.code);
            compare(field(dialog, "loginButton").enabled, data.enabled);
            keyClick(Qt.Key_Return);
            compare(dialog.accountView.puzzle !== null, data.enabled, "Return presses only an enabled button");
            compare(infoText(dialog), "");
        }

        function test_passwordLoginAfterThePuzzle() {
            var dialog = open();
            mouseClick(field(dialog, "passwordTab"));
            type(field(dialog, "accountInput"), "user@x.y");
            type(field(dialog, "codeInput"), "secret1");
            mouseClick(field(dialog, "loginButton"));
            compare(dialog.accountView.puzzle.currentLoginType, 1);
            compare(callArgs("reqLogin").length, 0, "nothing is sent before the puzzle");
            passPuzzle(dialog, "pc");
            compare(callArgs("reqLogin"), [["user@x.y", "secret1", true, true, "pc"]]);
            verify(findChild(dialog, "busyLayer").visible);
        }

        function test_smsLogin_data() {
            return [
                { tag: "remembered", auto: true, rem: "1" },
                { tag: "not remembered", auto: false, rem: "0" }
            ];
        }
        function test_smsLogin(data) {
            var dialog = open();
            dialog.accountView.autoLogin = data.auto;
            type(field(dialog, "accountInput"), "13800000000");
            type(field(dialog, "codeInput"), "123456");
            mouseClick(field(dialog, "loginButton"));
            var sent = callArgs("reqLoginQuickSms");
            compare(sent.length, 1);
            compare(JSON.parse(sent[0][0]), { "mobile": "13800000000", "sms_code": "123456", "rem_login": data.rem });
            verify(findChild(dialog, "busyLayer").visible);
        }

        function test_badInputIsReportedPerTab_data() {
            return [
                { tag: "sms, short number", tab: "smsTab", account: "1380000", code: "1234", text: "请输入正确的手机号和短信验证码!" },
                { tag: "password, no account", tab: "passwordTab", account: "", code: "1234", text: "请输入正确的用户名和密码!" }
            ];
        }
        function test_badInputIsReportedPerTab(data) {
            var dialog = open();
            mouseClick(field(dialog, data.tab));
            type(field(dialog, "accountInput"), data.account);
            type(field(dialog, "codeInput"), data.code);
            dialog.accountView.login();
            compare(infoText(dialog), data.text);
            compare(callArgs("reqLoginQuickSms").length + callArgs("reqLogin").length, 0);
            compare(dialog.accountView.puzzle, null);
        }

        function test_loginAnswer_data() {
            return [
                { tag: "success", status: "1", closed: true, type: "1" },
                { tag: "success on the qr view", status: "1", closed: true, type: "2" },
                { tag: "failure", status: "0", closed: false, type: "1" }
            ];
        }
        function test_loginAnswer(data) {
            uc_server.defaultLoginType = data.type;
            var dialog = open();
            spyOn(dialog, "emitLoginOk");
            findChild(dialog, "busyLayer").visible = true;
            uc_server.sigLogin(data.status, "<b>x</b>", "", "", "", "", "");
            compare(spyA.count, data.closed ? 1 : 0);
            compare(!dialog.active, data.closed);
            verify(!findChild(dialog, "busyLayer").visible);
            if (data.closed)
                return;
            compare(uc_server.callsOf("reqLoginPicCode").length, 1);
            compare(infoText(dialog), "<b>x</b>");
            compare(findChild(findChild(dialog, "loginInfoBox"), "dialogText").textFormat, Text.PlainText);
        }
        function spyOn(target, name) {
            spyA.clear();
            spyA.target = target;
            spyA.signalName = name;
        }

        function test_infoBoxClosesOnEitherButton_data() {
            return [ { tag: "left", button: "footerLeftButton" }, { tag: "right", button: "footerRightButton" } ];
        }
        function test_infoBoxClosesOnEitherButton(data) {
            var dialog = open();
            dialog.showInfo("m");
            var box = findChild(dialog, "loginInfoBox");
            tryCompare(findChild(box, "dialogBody"), "visible", true, 2000);
            mouseClick(findChild(box, data.button));
            verify(!box.active);
            verify(dialog.active);
        }

        function test_rememberedRecordFillsTheAccountOnly_data() {
            var record = { "username": "13800000000", "passwd": "secret", "autologin": false };
            var auto = { "username": "13800000000", "passwd": "secret", "autologin": true };
            return [
                { tag: "password tab", tab: "passwordTab", record: record, auto: false },
                { tag: "sms tab", tab: "smsTab", record: auto, auto: false },
                { tag: "password tab, auto-login", tab: "passwordTab", record: auto, auto: true }
            ];
        }
        function test_rememberedRecordFillsTheAccountOnly(data) {
            var dialog = open();
            mouseClick(field(dialog, data.tab));
            uc_server.sigSetRemPswInfo("1", "", true, JSON.stringify(data.record));
            compare(field(dialog, "accountInput").text, "13800000000");
            compare(field(dialog, "codeInput").text, "", "the stored password is never put back");
            compare(uc_server.callsOf("reqLogin").length, 0, "a stored record never logs in");
            compare(dialog.accountView.autoLogin, data.auto);
            compare(dialog.accountView.puzzle, null);
        }

        // The record answers a moment after the dialog shows: an account typed by then stays.
        function test_anAccountTypedBeforeTheRecordComesStays() {
            var dialog = open();
            mouseClick(field(dialog, "passwordTab"));
            type(field(dialog, "accountInput"), "13912345678");
            uc_server.sigSetRemPswInfo("1", "", true,
                                       JSON.stringify({ "username": "demodemo", "passwd": "", "autologin": false }));
            compare(field(dialog, "accountInput").text, "13912345678");
        }

        function test_noRecordEmptiesTheFields() {
            var dialog = open();
            field(dialog, "accountInput").text = "old";
            uc_server.sigSetRemPswInfo("0", "", false, "");
            compare(field(dialog, "accountInput").text, "");
            verify(!dialog.accountView.autoLogin && !dialog.accountView.remPassword);
        }

        function test_agreementLinks_data() {
            return [
                { tag: "web address", address: "https://127.0.0.1:9/terms?a=1&b=2", opened: true },
                { tag: "script", address: "javascript:alert(1)", opened: false },
                { tag: "local file", address: "file:///etc/passwd", opened: false }
            ];
        }
        function test_agreementLinks(data) {
            var urls = {};
            urls[UrlManager.USERCENTER_SERVICE_AGREEMENT_URL] = data.address;
            urls[UrlManager.USERCENTER_PRIVACY_AGREEMENT_URL] = data.address;
            urls[UrlManager.USERCENTER_CHILDREN_PRIVACY_PROTECTION_URL] = data.address;
            uc_server.mainUrls = urls;
            var dialog = open();
            var text = findChild(dialog.accountView, "agreementText");
            compare(text.text.indexOf("href") >= 0, data.opened, "only a web address becomes a link");
            verify(text.text.indexOf("《服务协议》") >= 0);
            text.linkActivated(data.address);
            compare(callArgs("reqOpenUrlWithBrower"), data.opened ? [[data.address]] : []);
        }

        function test_qrViewPollsWithItsCode() {
            uc_server.defaultLoginType = "2";
            var dialog = open();
            var view = dialog.qrcodeView;
            view.pollInterval = 20;
            var image = findChild(view, "qrImage");
            verify(findChild(view, "qrRefreshButton").visible, "a refresh button until a code shows");
            var fixture = String(Qt.resolvedUrl("fixtures/qrcode.png"));
            uc_server.sigSetLoginQRCodeUrl(fixture.replace(/^file:\/\//, ""), "Q1");
            compare(String(view.qrSource), fixture);
            tryCompare(image, "status", Image.Ready, 3000);
            verify(!findChild(view, "qrRefreshButton").visible);
            tryVerify(function () { return uc_server.callsOf("reqCheckQRStatus").length >= 2; }, 3000);
            compare(uc_server.callsOf("reqCheckQRStatus")[1].args, ["Q1"]);
        }

        function test_qrViewAsksForANewCodeOnThe59thPoll() {
            uc_server.defaultLoginType = "2";
            var dialog = open();
            var view = dialog.qrcodeView;
            view.pollInterval = 5;
            tryVerify(function () { return uc_server.callsOf("reqLoginQRCode").length >= 2; }, 10000);
            var names = uc_server.calls.map(function (c) { return c.name; })
                .filter(function (n) { return n === "reqCheckQRStatus" || n === "reqLoginQRCode"; });
            var second = names.indexOf("reqLoginQRCode", 1);
            compare(second, 60, "the first code, 59 polls, then the new code");
            compare(names[second - 1], "reqCheckQRStatus");
            view.pollInterval = 100000;
            verify(view.pollCount < 5);
        }

        function test_hidingTheQrViewResetsItsCount() {
            uc_server.defaultLoginType = "2";
            var dialog = open();
            var view = dialog.qrcodeView;
            view.pollInterval = 10;
            tryVerify(function () { return view.pollCount >= 3; }, 3000);
            mouseClick(findChild(dialog, "viewSwitch"));
            compare(view.pollCount, 0);
            var polls = uc_server.callsOf("reqCheckQRStatus").length;
            wait(100);
            compare(uc_server.callsOf("reqCheckQRStatus").length, polls, "no poll while hidden");
        }
    }
}
