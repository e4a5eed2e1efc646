import QtQuick 2.5
import QtTest 1.1

Item {
    id: scene
    width: 800
    height: 600

    property var feedbackComponent: Qt.createComponent("qrc:/qml/dialog/DialogFeedback.qml")

    TestCase {
        name: "FeedbackDialog"
        when: windowShown

        // Real pictures of the source tree, as the file chooser would give them.
        function picture(name) {
            return String(Qt.resolvedUrl("../../local/images/dialog/" + name + ".png"));
        }
        readonly property var smallPictures: ["login_qq", "login_weibo", "login_weixin", "login_qrcode",
                                              "login_account", "refresh", "refresh_big"]

        function init() {
            po_server.clearCalls();
            po_server.checkedCount = 1;
            po_server.emailAccepted = true;
            po_server.fileSizes = {};
        }
        // Delegates are not object children of the window: search from its content.
        function find(dialog, name) {
            return findChild(dialog.contentItem, name);
        }
        function open() {
            compare(feedbackComponent.status, Component.Ready, feedbackComponent.errorString());
            var dialog = createTemporaryObject(feedbackComponent, scene, { "messageInterval": 60000, "panelInterval": 150 });
            dialog.open();
            tryCompare(dialog.contentItem, "width", 675, 3000, "the window shows");
            return dialog;
        }
        // Over the page that asked for it, not wherever the window system puts a new window.
        function test_opensOverThePage() {
            var dialog = createTemporaryObject(feedbackComponent, scene, { "overItem": scene });
            dialog.open();
            tryCompare(dialog.contentItem, "width", 675, 3000, "the window shows");
            var centre = scene.mapToGlobal(scene.width / 2, scene.height / 2);
            fuzzyCompare(dialog.x + dialog.width / 2, centre.x, 1);
            fuzzyCompare(dialog.y + dialog.height / 2, centre.y, 1);
        }
        function sizes(urls, size) {
            var map = {};
            for (var i = 0; i < urls.length; ++i)
                map[urls[i]] = size;
            return map;
        }
        function addresses(dialog) {
            var model = dialog.pictureList;
            var out = [];
            for (var i = 0; i < model.count; ++i)
                out.push(model.get(i).address);
            return out;
        }
        function message(dialog) {
            var panel = findChild(dialog, "feedbackMessagePanel");
            return panel.visible ? panel.text : "";
        }
        function problems(dialog) {
            var model = dialog.problemList;
            var out = [];
            for (var i = 0; i < model.count; ++i)
                out.push(model.get(i).id);
            return out;
        }
        function fill(dialog, advice, email) {
            findChild(dialog, "adviceInput").text = advice;
            findChild(dialog, "emailInput").text = email;
        }
        function submit(dialog) {
            mouseClick(findChild(dialog, "submitButton"));
        }

        function test_creationAsksForTheServiceList() {
            var dialog = open();
            compare(po_server.callsOf("reqGetFeedbackInfo").length, 1);
            compare(problems(dialog), ["44", "45", "65", "47", "46", "64", "49", "48", "60"]);
            mouseClick(find(dialog, "problem_65"));
            compare(po_server.callsOf("reqSaveFeedbackId"), [{ "name": "reqSaveFeedbackId", "args": ["65", true] }]);
        }

        function test_serviceList_data() {
            var defaults = ["44", "45", "65", "47", "46", "64", "49", "48", "60"];
            return [
                { tag: "empty array", text: "[]", ids: defaults },
                { tag: "not json", text: "x", ids: defaults },
                { tag: "failed reply", text: "", ids: defaults },
                { tag: "an object", text: "{\"id\":\"1\"}", ids: defaults },
                { tag: "a list", text: JSON.stringify([{ "id": 7, "type": "<b>卡</b>" }, { "id": "8", "type": "b" }]), ids: ["7", "8"] }
            ];
        }
        function test_serviceList(data) {
            var dialog = open();
            po_server.sigFeedbackInfo(data.text);
            compare(problems(dialog), data.ids);
        }

        function test_serviceMarkupIsShownAsTyped() {
            var dialog = open();
            po_server.sigFeedbackInfo(JSON.stringify([{ "id": "7", "type": "<b>卡</b>" }]));
            var box = find(dialog, "problem_7");
            compare(box.text, "<b>卡</b>");
        }

        function test_adviceLimitCountsAfterLeadingBlanks() {
            var dialog = open();
            var input = findChild(dialog, "adviceInput");
            var hundred = new Array(101).join("a");
            var typed = new Array(402).join(" ") + hundred;
            input.text = typed;
            compare(input.text, typed, "401 blanks and 100 characters pass the input limit");
            findChild(dialog, "emailInput").text = "me@x.y";
            submit(dialog);
            compare(message(dialog), "内容过长,多余部分文字将不会提交");
            compare(po_server.callsOf("reqSetFeedbackInfo").length, 0);
            input.text = typed + "b";
            compare(input.text, hundred, "a 101st character puts the last accepted text back");
        }

        function test_fiveCharactersWithALeadingBlankPass() {
            var dialog = open();
            fill(dialog, " abcd", "");
            submit(dialog);
            compare(message(dialog), "请填写邮箱！", "the advice check passed, the e-mail check stopped it");
        }

        function test_submitChecksInOrder_data() {
            return [
                { tag: "no type", checked: 0, advice: "abcdef", email: "a@b", accepted: true, text: "请至少选择一个问题类型" },
                { tag: "short advice", checked: 1, advice: "abcd", email: "a@b", accepted: true, text: "不足5个字，再写一点吧！" },
                { tag: "empty e-mail", checked: 1, advice: "abcdef", email: "", accepted: true, text: "请填写邮箱！" },
                { tag: "refused e-mail", checked: 1, advice: "abcdef", email: "@a.b", accepted: false, text: "邮箱格式不正确！" }
            ];
        }
        function test_submitChecksInOrder(data) {
            var dialog = open();
            po_server.checkedCount = data.checked;
            po_server.emailAccepted = data.accepted;
            fill(dialog, data.advice, data.email);
            submit(dialog);
            compare(message(dialog), data.text);
            compare(po_server.callsOf("reqSetFeedbackInfo").length, 0);
            if (data.tag === "refused e-mail")
                compare(po_server.callsOf("reqCheckEmail")[0].args, ["@a.b"]);
        }

        function test_acceptedFeedbackWaitsForTheAnswer() {
            var dialog = open();
            var first = picture("login_qq");
            var second = picture("login_weibo");
            po_server.fileSizes = sizes([first, second], 100);
            dialog.addPictures([first]);
            dialog.addPictures([second]);
            fill(dialog, "abcdef", "a@b.c");
            submit(dialog);
            var sent = po_server.callsOf("reqSetFeedbackInfo");
            compare(sent.length, 1);
            compare(sent[0].args.slice(0, 3), ["abcdef", "a@b.c", ""]);
            compare(JSON.parse(sent[0].args[3]), { "picture": [second, first] });
            verify(!findChild(dialog, "submitButton").enabled, "no second sending while one is out");
            compare(po_server.callsOf("reqShowPannel").length, 0, "nothing reported before the service answers");
            verify(!findChild(dialog, "feedbackSuccessPanel").visible);
        }

        function test_serviceAnswer_data() {
            return [
                { tag: "success", code: "0", msg: "success", sent: true },
                { tag: "refused", code: "1", msg: "x", sent: false },
                { tag: "failed", code: "", msg: "", sent: false },
                { tag: "success code, other text", code: "0", msg: "ok", sent: false }
            ];
        }
        function test_serviceAnswer(data) {
            var dialog = open();
            var closed = 0;
            dialog.sigClose.connect(function () { closed++; });
            fill(dialog, "abcdef", "a@b.c");
            submit(dialog);
            po_server.sigFeedbackResult(data.code, data.msg);
            var panel = findChild(dialog, "feedbackSuccessPanel");
            if (data.sent) {
                compare(po_server.callsOf("reqShowPannel").length, 1);
                verify(panel.visible);
                compare(findChild(panel, "panelText").text, "提交成功， 感谢您对凯途影音的支持！");
                tryCompare(dialog, "visible", false, 3000);
                compare(closed, 1);
                compare(findChild(dialog, "adviceInput").text, "");
                return;
            }
            compare(message(dialog), "提交失败，请稍后再试");
            verify(!panel.visible);
            compare(po_server.callsOf("reqShowPannel").length, 0);
            compare(findChild(dialog, "adviceInput").text, "abcdef", "the form stays for another try");
            verify(findChild(dialog, "submitButton").enabled);
            wait(300);
            verify(dialog.visible);
            compare(closed, 0);
        }

        function test_theDialogManagerDropsTheWindowWhenItCloses() {
            var c = Qt.createComponent("qrc:/qml/main/OrvaDialogManager.qml");
            compare(c.status, Component.Ready, c.errorString());
            var manager = createTemporaryObject(c, scene);
            po_server.sigMenuShowFeedbackDialog();
            var dialog = manager.item;
            verify(String(manager.source).endsWith("/dialog/DialogFeedback.qml"));
            dialog.panelInterval = 50;
            tryVerify(function () { return dialog.visible; }, 3000, "the manager shows the window");
            fill(dialog, "abcdef", "a@b.c");
            dialog.submit();
            po_server.sigFeedbackResult("0", "success");
            tryCompare(manager, "item", null, 3000);
        }

        function test_anAnswerWithoutASendingIsIgnored() {
            var dialog = open();
            po_server.sigFeedbackResult("0", "success");
            compare(po_server.callsOf("reqShowPannel").length, 0);
            verify(!findChild(dialog, "feedbackMessagePanel").visible);
        }

        function test_choosingPictures_data() {
            return [
                { tag: "seven into an empty list", before: [], chosen: [0, 1, 2, 3, 4, 5, 6], big: -1,
                  after: [4, 3, 2, 1, 0], text: "每次最多上传5张图片噢！" },
                { tag: "a 3 MB file among small ones", before: [], chosen: [0, 1, 2], big: 1,
                  after: [], text: "上传的图片大小不能超过2M噢！" },
                { tag: "a file chosen again", before: [0], chosen: [1, 0], big: -1,
                  after: [0], text: "包含重复的图片" },
                { tag: "two into a list of four", before: [0, 1, 2, 3], chosen: [4, 5], big: -1,
                  after: [4, 3, 2, 1, 0], text: "每次最多上传5张图片噢！" },
                { tag: "two small ones", before: [], chosen: [0, 1], big: -1, after: [1, 0], text: "" }
            ];
        }
        function test_choosingPictures(data) {
            var dialog = open();
            var urls = smallPictures.map(picture);
            var known = sizes(urls, 2 * 1024 * 1024);
            if (data.big >= 0)
                known[urls[data.big]] = 3 * 1024 * 1024;
            po_server.fileSizes = known;
            for (var i = 0; i < data.before.length; ++i)
                dialog.addPictures([urls[data.before[i]]]);
            dialog.addPictures(data.chosen.map(function (n) { return urls[n]; }));
            var want = data.after.map(function (n) { return urls[n]; });
            want.push("0");
            compare(addresses(dialog), want);
            compare(message(dialog), data.text);
        }

        function test_aPictureThatCannotBeShownLeaves() {
            var dialog = open();
            var good = picture("login_qq");
            var bad = String(Qt.resolvedUrl("fixtures/missing.png"));
            po_server.fileSizes = sizes([good, bad], 10);
            dialog.addPictures([good]);
            dialog.addPictures([bad]);
            tryCompare(findChild(dialog, "feedbackMessagePanel"), "text", "支持的图片类型：jpg、jpeg、png、gif", 3000);
            compare(addresses(dialog), [good, "0"]);
        }

        function test_deleteBadgeRemovesItsPicture() {
            var dialog = open();
            var urls = [picture("login_qq"), picture("login_weibo")];
            po_server.fileSizes = sizes(urls, 10);
            dialog.addPictures(urls);
            var row = find(dialog, "pictureRow");
            tryVerify(function () { return !isPolishScheduled(row); }, 3000, "the row laid out its tiles");
            var badge = null;
            for (var i = 0; i < row.children.length; ++i) {
                var tile = findChild(row.children[i], "pictureTile");
                if (tile && String(tile.source) === urls[1])
                    badge = findChild(row.children[i], "deletePictureButton");
            }
            verify(badge !== null && badge.visible);
            mouseClick(badge);
            compare(addresses(dialog), [urls[0], "0"]);
        }
    }
}
