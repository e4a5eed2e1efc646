import QtQuick 2.5
import QtTest 1.1
import "standins"

Item {
    id: scene
    width: 900
    height: 700

    // The dialogs reach this recorder instead of the real common model.
    property var cm_server: commonModel
    CommonModelStandin { id: commonModel }

    SignalSpy { id: spy }

    TestCase {
        name: "SystemDialogs"
        when: windowShown

        function component(file) {
            var c = Qt.createComponent("qrc:/qml/dialog/" + file);
            compare(c.status, Component.Ready, c.errorString());
            return c;
        }
        function opened(file) {
            var dialog = createTemporaryObject(component(file), scene);
            dialog.open();
            tryCompare(findChild(dialog, "dialogBody"), "visible", true, 2000);
            return dialog;
        }
        function names(calls) {
            return calls.map(function (c) { return c.name; });
        }
        function init() {
            commonModel.clearCalls();
            commonModel.saveShutdownAnswer = true;
            po_server.clearCalls();
        }

        // Version check.

        function test_versionAnswer_data() {
            return [
                { tag: "update without notes", msg: "", isUpdate: true, text: "检测到新版本，是否现在立即安装？" },
                { tag: "no update", msg: "", isUpdate: false, text: "已经是最新版本" },
                { tag: "service notes", msg: "<b>1.2</b> 修复", isUpdate: true, text: "<b>1.2</b> 修复" },
                { tag: "failure text", msg: "获取版本信息失败", isUpdate: false, text: "获取版本信息失败" },
            ];
        }
        function test_versionAnswer(data) {
            var dialog = opened("DialogSystemVersionCheck.qml");
            var message = findChild(dialog, "versionMessage");
            compare(message.text, "正在获取版本信息...");
            verify(!findChild(dialog, "versionButtons").visible);
            po_server.sigOrvaIsNeedUpdate(data.isUpdate, 1, data.msg, "http://127.0.0.1/x");
            compare(message.text, data.text);
            compare(message.textFormat, Text.PlainText);
            compare(findChild(dialog, "versionButtons").visible, data.isUpdate);
        }

        function test_versionButtons_data() {
            return [
                { tag: "upgrade", button: "upgradeButton", call: "reqUpdateNewVersion" },
                { tag: "later", button: "laterButton", call: "reqWaitUpdateOrvaApp" },
                { tag: "close", button: "headerCloseButton", call: "reqWaitUpdateOrvaApp" },
            ];
        }
        function test_versionButtons(data) {
            var dialog = opened("DialogSystemVersionCheck.qml");
            po_server.sigOrvaIsNeedUpdate(true, 1, "", "");
            mouseClick(findChild(dialog, data.button));
            compare(names(commonModel.calls), [data.call]);
            verify(!dialog.active);
        }

        // About.

        function test_aboutShowsVersionAndOpensTheSite() {
            commonModel.versionText = "9.8.7.6";
            var dialog = opened("DialogSystemAbout.qml");
            compare(findChild(dialog, "aboutVersion").text, "凯途影音 客户端 V9.8.7.6");
            mouseClick(findChild(dialog, "aboutLink"));
            compare(commonModel.callsOf("reqOpenWebKetu").length, 1);
        }

        // Timed shutdown.

        function test_shutdownReplyShown_data() {
            // 2026-12-18 09:05:07 in Asia/Shanghai.
            return [
                { tag: "armed", trigger: true, t: 1797555907 },
                { tag: "off", trigger: false, t: 1797555907 },
            ];
        }
        function test_shutdownReplyShown(data) {
            var dialog = opened("DialogSystemTimerShutDown.qml");
            compare(names(commonModel.calls), ["reqGetSystemTimeShutDownData"]);
            commonModel.sigGetSystemTimeShutDownData(data.trigger, data.t);
            compare(findChild(dialog, "shutdownSwitch").checked, data.trigger);
            compare(findChild(dialog, "shutdownDate").value, "2026-12-18");
            var time = findChild(dialog, "shutdownTime");
            compare([time.nHour, time.nMin, time.nSec], [9, 5, 7]);
            compare(time.enabled, data.trigger);
            compare(findChild(dialog, "shutdownDate").enabled, data.trigger);
        }

        function test_shutdownSave_data() {
            return [
                { tag: "unticked, accepted", trigger: false, answer: true, open: false },
                { tag: "unticked, refused", trigger: false, answer: false, open: true },
                { tag: "ticked, accepted", trigger: true, answer: true, open: false },
                { tag: "ticked, refused", trigger: true, answer: false, open: true },
            ];
        }
        function test_shutdownSave(data) {
            var dialog = opened("DialogSystemTimerShutDown.qml");
            commonModel.sigGetSystemTimeShutDownData(!data.trigger, 1797555907);
            findChild(dialog, "shutdownSwitch").checked = data.trigger;
            // A minute later by the time field.
            findChild(dialog, "shutdownTime").nMin = 6;
            commonModel.saveShutdownAnswer = data.answer;
            commonModel.clearCalls();
            mouseClick(findChild(dialog, "footerLeftButton"));
            var saves = commonModel.callsOf("reqSaveSystemTimeShutDownData");
            compare(saves.length, 1);
            compare(saves[0].args, [data.trigger, 1797555967]);
            compare(dialog.active, data.open);
        }

        function test_shutdownWarningText() {
            var warning = createTemporaryObject(component("DialogShutDownWarning.qml"), scene);
            compare(findChild(warning.contentItem, "warningContent").text, "设置关机时间小于当前时间，请重新设置！");
        }

        // The last count-down: ticks are driven by hand, the timer itself is far off.
        function countdown() {
            var w = createTemporaryObject(component("DialogShutDownComputerMsg.qml"), scene, { "tickInterval": 3600000 });
            tryCompare(w.contentItem, "width", 360, 3000);
            return w;
        }
        function test_countdown_data() {
            return [
                { tag: "runs out", at: 0, button: "", shutdowns: 1 },
                { tag: "cancel at 5", at: 5, button: "footerRightButton", shutdowns: 0 },
                { tag: "confirm at 5", at: 5, button: "footerLeftButton", shutdowns: 1 },
                { tag: "header close at 5", at: 5, button: "headerCloseButton", shutdowns: 0 },
            ];
        }
        function test_countdown(data) {
            var w = countdown();
            var i = 0;
            for (; i < data.at; ++i)
                w.tick();
            if (data.button !== "") {
                mouseClick(findChild(w.contentItem, data.button));
                verify(!w.visible);
            }
            for (; i < 14 && w.counting; ++i)
                w.tick();
            compare(commonModel.callsOf("shutDownComputer").length, data.shutdowns);
            verify(!w.counting, "the count has ended");
            verify(!w.visible);
        }
        function test_countdownText() {
            var w = countdown();
            var message = findChild(w.contentItem, "shutdownMessage");
            compare(message.text, "您的电脑将在 15 秒后自动关机!");
            w.tick();
            compare(message.text, "您的电脑将在 14 秒后自动关机!");
            for (var i = 0; i < 12; ++i)
                w.tick();
            compare(message.text, "您的电脑将在 2 秒后自动关机!");
            compare(commonModel.callsOf("shutDownComputer").length, 0);
        }
        function test_countdownTimerRuns() {
            var w = createTemporaryObject(component("DialogShutDownComputerMsg.qml"), scene, { "tickInterval": 5 });
            tryCompare(w, "counting", false, 5000);
            compare(commonModel.callsOf("shutDownComputer").length, 1);
        }

        // Settings.

        readonly property var shown: ["SPACE", "CTRL+S", "CTRL+N", "UP", "DOWN", "ALT+ENTER", "ALT+L"]

        function settings() {
            var dialog = opened("DialogSystemSetting.qml");
            compare(commonModel.callsOf("reqGetSystemNormalSetting")[0].args, [false]);
            compare(commonModel.callsOf("reqGetSystemShortCutSetting")[0].args, [false]);
            commonModel.sigGetSystemShortCutSetting("space", "ctrl+s", "ctrl+n", "up", "down", "alt+enter", "alt+l");
            commonModel.sigGetSystemNormalSetting(false, true, false, true, false);
            commonModel.clearCalls();
            return dialog;
        }
        function rowTexts(dialog) {
            var out = [];
            for (var i = 0; i < 7; ++i)
                out.push(findChild(dialog, "hotKey" + i).text);
            return out;
        }

        function test_hotKeyPress_data() {
            return [
                { tag: "shift+ctrl+K", key: Qt.Key_K, mods: Qt.ShiftModifier | Qt.ControlModifier, text: "CTRL+K", hint: false },
                { tag: "K alone", key: Qt.Key_K, mods: Qt.NoModifier, text: "K", hint: true },
                { tag: "alt+right", key: Qt.Key_Right, mods: Qt.AltModifier, text: "ALT+RIGHT", hint: false },
                { tag: "alt+shift+K", key: Qt.Key_K, mods: Qt.AltModifier | Qt.ShiftModifier, text: "SHIFT+K", hint: false },
                { tag: "undo", key: Qt.Key_Z, mods: Qt.ControlModifier, text: "ALT+L", hint: false },
                { tag: "no name", key: Qt.Key_F35, mods: Qt.NoModifier, text: "ALT+L", hint: false },
            ];
        }
        function test_hotKeyPress(data) {
            var dialog = settings();
            compare(rowTexts(dialog), shown);
            mouseClick(findChild(dialog, "hotKeyTab"));
            var field = findChild(dialog, "hotKey6");
            field.forceActiveFocus();
            keyClick(data.key, data.mods);
            compare(field.text, data.text);
            compare(findChild(dialog, "singleKeyHint").visible, data.hint);
            compare(commonModel.callsOf("slotShortcutWarning").length, 0);
        }

        function test_hotKeyTakenByAnotherRowIsRefused() {
            var dialog = settings();
            mouseClick(findChild(dialog, "hotKeyTab"));
            var field = findChild(dialog, "hotKey6");
            field.forceActiveFocus();
            keyClick(Qt.Key_Space);
            compare(field.text, "");
            compare(rowTexts(dialog)[0], "SPACE");
            compare(commonModel.callsOf("slotShortcutWarning").length, 1);
            // The emptied row no longer clashes with anything.
            field.forceActiveFocus();
            keyClick(Qt.Key_K, Qt.ControlModifier);
            compare(field.text, "CTRL+K");
            compare(commonModel.callsOf("slotShortcutWarning").length, 1);
        }

        function test_defaultThenCancelSavesNothing() {
            var dialog = settings();
            mouseClick(findChild(dialog, "defaultButton"));
            compare(commonModel.callsOf("reqGetSystemNormalSetting")[0].args, [true]);
            compare(commonModel.callsOf("reqGetSystemShortCutSetting")[0].args, [true]);
            mouseClick(findChild(dialog, "cancelButton"));
            verify(!dialog.active);
            compare(commonModel.callsOf("reqSaveSystemNormalSetting").length, 0);
            compare(commonModel.callsOf("reqSaveSystemShortCutSetting").length, 0);
        }

        function test_confirmSavesBothGroups() {
            var dialog = settings();
            mouseClick(findChild(dialog, "autoStartBox"));
            mouseClick(findChild(dialog, "hotKeyTab"));
            var field = findChild(dialog, "hotKey1");
            field.forceActiveFocus();
            keyClick(Qt.Key_K, Qt.ControlModifier);
            mouseClick(findChild(dialog, "okButton"));
            compare(commonModel.callsOf("reqSaveSystemNormalSetting")[0].args, [true, true, false, true, false]);
            compare(commonModel.callsOf("reqSaveSystemShortCutSetting")[0].args,
                    ["SPACE", "CTRL+K", "CTRL+N", "UP", "DOWN", "ALT+ENTER", "ALT+L"]);
            verify(!dialog.active);
        }

        function test_noTrayChoiceIsShownAndTheStoredOnesPassThrough() {
            var dialog = settings();
            verify(findChild(dialog, "autoStartBox").visible);
            verify(!findChild(dialog, "minToPanelBox").visible);
            verify(!findChild(dialog, "closeToPanelBox").visible);
            mouseClick(findChild(dialog, "okButton"));
            compare(commonModel.callsOf("reqSaveSystemNormalSetting")[0].args, [false, true, false, true, false]);
        }

        function test_closeButtonClosesWithoutSaving() {
            var dialog = settings();
            mouseClick(findChild(dialog, "settingCloseButton"));
            verify(!dialog.active);
            compare(commonModel.calls.length, 0);
        }
    }
}
