import QtQuick 2.5
import QtTest 1.1
import UrlManager 1.0
import "standins"

// The player's buy-package dialog, its card activation and its retention question.
Item {
    id: scene
    width: 1000
    height: 700

    // The main page as the dialogs reach it: the user model and the result box.
    Item {
        id: rootApp
        anchors.fill: parent
        property QtObject m_userInfoModel: QtObject {
            property string m_userNickName: "Nick"
            property string m_userAvatarImgUrl: ""
            property int m_vipOrderStatus: -1
            property bool m_bIsAutoPay: false
            property real m_vipValidTime: -1
        }
        property var boxes: []
        function _ShowMessageBox(upperNode, text, viceText, bIsOkImg, toastInterval) {
            boxes.push([upperNode, text, viceText, bIsOkImg, toastInterval]);
        }
    }
    Item { id: otherNode; anchors.fill: parent }

    TestCase {
        name: "PaymentDialogs"
        when: windowShown

        // 2027-01-01 12:00 in Shanghai.
        readonly property real validUntil: Date.UTC(2027, 0, 1, 4, 0, 0)
        readonly property int poll: 40
        property int closed: 0
        property int succeeded: 0
        property int moved: 0

        function make(flag, node) {
            var c = Qt.createComponent("qrc:/qml/player/KtBuyChargePackagePopupDialog.qml");
            compare(c.status, Component.Ready, c.errorString());
            var dialog = createTemporaryObject(c, scene, {
                "pollInterval": poll, "webPageSource": Qt.resolvedUrl("standins/PaymentPageStandin.qml") });
            verify(dialog);
            dialog._Open(node || rootApp, function () { closed++; }, function () { succeeded++; },
                         function () { moved++; }, flag === undefined ? 2 : flag);
            return dialog;
        }
        function page(dialog) {
            var loader = findChild(dialog, "paymentWebLoader");
            tryCompare(loader, "status", Loader.Ready, 2000);
            return loader.item;
        }
        function args(model, name) {
            return model.callsOf(name).map(function (c) { return c.args; });
        }
        function polls() {
            return args(pa_server, "reqCheckPaymentStatus").length;
        }
        function init() {
            pa_server.clearCalls();
            uc_server.clearCalls();
            uc_server.mainUrls = {};
            rootApp.boxes = [];
            closed = 0;
            succeeded = 0;
            moved = 0;
            var user = rootApp.m_userInfoModel;
            user.m_vipOrderStatus = -1;
            user.m_bIsAutoPay = false;
            user.m_vipValidTime = -1;
        }

        function test_membershipLine_data() {
            return [
                { tag: "not a member", status: 1, line: "非星河卡用户" },
                { tag: "expired", status: 3, line: "2027-01-01星河卡已过期" },
                { tag: "member", status: 2, line: "2027-01-01 到期" },
                { tag: "member, renewing", status: 2, auto: true, line: "2027-01-01 自动续费" },
                { tag: "not known", status: -1, line: "" }
            ];
        }
        function test_membershipLine(data) {
            var user = rootApp.m_userInfoModel;
            user.m_vipOrderStatus = data.status;
            user.m_vipValidTime = validUntil;
            user.m_bIsAutoPay = data.auto === true;
            var dialog = make();
            var line = findChild(dialog, "vipStateText");
            compare(line.text, data.line);
            verify(line.visible || data.line === "");
            compare(findChild(dialog, "buyerNickName").text, "Nick");
        }

        function test_singlePaymentHidesTheBuyer() {
            rootApp.m_userInfoModel.m_vipOrderStatus = 1;
            var dialog = make(1);
            verify(!findChild(dialog, "vipStateText").visible);
            verify(!findChild(dialog, "buyerAvatar").visible);
            verify(findChild(dialog, "buyPanel").visible);
        }

        function test_openMovesUnderItsNode() {
            var dialog = make(2, rootApp);
            compare(dialog.parent, rootApp);
            compare(moved, 1);
            dialog._Open(rootApp, null, null, function () { moved++; }, 2);
            compare(moved, 1, "already there: no call");
            dialog._Open(otherNode, null, null, function () { moved++; }, 2);
            compare(dialog.parent, otherNode);
            compare(moved, 2);
        }

        function test_pageLoadsThePaymentAddress() {
            uc_server.mainUrls[UrlManager.USER_PAYMENT_URL] = "https://127.0.0.1:9/pay";
            var dialog = make();
            compare(page(dialog).url, "https://127.0.0.1:9/pay");
            compare(args(uc_server, "reqGetMainUrl"), [[UrlManager.USER_PAYMENT_URL]]);
        }

        function test_noOrderNoPolling_data() {
            return [ { tag: "empty", order: "" }, { tag: "null", order: null }, { tag: "undefined", order: undefined } ];
        }
        function test_noOrderNoPolling(data) {
            var dialog = make();
            page(dialog).sigStartCheckPaymentStatus(data.order);
            verify(!dialog.polling);
            wait(poll * 4);
            compare(polls(), 0);
        }

        function test_anOrderPollsOnEachInterval() {
            var dialog = make();
            var web = page(dialog);
            web.sigStartCheckPaymentStatus("o1");
            verify(dialog.polling);
            compare(polls(), 0, "the first check waits one interval");
            tryVerify(function () { return polls() >= 3; }, 3000);
            // A second order replaces the first: one poll runs, for the newest order.
            web.sigStartCheckPaymentStatus("o2");
            pa_server.clearCalls();
            tryVerify(function () { return polls() >= 3; }, 3000);
            var orders = args(pa_server, "reqCheckPaymentStatus").map(function (a) { return a[0]; });
            compare(orders.filter(function (o) { return o !== "o2"; }), []);
        }

        function test_paymentReplies_data() {
            var paid = function (status) { return JSON.stringify({ "code": 10000, "message": "ok", "data": { "status": status } }); };
            return [
                { tag: "success", ok: true, data: paid("SUCCESS"), paid: true },
                { tag: "success in lower case", ok: true, data: paid("success"), paid: true },
                { tag: "failed call", ok: false, data: paid("SUCCESS"), paid: false },
                { tag: "other code", ok: true, data: JSON.stringify({ "code": 10001, "data": { "status": "SUCCESS" } }), paid: false },
                { tag: "not paid yet", ok: true, data: paid("WAIT"), paid: false },
                { tag: "no data", ok: true, data: JSON.stringify({ "code": 10000 }), paid: false },
                { tag: "not json", ok: true, data: "<html>", paid: false }
            ];
        }
        function test_paymentReplies(data) {
            var dialog = make();
            page(dialog).sigStartCheckPaymentStatus("o1");
            tryVerify(function () { return polls() >= 1; }, 3000);
            pa_server.sigReplyPaymentStatus(data.ok, data.data);
            compare(dialog.polling, !data.paid);
            compare(succeeded, data.paid ? 1 : 0);
            if (data.paid) {
                compare(args(pa_server, "replyPaymentStatus").map(function (a) { return JSON.parse(a[0]); }),
                        [{ "sessionId": "session-7" }]);
                compare(rootApp.boxes, [[rootApp, "购买成功", null, true, 2000]]);
                var count = polls();
                wait(poll * 4);
                compare(polls(), count, "no check after the payment");
            } else {
                compare(args(pa_server, "replyPaymentStatus"), []);
                compare(rootApp.boxes, []);
                var before = polls();
                tryVerify(function () { return polls() > before; }, 3000);
            }
        }

        function test_leavingThroughTheRetentionDialog() {
            var dialog = make();
            page(dialog).sigStartCheckPaymentStatus("o1");
            var retention = findChild(dialog, "recoveryPaymentDialog");
            mouseClick(findChild(dialog, "buyCloseButton"));
            verify(retention.visible);
            compare(findChild(retention, "recoveryTitle").text, "真的要放弃购买吗？");
            mouseClick(findChild(retention, "stayButton"));
            verify(!retention.visible);
            verify(dialog.isOpen);
            verify(dialog.polling, "staying keeps polling");
            mouseClick(findChild(dialog, "buyCloseButton"));
            mouseClick(findChild(retention, "leaveButton"));
            compare(closed, 1);
            verify(!dialog.polling);
            verify(!dialog.visible);
        }

        function test_anyCloseStopsPolling_data() {
            return [
                { tag: "closed by its owner", end: function (d) { d.close(); } },
                { tag: "hidden by its owner", end: function (d) { d.visible = false; } },
                { tag: "destroyed", end: function (d) { d.destroy(); } },
                { tag: "card activation instead", end: function (d) { mouseClick(findChild(d, "activateLink")); } }
            ];
        }
        function test_anyCloseStopsPolling(data) {
            var dialog = make();
            page(dialog).sigStartCheckPaymentStatus("o1");
            tryVerify(function () { return polls() >= 1; }, 3000);
            data.end(dialog);
            wait(0);
            var count = polls();
            wait(poll * 4);
            compare(polls(), count);
            compare(closed, 0, "the leave callback is the retention dialog's");
        }

        function openCard() {
            var dialog = make();
            page(dialog);
            mouseClick(findChild(dialog, "activateLink"));
            var card = findChild(dialog, "cardActivationDialog");
            verify(card.visible);
            verify(!findChild(dialog, "buyPanel").visible);
            return dialog;
        }
        function fillCard(dialog) {
            findChild(dialog, "cardCodeInput").text = "123456";
            findChild(dialog, "cardVerifyInput").text = "9876";
            mouseClick(findChild(dialog, "agreementCheck"));
        }

        function test_redeemNeedsTickAndBothFields() {
            var dialog = openCard();
            var button = findChild(dialog, "redeemButton");
            var code = findChild(dialog, "cardCodeInput");
            var verifyField = findChild(dialog, "cardVerifyInput");
            verify(!button.enabled);
            code.text = "1";
            verify(!button.enabled);
            mouseClick(findChild(dialog, "agreementCheck"));
            verify(!button.enabled);
            verifyField.text = "2";
            verify(button.enabled);
            mouseClick(findChild(dialog, "agreementCheck"));
            verify(!button.enabled, "unticked again");
            // Number fields: letters are not taken.
            mouseClick(code);
            keyClick(Qt.Key_A);
            compare(code.text, "1");
        }

        // A click on the greyed button says what is missing and sends nothing.
        function test_redeemNotReadySaysWhy_data() {
            return [
                { tag: "nothing entered", code: "", verify: "", tick: false, text: "请输入服务码和验证码" },
                { tag: "no verification code", code: "1", verify: "", tick: true, text: "请输入服务码和验证码" },
                { tag: "agreement unticked", code: "1", verify: "2", tick: false, text: "请先阅读并接受服务协议" }
            ];
        }
        function test_redeemNotReadySaysWhy(data) {
            var dialog = openCard();
            findChild(dialog, "cardCodeInput").text = data.code;
            findChild(dialog, "cardVerifyInput").text = data.verify;
            if (data.tick)
                mouseClick(findChild(dialog, "agreementCheck"));
            mouseClick(findChild(dialog, "redeemButton"));
            compare(rootApp.boxes, [[rootApp, data.text, null, false, 2000]]);
            compare(args(pa_server, "reqCanelCard"), []);
            compare(findChild(dialog, "redeemButton").label, "立即兑换");
        }

        function test_twoClicksSendOneRequest() {
            var dialog = openCard();
            fillCard(dialog);
            var button = findChild(dialog, "redeemButton");
            mouseClick(button);
            mouseClick(button);
            compare(args(pa_server, "reqCanelCard"), [["123456", "9876"]]);
            compare(button.label, "正在兑换, 请稍后..");
        }

        function test_activationFailures_data() {
            return [
                { tag: "code and text", data: JSON.stringify({ "code": 20001, "message": "E01===卡号无效" }), text: "卡号无效" },
                { tag: "text between markers", data: JSON.stringify({ "code": 20001, "message": "E02===已使用===x" }), text: "已使用" },
                { tag: "plain message", data: JSON.stringify({ "code": 20001, "message": "<b>无效</b>" }), text: "<b>无效</b>" },
                { tag: "failed call", ok: false, data: JSON.stringify({ "code": 10000, "message": "E03===超时" }), text: "超时" },
                { tag: "not json", data: "oops", text: "" }
            ];
        }
        function test_activationFailures(data) {
            var dialog = openCard();
            fillCard(dialog);
            mouseClick(findChild(dialog, "redeemButton"));
            pa_server.sigReplyCancelCard(data.ok === undefined ? true : data.ok, data.data);
            compare(rootApp.boxes, [[rootApp, "激活失败", data.text, false, 2000]]);
            compare(findChild(dialog, "redeemButton").label, "立即兑换");
            compare(findChild(dialog, "cardCodeInput").text, "123456", "the fields stay for another try");
            compare(succeeded, 0);
            compare(args(pa_server, "replyPaymentStatus"), []);
        }

        function test_activationSuccess() {
            var dialog = openCard();
            fillCard(dialog);
            mouseClick(findChild(dialog, "redeemButton"));
            pa_server.sigReplyCancelCard(true, JSON.stringify({ "code": 10000, "message": "ok" }));
            compare(rootApp.boxes, [[rootApp, "激活成功", null, true, 2000]]);
            compare(args(pa_server, "replyPaymentStatus").map(function (a) { return JSON.parse(a[0]); }),
                    [{ "sessionId": "session-7" }]);
            compare(succeeded, 1);
            // A reply nobody waits for changes nothing.
            pa_server.sigReplyCancelCard(true, JSON.stringify({ "code": 10000 }));
            compare(succeeded, 1);
        }

        function test_cardCloseReopensTheBuyDialog() {
            var dialog = openCard();
            mouseClick(findChild(dialog, "cardCloseButton"));
            verify(!findChild(dialog, "cardActivationDialog").visible);
            verify(findChild(dialog, "buyPanel").visible);
            verify(page(dialog) !== null);
        }

        function test_agreementLinks_data() {
            return [
                { tag: "monthly, web", link: "monthlyAgreementLink", type: UrlManager.USER_CONTINUOUS_MONTHLY_CONTRACT,
                  address: "https://127.0.0.1:9/monthly", opened: [["https://127.0.0.1:9/monthly"]] },
                { tag: "service, web", link: "serviceAgreementLink", type: UrlManager.KETU_MEMBER_SERVICE_ARGREEMENT,
                  address: "http://127.0.0.1:9/service", opened: [["http://127.0.0.1:9/service"]] },
                { tag: "not a web address", link: "serviceAgreementLink", type: UrlManager.KETU_MEMBER_SERVICE_ARGREEMENT,
                  address: "file:///etc/passwd", opened: [] },
                { tag: "empty", link: "monthlyAgreementLink", type: UrlManager.USER_CONTINUOUS_MONTHLY_CONTRACT,
                  address: "", opened: [] }
            ];
        }
        function test_agreementLinks(data) {
            uc_server.mainUrls[data.type] = data.address;
            var dialog = openCard();
            mouseClick(findChild(dialog, data.link));
            compare(args(uc_server, "reqOpenUrlWithBrower"), data.opened);
        }
    }
}
