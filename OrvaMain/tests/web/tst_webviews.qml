import QtQuick 2.5
import QtTest 1.1

Item {
    id: scene
    width: 900
    height: 700

    SignalSpy {
        id: userInfoSpy
        signalName: "sigUserInfo"
    }

    TestCase {
        name: "WebViews"
        when: windowShown

        function make(file, props) {
            var c = Qt.createComponent(file);
            compare(c.status, Component.Ready, c.errorString());
            var o = createTemporaryObject(c, scene, props);
            verify(o !== null);
            return o;
        }
        function webPage(url, extra) {
            var props = { "width": 800, "height": 600, "url": url, "errorFooterMs": 300 };
            for (var k in extra)
                props[k] = extra[k];
            var page = make("qrc:/qml/webpage/OrvaWebPage.qml", props);
            verify(page.item !== null);
            return page;
        }
        // What a script in the page answers.
        function js(view, script) {
            var result = { "done": false, "value": undefined };
            view.runJavaScript(script, function (value) {
                result.value = value;
                result.done = true;
            });
            tryVerify(function () { return result.done; }, 10000, script);
            return result.value;
        }
        function init() {
            uc_server.clearCalls();
            cm_server.clearCalls();
            pa_server.clearCalls();
            cm_server.logined = false;
            webFixture.clearLog();
        }

        function test_allowedPageReachesTheBridge() {
            uc_server.firstPage8 = '[{"vid":"v1"}]';
            var page = webPage(webFixture.url("/bridge.html"));
            tryCompare(page.item, "title", "ready", 15000);
            compare(js(page.item, "window.history8"), '[{"vid":"v1"}]');
            compare(uc_server.callsOf("reqFirstPage8History").length, 1);
            js(page.item, "window.bridge.AddItem('subscribe', JSON.stringify({channel: 'c1', Name: 'p1', "
                          + "playAddress: 'http://127.0.0.1:1/p', playtime: '2026/05/04 23:57', endTime: '2026/05/05 00:30'})); 1");
            tryVerify(function () { return uc_server.callsOf("reqAddOneBookMediaData").length === 1; }, 5000);
        }

        function test_otherOriginsFindNoBridge_data() {
            return [
                { tag: "localhost", path: "/bridge.html", local: true, title: "no-qt" },
                { tag: "sub-frame", path: "/frame.html", local: false, title: "child:undefined" },
            ];
        }
        function test_otherOriginsFindNoBridge(data) {
            var origin = data.local ? webFixture.localhostOrigin : webFixture.origin;
            var page = webPage(origin + data.path);
            tryCompare(page.item, "title", data.title, 15000);
        }

        function test_errorPage() {
            var page = webPage(webFixture.closedOrigin + "/nothing.html");
            var view = page.item;
            tryVerify(function () { return String(view.url).indexOf("qrc:/local/browser_error.html") === 0; }, 15000);
            tryVerify(function () { return !view.loading; }, 10000);
            compare(js(view, "typeof qt"), "undefined", "the error page gets no bridge");
            tryCompare(view, "isShowBusyIndicator", false);
            tryVerify(function () {
                return js(view, "document.getElementById('footer').style.display") === "none";
            }, 5000, "the footer goes after its interval");
            js(view, "document.getElementById('refresh').click(); 1");
            tryVerify(function () { return cm_server.callsOf("reqFreshPage").length === 1; }, 5000);
            js(view, "document.getElementById('refresh').click(); 1");
            tryVerify(function () { return cm_server.callsOf("reqFreshPage").length === 2; }, 5000);
        }

        function test_emptyAddressKeepsThePageAndSearchesPushEachTime() {
            var page = webPage(webFixture.url("/bridge.html"));
            tryCompare(page.item, "title", "ready", 15000);
            page.url = "";
            compare(String(page.item.url), webFixture.url("/bridge.html"));
            page.goSearch("新闻");
            page.goSearch("新闻");
            page.updateHistory();
            tryVerify(function () { return js(page.item, "window.searches.length") === 2; }, 5000);
            compare(js(page.item, "window.searches"), ["新闻", "新闻"]);
            tryVerify(function () { return js(page.item, "window.histories") === 1; }, 5000);
        }

        function test_loginDataOnlyToSafeAddresses_data() {
            return [
                { tag: "https", url: "https://a.example/", safe: true },
                { tag: "loopback", url: "http://127.0.0.1:1/", safe: true },
                { tag: "plain http", url: "http://a.example/", safe: false },
                { tag: "no address", url: "", safe: false },
            ];
        }
        function test_loginDataOnlyToSafeAddresses(data) {
            var bridge = make("qrc:/qml/webpage/WebCannelObject.qml", { "pageUrl": data.url });
            uc_server.paymentInfo = "{\"userId\":\"10001\"}";
            compare(bridge.getPaymentUserInfo(), data.safe ? "{\"userId\":\"10001\"}" : "");
            cm_server.logined = true;
            bridge.reqUserLogin();
            compare(uc_server.callsOf("getH5UserInfo").length, data.safe ? 1 : 0);
            cm_server.logined = false;
            bridge.reqUserLogin();
            compare(uc_server.callsOf("reqNotAllowLoad").map(function (c) { return c.args; }), data.safe ? [[16]] : []);
        }

        function test_userInfoReachesOnlyALoopbackPage() {
            var page = webPage(webFixture.url("/bridge.html"));
            tryCompare(page.item, "title", "ready", 15000);
            page.sigUserInfo("{\"userId\":\"10001\"}");
            tryVerify(function () { return js(page.item, "window.userInfos.length") === 1; }, 5000);
            compare(js(page.item, "window.userInfos[0]"), "{\"userId\":\"10001\"}");
        }

        function test_newWindowsOpenOutsideOnlyForWebAddresses() {
            var page = webPage(webFixture.url("/bridge.html"));
            tryCompare(page.item, "title", "ready", 15000);
            var link = js(page.item, "(function(){var r=document.getElementById('blank').getBoundingClientRect();"
                                     + "return [r.left + 5, r.top + 5];})()");
            mouseClick(page.item, link[0], link[1]);
            tryVerify(function () { return uc_server.callsOf("reqOpenUrlWithBrower").length === 1; }, 10000);
            compare(uc_server.callsOf("reqOpenUrlWithBrower")[0].args, [webFixture.url("/bridge.html?opened")]);
            js(page.item, "window.open('javascript:alert(1)'); 1");
            wait(300);
            compare(uc_server.callsOf("reqOpenUrlWithBrower").length, 1, "a script address never leaves");
            compare(String(page.item.url), webFixture.url("/bridge.html"), "nothing opened inside");
        }

        // The title can change before the load ends, so the success line may still be due.
        function loadLines(atLeast) {
            var lines = [];
            tryVerify(function () {
                lines = webFixture.logLines().filter(function (l) { return l.indexOf("Web page load") >= 0; });
                return lines.length >= atLeast;
            }, 10000, "load lines");
            return lines;
        }

        function test_loadLinesHoldNoQuery() {
            var page = webPage(webFixture.url("/bridge.html?code=dev&x=1"));
            tryCompare(page.item, "title", "ready", 15000);
            var lines = loadLines(2);
            for (var i = 0; i < lines.length; ++i)
                verify(lines[i].indexOf("code=") < 0, lines[i]);
            verify(lines.join("\n").indexOf(webFixture.url("/bridge.html")) >= 0);
        }

        function test_loadLinesHoldNoMarkup() {
            var view = bridgedView({});
            view.loadHtml("<html><head><title>markup</title></head><body>advert-text-42</body></html>",
                          "https://a.example/");
            tryCompare(view, "title", "markup", 15000);
            var lines = loadLines(2);
            for (var i = 0; i < lines.length; ++i)
                verify(lines[i].indexOf("advert-text-42") < 0, lines[i]);
        }

        function test_registrationPageReportsSuccess() {
            var dialog = make("qrc:/qml/dialog/DialogRegisterThirdLogin.qml", { "linkUrl": webFixture.url("/register.html") });
            dialog.open();
            var view = findChild(dialog, "loadWebPage");
            tryCompare(view, "title", "registered", 15000);
            var box = findChild(dialog, "messageBox");
            tryCompare(box, "information", "已经注册成功，请输入用户名和密码进行登录", 5000);
            compare(uc_server.callsOf("reqInitCookie").length, 1);
            compare(uc_server.callsOf("privateWebProfile").length, 1, "the login view uses the private profile");
        }

        function test_typeGivenAtCreation() {
            uc_server.socialUrls = { "weixin": webFixture.url("/login.html?wx") };
            var dialog = make("qrc:/qml/dialog/DialogRegisterThirdLogin.qml", { "dialogType": 104 });
            compare([dialog.dialogWidth, dialog.dialogHeight, dialog.dialogTitle, dialog.linkUrl],
                    [500, 600, "微信登录", webFixture.url("/login.html?wx")]);
            tryVerify(function () { return uc_server.callsOf("reqWeiXinLoginFunction").length > 0; }, 10000);
            compare(uc_server.callsOf("reqWeiXinLoginFunction")[0].args, [webFixture.url("/login.html?wx")]);
        }

        function test_registrationAddressesAreNotChecked() {
            var dialog = make("qrc:/qml/dialog/DialogRegisterThirdLogin.qml", { "linkUrl": webFixture.url("/login.html") });
            var view = findChild(dialog, "loadWebPage");
            tryCompare(view, "title", "login", 15000);
            compare(uc_server.callsOf("reqQQLoginFunction").length + uc_server.callsOf("reqWeiBoLoginFunction").length
                    + uc_server.callsOf("reqWeiXinLoginFunction").length, 0);
            uc_server.socialUrls = { "qq": webFixture.url("/login.html?qq") };
            dialog.dialogType = 102;
            compare([dialog.dialogWidth, dialog.dialogHeight, dialog.dialogTitle], [750, 440, "QQ登录"]);
            tryVerify(function () { return uc_server.callsOf("reqQQLoginFunction").length > 0; }, 10000);
            compare(uc_server.callsOf("reqQQLoginFunction")[0].args, [webFixture.url("/login.html?qq")]);
            uc_server.sigCancelThirdLogin();
            verify(!dialog.active);
        }

        function test_loginViewRetriesThenShowsTheErrorPage() {
            var view = make("qrc:/qml/webpage/LoginWebBase.qml",
                            { "width": 600, "height": 400, "retryDelays": [10, 20, 40, 80, 160] });
            var starts = 0;
            view.loadingChanged.connect(function (request) {
                if (request.status === 0 && String(request.url).indexOf("qrc:") !== 0)
                    starts += 1;
            });
            view.url = webFixture.closedOrigin + "/login.html?code=dev";
            tryVerify(function () { return String(view.url).indexOf("qrc:/local/browser_error.html") === 0; }, 20000);
            compare(starts, 6, "the first try and five retries");
            wait(300);
            compare(starts, 6, "no more tries after the error page");
            var lines = webFixture.logLines().filter(function (l) { return l.indexOf("url = ") >= 0; });
            for (var i = 0; i < lines.length; ++i)
                verify(lines[i].indexOf("code=") < 0, lines[i]);
        }

        function test_stoppedLoginLoadDoesNotReload() {
            var view = make("qrc:/qml/webpage/LoginWebBase.qml", { "width": 600, "height": 400 });
            view.url = webFixture.url("/login.html");
            tryCompare(view, "title", "login", 15000);
            var starts = 0;
            view.loadingChanged.connect(function (request) {
                if (request.status === 0)
                    starts += 1;
            });
            view.url = webFixture.url("/slow.html");
            tryCompare(view, "loading", true, 5000);
            view.stop();
            tryCompare(view, "loading", false, 5000);
            wait(500);
            verify(starts <= 1, "a stopped load is not tried again: " + starts);
            compare(view.retries, 0);
            verify(!view.isShowBusyIndicator);
        }

        // A service page's own view, as the match tabs use it.
        function bridgedView(props) {
            var all = { "width": 800, "height": 600, "hasBridge": true, "errorFooterMs": 300 };
            for (var k in props)
                all[k] = props[k];
            return make("qrc:/qml/webpage/WebBase.qml", all);
        }
        // Every text the page's copy of the bridge holds as a property.
        function bridgePropertyTexts(view) {
            return js(view, "Object.getOwnPropertyNames(window.bridge).map(function (n) {"
                            + " var v = window.bridge[n]; return typeof v === 'string' ? v : ''; }).join('|')");
        }

        function test_userInfoSetOnTheViewReachesItsPage_data() {
            var quoted = '{"userId":"10001","userName":"a\'b\\"c</script><script>window.evil=1</script>\');'
                         + 'window.evil=2;//","verifyCode":"\u2028${1}\\u0027"}';
            return [
                { tag: "plain", first: '{"userId":"10001"}', second: '{"userId":"10002"}' },
                { tag: "quotes and script characters", first: quoted, second: quoted + "');window.evil=3;('" },
            ];
        }
        function test_userInfoSetOnTheViewReachesItsPage(data) {
            var view = bridgedView({ "userInfo": data.first });
            view.url = webFixture.url("/bridge.html");
            tryCompare(view, "title", "ready", 15000);
            tryVerify(function () { return js(view, "window.firstInfo") !== null; }, 5000);
            compare(js(view, "window.firstInfo"), data.first, "a page that connects later asks for it");
            view.userInfo = data.second;
            tryVerify(function () { return js(view, "window.userInfos.length") === 1; }, 5000);
            compare(js(view, "window.userInfos[0]"), data.second);
            view.userInfo = "";
            tryVerify(function () { return js(view, "window.userInfos.length") === 2; }, 5000);
            compare(js(view, "window.userInfos[1]"), "", "a logout reaches the page too");
            compare(js(view, "typeof window.evil"), "undefined", "the text is data, never run");
            compare(view.title, "ready");
            view.userInfo = data.first;
            tryVerify(function () { return js(view, "window.userInfos.length") === 3; }, 5000);
            verify(bridgePropertyTexts(view).indexOf("userId") < 0, "the text is no property of the bridge");
        }

        function test_userInfoReachesNoOtherPage_data() {
            return [
                { tag: "another origin", closed: false },
                { tag: "error page", closed: true },
            ];
        }
        function test_userInfoReachesNoOtherPage(data) {
            var view = bridgedView({ "userInfo": '{"userId":"10001"}' });
            if (data.closed) {
                view.url = webFixture.closedOrigin + "/bridge.html";
                tryVerify(function () { return String(view.url).indexOf("qrc:/local/browser_error.html") === 0; }, 15000);
                tryVerify(function () { return !view.loading; }, 10000);
            } else {
                view.url = webFixture.localhostOrigin + "/bridge.html";
                tryCompare(view, "title", "no-qt", 15000);
            }
            compare(js(view, "typeof qt"), "undefined");
            view.userInfo = '{"userId":"10002"}';
            wait(200);
            compare(js(view, "typeof window.bridge"), "undefined");
            verify(js(view, "document.documentElement.outerHTML").indexOf("userId") < 0, "nothing of the text in the page");
        }

        // What the view decides by its own address, whatever the page can see.
        function test_userInfoOnlyOverHttpsOrToThisMachine_data() {
            return [
                { tag: "https", base: "https://a.example/", safe: true },
                { tag: "loopback", base: "http://127.0.0.1:1/", safe: true },
                { tag: "plain http", base: "http://a.example/", safe: false },
            ];
        }
        function test_userInfoOnlyOverHttpsOrToThisMachine(data) {
            var view = bridgedView({});
            view.loadHtml("<html><head><title>markup</title></head><body>x</body></html>", data.base);
            tryCompare(view, "title", "markup", 15000);
            compare(String(view.url), data.base);
            userInfoSpy.target = view.bridgeObject;
            userInfoSpy.clear();
            view.userInfo = '{"userId":"10001"}';
            compare(userInfoSpy.count, data.safe ? 1 : 0);
            compare(view.bridgeObject.getUserInfo(), data.safe ? '{"userId":"10001"}' : "");
        }

        function test_matchTabHandsTheUserInfoToItsView() {
            var tab = make("qrc:/qml/multiangle/TabH5.qml", { "width": 800, "height": 600, "userInfo": '{"userId":"10001"}' });
            tab.initData({ "url": webFixture.url("/bridge.html") });
            var view = tab.view;
            verify(view !== null, "the real web view loaded");
            verify(view.hasBridge);
            tryCompare(view, "title", "ready", 15000);
            tryVerify(function () { return js(view, "window.firstInfo") !== null; }, 5000);
            compare(js(view, "window.firstInfo"), '{"userId":"10001"}');
            tab.userInfo = '{"userId":"10002"}';
            tryVerify(function () { return js(view, "window.userInfos.length") === 1; }, 5000);
            compare(js(view, "window.userInfos[0]"), '{"userId":"10002"}');
        }

        function test_playListBannerMarkupFindsNoBridge() {
            media_server.playListBannerData = "<html><head><title>banner</title></head><body>"
                    + "<script>document.title = typeof qt === 'undefined' ? 'no-qt' : 'qt';</script></body></html>";
            var banner = make("qrc:/qml/ad/OrvaAdPlayListBanner.qml", {});
            media_server.playListBannerData = "";
            tryVerify(function () { return banner.webView !== null; }, 5000);
            var view = banner.webView;
            tryCompare(view, "title", "no-qt", 15000);
            compare(String(view.url), "https://adplaylistbanner.invalid/");
            verify(!view.hasBridge, "an advert gets no bridge");
            compare(js(view, "typeof qt"), "undefined");
        }
    }
}
