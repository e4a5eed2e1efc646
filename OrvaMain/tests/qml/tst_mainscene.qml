import QtQuick 2.5
import QtTest 1.1

Item {
    id: scene
    width: 1300
    height: 820

    property var sceneComponent: Qt.createComponent("qrc:/qml/main/mainMac.qml")

    SignalSpy { id: launchSpy; target: po_server; signalName: "sigHasLaunch" }
    SignalSpy { id: loginStateSpy; target: media_server; signalName: "sigLoginStatusChanged" }

    TestCase {
        name: "MainScene"
        when: windowShown

        property var root: null

        function init() {
            media_server.hasCmsAd = false;
            media_server.hasStartPageAd = false;
            uc_server.logged = false;
            [media_server, uc_server, po_server, pc_server, data_server].forEach(function (s) { s.clearCalls(); });
            launchSpy.clear();
            loginStateSpy.clear();
        }
        function load() {
            compare(scene.sceneComponent.status, Component.Ready, scene.sceneComponent.errorString());
            root = createTemporaryObject(scene.sceneComponent, scene);
            return root;
        }
        function layer(name) {
            return findChild(root, name);
        }
        // The player window, once built: it is built in the background after init.
        function builtPlayer() {
            tryVerify(function () { return root.m_orvaMiniPlayerItem !== null; }, 5000, "player window");
            return root.m_orvaMiniPlayerItem;
        }
        function loadedLayer(name) {
            var loader = layer(name);
            tryVerify(function () { return loader.status === Loader.Ready; }, 5000, name);
            return loader.item;
        }
        function calls(model, name) {
            return model.callsOf(name).map(function (c) { return c.args; });
        }
        function dialogManager() {
            return loadedLayer("dialogManagerLayer");
        }
        function mainManager() {
            var page = loadedLayer("mainPageLayer");
            return findChild(page, "mainManager");
        }
        function popManager() {
            return loadedLayer("popDialogManagerLayer");
        }

        function test_startPageChoice_data() {
            return [
                { tag: "no network", connected: false, cms: true, start: true, runs: false },
                { tag: "no advert", connected: true, cms: false, start: false, runs: false },
                { tag: "advert of the service", connected: true, cms: true, start: false, runs: true },
                { tag: "start-page advert", connected: true, cms: false, start: true, runs: true }
            ];
        }
        function test_startPageChoice(data) {
            load();
            compare(root.d_ptr.wantsStartPage(data.connected, data.cms, data.start), data.runs);
        }

        function test_withoutStartAdvertTheBusyIndicatorWaitsForTheMainPage() {
            load();
            verify(!root.d_ptr.isRunStartPage);
            compare(layer("startPageLayer").status, Loader.Null);
            var busy = layer("busyLayer");
            verify(busy.active, "shown while the main page loads");
            verify(busy.item.running);
            loadedLayer("mainPageLayer");
            verify(!busy.active);
            loadedLayer("titleBarLayer");
            verify(layer("titleBarLayer").visible);
        }

        function test_startPageEndShowsTheTitleBar() {
            media_server.hasCmsAd = true;
            load();
            verify(root.d_ptr.isRunStartPage);
            var start = loadedLayer("startPageLayer");
            verify(layer("startPageLayer").visible);
            verify(!layer("busyLayer").active);
            loadedLayer("titleBarLayer");
            verify(!layer("titleBarLayer").visible);
            start.showMainPage();
            builtPlayer();
            start.endStartPage();
            verify(layer("titleBarLayer").visible);
            compare(launchSpy.count, 1);
            cm_server.sigShowMainView();
            compare(calls(po_server, "reqOrvaIsNeedUpdate").length, 1, "the start page already ran init");
            compare(calls(pc_server, "initP2p").length, 1);
        }

        function test_aStartPageThatEndsAtOnceStillHasTheMainPageBuilt() {
            media_server.hasCmsAd = true;
            load();
            verify(root.d_ptr.isRunStartPage);
            var start = loadedLayer("startPageLayer");
            // It found no advert when it started: it ends without asking for the main page,
            // and the main page it uncovers can ask for a play at once.
            start.endStartPage();
            verify(root.m_orvaMiniPlayerItem !== null);
            compare(root.m_orvaMiniPlayerItem.objectName, "playerWindow");
            verify(layer("titleBarLayer").visible);
        }

        function test_showMainViewInitsOnce() {
            load();
            loadedLayer("titleBarLayer");
            cm_server.sigShowMainView();
            var player = builtPlayer();
            compare(player.mainPage, root);
            verify(layer("titleBarLayer").visible);
            compare(calls(pc_server, "initP2p").length, 1);
            cm_server.sigShowMainView();
            root.init();
            compare(root.m_orvaMiniPlayerItem, player);
            compare(player.objectName, "playerWindow");
            compare(calls(po_server, "reqOrvaIsNeedUpdate").length, 1);
            compare(calls(pc_server, "initP2p").length, 2);
        }

        // Built in the background, but there by the time the main page can be used.
        function test_thePlayerWindowIsThereOnceTheMainPageIsUp_data() {
            return [
                { tag: "main page up first", pageFirst: true },
                { tag: "init first", pageFirst: false }
            ];
        }
        function test_thePlayerWindowIsThereOnceTheMainPageIsUp(data) {
            load();
            if (data.pageFirst) {
                loadedLayer("mainPageLayer");
                cm_server.sigShowMainView();
            } else {
                cm_server.sigShowMainView();
                loadedLayer("mainPageLayer");
            }
            verify(root.m_orvaMiniPlayerItem !== null);
            compare(root.m_orvaMiniPlayerItem.objectName, "playerWindow");
            compare(root.m_orvaMiniPlayerItem.mainPage, root);
            compare(calls(po_server, "reqOrvaIsNeedUpdate").length, 1);
        }

        function test_titleBarSignalsReachTheWindow() {
            load();
            var bar = loadedLayer("titleBarLayer");
            var moves = [];
            var maximised = 0;
            root.moveWindow.connect(function (x, y) { moves.push([x, y]); });
            root.showMaximized.connect(function () { maximised++; });
            bar.moveWindow(4, -3);
            bar.maxWindow();
            compare(moves, [[4, -3]]);
            compare(maximised, 1);
        }

        function test_dialogManagerKeepsOneDialog() {
            load();
            var manager = dialogManager();
            cm_server.reqMenuShowSystemAboutDialog();
            verify(String(manager.source).indexOf("DialogSystemAbout.qml") > 0, manager.source);
            verify(manager.item.active);
            cm_server.reqMenuShowSystemSettingDialog();
            verify(String(manager.source).indexOf("DialogSystemSetting.qml") > 0, "a second request replaces the first");
            manager.item.close();
            tryCompare(manager, "item", null, 2000);
        }

        function test_registrationOpensInTheMainWindowOnly() {
            load();
            var manager = dialogManager();
            uc_server.sigRegisterThirdLoginShow(101, true);
            compare(manager.item, null, "the mini player opens its own");
            uc_server.sigRegisterThirdLoginShow(101, false);
            verify(String(manager.source).indexOf("DialogRegister.qml") > 0, manager.source);
            verify(manager.item.active);
            manager.item.close();
            tryCompare(manager, "item", null, 2000);
        }

        function test_loadWarnings_data() {
            var rows = [
                { tag: "feedback", type: 2, file: "UserFeedbackWarningDialog.qml", title: undefined },
                { tag: "posted", type: 11, file: "UserChatViewWarningDialog.qml", title: "发布成功，通过审核之后才能显示！" },
                { tag: "replied", type: 12, file: "UserChatViewWarningDialog.qml", title: "回复成功，通过审核之后才能显示！" },
                { tag: "other", type: 5, file: "UserLoadWarningDialog.qml", title: "亲，登录后才能发表评论和回复！" }
            ];
            for (var t = 13; t <= 18; ++t)
                rows.push({ tag: "silent " + t, type: t, file: "", title: undefined });
            return rows;
        }
        function test_loadWarnings(data) {
            load();
            var manager = dialogManager();
            uc_server.sigLoadWarning(data.type);
            if (data.file === "") {
                compare(manager.item, null);
                return;
            }
            verify(String(manager.source).endsWith("/dialog/" + data.file), String(manager.source));
            verify(manager.item.active);
            compare(manager.item.dialogTitle, data.title);
        }

        function test_loginDialogClosesOnItsSignalAndOnLogin() {
            load();
            var manager = dialogManager();
            uc_server.sigLoginDialogShow(true);
            compare(calls(uc_server, "reqSetFeedbackClick"), [[false]]);
            verify(String(manager.source).endsWith("/dialog/UserLoginDialog.qml"), String(manager.source));
            compare(manager.item.bPlayer, false);
            manager.item.sigClose();
            tryCompare(manager, "item", null, 2000);
            uc_server.sigLoginDialogShow(false);
            compare(calls(uc_server, "reqSetFeedbackClick").length, 1);
            uc_server.sigLogin("1", "", "n", "nick", "", "", "");
            tryCompare(manager, "item", null, 2000);
        }

        function test_programPage() {
            load();
            var manager = dialogManager();
            var asked = [];
            cm_server.sigPlayerAndType.connect(function (p, t) { asked.push([p, t]); });
            cm_server.sigShowProgramInfoPage(true, "c1");
            compare(manager.item, null);
            cm_server.sigShowProgramInfoPage(false, "c1");
            compare(manager.item.objectName, "programInfoPage");
            compare([manager.item.bPlayer, manager.item.nType], [false, 1]);
            compare(calls(media_server, "getChannelVipFlag"), [["c1"]]);
        }

        function test_loginReplaysOnce() {
            load();
            uc_server.sigLogin("1", "", "n", "Nick", "http://127.0.0.1:9/a.png", "", "");
            compare(root.loginStatus, 1);
            compare(root.m_userInfoModel.m_userNickName, "Nick");
            compare(calls(pc_server, "replayCurrentMedia").length, 1);
            uc_server.sigLogin("1", "", "n", "Nick", "", "", "");
            compare(calls(pc_server, "replayCurrentMedia").length, 1, "already logged in: no replay");
            compare(calls(uc_server, "reqClearCookies").length, 2);
            compare(loginStateSpy.count, 2);
            uc_server.sigLogout("1", "", "n");
            compare(root.loginStatus, 0);
            compare(calls(media_server, "setLastLiveBitrate"), [["AD"]]);
            compare(calls(pc_server, "replayCurrentMedia").length, 2);
            compare(root.m_userInfoModel.m_userNickName, "");
            compare(root.m_userInfoModel.m_vipOrderStatus, -1);
        }

        function test_membership_data() {
            function reply(code, entries) {
                return JSON.stringify({ "code": code, "data": { "memberPayCardsRelationRespList": entries } });
            }
            return [
                { tag: "empty", text: "", status: 1, time: -1, autoPay: false, closed: false },
                { tag: "other code", text: reply(20000, [{ "type": 2, "orderStatus": 2, "expiredTime": 5 }]),
                  status: 3, time: 7, autoPay: false, closed: false },
                { tag: "not json", text: "{", status: 3, time: 7, autoPay: false, closed: false },
                { tag: "expired", text: reply(10000, [{ "type": 2, "orderStatus": 3, "expiredTime": 1700000000000, "isAutoPay": true }]),
                  status: 3, time: 1700000000000, autoPay: false, closed: false },
                { tag: "member", text: reply(10000, [{ "type": 1, "orderStatus": 2, "expiredTime": 1 },
                                                     { "type": 2, "orderStatus": 1, "expiredTime": 2 },
                                                     { "type": 2, "orderStatus": 2, "expiredTime": 1800000000000, "isAutoPay": true }]),
                  status: 2, time: 1800000000000, autoPay: true, closed: true },
                { tag: "no member entry", text: reply(10000, [{ "type": "2", "orderStatus": 2, "expiredTime": 1 }]),
                  status: 1, time: -1, autoPay: false, closed: false }
            ];
        }
        function test_membership(data) {
            load();
            root.init();
            var page = builtPlayer().page;
            page.openVipMessageBox();
            var info = root.m_userInfoModel;
            info.m_vipOrderStatus = 3;
            info.m_vipValidTime = 7;
            uc_server.sigVipUserInfo(data.text);
            compare(info.m_vipOrderStatus, data.status);
            compare(info.m_vipValidTime, data.time);
            compare(info.m_bIsAutoPay, data.autoPay);
            // A member's purchase prompts close.
            compare(page.vipMessageBox.visible, !data.closed);
        }

        function test_noticesOpenSideBySide() {
            load();
            var pop = popManager();
            cm_server.sigShowShotcutWarningDialog();
            cm_server.sigShowShutDownComputerDialog();
            compare(findChild(pop, "shortcutWarningLoader").item.dialogContent, "热键已经使用，请使用其他的热键!");
            var notice = findChild(pop, "shutdownNoticeLoader").item;
            verify(notice.counting && notice.visible);
            // Stopped here: the test must never reach the end of the count.
            notice.cancel();
            verify(!notice.counting);
        }

        function test_downloadFailure_data() {
            return [ { tag: "disk full", code: "103", text: "磁盘空间已满" },
                     { tag: "any other reason", code: "113", text: "reason 113" } ];
        }
        function test_downloadFailure(data) {
            load();
            var loader = findChild(popManager(), "downloadFailLoader");
            uc_server.sigDownloadfail(data.code);
            verify(loader.active);
            verify(loader.item.visible);
            compare([loader.item.title, loader.item.information], ["下载失败", data.text]);
        }

        // What the program found wrong with the user's files waits for the window, and each
        // notice is shown after the one before it is confirmed.
        function test_dataNotices() {
            load();
            var notice = findChild(popManager(), "dataNotice");
            verify(!notice.visible);
            notice.waiting = [{ "title": "本机记录", "text": "one" }, { "title": "设置", "text": "two" }];
            notice.showNext();
            compare([notice.visible, notice.title, notice.information], [true, "本机记录", "one"]);
            mouseClick(findChild(notice, "messageBoxOk"));
            compare([notice.visible, notice.title, notice.information], [true, "设置", "two"]);
            mouseClick(findChild(notice, "messageBoxOk"));
            verify(!notice.visible);
        }

        function test_downloadNotice() {
            load();
            var notice = findChild(popManager(), "downloadNotice");
            uc_server.sigDownMediaLoadedSuccess("0", "", "m", '{"itemTitle":"x","itemId":"1"}');
            verify(!notice.visible);
            uc_server.sigDownMediaLoadedSuccess("1", "", "m", '{"itemTitle":"<b>T</b>","itemId":"9"}');
            compare([notice.itemTitle, notice.itemId], ["<b>T</b>", "9"]);
            verify(notice.visible);
            notice.close();
        }

        function test_popAdvert() {
            load();
            var loader = findChild(popManager(), "popAdLoader");
            pa_server.clearCalls();
            media_server.sigPopDataChanged("{}");
            verify(loader.item && loader.item.advert, "the pop-up advert window");
            compare(pa_server.callsOf("showAdvert").map(function (c) { return c.args[0]; }), [104]);
            pa_server.sigCloseAd(1);
            verify(loader.visible);
            pa_server.sigCloseAd(104);
            verify(!loader.visible);
            verify(findChild(popManager(), "downloadNotice") !== null, "the notices stay");
        }

        function test_searchAddressIsEncoded() {
            load();
            var manager = mainManager();
            cm_server.sigSearchInfo("a&b=c#d");
            compare(manager.webPage.url, uc_server.searchAddress + "?keys=a%26b%3Dc%23d");
            compare(calls(uc_server, "reqGetMainUrl"), [[181]]);
            cm_server.sigSearchInfo("");
            compare(manager.webPage.url, uc_server.searchAddress + "?keys=a%26b%3Dc%23d");
            cm_server.reqChangeCurrentTab(100, -1, "");
            compare(manager.webPage.url, uc_server.searchAddress + "?keys=a%26b%3Dc%23d", "the search button's switch keeps the results");
            cm_server.reqChangeCurrentTab(100, -1, "http://127.0.0.1:9/p");
            compare(manager.webPage.url, "http://127.0.0.1:9/p");
        }

        function test_userCentreTabs() {
            load();
            var manager = mainManager();
            cm_server.reqChangeCurrentTab(200, 3, "");
            compare(manager.currentIndex, 1);
            var centre = manager.userCenter;
            verify(centre !== null);
            var book = findChild(centre, "userBookLoader");
            verify(book.visible);
            verify(findChild(book.item, "bookGrid") !== null, "the subscriptions page itself");
            verify(!findChild(centre, "userHistoryLoader").visible);
            compare(findChild(centre, "userNavigation").currentPageName, 3);
            findChild(centre, "userNavigation").emitNavToPage(2);
            verify(findChild(centre, "userSaveLoader").visible);
            verify(!book.visible);
            verify(book.item !== null, "a page once loaded stays loaded");
        }

        function test_downloadTabGetsTheSharedDialogLoader() {
            load();
            var manager = mainManager();
            cm_server.reqChangeCurrentTab(200, 4, "");
            var centre = manager.userCenter;
            var downloads = findChild(centre, "userDownloadLoader");
            verify(downloads.visible);
            var tab = downloads.item;
            verify(findChild(tab, "singleSection") !== null, "the download tab itself");
            compare(tab.dlgLoader, findChild(centre, "userCenterDialogLoader"));
            compare(tab.pageWidth, centre.width - 10);
            compare(calls(uc_server, "reqDownMediaList"), [[0]]);
            tab.openSettings();
            verify(String(tab.dlgLoader.source).indexOf("UserDownSettingDialog.qml") > 0);
            centre.hiddenDialog();
            compare(tab.dlgLoader.item, null);
        }

        function test_autoLoginAskedUntilLoggedIn() {
            load();
            var manager = mainManager();
            cm_server.reqChangeCurrentTab(200, 1, "");
            uc_server.clearCalls();
            cm_server.reqChangeCurrentTab(100, -1, "");
            compare(calls(uc_server, "reqGetAutoLogInfo").length, 1);
            uc_server.logged = true;
            cm_server.reqChangeCurrentTab(100, -1, "");
            uc_server.logged = false;
            cm_server.reqChangeCurrentTab(100, -1, "");
            compare(calls(uc_server, "reqGetAutoLogInfo").length, 1);
        }

        function test_changePasswordGetsTheUserIdOnly() {
            load();
            var manager = mainManager();
            cm_server.reqChangeCurrentTab(200, 1, "");
            var centre = manager.userCenter;
            var nav = findChild(centre, "userNavigation");
            nav.emitChangePwd("account", "");
            var dialog = findChild(centre, "passwordDialogLoader").item;
            verify(String(findChild(centre, "passwordDialogLoader").source).indexOf("DialogModifyUserPassword.qml") > 0);
            compare(dialog.userId, data_server.currentUserId);
            verify(dialog.active);
            nav.emitChangeLogo("account", "Nick", "http://127.0.0.1:9/a.png");
            var profile = findChild(centre, "profileDialogLoader").item;
            compare([profile.userId, profile.userNickName, profile.userLogoUrl], [data_server.currentUserId, "Nick", "http://127.0.0.1:9/a.png"]);
            verify(profile.active);
            centre.hiddenDialog();
            verify(!dialog.active);
            verify(!profile.active);
            compare(calls(media_server, "setSPACEKeyEnable"), [[false]]);
        }

        function test_messageBox() {
            load();
            var target = root;
            root._ShowMessageBox(target, "saved", null, true, 3000);
            var box = loadedLayer("messageBoxLayer");
            compare([box.text, box.isSuccess, box.toastInterval], ["saved", true, 3000]);
            verify(box.isOpen);
            box.close();
            tryCompare(layer("messageBoxLayer"), "active", false, 2000);
        }

        function test_authDialogCallsBackOnBinding() {
            load();
            var bound = 0;
            root.showAuthDialog(function () { bound++; });
            var dialog = loadedLayer("userAuthLayer");
            verify(dialog.active);
            dialog.sigMobileBindingSuccess();
            compare(bound, 1);
            dialog.sigClose();
            verify(!layer("userAuthLayer").active);
        }

        function test_bossKeyTogglesTheWindow() {
            load();
            var hidden = 0;
            var shown = 0;
            root.hideWindow.connect(function () { hidden++; });
            root.showMainWin.connect(function () { shown++; });
            cm_server.sigBossKeyStatus();
            verify(!root.visible);
            cm_server.sigBossKeyStatus();
            verify(root.visible);
            compare([hidden, shown], [1, 1]);
        }
    }
}
