import QtQuick 2.5
import QtTest 1.1
import "standins"

Item {
    id: scene
    width: 1150
    height: 680

    CommonModelStandin { id: cm_server }

    // What the page reads and writes of its window and of the main page's user model.
    QtObject {
        id: windowStub
        property bool visible: true
        property string m_curPlayingVideoSessionId: ""
        property int m_curPlayingVideoVipFlag: -1
        property int tabViewType: 0
        property string matchTitle: ""
    }
    QtObject {
        id: mainStub
        property QtObject m_userInfoModel: QtObject { property int m_vipOrderStatus: 1 }
    }

    TestCase {
        name: "PlayerPage"
        when: windowShown

        function init() {
            for (var i = 0, list = [pc_server, media_server, pa_server, uc_server, cm_server]; i < list.length; ++i)
                list[i].clearCalls();
            media_server.mediaType = 2;
            media_server.mediaTitleInfo = "Title";
            media_server.channelTitle = "Channel";
            media_server.isSupportShifttime = false;
            media_server.isHaveCopyRight = true;
            media_server.playingAd = false;
            media_server.pasterClickUrl = "";
            pc_server.position = 0;
            pc_server.duration = 60000;
            pc_server.bPlayOrPause = false;
            pc_server.playstate = -1;
            pc_server.bufferprocess = 0;
            pc_server.liveTime = 0;
            cm_server.isMiniMode = false;
            cm_server.isFullScreen = false;
            cm_server.logined = false;
            cm_server.qrCodePath = "";
            uc_server.paymentEnabled = true;
            uc_server.userAuthenticated = true;
            mainStub.m_userInfoModel.m_vipOrderStatus = 1;
            windowStub.m_curPlayingVideoVipFlag = -1;
            windowStub.tabViewType = 0;
        }
        function make() {
            var c = Qt.createComponent("qrc:/qml/player/OrvaPlayer.qml");
            compare(c.status, Component.Ready, c.errorString());
            var page = createTemporaryObject(c, scene, {
                "width": 1150, "height": 680, "playerWindow": windowStub, "mainPage": mainStub,
                "clickWait": 100, "hideInterval": 100000 });
            verify(page);
            return page;
        }
        function part(o, name) {
            var item = findChild(o, name);
            verify(item, name);
            return item;
        }
        function argsOf(model, name) {
            return model.callsOf(name).map(function (c) { return c.args; });
        }
        // As the model does: the property first, then its change signal.
        function emitState(code) {
            pc_server.playstate = -2;
            pc_server.playstate = code;
        }

        function test_playStates_data() {
            var idle = "#2b2c2e", black = "#000000";
            return [
                { tag: "loading", code: 11, state: "state_default", loading: true, back: false, border: idle },
                { tag: "open", code: 12, state: "state_media_live", border: black },
                { tag: "play advert", code: 13, kind: "ADVERT", state: "state_advert", loading: false, kindAfter: "ADVERT" },
                { tag: "play on demand", code: 13, kind: "VOD", state: "state_media_vod", loading: false },
                { tag: "play time shift", code: 13, kind: "SHIFTTIME", state: "state_media_liveShift" },
                { tag: "play live", code: 13, kind: "LIVE", state: "state_media_live" },
                { tag: "play look-back", code: 13, kind: "BACK", state: "state_media_vod" },
                { tag: "open advert", code: 14, toast: true, kindAfter: "" },
                { tag: "play advert media", code: 24, toast: true, loading: false, kindAfter: "ADVERT", bars: false },
                { tag: "open on demand", code: 15, kindAfter: "VOD" },
                { tag: "open live", code: 16, kindAfter: "LIVE" },
                { tag: "open live with time shift", code: 16, shift: true, kindAfter: "SHIFTTIME" },
                { tag: "open time shift", code: 17, kindAfter: "SHIFTTIME" },
                { tag: "open look-back", code: 18, kindAfter: "BACK" },
                { tag: "stop", code: 20, kind: "VOD", back: true, toast: false, kindAfter: "VOD" },
                { tag: "end", code: 22, kind: "VOD", state: "state_default", back: true, kindAfter: "" },
                { tag: "error", code: 21, kind: "VOD", state: "state_default", loading: false, back: true },
                { tag: "data error", code: 10, state: "state_default", loading: false, back: true }
            ];
        }
        function test_playStates(data) {
            media_server.isSupportShifttime = data.shift === true;
            var page = make();
            emitState(11);
            page.playKind = data.kind || "";
            page.setPageState("state_media_live");
            emitState(data.code);
            if (data.state !== undefined) {
                compare(page.state, data.state);
                compare(page.barManager.state, data.state);
            }
            if (data.loading !== undefined)
                compare(page.loadingPanel.visible, data.loading);
            if (data.back !== undefined)
                compare(page.background.visible, data.back);
            if (data.kindAfter !== undefined)
                compare(page.playKind, data.kindAfter);
            if (data.toast !== undefined)
                compare(page.adToastBox.visible, data.toast);
            if (data.border !== undefined)
                compare(String(page.borderColor), data.border);
            if (data.bars !== undefined)
                compare(page.barManager.visible, data.bars);
        }

        function test_memberSkipsTheAdvert() {
            mainStub.m_userInfoModel.m_vipOrderStatus = 2;
            var page = make();
            emitState(14);
            compare(pc_server.callsOf("reqSkipAd").length, 1);
            compare(page.adToastBox.visible, false);
        }

        function test_advertToastNeedsPaymentSwitch() {
            uc_server.paymentEnabled = false;
            var page = make();
            emitState(14);
            compare(page.adToastBox.visible, false);
            media_server.adDuration = 12;
            uc_server.paymentEnabled = true;
            emitState(14);
            compare(part(page, "adCountdown").text, "12秒");
            media_server.sigCurrentAdTimeChanged(7);
            compare(part(page, "adCountdown").text, "7秒");
            media_server.sigCurrentAdTimeChanged(0);
            compare(page.adToastBox.visible, false);
        }

        // The pause advert shows on every pause of a play, also after the play's start and a
        // stop, which close the one that shows.
        function test_pauseAdvertShowsAfterEveryStart_data() {
            return [
                { tag: "after loading", code: 11 },
                { tag: "after a stop", code: 20 }
            ];
        }
        function test_pauseAdvertShowsAfterEveryStart(data) {
            var page = make();
            var layer = part(page, "adPauseLayer");
            var text = "imageadhttp://127.0.0.1:9/pause.jpg`https://c.test/p";
            for (var round = 0; round < 2; ++round) {
                emitState(data.code);
                if (round > 0)
                    verify(!layer.item.isShowPauseAD, "closed by " + data.code);
                media_server.setPauseData(text);
                verify(layer.item, "the pause layer is there, round " + round);
                verify(layer.item.isShowPauseAD);
                var view = layer.item.item;
                verify(view && view.visible);
                compare(String(view.imageSource), "http://127.0.0.1:9/pause.jpg");
            }
            emitState(data.code);
            media_server.setPauseData("");
        }

        function test_playingAdvertStartsMonitoring() {
            make();
            emitState(24);
            compare(pa_server.callsOf("startPasterMonitor").length, 1);
            compare(argsOf(pc_server, "setAdMuted"), [[false]]);
        }

        function test_openOnDemandRequests() {
            make();
            emitState(15);
            compare(pa_server.callsOf("reqAfterAdInfo").length, 1);
            compare(uc_server.callsOf("reqAddHistoryData").length, 1);
            compare(pc_server.callsOf("initVolumeInfo").length, 1);
        }

        function test_historyRecords_data() {
            return [
                { tag: "on demand", code: 15, title: "Title", expect: {
                    "vid": "cctv1", "vsId": "vs-1", "title": "Title", "playUrl": "http://127.0.0.1:9/v.m3u8",
                    "playTime": "", "type": 2, "length": 0, "position": 0, "imageUrl": "", "vodVideoType": 1,
                    "vSetImgUrl": "http://127.0.0.1:9/v.jpg", "vSetTitle": "Set", "favoriteObjectType": 2,
                    "vodVideoCid": "c-1" } },
                { tag: "quote in the title", code: 15, title: "a \"b\" \\c", field: "title", value: "a \"b\" \\c" },
                { tag: "live", code: 16, expect: {
                    "vid": "cctv1", "vsId": "vs-1", "title": "Channel", "playUrl": "http://127.0.0.1:9/v.m3u8",
                    "playTime": "", "type": 0, "length": 0, "position": 0, "imageUrl": "",
                    "favoriteObjectType": 1, "vodVideoCid": "" } },
                { tag: "look-back", code: 18, none: true }
            ];
        }
        function test_historyRecords(data) {
            if (data.title !== undefined)
                media_server.mediaTitleInfo = data.title;
            make();
            emitState(data.code);
            var sent = argsOf(uc_server, "reqAddHistoryData");
            if (data.none) {
                compare(sent.length, 0);
                return;
            }
            compare(sent.length, 1);
            var record = JSON.parse(sent[0][0]);
            if (data.expect !== undefined)
                compare(record, data.expect);
            else
                compare(record[data.field], data.value);
        }

        function test_progressOncePerQualifyingSecond() {
            var page = make();
            emitState(15);
            uc_server.clearCalls();
            var positions = [1500, 3000, 3900, 6000, 6400, 6999, 7000, 9000, 12000, 12500];
            for (var i = 0; i < positions.length; ++i)
                pc_server.position = positions[i];
            compare(argsOf(uc_server, "reqAddCurrentMediaInfo"),
                    [["cctv1", "6000", "60000"], ["cctv1", "9000", "60000"], ["cctv1", "12000", "60000"]]);
        }

        function test_progressReportByKind_data() {
            return [
                { tag: "on demand at 0.5 s", kind: "VOD", position: 500, expect: [] },
                { tag: "on demand", kind: "VOD", position: 2500, expect: [["cctv1", "2500", "60000"]] },
                { tag: "live", kind: "LIVE", live: 1234, expect: [["cctv1", "1234", "1234"]] },
                { tag: "time shift", kind: "SHIFTTIME", live: 77, expect: [["cctv1", "77", "77"]] },
                { tag: "look-back", kind: "BACK", expect: [] }
            ];
        }
        function test_progressReportByKind(data) {
            var page = make();
            page.playKind = data.kind;
            pc_server.liveTime = data.live || 0;
            pc_server.position = data.position || 0;
            uc_server.clearCalls();
            emitState(20);
            compare(argsOf(uc_server, "reqAddCurrentMediaInfo"), data.expect);
        }

        function test_buffering() {
            var page = make();
            emitState(20);
            verify(page.background.visible);
            pc_server.bufferprocess = 42;
            compare(part(page, "loadingPercent").text, "42%");
            verify(page.loadingPanel.visible);
            compare(page.background.visible, false);
            pc_server.bufferprocess = 100;
            compare(page.loadingPanel.visible, false);
        }

        function test_errorShowsItsCode() {
            var page = make();
            page.onPlayState(21, "X-77");
            verify(page.background.visible);
            compare(page.background.errorCode, "X-77");
        }

        function test_doubleClickTogglesFullScreen() {
            var page = make();
            page.playKind = "VOD";
            pc_server.bPlayOrPause = true;
            var area = part(page, "playerMouseArea");
            mouseClick(area, 300, 300);
            mouseClick(area, 300, 300);
            wait(250);
            compare(argsOf(cm_server, "setIsFullScreen"), [[true]]);
            compare(pc_server.callsOf("pause").length, 0);
            compare(pc_server.callsOf("play").length, 0);
        }

        function test_singleClick_data() {
            return [
                { tag: "pause", kind: "VOD", playing: true, call: "pause" },
                { tag: "play", kind: "VOD", playing: false, call: "play" },
                { tag: "after the end", kind: "", playing: true, call: "" },
                { tag: "advert https", ad: true, url: "https://ad.example/c?x=1", opened: true },
                { tag: "advert javascript", ad: true, url: "javascript:alert(1)", opened: false }
            ];
        }
        function test_singleClick(data) {
            var page = make();
            page.playKind = data.ad ? "ADVERT" : data.kind;
            media_server.playingAd = data.ad === true;
            media_server.pasterClickUrl = data.url || "";
            pc_server.bPlayOrPause = data.playing === true;
            mouseClick(part(page, "playerMouseArea"), 300, 300);
            wait(250);
            compare(pc_server.callsOf("pause").length, data.call === "pause" ? 1 : 0);
            compare(pc_server.callsOf("play").length, data.call === "play" ? 1 : 0);
            compare(argsOf(uc_server, "reqOpenUrlWithBrower"), data.opened ? [[data.url]] : []);
        }

        function test_playEndStopsSingleClicks() {
            var page = make();
            emitState(15);
            emitState(22);
            pc_server.clearCalls();
            mouseClick(part(page, "playerMouseArea"), 300, 300);
            wait(250);
            compare(pc_server.callsOf("pause").length + pc_server.callsOf("play").length, 0);
        }

        function test_loginPrompts_data() {
            return [
                { tag: "13", type: 13, prompt: "亲，登录后才能下载！" },
                { tag: "14", type: 14, prompt: "亲，登录后才能评论！" },
                { tag: "15", type: 15, login: true },
                { tag: "16", type: 16, login: true },
                { tag: "17", type: 17, prompt: "亲，登录后才能收藏！" },
                { tag: "18", type: 18, prompt: "亲，登录后才能取消收藏！" },
                { tag: "other", type: 2 }
            ];
        }
        function test_loginPrompts(data) {
            var page = make();
            uc_server.sigLoadWarning(data.type);
            var prompt = part(page, "promptLayer");
            var login = part(page, "loginLayer");
            compare(prompt.item ? prompt.item.dialogContent : "", data.prompt || "");
            compare(login.item !== null, data.login === true);
            if (data.login)
                verify(login.item.bPlayer);
            if (data.type === 13 || data.type === 14) {
                prompt.item.sigConfirmed();
                verify(login.item, "confirm opens the login dialog");
            }
        }

        function test_buyMembershipBox_data() {
            return [
                { tag: "membership", flag: 2, title: "购买星河卡畅享本片", button: "购买星河卡" },
                { tag: "single payment", flag: 1, title: "购买后, 畅享本片", button: "立即支付" }
            ];
        }
        function test_buyMembershipBox(data) {
            var page = make();
            page.barManager.visible = true;
            pa_server.sigPaymentInfo(JSON.stringify({ "sessionId": "s-9", "vipFlag": data.flag }));
            compare(windowStub.m_curPlayingVideoSessionId, "s-9");
            compare(windowStub.m_curPlayingVideoVipFlag, data.flag);
            verify(page.vipMessageBox.visible);
            compare(part(page, "vipMessageTitle").text, data.title);
            compare(part(page, "vipMessageButtonText").text, data.button);
            compare(page.barManager.visible, false);
            // Logged out: the button asks for a login and keeps the box for a cancelled one.
            mouseClick(part(page, "vipMessageButton"));
            verify(part(page, "loginLayer").item);
            // A stop closes it.
            emitState(20);
            compare(page.vipMessageBox.visible, false);
        }

        function test_preparePaymentDialog_data() {
            return [
                { tag: "during an advert", info: { "bPlayingAd": true }, kind: "advert" },
                { tag: "programme", info: { "bPlayingAd": false }, kind: "package" },
                { tag: "not JSON", text: "{", kind: "package" }
            ];
        }
        function test_preparePaymentDialog(data) {
            var page = make();
            windowStub.m_curPlayingVideoVipFlag = 1;
            pa_server.sigShowPreparePaymentDialog(data.text !== undefined ? data.text : JSON.stringify(data.info));
            compare(page.paymentDialogKind, data.kind);
            // The buy-package dialog opens over the page: membership for an advert, else what
            // the medium asked for.
            var dialog = part(page, "paymentLayer").item;
            verify(dialog);
            verify(dialog.isOpen);
            compare(dialog.payKind, data.kind === "advert" ? 2 : 1);
            emitState(20);
            compare(part(page, "paymentLayer").item, null);
        }

        function test_sharePanelQrImage() {
            cm_server.qrCodePath = "/tmp/a b#c.png";
            var page = make();
            cm_server.sigShowSharePanel("https://share.example/v?id=1");
            verify(page.sharePanel.visible);
            compare(page.sharePanel.qrImage, "file:///tmp/a%20b%23c.png");
            compare(page.sharePanel.shareUrl, "https://share.example/v?id=1");
            compare(argsOf(cm_server, "getVideoUrlQRCode"), [["https://share.example/v?id=1"]]);
            cm_server.sigShowSharePanel("https://share.example/v?id=1");
            compare(page.sharePanel.visible, false);
        }

        function test_matchTabViewFeedsTheWindow() {
            pa_server.serviceTime = 1700000000;
            var page = make();
            var match = { "gameStatus": 2, "leagueName": "L", "gameRound": "R", "gameName": "G",
                          "homeFullScore": "3", "liveList": [] };
            pa_server.sigSetPlayerTabViewData(38, JSON.stringify(match), "", "", "");
            compare(windowStub.tabViewType, 38);
            verify(page.matchView.visible);
            compare(windowStub.matchTitle, "LRG");
            verify(part(page, "shareButton").visible);
            emitState(11);
            compare(page.matchView.visible, false);
        }

        function test_downloadPages_data() {
            return [
                { tag: "single", type: 3, file: "DownLoadSingleVideoPage.qml", opened: false },
                { tag: "list", type: 4, file: "DownLoadListPage.qml", opened: true },
                { tag: "episode", type: 5, file: "DownLoadEpisodePage.qml", opened: true },
                { tag: "column", type: 6, file: "DownLoadListPage.qml", opened: true },
                { tag: "other", type: 1, file: "" }
            ];
        }
        function test_downloadPages(data) {
            var page = make();
            pa_server.sigShowDownLoadPage(data.type);
            compare(uc_server.callsOf("reqClearSelectDownVideoInfo").length, 1);
            var layer = part(page, "registerLayer");
            if (data.file === "") {
                compare(layer.item, null);
                compare(pa_server.callsOf("reqDownloadlistInfo").length, 0);
                return;
            }
            compare(pa_server.callsOf("reqDownloadlistInfo").length, 1);
            verify(String(layer.source).indexOf(data.file) > 0, layer.source);
            compare(layer.item.downloadType, data.type);
            // The single-video page opens on the model's answer only.
            compare(layer.item.active, data.opened);
            if (data.opened) {
                var picker = layer.item;
                picker.close();
                compare(layer.item, picker, "a closed picker stays loaded");
            }
        }

        function test_downloadPageAfterARegistrationDialog() {
            var page = make();
            uc_server.sigRegisterThirdLoginShow(101, true);
            var layer = part(page, "registerLayer");
            verify(layer.item !== null);
            layer.item.close();
            tryCompare(layer, "active", false, 2000);
            pa_server.sigShowDownLoadPage(4);
            verify(String(layer.source).indexOf("DownLoadListPage.qml") > 0, layer.source);
            verify(layer.item !== null && layer.item.active);
        }

        function test_topBarFollowsPlayStates() {
            var page = make();
            emitState(19);
            compare(part(page, "topBarTitle").text, "Title 已暂停");
        }

        function test_barLoginGoesToTheLoginDialog() {
            var page = make();
            page.barManager.loginNeeded();
            verify(part(page, "loginLayer").item);
        }
    }
}
