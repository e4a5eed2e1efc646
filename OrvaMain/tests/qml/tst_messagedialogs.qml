import QtQuick 2.5
import QtTest 1.1

Item {
    id: scene
    width: 800
    height: 600

    SignalSpy { id: spyA }
    SignalSpy { id: spyB }

    TestCase {
        name: "MessageDialogs"
        when: windowShown

        function component(file) {
            var c = Qt.createComponent("qrc:/qml/dialog/" + file);
            compare(c.status, Component.Ready, c.errorString());
            return c;
        }
        function opened(file, properties) {
            var dialog = createTemporaryObject(component(file), scene, properties || {});
            dialog.open();
            tryCompare(findChild(dialog, "dialogBody"), "visible", true, 2000);
            return dialog;
        }
        function spyOn(spy, target, name) {
            spy.clear();
            spy.target = target;
            spy.signalName = name;
        }
        function init() {
            uc_server.clearCalls();
            pa_server.clearCalls();
        }

        function test_headerCloseButtonCloses_data() {
            return ["UserDeleteDialog.qml", "DialogInfoMessage.qml", "UserConfirmDialog.qml",
                    "UserFeedbackWarningDialog.qml", "UserChatViewWarningDialog.qml", "DialogHaveNoNetworkTip.qml",
                    "UserLoginPromptDialog.qml", "UserLoadWarningDialog.qml"].map(function (f) { return { tag: f, file: f }; });
        }
        function test_headerCloseButtonCloses(data) {
            var dialog = opened(data.file);
            mouseClick(findChild(dialog, "headerCloseButton"));
            verify(!dialog.active);
        }

        function test_deleteDialogButtons_data() {
            return [ { tag: "confirmation", info: false }, { tag: "information", info: true } ];
        }
        function test_deleteDialogButtons(data) {
            var dialog = opened("UserDeleteDialog.qml", { "isInfoDialog": data.info });
            var left = findChild(dialog, "footerLeftButton");
            var right = findChild(dialog, "footerRightButton");
            verify(left.visible && right.visible, "both buttons show");
            compare([left.text, right.text], ["确定", "取消"]);
            spyOn(spyA, dialog, "emitDeleteConfirm");
            mouseClick(left);
            compare(spyA.count, 1);
            verify(dialog.active, "the page that asked closes it");
            mouseClick(right);
            compare(spyA.count, 1, "the right button sends nothing");
            verify(!dialog.active);
        }

        function test_confirmationsReportAndStayOpen_data() {
            return [
                { tag: "confirm", file: "UserConfirmDialog.qml", button: "confirmButton", signal: "emitConfirm" },
                { tag: "info left", file: "DialogInfoMessage.qml", button: "footerLeftButton", signal: "emitLeftClick",
                  properties: {} },
                { tag: "info right", file: "DialogInfoMessage.qml", button: "footerRightButton", signal: "emitRightClick",
                  properties: { "isShowRightButton": true } }
            ];
        }
        function test_confirmationsReportAndStayOpen(data) {
            var dialog = opened(data.file, data.properties);
            spyOn(spyA, dialog, data.signal);
            mouseClick(findChild(dialog, data.button));
            compare(spyA.count, 1);
            verify(dialog.active);
        }

        function test_infoMessageHidesItsRightButtonUnlessAsked() {
            var dialog = opened("DialogInfoMessage.qml");
            verify(!findChild(dialog, "footerRightButton").visible);
            verify(findChild(dialog, "footerLeftButton").visible);
        }

        function test_feedbackWarningOffersTheLogin_data() {
            return [
                { tag: "player", bPlayer: true, call: "reqNotAllowLoad", args: [15] },
                { tag: "main window", bPlayer: false, call: "reqLoginDialogShow", args: [true] }
            ];
        }
        function test_feedbackWarningOffersTheLogin(data) {
            var dialog = opened("UserFeedbackWarningDialog.qml", { "bPlayer": data.bPlayer });
            mouseClick(findChild(dialog, "footerLeftButton"));
            compare(uc_server.calls.map(function (c) { return [c.name, c.args]; }), [[data.call, data.args]]);
            verify(!dialog.active);
        }

        function test_loadWarningOffersTheLogin() {
            var dialog = opened("UserLoadWarningDialog.qml");
            mouseClick(findChild(dialog, "footerRightButton"));
            verify(!dialog.active);
            compare(uc_server.calls.length, 0, "cancel only closes");
            dialog.open();
            mouseClick(findChild(dialog, "footerLeftButton"));
            compare(uc_server.callsOf("reqLoginDialogShow")[0].args, [true]);
            verify(!dialog.active);
        }

        function test_loginPromptReportsAndCloses_data() {
            return [
                { tag: "confirmed", button: "footerLeftButton", signal: "sigConfirmed" },
                { tag: "cancelled", button: "footerRightButton", signal: "sigCancel" }
            ];
        }
        function test_loginPromptReportsAndCloses(data) {
            var dialog = opened("UserLoginPromptDialog.qml", { "dialogContent": "亲，登录后才能下载！" });
            compare(findChild(dialog, "dialogText").text, "亲，登录后才能下载！");
            spyOn(spyA, dialog, data.signal);
            mouseClick(findChild(dialog, data.button));
            compare(spyA.count, 1);
            verify(!dialog.active);
        }

        function test_singleButtonNoticesClose_data() {
            return [
                { tag: "comment", file: "UserChatViewWarningDialog.qml", button: "footerLeftButton" },
                { tag: "no network", file: "DialogHaveNoNetworkTip.qml", button: "confirmButton" }
            ];
        }
        function test_singleButtonNoticesClose(data) {
            var dialog = opened(data.file);
            mouseClick(findChild(dialog, data.button));
            verify(!dialog.active);
        }

        // Texts from the service are shown as typed, never as markup.
        function test_serviceTextIsPlain_data() {
            return [
                { tag: "comment notice", file: "UserChatViewWarningDialog.qml", property: "dialogTitle" },
                { tag: "delete", file: "UserDeleteDialog.qml", property: "dialogTitle" },
                { tag: "info", file: "DialogInfoMessage.qml", property: "dialogTitle" },
                { tag: "confirm", file: "UserConfirmDialog.qml", property: "dialogTitle" }
            ];
        }
        function test_serviceTextIsPlain(data) {
            var properties = {};
            properties[data.property] = "<b>x</b><img src=\"http://127.0.0.1:9/a.png\">";
            var dialog = opened(data.file, properties);
            var text = findChild(dialog, "dialogText");
            compare(text.text, properties[data.property]);
            compare(text.textFormat, Text.PlainText);
        }

        function test_warningWindowSitsInTheScreenCentre() {
            var warning = createTemporaryObject(component("DialogWarning.qml"), scene, { "dialogContent": "c" });
            compare([warning.x, warning.y], [800, 450]);
            verify(warning.visible, "shown as soon as it is made");
            compare(pa_server.callsOf("getScreenWidth").length > 0 && pa_server.callsOf("getScreenHeight").length > 0, true);
            tryCompare(warning.contentItem, "width", 320, 3000);
            spyOn(spyA, warning, "clickedConfirmBtn");
            mouseClick(findChild(warning.contentItem, "confirmButton"));
            compare(spyA.count, 1);
            verify(!warning.visible);
        }

        function test_warningWindowCancel() {
            var warning = createTemporaryObject(component("DialogWarning.qml"), scene,
                                               { "bCancelBtnVisible": true, "cancelBtnX": 200, "confireBtnX": 40 });
            tryCompare(warning.contentItem, "width", 320, 3000);
            spyOn(spyA, warning, "clickedCancelBtn");
            spyOn(spyB, warning, "clickedConfirmBtn");
            mouseClick(findChild(warning.contentItem, "cancelButton"));
            compare([spyA.count, spyB.count], [1, 0]);
            verify(!warning.visible);
        }

        function test_shortcutWarningText() {
            var warning = createTemporaryObject(component("DialogShorcutWarningMsg.qml"), scene);
            compare(findChild(warning.contentItem, "warningContent").text, "热键已经使用，请使用其他的热键!");
            compare(findChild(warning.contentItem, "warningTitle").text, "提示");
        }

        function test_promptIgnoresAnEmptyMessage() {
            var prompt = createTemporaryObject(component("PromptMessage.qml"), scene, { "tickInterval": 20 });
            spyOn(spyA, prompt, "sigHide");
            prompt.showMessage("", 5);
            verify(!prompt.visible);
            compare(prompt.showTime, 3);
            wait(100);
            compare(spyA.count, 0);
        }

        function test_promptKeepsItsTime_data() {
            return [
                { tag: "zero keeps three", time: "0", ticks: 3 },
                { tag: "not a number keeps three", time: "x", ticks: 3 },
                { tag: "two", time: "2", ticks: 2 },
                { tag: "number five", time: 5, ticks: 5 }
            ];
        }
        function test_promptKeepsItsTime(data) {
            var prompt = createTemporaryObject(component("PromptMessage.qml"), scene, { "tickInterval": 40 });
            spyOn(spyA, prompt, "sigHide");
            prompt.showMessage("<b>x</b>", data.time);
            verify(prompt.visible);
            compare(findChild(prompt, "promptText").text, "<b>x</b>");
            compare(findChild(prompt, "promptText").textFormat, Text.PlainText);
            compare(prompt.showTime, data.ticks);
            spyA.wait(3000);
            verify(!prompt.visible);
            compare(prompt.showTime, 0);
        }
    }
}
