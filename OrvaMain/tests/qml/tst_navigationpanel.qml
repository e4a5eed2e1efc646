import QtQuick 2.5
import QtTest 1.1

Item {
    id: scene
    width: 1200
    height: 400

    // What the main window offers the panel: the real-name check, recorded.
    QtObject {
        id: rootApp
        property var authCallbacks: []
        function showAuthDialog(callback) {
            authCallbacks.push(callback);
        }
    }

    SignalSpy { id: spy }

    TestCase {
        name: "NavigationPanel"
        when: windowShown

        // 2027-01-02 00:00 in Asia/Shanghai.
        readonly property real expiry: 1798819200000

        function panel() {
            var c = Qt.createComponent("qrc:/qml/usercenter/usernavgation/UserTaskManagerCom.qml");
            compare(c.status, Component.Ready, c.errorString());
            var p = createTemporaryObject(c, scene, { "width": 1200, "height": 187 });
            verify(p !== null);
            return p;
        }
        function loggedIn(type) {
            var p = panel();
            uc_server.sigLogin("1", "", "acc", "昵称", "http://127.0.0.1:9/logo.png", type, "402713");
            return p;
        }
        function spyOn(target, name) {
            spy.clear();
            spy.target = target;
            spy.signalName = name;
        }
        function init() {
            uc_server.clearCalls();
            uc_server.paymentEnabled = true;
            uc_server.userAuthenticated = true;
            rootApp.authCallbacks = [];
        }

        function test_createdAsksForTheRememberedAccount() {
            var p = panel();
            compare(uc_server.callsOf("reqGetRemPswUserInfo").length, 1);
            verify(findChild(p, "loginButton").visible);
            verify(!findChild(p, "accountArea").visible);
            mouseClick(findChild(p, "loginButton"));
            compare(uc_server.callsOf("reqLoginDialogShow")[0].args, [true]);
        }

        function test_login_data() {
            return [
                { tag: "own account", status: "1", type: "1", login: true, password: true },
                { tag: "outside account", status: "1", type: "0", login: true, password: false },
                { tag: "refused", status: "0", type: "1", login: false, password: false },
            ];
        }
        function test_login(data) {
            var p = panel();
            p.userName = "earlier";
            p.userNickName = "earlier";
            spyOn(p, "emitLogined");
            uc_server.sigLogin(data.status, "", "acc", "<b>昵称</b>", "http://127.0.0.1:9/logo.png", data.type, "402713");
            compare(p.isLogin, data.login);
            compare(spy.count, data.login ? 1 : 0);
            compare(findChild(p, "accountArea").visible, data.login);
            compare(findChild(p, "loginButton").visible, !data.login);
            compare([p.userName, p.userNickName, p.userLogo], data.login
                    ? ["acc", "<b>昵称</b>", "http://127.0.0.1:9/logo.png"] : ["", "", ""]);
            var password = findChild(p, "passwordButton");
            var logout = findChild(p, "logoutButton");
            compare(password.visible, data.password);
            if (!data.login)
                return;
            compare(findChild(p, "nickName").textFormat, Text.PlainText);
            if (data.password) {
                tryVerify(function () { return logout.y > password.y; }, 2000, "log-out below the password button");
                spyOn(p, "emitChangePwd");
                mouseClick(password);
                compare([].slice.call(spy.signalArguments[0]), ["acc", ""]);
            } else {
                tryCompare(logout, "y", 0, 2000, "log-out takes the password button's place");
            }
            mouseClick(logout);
            compare(uc_server.callsOf("reqLogout")[0].args, [""]);
        }

        function test_logoutWithAnyStatus_data() {
            return [ { tag: "success", status: "1" }, { tag: "failure", status: "0" }, { tag: "no network", status: "-1" } ];
        }
        function test_logoutWithAnyStatus(data) {
            var p = loggedIn("1");
            spyOn(p, "emitLogouted");
            uc_server.sigLogout(data.status, "", "acc");
            compare(spy.count, 1);
            verify(!p.isLogin);
            compare([p.userName, p.userNickName, p.userLogo], ["", "", ""]);
            verify(findChild(p, "loginButton").visible);
        }

        function vipText(code, cards) {
            return JSON.stringify({ "code": code, "data": { "memberPayCardsRelationRespList": cards } });
        }
        function test_membership_data() {
            var lead = { "type": 1, "orderStatus": 2, "isAutoPay": true, "expiredTime": 1 };
            return [
                { tag: "auto renewal", text: vipText(10000, [lead, { "type": 2, "orderStatus": 2, "isAutoPay": true, "expiredTime": expiry }]),
                  line: "将于 2027-01-02 自动续费", image: "images/usercenter/management_renew.png", vip: true, status: 2 },
                { tag: "valid", text: vipText(10000, [lead, { "type": 2, "orderStatus": 2, "isAutoPay": false, "expiredTime": expiry }]),
                  line: "有效期至: 2027-01-02", image: "images/usercenter/renew.png", vip: true, status: 2 },
                { tag: "expired", text: vipText(10000, [{ "type": 2, "orderStatus": 3, "isAutoPay": false, "expiredTime": expiry }]),
                  line: "已过期  2027-01-02", image: "images/usercenter/renew_member.png", vip: false, status: 3 },
                { tag: "never bought", text: vipText(10000, [lead, { "type": 2, "orderStatus": 1, "expiredTime": expiry }]),
                  line: "", image: "images/usercenter/open_member.png", vip: false, status: 1 },
                { tag: "code 10001", text: vipText(10001, []), unchanged: true },
                { tag: "code as text", text: JSON.stringify({ "code": "10000", "data": {} }), unchanged: true },
                { tag: "not json", text: "x", unchanged: true },
                { tag: "empty", text: "", unchanged: true },
            ];
        }
        function test_membership(data) {
            var p = loggedIn("1");
            // A known state first, which a refused text must leave alone.
            uc_server.sigVipUserInfo(vipText(10000, [{ "type": 2, "orderStatus": 2, "isAutoPay": false, "expiredTime": 0 }]));
            var before = [p.expiredTime, p.renewImage, p.isVip, p.vipStatus];
            compare(before, ["有效期至: 1970-01-01", "images/usercenter/renew.png", true, 2]);
            uc_server.sigVipUserInfo(data.text);
            if (data.unchanged) {
                compare([p.expiredTime, p.renewImage, p.isVip, p.vipStatus], before);
                return;
            }
            compare([p.expiredTime, p.renewImage, p.isVip, p.vipStatus], [data.line, data.image, data.vip, data.status]);
            compare(findChild(p, "membershipLine").text, data.line);
            compare(findChild(p, "renewButton").buttonImage, data.image);
        }

        function test_membershipHiddenWithoutPayment() {
            uc_server.paymentEnabled = false;
            var p = loggedIn("1");
            verify(!findChild(p, "memberBadge").visible);
            verify(!findChild(p, "renewButton").visible);
            verify(!findChild(p, "cardCentreLink").visible);
        }

        function test_tabs_data() {
            return [
                { tag: "history", name: "historyTab", tab: 1, clears: 0 },
                { tag: "favourites", name: "saveTab", tab: 2, clears: 1 },
                { tag: "subscriptions", name: "bookTab", tab: 3, clears: 0 },
                { tag: "downloads", name: "downloadTab", tab: 4, clears: 0 },
            ];
        }
        function test_tabs(data) {
            var p = panel();
            // Start from another tab so that every click moves the highlight.
            p.highlightedTab = data.tab === 3 ? 2 : 3;
            spyOn(p, "emitNavToPage");
            mouseClick(findChild(p, data.name));
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], data.tab);
            compare(uc_server.callsOf("reqSavePageClearSaveNum").length, data.clears);
            var names = ["historyTab", "saveTab", "bookTab", "downloadTab"];
            for (var i = 0; i < names.length; ++i)
                compare(findChild(p, names[i]).bAlawys, names[i] === data.name, names[i]);
        }

        function test_switchFromOutsideHighlights_data() {
            return [ { tag: "downloads", tab: 4, lit: 4 }, { tag: "history", tab: 1, lit: 1 }, { tag: "subscriptions", tab: 3, lit: 2 } ];
        }
        function test_switchFromOutsideHighlights(data) {
            var p = panel();
            mouseClick(findChild(p, "saveTab"));
            p.currentPageName = 3;
            p.currentPageName = data.tab;
            compare(p.highlightedTab, data.lit);
        }

        // The user centre asks for the login whenever it is created, also on the download tab.
        function test_aLoginKeepsTheShownTabLit() {
            var p = panel();
            p.currentPageName = 4;
            uc_server.sigLogin("1", "", "acc", "昵称", "http://127.0.0.1:9/logo.png", "1", "402713");
            compare(p.highlightedTab, 4);
            verify(findChild(p, "downloadTab").bAlawys);
            verify(!findChild(p, "historyTab").bAlawys);
        }

        function test_renew_data() {
            return [ { tag: "authenticated", auth: true }, { tag: "not authenticated", auth: false } ];
        }
        function test_renew(data) {
            uc_server.userAuthenticated = data.auth;
            var p = loggedIn("1");
            mouseClick(findChild(p, "renewButton"));
            compare(uc_server.callsOf("setPaymentUserInfo")[0].args, ['{"vipFlag":"0"}']);
            var loader = findChild(p, "purchaseLoader");
            if (data.auth) {
                compare(rootApp.authCallbacks.length, 0);
                compare(String(loader.source), "qrc:/qml/player/KtBuyChargePackagePopupDialog.qml");
            } else {
                compare(rootApp.authCallbacks.length, 1);
                compare(String(loader.source), "", "the purchase waits for the authentication");
                rootApp.authCallbacks[0]();
                compare(String(loader.source), "qrc:/qml/player/KtBuyChargePackagePopupDialog.qml");
            }
        }

        function test_cardCentreOpensOnlyWebAddresses_data() {
            return [
                { tag: "web", url: "https://127.0.0.1:9/card", opened: true },
                { tag: "script", url: "javascript:alert(1)", opened: false },
                { tag: "file", url: "file:///etc/passwd", opened: false },
            ];
        }
        function test_cardCentreOpensOnlyWebAddresses(data) {
            var p = loggedIn("1");
            var urls = {};
            urls[140] = data.url;
            uc_server.mainUrls = urls;
            mouseClick(findChild(p, "cardCentreLink"));
            uc_server.mainUrls = {};
            compare(uc_server.callsOf("reqOpenUrlWithBrower").length, data.opened ? 1 : 0);
        }

        function test_editIconHandsTheProfileOn() {
            var p = loggedIn("1");
            spyOn(p, "emitChangeLogo");
            mouseClick(findChild(p, "editButton"));
            compare([].slice.call(spy.signalArguments[0]), ["acc", "昵称", "http://127.0.0.1:9/logo.png"]);
        }
    }
}
