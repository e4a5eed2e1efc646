import QtQuick 2.5
import QtTest 1.1

Item {
    id: scene
    width: 800
    height: 600

    property var authComponent: Qt.createComponent("qrc:/qml/dialog/UserAuth.qml")

    // The main window's transient message, which outlives the dialog.
    QtObject {
        id: rootApp
        property var shown: []
        function _ShowMessageBox(parentItem, text, secondText, isSuccess, interval) {
            shown.push([text, isSuccess, interval]);
        }
    }

    SignalSpy { id: boundSpy; signalName: "sigMobileBindingSuccess" }
    SignalSpy { id: closeSpy; signalName: "sigClose" }

    TestCase {
        name: "MobileBinding"
        when: windowShown

        function init() {
            uc_server.clearCalls();
            rootApp.shown = [];
        }
        function open() {
            compare(authComponent.status, Component.Ready, authComponent.errorString());
            var dialog = createTemporaryObject(authComponent, scene, { "messageInterval": 60000, "successInterval": 60000 });
            boundSpy.clear();
            boundSpy.target = dialog;
            closeSpy.clear();
            closeSpy.target = dialog;
            dialog.open();
            tryCompare(findChild(dialog, "dialogBody"), "visible", true, 2000);
            return dialog;
        }
        function type(item, text) {
            item.forceActiveFocus();
            item.text = "";
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i]);
        }
        function message(dialog) {
            return findChild(dialog, "authMessage").visible ? dialog.messageText : "";
        }

        function test_numberFieldTakesOnlyAMobileNumber_data() {
            return [
                { tag: "mobile", typed: "13800000000", kept: "13800000000" },
                { tag: "twelve digits", typed: "138000000001", kept: "13800000000" },
                { tag: "not starting with 1", typed: "23800000000", kept: "" },
                { tag: "letters", typed: "1a3b", kept: "13" }
            ];
        }
        function test_numberFieldTakesOnlyAMobileNumber(data) {
            var dialog = open();
            var phone = findChild(dialog, "phoneInput");
            type(phone, data.typed);
            compare(phone.text, data.kept);
        }

        function test_confirmNeedsSixDigits_data() {
            return [
                { tag: "five", code: "12345", enabled: false },
                { tag: "six", code: "123456", enabled: true }
            ];
        }
        function test_confirmNeedsSixDigits(data) {
            var dialog = open();
            type(findChild(dialog, "phoneInput"), "13800000000");
            type(findChild(dialog, "codeInput"), data.code);
            var confirm = findChild(dialog, "confirmButton");
            compare(confirm.enabled, data.enabled);
            mouseClick(confirm);
            var sent = uc_server.callsOf("reqMobileBinding");
            compare(sent.length, data.enabled ? 1 : 0);
            if (data.enabled)
                compare(JSON.parse(sent[0].args[0]), { "mobile": "13800000000", "sms_code": "123456" });
        }

        function test_codeRequestNeedsElevenDigits() {
            var dialog = open();
            type(findChild(dialog, "phoneInput"), "1380000");
            mouseClick(findChild(dialog, "getCodeLink"));
            compare(message(dialog), "请输入正确手机号!");
            verify(!dialog.puzzle.active);
        }

        function test_codeRequestAfterThePuzzle() {
            var dialog = open();
            type(findChild(dialog, "phoneInput"), "13800000000");
            mouseClick(findChild(dialog, "getCodeLink"));
            verify(dialog.puzzle.active);
            compare(dialog.puzzle.currentLoginType, 3);
            compare(uc_server.callsOf("reqLoginPicVerifition").length, 1);
            uc_server.sigCheckPuzzle(true, "pass-3");
            var sent = uc_server.callsOf("reqLoginSmsCode");
            compare(sent.length, 1);
            compare(JSON.parse(sent[0].args[0]), { "mobile": "13800000000", "captcha_pass_code": "pass-3", "send_type": "3" });
        }

        function test_smsAnswerHidesThePuzzle_data() {
            return [ { tag: "success", ok: true }, { tag: "failure", ok: false } ];
        }
        function test_smsAnswerHidesThePuzzle(data) {
            var dialog = open();
            dialog.smsInterval = 100;
            type(findChild(dialog, "phoneInput"), "13800000000");
            mouseClick(findChild(dialog, "getCodeLink"));
            uc_server.sigCheckPuzzle(false, "");
            verify(dialog.puzzle.active, "a failed check keeps the puzzle");
            dialog.onPuzzlePassed("pass", 3);
            uc_server.sigGetSmsCode(data.ok, "m");
            verify(!dialog.puzzle.active);
            compare(findChild(dialog, "smsTimer").running, data.ok);
            if (data.ok)
                tryCompare(findChild(dialog, "getCodeLink"), "text", "59秒", 2000);
        }

        function test_bindingAnswer_data() {
            return [
                { tag: "bound", ok: true, text: "", closed: true },
                { tag: "refused", ok: false, text: "<b>号码已绑定</b>", closed: false }
            ];
        }
        function test_bindingAnswer(data) {
            var dialog = open();
            uc_server.sigReplyMobileBinding(data.ok, "<b>号码已绑定</b>");
            if (data.ok)
                compare(rootApp.shown, [["绑定成功", true, 60000]]);
            else
                compare(message(dialog), data.text);
            compare(boundSpy.count, data.ok ? 1 : 0);
            compare(closeSpy.count, data.closed ? 1 : 0);
            compare(dialog.active, !data.closed);
        }

        function test_cancelCloses() {
            var dialog = open();
            mouseClick(findChild(dialog, "cancelButton"));
            compare(closeSpy.count, 1);
            verify(!dialog.active);
        }
    }
}
