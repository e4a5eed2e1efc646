import QtQuick 2.5
import QtTest 1.1
import ComMediaData 1.0
import "standins"

// The live-comment panel against the real media data model and recording models.
Item {
    id: scene
    width: 400
    height: 700

    ComMediaData { id: media_server }

    TestCase {
        name: "CommentPanel"
        when: windowShown

        // 2024-03-06 16:00 in Shanghai, where the runner keeps its clock.
        readonly property real now: 1709712000

        function comment(n, extra) {
            var c = { "pid": "p" + n, "tid": "t" + n, "author": "User" + n, "authorid": "a" + n,
                      "message": "message " + n, "dateline": String(now - n * 60), "avatar": "", "agree": "2", "reply": null };
            for (var k in extra || {})
                c[k] = extra[k];
            return c;
        }
        function comments(count, first) {
            var list = [];
            for (var i = 0; i < count; ++i)
                list.push(comment((first || 1) + i));
            return list;
        }
        function make(properties) {
            var c = Qt.createComponent("qrc:/qml/chatview/OrvaChatView.qml");
            compare(c.status, Component.Ready, c.errorString());
            var p = { "height": 640, "nowSeconds": now, "tipInterval": 60000 };
            for (var k in properties || {})
                p[k] = properties[k];
            var panel = createTemporaryObject(c, scene, p);
            verify(panel);
            return panel;
        }
        function delegateAt(panel, row) {
            var found = null;
            tryVerify(function () { found = findChild(panel, "comment_" + row); return found !== null; }, 2000);
            return found;
        }
        function messages(panel) {
            var out = [];
            for (var i = 0; i < panel.commentModel.count; ++i)
                out.push(panel.commentModel.get(i).message);
            return out;
        }
        function args(model, name) {
            return model.callsOf(name).map(function (c) { return c.args; });
        }
        function clickAction(panel, row, name) {
            var d = delegateAt(panel, row);
            mouseMove(d, 5, 5);
            tryVerify(function () { return findChild(d, "commentActions").visible; }, 2000);
            mouseClick(findChild(d, name));
        }
        function more(panel) {
            return findChild(panel, "chatMoreButton");
        }
        function loggedIn(panel) {
            uc_server.sigLogin("1", "", "acc", "Nick", "", "1", "");
        }
        function init() {
            po_server.clearCalls();
            uc_server.clearCalls();
            uc_server.logged = false;
            media_server.setSPACEKeyEnable(false);
        }

        function test_requestsForAnItem_data() {
            return [
                { tag: "an item", id: "v1", sent: [["v1", 1, 20]] },
                { tag: "no item", id: "", sent: [] }
            ];
        }
        function test_requestsForAnItem(data) {
            var panel = make();
            panel.strItemId = data.id;
            compare(args(po_server, "reqLoadMoreChatComment"), data.sent);
            compare(findChild(panel, "chatLoading").running, data.sent.length > 0);
            po_server.clearCalls();
            panel.isLoadComment = true;
            compare(args(po_server, "reqLoadMoreChatComment"), data.sent);
        }

        function test_merge_data() {
            return [
                { tag: "into an empty list, in order", before: [],
                  reply: JSON.stringify([comment(1), comment(2), comment(3)]),
                  after: ["message 1", "message 2", "message 3"], more: true },
                { tag: "newer ones on top, last element first", before: [comment(10)],
                  reply: JSON.stringify([comment(3), comment(2), comment(11)]),
                  after: ["message 3", "message 2", "message 10"], more: true },
                { tag: "all older adds nothing", before: [comment(2)],
                  reply: JSON.stringify([comment(3), comment(4)]), after: ["message 2"], more: false },
                { tag: "a failure keeps the list", before: [comment(2)], type: "0", reply: "",
                  after: ["message 2"], more: false },
                { tag: "text that does not parse", before: [comment(2)], reply: "[{\"pid\":", after: ["message 2"], more: false }
            ];
        }
        function test_merge(data) {
            var panel = make({ "strItemId": "v1" });
            if (data.before.length > 0)
                po_server.sigLiveTalkInfo("1", JSON.stringify(data.before));
            po_server.sigLiveTalkInfo(data.type || "1", data.reply);
            compare(messages(panel), data.after);
            compare(panel.moreAllowed, data.more);
            verify(!findChild(panel, "chatLoading").running);
            // A broken reply breaks only itself: the next one is merged.
            po_server.sigLiveTalkInfo("1", JSON.stringify([comment(0)]));
            compare(panel.commentModel.get(0).message, "message 0");
        }

        function test_reloadSwitch() {
            var panel = make({ "strItemId": "v1" });
            po_server.sigLiveTalkInfo("1", JSON.stringify([comment(1), comment(2)]));
            po_server.clearCalls();
            panel.isLoadComment = true;
            compare(panel.commentModel.count, 0, "a reload starts from an empty list");
            compare(args(po_server, "reqLoadMoreChatComment"), [["v1", 1, 20]]);
            po_server.sigLiveTalkInfo("1", JSON.stringify([comment(3)]));
            compare(messages(panel), ["message 3"]);
            po_server.clearCalls();
            panel.isLoadComment = false;
            compare(panel.commentModel.count, 0);
            compare(args(po_server, "reqLoadMoreChatComment"), []);
        }

        function test_loginStateFollowsTheAccount() {
            var panel = make({ "strItemId": "v1" });
            uc_server.sigLogin("0", "", "acc", "Failed", "", "1", "");
            verify(!panel.isLoad, "a failed login changes nothing");
            loggedIn(panel);
            data_server.userNameChanged("Renamed");
            findChild(panel, "chatInput").text = "hi";
            mouseClick(findChild(panel, "chatSendButton"));
            compare(panel.commentModel.get(0).author, "Renamed");
            uc_server.sigLogout("1", "", "u-42");
            verify(findChild(panel, "chatLoginLink").visible);
            findChild(panel, "chatInput").text = "again";
            mouseClick(findChild(panel, "chatSendButton"));
            compare(args(uc_server, "reqNotAllowLoad"), [[14]]);
            compare(panel.commentModel.count, 1);
        }

        function test_moreShowsFromTwentyComments_data() {
            return [ { tag: "19", count: 19, shown: false }, { tag: "20", count: 20, shown: true } ];
        }
        function test_moreShowsFromTwentyComments(data) {
            var panel = make({ "strItemId": "v1" });
            po_server.sigLiveTalkInfo("1", JSON.stringify(comments(data.count)));
            tryVerify(function () { return more(panel) !== null; }, 2000);
            compare(more(panel).visible, data.shown);
            if (!data.shown)
                return;
            po_server.clearCalls();
            findChild(panel, "chatList").positionViewAtEnd();
            tryVerify(function () { return more(panel).visible; }, 2000);
            mouseClick(more(panel));
            compare(args(po_server, "reqLoadMoreChatComment"), [["v1", 1, 20]]);
            verify(!more(panel).visible, "hidden while loading");
        }

        function test_timeLabels_data() {
            return [
                { tag: "59 minutes", age: 59 * 60, label: "59分钟前" },
                { tag: "under a minute", age: 20, label: "0分钟前" },
                { tag: "2 hours", age: 2 * 3600, label: "2小时前" },
                { tag: "25 hours", age: 25 * 3600, label: "2024年03月5日" },
                { tag: "a year back", age: 366 * 86400, label: "2023年03月6日" },
                { tag: "no time", dateline: "", label: "" },
                { tag: "time zero", dateline: "0", label: "" }
            ];
        }
        function test_timeLabels(data) {
            var panel = make({ "strItemId": "v1" });
            var dateline = data.dateline !== undefined ? data.dateline : String(now - data.age);
            po_server.sigLiveTalkInfo("1", JSON.stringify([comment(1, { "dateline": dateline })]));
            compare(findChild(delegateAt(panel, 0), "commentTime").text, data.label);
        }

        function test_postingLoggedIn() {
            var panel = make({ "strItemId": "v1" });
            loggedIn(panel);
            po_server.sigLiveTalkInfo("1", JSON.stringify([comment(1)]));
            var input = findChild(panel, "chatInput");
            mouseClick(input);
            verify(input.activeFocus);
            verify(media_server.getSPACEKeyEnable(), "space types while the box has the focus");
            input.text = "  hello there  ";
            compare(findChild(panel, "chatCounter").text, "13/200");
            mouseClick(findChild(panel, "chatSendButton"));
            compare(args(po_server, "reqSendMessageToService"), [["hello there"]]);
            var top = panel.commentModel.get(0);
            compare([top.author, top.message, top.dateline, top.pid], ["Nick", "hello there", String(now), ""]);
            compare(panel.commentModel.count, 2);
            compare(input.text, "");
            compare(findChild(panel, "chatCounter").text, "0/200");
            compare(args(po_server, "reqRunChartviewTimer"), [[true]]);
            verify(findChild(panel, "chatLabelTimer").running);
            verify(!media_server.getSPACEKeyEnable(), "the space key plays again");
            verify(!findChild(panel, "chatLoginLink").visible);
        }

        function test_postingLoggedOut() {
            var panel = make({ "strItemId": "v1" });
            var input = findChild(panel, "chatInput");
            input.text = "hi";
            mouseClick(findChild(panel, "chatSendButton"));
            compare(args(uc_server, "reqNotAllowLoad"), [[14]]);
            compare(args(po_server, "reqSendMessageToService"), []);
            compare(panel.commentModel.count, 0);
            compare(input.text, "hi", "nothing typed is lost");
            var link = findChild(panel, "chatLoginLink");
            verify(link.visible);
            mouseClick(link);
            compare(args(uc_server, "reqNotAllowLoad"), [[14], [15]]);
        }

        function test_emptyTextSendsNothing() {
            var panel = make({ "strItemId": "v1" });
            loggedIn(panel);
            var send = findChild(panel, "chatSendButton");
            verify(!send.enabled);
            findChild(panel, "chatInput").text = "   ";
            mouseClick(send);
            compare(args(po_server, "reqSendMessageToService"), []);
            compare(panel.commentModel.count, 0);
        }

        function test_twoHundredCharacters() {
            var panel = make({ "strItemId": "v1" });
            var input = findChild(panel, "chatInput");
            var full = new Array(201).join("a");
            input.text = full;
            mouseClick(input);
            input.cursorPosition = input.length;
            keyClick(Qt.Key_B);
            compare(input.text, full);
            compare(findChild(panel, "chatCounter").text, "200/200");
            // Leading blanks do not count.
            input.text = "  " + full;
            compare(input.text, "  " + full);
        }

        function test_likes() {
            var panel = make({ "strItemId": "v1" });
            loggedIn(panel);
            po_server.sigLiveTalkInfo("1", JSON.stringify([
                comment(1), comment(2, { "authorid": data_server.currentUserId }), comment(3, { "pid": "" })]));
            clickAction(panel, 0, "likeButton");
            compare(panel.commentModel.get(0).agree, 3);
            compare(args(po_server, "reqSendAgreeToService"), [["p1", "t1"]]);
            clickAction(panel, 0, "likeButton");
            compare(panel.tipText, "您已经赞过");
            compare(panel.commentModel.get(0).agree, 3);
            clickAction(panel, 1, "likeButton");
            compare(panel.tipText, "不能赞自己");
            compare(panel.commentModel.get(1).agree, 2);
            // Without a comment id the like shows but is not sent.
            clickAction(panel, 2, "likeButton");
            compare(panel.commentModel.get(2).agree, 3);
            compare(args(po_server, "reqSendAgreeToService").length, 1);
            verify(findChild(panel, "chatTip").visible);
        }

        function test_replyRules() {
            var panel = make({ "strItemId": "v1" });
            po_server.sigLiveTalkInfo("1", JSON.stringify([comment(1), comment(2, { "authorid": data_server.currentUserId })]));
            clickAction(panel, 0, "replyButton");
            compare(args(uc_server, "reqNotAllowLoad"), [[1]]);
            compare(panel.openReplyKey, "");
            loggedIn(panel);
            clickAction(panel, 1, "replyButton");
            compare(panel.tipText, "不能回复自己");
            compare(panel.openReplyKey, "");
            clickAction(panel, 0, "replyButton");
            var box0 = findChild(delegateAt(panel, 0), "replyBox");
            verify(box0.opened);
            tryCompare(box0, "height", 90, 2000);
        }

        function test_oneReplyBoxAtATime() {
            var panel = make({ "strItemId": "v1" });
            loggedIn(panel);
            po_server.sigLiveTalkInfo("1", JSON.stringify([comment(1), comment(2)]));
            clickAction(panel, 0, "replyButton");
            clickAction(panel, 1, "replyButton");
            verify(!findChild(delegateAt(panel, 0), "replyBox").opened);
            verify(findChild(delegateAt(panel, 1), "replyBox").opened);
        }

        function test_sendingAReply() {
            var panel = make({ "strItemId": "v1" });
            loggedIn(panel);
            po_server.sigLiveTalkInfo("1", JSON.stringify([comment(1, { "reply": [{ "author": "Old", "message": "old one", "dateline": String(now - 60) }] })]));
            clickAction(panel, 0, "replyButton");
            var d = delegateAt(panel, 0);
            var box = findChild(d, "replyBox");
            tryCompare(box, "height", 90, 2000);
            mouseClick(findChild(d, "replySendButton"));
            compare(args(po_server, "reqSendReplyMessageToService"), [], "an empty reply is ignored");
            findChild(d, "replyInput").text = "  thanks ";
            mouseClick(findChild(d, "replySendButton"));
            compare(args(po_server, "reqSendReplyMessageToService"), [["p1", "t1", "thanks"]]);
            verify(!box.opened);
            d = delegateAt(panel, 0);
            compare(d.shownReplies.count, 2);
            compare(d.shownReplies.get(0).message, "thanks");
            compare(d.shownReplies.get(0).author, "Nick");
            compare(findChild(d, "reply_1").message, "old one");
        }

        function test_foldingReplies() {
            var panel = make({ "strItemId": "v1" });
            var replies = [];
            for (var i = 1; i <= 5; ++i)
                replies.push({ "author": "R" + i, "message": "reply " + i, "dateline": String(now - i * 60) });
            po_server.sigLiveTalkInfo("1", JSON.stringify([comment(1, { "reply": replies })]));
            var d = delegateAt(panel, 0);
            compare(d.shownReplies.count, 3);
            verify(findChild(d, "reply_2") !== null);
            verify(findChild(d, "reply_3") === null);
            var toggle = findChild(d, "replyUnfoldButton");
            mouseClick(toggle);
            compare(d.shownReplies.count, 5);
            compare(d.shownReplies.get(4).message, "reply 5");
            mouseClick(toggle);
            compare(d.shownReplies.count, 3);
            compare(d.shownReplies.get(2).message, "reply 3");
        }

        function test_outsideTextAndPictures_data() {
            return [
                { tag: "web avatar", avatar: "https://127.0.0.1:9/a.png", shown: "https://127.0.0.1:9/a.png" },
                { tag: "file avatar", avatar: "file:///etc/passwd", shown: "qrc:/images/usercenter/pc_account_default.png" },
                { tag: "script avatar", avatar: "javascript:alert(1)", shown: "qrc:/images/usercenter/pc_account_default.png" }
            ];
        }
        function test_outsideTextAndPictures(data) {
            var panel = make({ "strItemId": "v1" });
            po_server.sigLiveTalkInfo("1", JSON.stringify([comment(1, {
                "message": "<img src=x>", "author": "<b>bold</b>", "avatar": data.avatar,
                "reply": [{ "author": "<i>r</i>", "message": "<img src=y>", "dateline": String(now) }] })]));
            var d = delegateAt(panel, 0);
            var message = findChild(d, "commentMessage");
            compare(message.text, "<img src=x>");
            compare(message.textFormat, Text.PlainText);
            compare(findChild(d, "commentAuthor").text, "<b>bold</b>");
            compare(findChild(d, "commentAuthor").textFormat, Text.PlainText);
            var reply = findChild(findChild(d, "reply_0"), "replyText");
            compare(reply.text, "<i>r</i>：<img src=y>");
            compare(reply.textFormat, Text.PlainText);
            compare(String(findChild(d, "circlePicture").source), data.shown);
        }
    }
}
