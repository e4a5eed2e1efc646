import QtQuick 2.5
import QtTest 1.1
import QtWebEngine 1.10

// The outside-account login with the real user-center model: the fixture's sign-in route sets
// the two login cookies and sends the view back to the service's return page.
Item {
    id: scene
    width: 900
    height: 700

    Component {
        id: defaultProfileView
        // No profile given: the engine's default one, as the general pages have.
        WebEngineView {
            width: 400
            height: 300
        }
    }

    // How many commands were sent when each dialog-closing signal came.
    property var sentAtCancel: []
    Connections {
        target: realUserCenter.model
        function onSigCancelThirdLogin() {
            scene.sentAtCancel = scene.sentAtCancel.concat([realUserCenter.sent().length]);
        }
    }

    TestCase {
        name: "SocialLogin"
        when: windowShown

        function signIn(type) {
            var dialog = realUserCenter.create("qrc:/qml/dialog/DialogRegisterThirdLogin.qml", scene,
                                               { "dialogType": type });
            verify(dialog !== null);
            dialog.open();
            var view = findChild(dialog, "loadWebPage");
            tryCompare(view, "title", "returned", 15000);
            return dialog;
        }
        function commands() {
            return realUserCenter.sent().map(function (c) { return [c.cmd, c.params]; });
        }
        function held(profile, name) {
            return realUserCenter.cookies(profile).filter(function (c) { return c.indexOf(name + "=") === 0; });
        }
        // Loads a fixture address in the view and waits until the view has reached the return
        // page by it: the request of that load is then the return page's last one.
        function reachReturnPage(view, address) {
            var before = webFixture.requestCount("/passport/ssologin.html");
            view.url = address;
            tryVerify(function () {
                return webFixture.requestCount("/passport/ssologin.html") > before && !view.loading
                        && view.title === "returned";
            }, 15000, address);
        }
        // A view of the default profile, as the general pages have.
        function defaultView() {
            return createTemporaryObject(defaultProfileView, scene);
        }
        function init() {
            realUserCenter.routeSignInAt(webFixture.origin);
            realUserCenter.clearSent();
            scene.sentAtCancel = [];
            webFixture.clearLog();
        }
        function cleanup() {
            realUserCenter.destroyCreated();
        }

        function test_returnPageSendsTheLoginOnce_data() {
            return [
                { tag: "QQ", type: 102, command: 1743, closes: true },
                { tag: "Weibo", type: 103, command: 1742, closes: true },
                { tag: "WeChat", type: 104, command: 1746, closes: false },
            ];
        }
        function test_returnPageSendsTheLoginOnce(data) {
            var dialog = signIn(data.type);
            tryVerify(function () { return realUserCenter.sent().length > 0; }, 10000, "the login is sent");
            // Later addresses of the same page send no second login.
            wait(500);
            compare(commands(), [[data.command, { "userId": "10001", "verifycode": webFixture.loginCookie }]]);
            compare(scene.sentAtCancel, data.closes ? [0] : [], "QQ and Weibo close the dialog before the login is sent");
            compare(dialog.active, !data.closes, "QQ and Weibo close their dialog, WeChat waits for the result");
            var lines = webFixture.logLines();
            for (var i = 0; i < lines.length; ++i)
                verify(lines[i].indexOf(webFixture.loginCookie) < 0, "the login cookie is not logged: " + lines[i]);
        }

        function test_anotherLoopbackNameSendsNothing_data() {
            return [
                { tag: "QQ", type: 102 },
                { tag: "WeChat", type: 104 },
            ];
        }
        function test_anotherLoopbackNameSendsNothing(data) {
            realUserCenter.routeSignInAt(webFixture.localhostOrigin);
            var dialog = signIn(data.type);
            tryVerify(function () {
                return held("private", "verifycode").indexOf("verifycode=" + webFixture.loginCookie + "@localhost") >= 0;
            }, 10000, "the cookies reached the profile");
            wait(500);
            compare(commands(), []);
            compare(scene.sentAtCancel, []);
            verify(dialog.active);
        }

        function test_loginCookieStaysInThePrivateProfile() {
            signIn(102);
            tryVerify(function () { return realUserCenter.sent().length === 1; }, 10000);
            var cookie = "verifycode=" + webFixture.loginCookie;
            verify(webFixture.lastHeader("/passport/ssologin.html", "Cookie").indexOf(cookie) >= 0,
                   "the login view's return page carried the cookie");
            compare(held("private", "verifycode"), [cookie + "@127.0.0.1"]);
            compare(held("default", "verifycode"), []);
            reachReturnPage(defaultView(), webFixture.url("/passport/ssologin.html"));
            verify(webFixture.lastHeader("/passport/ssologin.html", "Cookie").indexOf("verifycode") < 0,
                   "a general page of the same site gets no login cookie");
        }

        function test_logoutRemovesBothProfilesCookies() {
            // A general page of the service that sets the login cookie in the default profile.
            var general = defaultView();
            reachReturnPage(general, webFixture.url("/openapi/v2/user/oauth/qq"));
            tryVerify(function () { return held("default", "verifycode").length === 1; }, 10000);
            signIn(102);
            tryVerify(function () { return held("private", "verifycode").length === 1; }, 10000);
            realUserCenter.clearSent();

            realUserCenter.model.reqLogout("10001");
            compare(commands(), [[1740, {}]]);
            tryVerify(function () { return realUserCenter.cookies("private").length === 0; }, 10000,
                      "the private profile is emptied");
            tryVerify(function () { return realUserCenter.cookies("default").length === 0; }, 10000,
                      "the default profile is emptied");

            // Both kinds of view reach the site without the cookie afterwards.
            reachReturnPage(general, webFixture.url("/passport/ssologin.html?general"));
            verify(webFixture.lastHeader("/passport/ssologin.html", "Cookie").indexOf("verifycode") < 0);
            var login = realUserCenter.create("qrc:/qml/webpage/LoginWebBase.qml", scene, { "width": 400, "height": 300 });
            reachReturnPage(login, webFixture.url("/passport/ssologin.html?login"));
            verify(webFixture.lastHeader("/passport/ssologin.html", "Cookie").indexOf("verifycode") < 0);
        }
    }
}
