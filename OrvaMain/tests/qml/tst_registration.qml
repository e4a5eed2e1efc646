import QtQuick 2.5
import QtTest 1.1
import UrlManager 1.0

Item {
    id: scene
    width: 900
    height: 700

    property var registerComponent: Qt.createComponent("qrc:/qml/dialog/DialogRegister.qml")

    TestCase {
        name: "Registration"
        when: windowShown

        function init() {
            uc_server.clearCalls();
            pc_server.clearCalls();
            uc_server.mainUrls = {};
            media_server.playingAd = false;
        }
        function open(properties) {
            compare(registerComponent.status, Component.Ready, registerComponent.errorString());
            var dialog = createTemporaryObject(registerComponent, scene, properties || {});
            dialog.open();
            tryCompare(findChild(dialog, "dialogBody"), "visible", true, 2000);
            return dialog;
        }
        function callArgs(name) {
            return uc_server.callsOf(name).map(function (c) { return c.args; });
        }
        function message(dialog) {
            var box = findChild(dialog, "registerMessageBox");
            return box.active ? findChild(box, "dialogText").text : "";
        }
        function confirmMessage(dialog) {
            mouseClick(findChild(findChild(dialog, "registerMessageBox"), "confirmButton"));
        }
        function puzzleShows(dialog) {
            return dialog.puzzle !== null && dialog.puzzle.active;
        }
        function fill(dialog, values) {
            for (var name in values)
                findChild(dialog, name).text = values[name];
        }
        function tickAgreement(dialog) {
            mouseClick(findChild(dialog, "agreementTick"));
        }
        function submit(dialog) {
            mouseClick(findChild(dialog, "submitButton"));
        }
        // A phone registration ready to send.
        function fillPhone(dialog) {
            fill(dialog, { "phoneField": "13800138000", "phonePassword": "secret12", "phoneRepeat": "secret12",
                           "codeField": "123456" });
            tickAgreement(dialog);
        }
        function startCountdown(dialog, interval) {
            dialog.smsInterval = interval;
            fill(dialog, { "phoneField": "13800138000" });
            mouseClick(findChild(dialog, "smsLink"));
            verify(puzzleShows(dialog));
            uc_server.sigCheckPuzzle(true, "pass-1");
            uc_server.sigGetSmsCode(true, "");
            tryCompare(dialog, "puzzle", null, 2000);
        }

        function test_strength_data() {
            return [
                { tag: "5", length: 5, label: "" },
                { tag: "6", length: 6, label: "弱" },
                { tag: "9", length: 9, label: "弱" },
                { tag: "10", length: 10, label: "中" },
                { tag: "12", length: 12, label: "中" },
                { tag: "13", length: 13, label: "高" },
                { tag: "16", length: 16, label: "高" },
                { tag: "17", length: 17, label: "" },
            ];
        }
        function test_strength(data) {
            var dialog = open();
            fill(dialog, { "phonePassword": "x".repeat(data.length), "emailPassword": "y".repeat(data.length) });
            compare(findChild(findChild(dialog, "phoneStrength"), "strengthLabel").text, data.label);
            compare(findChild(findChild(dialog, "emailStrength"), "strengthLabel").text, data.label);
        }

        function test_tabs() {
            var dialog = open();
            verify(dialog.isPhoneMode && findChild(dialog, "phoneField").activeFocus, "phone first, its number focused");
            mouseClick(findChild(dialog, "emailTab"));
            verify(!findChild(dialog, "phoneFields").visible && findChild(dialog, "emailFields").visible);
            verify(findChild(dialog, "emailField").activeFocus);
            verify(!findChild(dialog, "phoneNote").visible, "the mainland note is the phone mode's");
            mouseClick(findChild(dialog, "phoneTab"));
            verify(findChild(dialog, "phoneFields").visible && findChild(dialog, "phoneField").activeFocus);
        }

        function test_phoneFieldTakesElevenDigits() {
            var dialog = open();
            var field = findChild(dialog, "phoneField");
            ["1", "a", "3", "-", "8"].concat("001380001234".split("")).forEach(function (k) { keyClick(k); });
            compare(field.text, "13800138000");
        }

        function test_smsCodeRequest_data() {
            return [
                { tag: "not starting with 1", phone: "23800138000", puzzle: false },
                { tag: "ten digits", phone: "1380013800", puzzle: false },
                { tag: "good", phone: "13800138000", puzzle: true },
            ];
        }
        function test_smsCodeRequest(data) {
            var dialog = open();
            fill(dialog, { "phoneField": data.phone });
            mouseClick(findChild(dialog, "smsLink"));
            compare(puzzleShows(dialog), data.puzzle);
            compare(message(dialog), data.puzzle ? "" : "请输入正确的手机号");
            if (!data.puzzle)
                return;
            compare(dialog.puzzle.currentLoginType, 4);
            uc_server.sigCheckPuzzle(true, "pass-1");
            compare(callArgs("reqRegisterSmsCode"),
                    [[JSON.stringify({ "mobile": data.phone, "captcha_pass_code": "pass-1", "send_type": "1" })]]);
            compare(callArgs("regRegisterByPhoneNumber"), [], "the puzzle for a code registers nothing");
            tryCompare(dialog, "puzzle", null, 2000);
        }

        function test_countdownRunsOut() {
            var dialog = open();
            startCountdown(dialog, 3600000);
            compare(findChild(dialog, "smsCountdown").text, "60");
            verify(!findChild(dialog, "smsLink").visible);
            dialog.smsInterval = 5;
            tryCompare(dialog, "smsCount", 0, 3000);
            verify(findChild(dialog, "smsLink").visible);
            verify(!findChild(dialog, "smsTimer").running);
        }

        function test_countdownEndsOnAResult() {
            var dialog = open();
            startCountdown(dialog, 3600000);
            fillPhone(dialog);
            submit(dialog);
            uc_server.sigRegisterResult(false, "验证码错误");
            compare(dialog.smsCount, 0);
            verify(findChild(dialog, "smsLink").visible);
            verify(!findChild(dialog, "smsTimer").running);
        }

        function test_smsCodeAnswers_data() {
            return [
                { tag: "refused", asked: true, success: false, count: 0 },
                { tag: "not asked here", asked: false, success: true, count: 0 },
                { tag: "sent", asked: true, success: true, count: 60 },
            ];
        }
        function test_smsCodeAnswers(data) {
            var dialog = open();
            dialog.smsInterval = 3600000;
            if (data.asked) {
                fill(dialog, { "phoneField": "13800138000" });
                mouseClick(findChild(dialog, "smsLink"));
                uc_server.sigCheckPuzzle(true, "pass-1");
            }
            uc_server.sigGetSmsCode(data.success, "发送失败");
            compare(dialog.smsCount, data.count);
            compare(findChild(dialog, "smsLink").visible, data.count === 0);
        }

        function test_submitOrder_data() {
            var good = { "phoneField": "13800138000", "phonePassword": "secret12", "phoneRepeat": "secret12",
                         "codeField": "123456", "emailField": "user.name-1@example.com",
                         "emailPassword": "secret12", "emailRepeat": "secret12" };
            function changed(changes) {
                var values = {};
                for (var k in good)
                    values[k] = good[k];
                for (var c in changes)
                    values[c] = changes[c];
                return values;
            }
            var badPassword = "请输入正确的密码，并确保两次输入一致";
            return [
                { tag: "phone: wrong number first", email: false, values: changed({ "phoneField": "23800138000", "phonePassword": "x" }),
                  tick: false, message: "请输入正确的手机号" },
                { tag: "phone: short password", email: false, values: changed({ "phonePassword": "abc12", "phoneRepeat": "abc12", "codeField": "" }),
                  tick: false, message: badPassword },
                { tag: "phone: seventeen characters", email: false, values: changed({ "phonePassword": "a".repeat(17), "phoneRepeat": "a".repeat(17) }),
                  tick: true, message: badPassword },
                { tag: "phone: repeat differs", email: false, values: changed({ "phoneRepeat": "secret13" }), tick: true, message: badPassword },
                { tag: "phone: code of three digits", email: false, values: changed({ "codeField": "123" }), tick: false, message: "请输入验证码" },
                { tag: "phone: code with letters", email: false, values: changed({ "codeField": "12ab" }), tick: true, message: "请输入验证码" },
                { tag: "phone: agreement unticked", email: false, values: good, tick: false, message: "请阅读用户协议，并同意" },
                { tag: "phone: sent", email: false, values: good, tick: true, message: "",
                  request: ["regRegisterByPhoneNumber", JSON.stringify({ "type": "phone", "id": "13800138000",
                                                                        "password": "secret12", "verCode": "123456" })] },
                { tag: "email: upper case", email: true, values: changed({ "emailField": "User@Example.com" }), tick: true,
                  message: "请输入正确的邮箱地址" },
                { tag: "email: no domain dot", email: true, values: changed({ "emailField": "user@examplecom" }), tick: true,
                  message: "请输入正确的邮箱地址" },
                { tag: "email: backslash", email: true, values: changed({ "emailField": "us\\er@example.com" }), tick: true,
                  message: "请输入正确的邮箱地址" },
                { tag: "email: short password", email: true, values: changed({ "emailPassword": "abc", "emailRepeat": "abc" }), tick: true,
                  message: badPassword },
                { tag: "email: no code needed, agreement unticked", email: true, values: changed({ "codeField": "" }), tick: false,
                  message: "请阅读用户协议，并同意" },
                { tag: "email: puzzle, then sent", email: true, values: good, tick: true, message: "",
                  request: ["regRegisterByEmail", JSON.stringify({ "type": "email", "id": "user.name-1@example.com",
                                                                  "password": "secret12", "captcha_pass_code": "pass-9" })] },
            ];
        }
        function test_submitOrder(data) {
            var dialog = open();
            if (data.email)
                mouseClick(findChild(dialog, "emailTab"));
            fill(dialog, data.values);
            if (data.tick)
                tickAgreement(dialog);
            submit(dialog);
            compare(message(dialog), data.message);
            if (data.message !== "") {
                verify(!puzzleShows(dialog));
                compare(callArgs("regRegisterByPhoneNumber").concat(callArgs("regRegisterByEmail")), []);
                verify(!dialog.busy);
                return;
            }
            if (data.email) {
                verify(puzzleShows(dialog), "the puzzle comes before an e-mail registration");
                compare(callArgs("regRegisterByEmail"), []);
                uc_server.sigCheckPuzzle(true, "pass-9");
            }
            compare(uc_server.callsOf(data.request[0]).map(function (c) { return c.args; }), [[data.request[1]]]);
            verify(dialog.busy);
            verify(!findChild(dialog, "submitButton").enabled, "no second request while busy");
            verify(findChild(dialog, "busyIndicator").visible);
        }

        function test_result_data() {
            return [
                { tag: "phone accepted", email: false, success: true, msg: "OK", message: "注册成功！", closes: false },
                { tag: "email accepted", email: true, success: true, msg: "OK", message: "注册成功，请您到注册邮箱进行激活", closes: true },
                { tag: "refused", email: false, success: false, msg: "该手机号已注册", message: "该手机号已注册", closes: false },
                { tag: "no answer", email: true, success: false, msg: "error", message: "error", closes: false },
                { tag: "markup", email: false, success: false, msg: "<b>x</b>", message: "<b>x</b>", closes: false },
            ];
        }
        function test_result(data) {
            var dialog = open();
            if (data.email) {
                mouseClick(findChild(dialog, "emailTab"));
                fill(dialog, { "emailField": "a@bc.cn", "emailPassword": "secret12", "emailRepeat": "secret12" });
                tickAgreement(dialog);
                submit(dialog);
                uc_server.sigCheckPuzzle(true, "p");
            } else {
                fillPhone(dialog);
                submit(dialog);
            }
            verify(dialog.busy);
            uc_server.sigRegisterResult(data.success, data.msg);
            verify(!dialog.busy);
            verify(findChild(dialog, "submitButton").enabled);
            compare(message(dialog), data.message);
            compare(findChild(findChild(dialog, "registerMessageBox"), "dialogText").textFormat, Text.PlainText);
            confirmMessage(dialog);
            verify(!findChild(dialog, "registerMessageBox").active);
            compare(dialog.active, !data.closes);
        }

        function test_resultWithoutRequestIgnored() {
            var dialog = open();
            uc_server.sigRegisterResult(true, "OK");
            compare(message(dialog), "");
        }

        function test_agreementLinks_data() {
            return [
                { tag: "web addresses", url: "https://127.0.0.1:9/agreement", links: 3 },
                { tag: "script", url: "javascript:alert(1)", links: 0 },
                { tag: "local file", url: "file:///etc/passwd", links: 0 },
            ];
        }
        function test_agreementLinks(data) {
            var urls = {};
            urls[UrlManager.USERCENTER_SERVICE_AGREEMENT_URL] = data.url;
            urls[UrlManager.USERCENTER_PRIVACY_AGREEMENT_URL] = data.url;
            urls[UrlManager.USERCENTER_CHILDREN_PRIVACY_PROTECTION_URL] = data.url;
            uc_server.mainUrls = urls;
            var dialog = open();
            var text = findChild(dialog, "agreementText");
            var html = String(text.text);
            compare(html.split("<a href=").length - 1, data.links);
            ["我已阅读并同意", "《凯途网网络服务使用协议》", "《隐私政策》", "《儿童隐私保护指引》"].forEach(function (label) {
                verify(html.indexOf(label) >= 0, label);
            });
            text.linkActivated(data.url);
            compare(callArgs("reqOpenUrlWithBrower"), data.links > 0 ? [[data.url]] : []);
        }

        function test_closingOverTheMiniPlayer_data() {
            return [
                { tag: "mini player, advert playing", player: true, ad: true, resumes: true },
                { tag: "mini player, no advert", player: true, ad: false, resumes: false },
                { tag: "main window", player: false, ad: true, resumes: false },
            ];
        }
        function test_closingOverTheMiniPlayer(data) {
            var dialog = open({ "bPlayer": data.player });
            media_server.playingAd = data.ad;
            mouseClick(findChild(findChild(dialog, "dialogBody"), "headerCloseButton"));
            verify(!dialog.active);
            compare(pc_server.callsOf("reqPauseAd").map(function (c) { return c.args; }), data.resumes ? [[false]] : []);
        }
    }
}
