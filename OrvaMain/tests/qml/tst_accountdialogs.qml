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

        // Profile dialog.

        function profileDialog(properties) {
            var dialog = createTemporaryObject(component("DialogModifyUserData.qml"), scene, properties || {
                "userId": "u-7", "userNickName": "旧昵称ab", "userLogoUrl": "http://127.0.0.1:9/face.png" });
            dialog.open();
            tryCompare(findChild(dialog, "dialogBody"), "visible", true, 2000);
            return dialog;
        }
        function profileMessage(dialog) {
            var box = findChild(dialog, "profileMessageBox");
            return box.active ? findChild(box, "dialogText").text : "";
        }
        function submitProfile(dialog) {
            var footer = findChild(dialog, "footerLeftButton");
            verify(footer.enabled, "the submit button is enabled");
            mouseClick(footer);
        }
        function fixtureUrl(name) {
            return String(Qt.resolvedUrl("fixtures/" + name));
        }

        function test_nickName_data() {
            return [
                { tag: "two CJK", nick: "中文", message: "" },
                { tag: "eleven CJK", nick: "中".repeat(11), message: "输入内容过长，不能再输入" },
                { tag: "ten CJK", nick: "中".repeat(10), message: "" },
                { tag: "empty", nick: "", message: "昵称不能为空" },
                { tag: "three letters", nick: "abc", message: "输入内容过短，请继续输入" },
                { tag: "four letters", nick: "abcd", message: "" },
                { tag: "twenty-one letters", nick: "a".repeat(21), message: "输入内容过长，不能再输入" },
            ];
        }
        function test_nickName(data) {
            var dialog = profileDialog();
            findChild(dialog, "nickNameField").text = data.nick;
            compare(dialog.nickNameMessage, data.message);
            submitProfile(dialog);
            compare(profileMessage(dialog), data.message);
            var requests = uc_server.callsOf("reqUserDataChangeInfo").map(function (c) { return c.args; });
            compare(requests, data.message === "" ? [["u-7", data.nick, "http://127.0.0.1:9/face.png"]] : []);
        }

        function test_nickNameTypedOnlyWhileEditing() {
            var dialog = profileDialog({ "userId": "u-7", "userNickName": "", "userLogoUrl": "" });
            var field = findChild(dialog, "nickNameField");
            var input = findChild(field, "input");
            mouseClick(input);
            keyClick("x");
            compare(field.text, "", "the display state is read-only");
            mouseClick(findChild(dialog, "editNickNameLink"));
            verify(dialog.isEditing);
            verify(input.activeFocus, "the field takes the keys");
            compare(findChild(field, "infoText").text, "请输入4-20个字符");
            ["a", " ", "b", "-", "_", "1"].forEach(function (k) { keyClick(k); });
            compare(field.text, "ab_1", "the validator keeps out blanks and signs");
            field.text = "中文名";
            verify(input.acceptableInput, "CJK ideographs are accepted");
        }

        function test_profileWithoutChangeClosesWithoutRequest() {
            var dialog = profileDialog();
            var footer = findChild(dialog, "footerLeftButton");
            verify(!footer.enabled, "nothing changed yet");
            findChild(dialog, "nickNameField").text = "新的昵称";
            verify(footer.enabled);
            findChild(dialog, "nickNameField").text = "旧昵称ab";
            verify(!footer.enabled, "back to the name it opened with");
            dialog.submit();
            verify(!dialog.active);
            compare(uc_server.callsOf("reqUserDataChangeInfo").length, 0);
        }

        function test_profileAnswer_data() {
            return [
                { tag: "accepted", type: "1", msg: "修改成功！修改需要审核后才能生效。", closes: true, editing: false },
                { tag: "refused", type: "0", msg: "昵称修改失败", closes: false, editing: true },
                { tag: "no network", type: "-1", msg: "网络连接错误！", closes: false, editing: true },
                { tag: "markup", type: "0", msg: "<i>x</i>", closes: false, editing: true },
            ];
        }
        function test_profileAnswer(data) {
            var dialog = profileDialog();
            findChild(dialog, "nickNameField").text = "新的昵称";
            submitProfile(dialog);
            var footer = findChild(dialog, "footerLeftButton");
            verify(!footer.parent.parent.enabled, "the footer waits for the answer");
            uc_server.sigUserDataChangeInfo(data.msg, data.type, "u-7", "新的昵称", "");
            compare(profileMessage(dialog), data.msg);
            compare(findChild(findChild(dialog, "profileMessageBox"), "dialogText").textFormat, Text.PlainText);
            compare(dialog.isEditing, data.editing);
            mouseClick(findChild(findChild(dialog, "profileMessageBox"), "footerLeftButton"));
            compare(dialog.active, !data.closes);
            verify(footer.parent.parent.enabled, "the footer is back once the message closes");
        }

        function test_profileAnswerIgnoredWhileClosed() {
            var dialog = profileDialog();
            dialog.close();
            uc_server.sigUserDataChangeInfo("x", "1", "u-7", "", "");
            verify(!findChild(dialog, "profileMessageBox").active);
        }

        function test_profilePicture_data() {
            return [
                { tag: "web address", logo: "http://127.0.0.1:9/face.png", shown: "http://127.0.0.1:9/face.png" },
                { tag: "local file", logo: "file:///etc/passwd", shown: "" },
                { tag: "script", logo: "javascript:alert(1)", shown: "" },
            ];
        }
        function test_profilePicture(data) {
            var dialog = profileDialog({ "userId": "u-7", "userNickName": "abcd", "userLogoUrl": data.logo });
            compare(findChild(dialog, "profilePicture").sourceImage, data.shown);
            compare(dialog.realSource, data.logo, "an unchanged picture is sent back as it came");
        }

        // Picture dialog and cropper.

        function openLogoDialog(dialog) {
            var normalHeight = dialog.dialogHeight;
            mouseClick(findChild(dialog, "changeLogoLink"));
            var logo = dialog.logoDialog;
            verify(logo.active);
            verify(dialog.dialogHeight > normalHeight && dialog.dialogHeight >= logo.dialogHeight, "the dialog grows");
            compare(findChild(dialog, "profilePicture").sourceImage, "", "the default picture shows meanwhile");
            verify(!findChild(logo, "footerLeftButton").enabled, "nothing to submit before a picture is chosen");
            return logo;
        }
        function chooseFixture(logo) {
            var url = fixtureUrl("qrcode.png");
            logo.fileChosen(url);
            var picture = findChild(logo, "cropPicture");
            tryCompare(picture, "status", Image.Ready, 3000);
            compare(findChild(logo, "pathField").text, url.replace("file:///", " "));
            verify(findChild(logo, "footerLeftButton").enabled);
            return picture;
        }

        function test_cropArguments() {
            var dialog = profileDialog();
            var logo = openLogoDialog(dialog);
            var picture = chooseFixture(logo);
            // The 190 px square fixture, centred in the 360 x 260 viewport.
            compare([picture.x, picture.y, picture.width, picture.height], [85, 35, 190, 190]);
            for (var i = 0; i < 5; ++i)
                mouseClick(findChild(logo, "zoomIn"));
            compare(logo.editor.zoom, 1.5);
            compare([picture.x, picture.y, picture.width, picture.height], [38, -12, 285, 285]);
            var area = findChild(logo, "cropDragArea");
            mouseDrag(area, 20, 20, 30, 15);
            compare([picture.x, picture.y], [68, 3]);
            mouseClick(findChild(logo, "footerLeftButton"));
            compare(uc_server.callsOf("reqUserDataCropLogo").map(function (c) { return c.args; }),
                    [[fixtureUrl("qrcode.png"), 285, 285, 130 - 68, 80 - 3, 100, 100]]);
            verify(dialog.isLogoModify);
            verify(logo.active, "only the written crop closes the picture dialog");
        }

        function test_zoomStepsAndReset() {
            var dialog = profileDialog();
            var logo = openLogoDialog(dialog);
            var picture = chooseFixture(logo);
            for (var i = 0; i < 12; ++i)
                mouseClick(findChild(logo, "zoomOut"));
            compare(logo.editor.zoom, 0.1, "the slider stops at its lower end");
            compare([picture.width, picture.height], [19, 19]);
            mouseClick(findChild(logo, "zoomReset"));
            compare([picture.x, picture.y, picture.width, picture.height], [85, 35, 190, 190]);
        }

        function test_cropResultBecomesThePicture() {
            var dialog = profileDialog();
            uc_server.sigUserDataCropLogo("/tmp/stray.png");
            compare(dialog.realSource, "http://127.0.0.1:9/face.png", "no crop was asked for");
            var logo = openLogoDialog(dialog);
            chooseFixture(logo);
            mouseClick(findChild(logo, "footerLeftButton"));
            uc_server.sigUserDataCropLogo("/home/u/orva data/logo#1.png");
            compare(dialog.realSource, "file:///home/u/orva%20data/logo%231.png");
            verify(!logo.active);
            tryCompare(logo, "visible", false, 2000);
            compare(String(findChild(logo, "cropPicture").source), "", "the editor is reset");
            compare(findChild(logo, "pathField").text, "");
            compare(dialog.dialogHeight, 330, "the dialog shrinks back");
            compare(findChild(dialog, "profilePicture").sourceImage, "file:///home/u/orva%20data/logo%231.png");
            submitProfile(dialog);
            compare(uc_server.callsOf("reqUserDataChangeInfo")[0].args,
                    ["u-7", "旧昵称ab", "file:///home/u/orva%20data/logo%231.png"]);
        }

        function test_cropAnsweredWithinTheCall_data() {
            return [
                { tag: "written", path: "/u/logo.png", closes: true, source: "file:///u/logo.png" },
                { tag: "not written", path: "", closes: false, source: "http://127.0.0.1:9/face.png" },
            ];
        }
        function test_cropAnsweredWithinTheCall(data) {
            uc_server.cropAnswerPath = data.path;
            var dialog = profileDialog();
            var logo = openLogoDialog(dialog);
            chooseFixture(logo);
            mouseClick(findChild(logo, "footerLeftButton"));
            uc_server.cropAnswerPath = "";
            compare(logo.active, !data.closes);
            compare(dialog.realSource, data.source);
            if (!data.closes)
                return;
            tryCompare(logo, "visible", false, 2000);
            submitProfile(dialog);
            compare(uc_server.callsOf("reqUserDataChangeInfo")[0].args, ["u-7", "旧昵称ab", data.source]);
        }

        function test_closingThePictureDialogKeepsThePicture() {
            var dialog = profileDialog();
            var logo = openLogoDialog(dialog);
            chooseFixture(logo);
            logo.close();
            compare(findChild(dialog, "profilePicture").sourceImage, "http://127.0.0.1:9/face.png");
            verify(!findChild(dialog, "footerLeftButton").enabled, "closing without submitting changes nothing");
            compare(String(findChild(logo, "cropPicture").source), "");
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
