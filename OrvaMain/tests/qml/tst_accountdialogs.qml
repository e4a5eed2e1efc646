import QtQuick 2.5
import QtTest 1.1

Item {
    id: scene
    width: 900
    height: 700

    TestCase {
        name: "AccountDialogs"
        when: windowShown

        function component(file) {
            var c = Qt.createComponent("qrc:/qml/dialog/" + file);
            compare(c.status, Component.Ready, c.errorString());
            return c;
        }
        function init() {
            uc_server.clearCalls();
            pc_server.clearCalls();
        }

        // Password dialog.

        function passwordDialog() {
            var dialog = createTemporaryObject(component("DialogModifyUserPassword.qml"), scene, { "userId": "u-7" });
            dialog.open();
            tryCompare(findChild(dialog, "dialogBody"), "visible", true, 2000);
            return dialog;
        }
        function fill(dialog, current, fresh, repeat) {
            findChild(dialog, "currentPassword").text = current;
            findChild(dialog, "newPassword").text = fresh;
            findChild(dialog, "repeatPassword").text = repeat;
        }
        function messageOf(dialog) {
            var box = findChild(dialog, "passwordMessageBox");
            return box.active ? findChild(box, "dialogText").text : "";
        }

        function test_passwordSubmit_data() {
            return [
                { tag: "no current", current: "", fresh: "abcdef1", repeat: "abcdef1", message: "请输入当前密码" },
                { tag: "no new", current: "old123", fresh: "", repeat: "abcdef1", message: "请按要求输入密码" },
                { tag: "no repeat", current: "old123", fresh: "abcdef1", repeat: "", message: "请再次输入密码" },
                { tag: "mismatch", current: "old123", fresh: "abcdef1", repeat: "abcdef2", message: "两次输入密码不一致，请重输" },
                { tag: "same as current", current: "abcdef1", fresh: "abcdef1", repeat: "abcdef1", message: "新密码不能与当前密码相同" },
                { tag: "too short", current: "old123", fresh: "abc12", repeat: "abc12", message: "密码长度应为6-20位" },
                { tag: "too long", current: "old123", fresh: "a".repeat(21), repeat: "a".repeat(20), message: "两次输入密码不一致，请重输" },
                { tag: "cjk only", current: "old123", fresh: "中文中文中文", repeat: "中文中文中文", message: "不能输入中文字符作为密码" },
                { tag: "cjk mixed", current: "old123", fresh: "中文abc12", repeat: "中文abc12", message: "" },
                { tag: "good", current: "old123", fresh: "abcdef1", repeat: "abcdef1", message: "" },
            ];
        }
        function test_passwordSubmit(data) {
            var dialog = passwordDialog();
            fill(dialog, data.current, data.fresh, data.repeat);
            mouseClick(findChild(dialog, "footerLeftButton"));
            var requests = uc_server.callsOf("reqUserDataChangePwd");
            compare(messageOf(dialog), data.message);
            if (data.message === "")
                compare(requests.map(function (c) { return c.args; }), [["u-7", data.fresh, data.current]]);
            else
                compare(requests.length, 0);
        }

        function test_passwordAnswer_data() {
            return [
                { tag: "changed", type: "1", msg: "", message: "密码修改成功", closes: true },
                { tag: "wrong current", type: "0", msg: "原密码错误", message: "原密码错误", closes: false },
                { tag: "markup", type: "0", msg: "<b>x</b>", message: "<b>x</b>", closes: false },
            ];
        }
        function test_passwordAnswer(data) {
            var dialog = passwordDialog();
            fill(dialog, "old123", "abcdef1", "abcdef1");
            mouseClick(findChild(dialog, "footerLeftButton"));
            uc_server.sigUserDataChangePwd(data.msg, data.type, "u-7", "");
            compare(messageOf(dialog), data.message);
            compare(findChild(findChild(dialog, "passwordMessageBox"), "dialogText").textFormat, Text.PlainText);
            mouseClick(findChild(findChild(dialog, "passwordMessageBox"), "footerLeftButton"));
            compare(dialog.active, !data.closes);
            verify(!findChild(dialog, "passwordMessageBox").active);
        }

        function test_passwordAnswerIgnoredWhileClosed() {
            var dialog = passwordDialog();
            dialog.close();
            uc_server.sigUserDataChangePwd("", "1", "u-7", "");
            verify(!findChild(dialog, "passwordMessageBox").active);
        }

        function test_passwordFieldsClearedOnClosing() {
            var dialog = passwordDialog();
            fill(dialog, "old123", "abc", "x");
            findChild(dialog, "footerRightButton").clicked();
            compare([findChild(dialog, "currentPassword").text, findChild(dialog, "newPassword").text,
                     findChild(dialog, "repeatPassword").text, findChild(dialog, "repeatMessage").text], ["", "", "", ""]);
        }

        function test_currentEqualToNewMarksTheNewField() {
            var dialog = passwordDialog();
            findChild(dialog, "newPassword").text = "a".repeat(21);
            compare(findChild(dialog, "newMessage").text, "密码长度应为6-20位");
            findChild(dialog, "newPassword").text = "abcdef1";
            compare(findChild(dialog, "newMessage").text, "");
            findChild(dialog, "currentPassword").text = "abcdef1";
            compare(findChild(dialog, "newMessage").text, "新密码不能与当前密码相同");
            findChild(dialog, "currentPassword").text = "abcdef";
            compare(findChild(dialog, "newMessage").text, "");
        }

        // Screenshot dialog.

        function test_captureDialog() {
            var w = createTemporaryObject(component("DialogCaptureImage.qml"), scene);
            tryCompare(w.contentItem, "width", 680, 3000);
            compare(String(findChild(w.contentItem, "capturePreview").source),
                    "file:///tmp/orva capture/shot %231.png", "the # stays part of the name");
            compare(w.folder, "/tmp/orva pictures");
            compare(w.imageName, "shot1");
            w.folderChosen("file:///home/u/Pictures");
            compare([w.folder, w.imageName, w.imageType], ["file:///home/u/Pictures", "shot1", "PNG"]);
            compare(pc_server.callsOf("saveCaptureImage").length, 0, "choosing a folder saves nothing");
            findChild(w.contentItem, "nameField").text = "mine";
            mouseClick(findChild(w.contentItem, "confirmButton"));
            compare(pc_server.callsOf("saveCaptureImage")[0].args, ["file:///home/u/Pictures", "mine", "PNG"]);
            verify(!w.visible);
        }

        function test_captureDialogWithoutACaptureShowsNoPicture() {
            var kept = pc_server.capturePath;
            pc_server.capturePath = "";
            var w = createTemporaryObject(component("DialogCaptureImage.qml"), scene);
            tryCompare(w.contentItem, "width", 680, 3000);
            var source = String(findChild(w.contentItem, "capturePreview").source);
            pc_server.capturePath = kept;
            compare(source, "");
        }

        function test_captureDialogCancel() {
            var w = createTemporaryObject(component("DialogCaptureImage.qml"), scene);
            tryCompare(w.contentItem, "width", 680, 3000);
            mouseClick(findChild(w.contentItem, "cancelButton"));
            compare(pc_server.callsOf("saveCaptureImage").length, 0);
            verify(!w.visible);
        }
    }
}
