import QtQuick 2.5
import QtTest 1.1
import OrvaComModel 1.0
import "standins"

Item {
    id: scene
    width: 900
    height: 600

    CommonModelStandin { id: cm_server }

    SignalSpy { id: spy }
    SignalSpy { id: spyB }

    TestCase {
        name: "PlayerPanels"
        when: windowShown

        function make(file, properties) {
            var c = Qt.createComponent("qrc:/qml/playercontrol/" + file);
            compare(c.status, Component.Ready, c.errorString());
            var o = createTemporaryObject(c, scene, properties || {});
            verify(o);
            return o;
        }
        function part(o, name) {
            var item = findChild(o, name);
            verify(item, name);
            return item;
        }
        function argsOf(model, name) {
            return model.callsOf(name).map(function (c) { return c.args; });
        }
        function init() {
            for (var i = 0, list = [pc_server, media_server, pa_server, uc_server, cm_server]; i < list.length; ++i)
                list[i].clearCalls();
            media_server.mediaType = 2;
            media_server.mediaTitleInfo = "Title";
            media_server.channelTitle = "";
            media_server.localVideo = false;
            media_server.isHaveCopyRight = true;
            cm_server.isMiniMode = false;
            cm_server.isFullScreen = false;
            cm_server.isAppTop = false;
            uc_server.logged = false;
        }

        function test_titleSuffixes_data() {
            return [
                { tag: "loading", state: 12, title: "Title 视频加载中" },
                { tag: "ended", state: 22, title: "Title 已结束" },
                { tag: "stopped", state: 20, title: "Title 已停止" },
                { tag: "paused", state: 19, title: "Title 已暂停" },
                { tag: "opening", state: 11, title: "Title " },
                { tag: "playing", state: 13, title: "Title" },
                { tag: "markup stays text", state: 13, media: "<b>x</b>", title: "<b>x</b>" },
                { tag: "live with channel", state: 19, type: 0, channel: "CCTV-1", title: "CCTV-1 Title 已暂停" },
                { tag: "live, match page", state: 19, type: 0, channel: "CCTV-1", tab: 38, title: "CCTV-1 已暂停" },
                { tag: "live, channel equals title", state: 19, type: 0, channel: "Title", title: "Title 已暂停" },
                { tag: "on demand ignores the channel", state: 19, type: 2, channel: "CCTV-1", title: "Title 已暂停" }
            ];
        }
        function test_titleSuffixes(data) {
            if (data.media !== undefined)
                media_server.mediaTitleInfo = data.media;
            media_server.channelTitle = data.channel || "";
            media_server.mediaType = data.type === undefined ? 2 : data.type;
            var bar = make("OrvaPlayerMiniTopBar.qml");
            bar.setTabViewType(data.tab || 0);
            bar.updateTopbarState(data.state);
            var title = part(bar, "topBarTitle");
            compare(title.text, data.title);
            compare(title.textFormat, Text.PlainText);
        }

        function test_buttonsPerState_data() {
            return [
                { tag: "opening on demand", state: 12, share: true, favourite: true, download: false },
                { tag: "opening live", state: 12, type: 0, share: true, favourite: true, download: false },
                { tag: "opening look-back", state: 12, type: 1, share: false, favourite: false, download: false },
                { tag: "opening in compact mode", state: 12, mini: true, share: false, favourite: false, download: false },
                { tag: "opening a local file", state: 12, local: true, share: false, favourite: false, download: false },
                { tag: "on-demand media", state: 15, share: false, favourite: false, download: true },
                { tag: "on-demand local file", state: 15, local: true, share: false, favourite: false, download: false },
                { tag: "error after opening", states: [12, 15, 21], share: true, favourite: false, download: false },
                { tag: "stopped after opening", states: [12, 15, 20], share: true, favourite: false, download: false }
            ];
        }
        function test_buttonsPerState(data) {
            media_server.mediaType = data.type === undefined ? 2 : data.type;
            media_server.localVideo = !!data.local;
            cm_server.isMiniMode = !!data.mini;
            var bar = make("OrvaPlayerMiniTopBar.qml");
            (data.states || [data.state]).forEach(function (s) { bar.updateTopbarState(s); });
            compare([part(bar, "shareButton").visible, part(bar, "favouriteButton").visible, part(bar, "downloadButton").visible],
                    [data.share, data.favourite, data.download]);
            compare(part(bar, "compactButton").visible, !data.mini);
            compare(part(bar, "leaveCompactButton").visible, !!data.mini);
        }

        // A medium that opened in compact mode gets its buttons when compact mode is left.
        function test_buttonsAfterCompactMode_data() {
            return [
                { tag: "on demand", states: [12, 15, 13], share: true, favourite: true, download: true },
                { tag: "live", states: [12, 13], type: 0, share: true, favourite: true, download: false },
                { tag: "look-back", states: [12, 13], type: 1, share: false, favourite: false, download: false },
                { tag: "a local file", states: [12, 15, 13], local: true, share: false, favourite: false, download: false },
                { tag: "stopped", states: [12, 15, 20], share: false, favourite: false, download: false },
                { tag: "loading the next", states: [12, 15, 11], share: false, favourite: false, download: false }
            ];
        }
        function test_buttonsAfterCompactMode(data) {
            media_server.mediaType = data.type === undefined ? 2 : data.type;
            media_server.localVideo = !!data.local;
            cm_server.isMiniMode = true;
            var bar = make("OrvaPlayerMiniTopBar.qml");
            data.states.forEach(function (s) { bar.updateTopbarState(s); });
            cm_server.setIsMiniMode(false);
            compare([part(bar, "shareButton").visible, part(bar, "favouriteButton").visible, part(bar, "downloadButton").visible],
                    [data.share, data.favourite, data.download]);
        }

        function test_clicksWithinTheWait_data() {
            return [{ tag: "one", clicks: 1, single: 1, double: 0 }, { tag: "two", clicks: 2, single: 0, double: 1 }];
        }
        function test_clicksWithinTheWait(data) {
            var bar = make("OrvaPlayerMiniTopBar.qml", { "clickWait": 150, "width": 800 });
            spy.clear(); spy.target = bar; spy.signalName = "clickedPlayer";
            spyB.clear(); spyB.target = bar; spyB.signalName = "doubleClickedPlayer";
            var area = part(bar, "topBarDragArea");
            for (var i = 0; i < data.clicks; ++i)
                mouseClick(area, 100, 20);
            wait(400);
            compare(spy.count, data.single);
            compare(spyB.count, data.double);
        }

        function test_close_data() {
            return [{ tag: "on top", top: true, normalTop: [[false]] }, { tag: "not on top", top: false, normalTop: [] }];
        }
        function test_close(data) {
            cm_server.isAppTop = data.top;
            var bar = make("OrvaPlayerMiniTopBar.qml", { "width": 800 });
            spy.clear(); spy.target = bar; spy.signalName = "sigClosePlayer";
            waitForRendering(bar);
            mouseClick(part(bar, "closeButton"));
            compare(pc_server.callsOf("stop").length, 1);
            compare(pa_server.callsOf("cleanSessionId").length, 1);
            compare(argsOf(cm_server, "reqSetNormalPlayerTop"), data.normalTop);
            compare(cm_server.callsOf("hidePlayerWin").length, 1);
            compare(spy.count, 1);
        }

        // 收藏 shows what the model answered, so that the next click undoes it.
        function test_favouriteFollowsTheAnswers() {
            uc_server.logged = true;
            var bar = make("OrvaPlayerMiniTopBar.qml", { "width": 800 });
            bar.updateTopbarState(12);
            waitForRendering(bar);
            var button = part(bar, "favouriteButton");
            mouseClick(button);
            compare(argsOf(uc_server, "reqTopbarSaveMedia"), [[true]]);
            uc_server.sigSetAddOneFavorInfo("0", "失败", 0, 0, 0, "", false);
            verify(!button.checked, "a refused add");
            uc_server.sigSetAddOneFavorInfo("1", "成功", 2, 1, 1, "{}", true);
            verify(button.checked);
            mouseClick(button);
            compare(argsOf(uc_server, "reqTopbarSaveMedia"), [[true], [false]]);
            uc_server.sigSetDelOneFavorInfo("1", "成功", "v", 2, true, "");
            verify(!button.checked);
        }

        // Saved by a reply, the next medium still shows its own mark.
        function test_theNextMediumShowsItsOwnFavouriteMark() {
            uc_server.logged = true;
            media_server.isMediaSaved = false;
            var bar = make("OrvaPlayerMiniTopBar.qml", { "width": 800 });
            bar.updateTopbarState(12);
            var button = part(bar, "favouriteButton");
            uc_server.sigSetAddOneFavorInfo("1", "成功", 2, 1, 1, "{}", true);
            verify(button.checked);
            media_server.isMediaSaved = true;
            media_server.isMediaSaved = false;
            verify(!button.checked, "the next medium is not saved");
            media_server.isMediaSaved = true;
            verify(button.checked);
        }

        function test_download_data() {
            return [{ tag: "logged out", logged: false, refused: [[13]], page: 0 },
                    { tag: "logged in", logged: true, refused: [], page: 1 }];
        }
        function test_download(data) {
            uc_server.logged = data.logged;
            cm_server.isFullScreen = true;
            var bar = make("OrvaPlayerMiniTopBar.qml", { "width": 800 });
            bar.updateTopbarState(15);
            waitForRendering(bar);
            mouseClick(part(bar, "downloadButton"));
            compare(argsOf(cm_server, "setIsFullScreen"), [[false]]);
            compare(argsOf(uc_server, "reqNotAllowLoad"), data.refused);
            compare(pa_server.callsOf("reqShowDownLoadPage").length, data.page);
        }

        function test_background_data() {
            return [
                { tag: "service code", code: "V-4033", message: "service says <b>no</b>", codeLine: false, refresh: false },
                { tag: "other code", code: "X-1", message: "播放错误，请刷新重试", codeLine: true, refresh: true }
            ];
        }
        function test_background(data) {
            cm_server.exceptionTexts = { "V-4033": "service says <b>no</b>" };
            var bg = make("OrvaPlayerBackground.qml", { "width": 700, "height": 400 });
            verify(part(bg, "backgroundLogo").visible);
            bg.setErrorCode(data.code);
            verify(!part(bg, "backgroundLogo").visible);
            compare(part(bg, "errorMessage").text, data.message);
            compare(part(bg, "errorMessage").textFormat, Text.PlainText);
            compare(part(bg, "errorCode").visible, data.codeLine);
            if (data.codeLine)
                compare(part(bg, "errorCode").text, "错误码:" + data.code);
            compare(part(bg, "refreshButton").visible, data.refresh);
            if (data.refresh) {
                mouseClick(part(bg, "refreshButton"));
                compare(pc_server.callsOf("play").length, 1);
            }
        }

        function test_rightsPanel() {
            cm_server.copyrightText = "no <i>rights</i> tonight";
            media_server.mediaType = 0;
            var panel = make("OrvaPlayerCopyrightPanel.qml");
            spy.clear(); spy.target = panel; spy.signalName = "haveNoConpyright";
            verify(!panel.visible);
            media_server.isHaveCopyRight = false;
            verify(panel.visible);
            compare(spy.count, 1);
            compare(pc_server.callsOf("stopNoReturn").length, 1);
            compare(argsOf(cm_server, "getCopyrightPublicInfo"), [[0, "cctv1"]]);
            compare(part(panel, "copyrightMessage").text, "no <i>rights</i> tonight");
            compare(part(panel, "copyrightMessage").textFormat, Text.PlainText);
            media_server.sigPlayerStatusChanged(12, "");
            verify(!panel.visible);
        }

        function test_messagePanelHidesAfterItsInterval() {
            var panel = make("OrvaPlayerMessagePanel.qml", { "showTime": 50 });
            compare(part(panel, "messageText").text, "添加收藏成功");
            uc_server.sigShowSavePannel("<b>saved</b>");
            verify(panel.visible);
            compare(part(panel, "messageText").text, "<b>saved</b>");
            tryCompare(panel, "visible", false, 1000);
            cm_server.sigShowShortcutPannel();
            compare(part(panel, "messageText").text, "发送到桌面成功");
            tryCompare(panel, "visible", false, 1000);
        }

        function test_shareCopy() {
            var panel = make("OrvaPlayerNewSharePanel.qml");
            panel.open("https://a.test/share?id=1");
            compare(part(panel, "shareAddress").text, "https://a.test/share?id=1");
            mouseClick(part(panel, "copyLinkButton"));
            compare(argsOf(pa_server, "setText"), [["https://a.test/share?id=1"]]);
            compare(part(panel, "copyLinkButton").text, "复制成功，快去分享吧");
        }

        function test_chargeTag_data() {
            return [{ tag: "vip", type: OrvaComModel.VIP, text: "VIP" },
                    { tag: "free for now", type: OrvaComModel.TimeLimitedFree, text: "限免" },
                    { tag: "single", type: OrvaComModel.SingleCharge, text: "付费" },
                    { tag: "free", type: OrvaComModel.Free, text: "" }];
        }
        function test_chargeTag(data) {
            var tag = make("KtCompleteVIPOrTimeLimitedFreeTag.qml", { "chargeType": data.type });
            compare(part(tag, "chargeTagText").text, data.text);
            compare(tag.status, Image.Ready);
        }

        function keys() {
            var k = make("OrvaPlayerShortCut.qml", { "width": 100, "height": 100 });
            k.forceActiveFocus();
            return k;
        }
        function test_arrowsStepEvenDuringAnAdvert() {
            media_server.playingAd = true;
            keys();
            keyClick(Qt.Key_Right);
            keyClick(Qt.Key_Left);
            media_server.playingAd = false;
            compare(pc_server.calls.map(function (c) { return c.name; }).filter(function (n) { return n.indexOf("step") === 0; }),
                    ["stepForward", "stepBackward"]);
        }
        function test_configuredEnterAnswersEnterAndReturn() {
            keys();
            cm_server.sigGetSystemShortCutSetting("CTRL+ENTER", "Ctrl+S", "Ctrl+N", "Up", "Down", "F11", "Ctrl+B");
            keyClick(Qt.Key_Enter, Qt.ControlModifier);
            keyClick(Qt.Key_Return, Qt.ControlModifier);
            compare(pc_server.callsOf("playOrPause").length, 2);
            keyClick(Qt.Key_S, Qt.ControlModifier);
            compare(pc_server.calls.map(function (c) { return c.name; }).slice(-2), ["userClickStop", "stop"]);
            keyClick(Qt.Key_N, Qt.ControlModifier);
            compare(pa_server.callsOf("userClickNextVideo").length, 1);
            compare(pc_server.callsOf("reqNextVideo").length, 1);
            keyClick(Qt.Key_F11);
            compare(argsOf(cm_server, "setIsFullScreen"), [[true]]);
        }
        function test_escapeLeavesFullScreenOnlyWhenInIt_data() {
            return [{ tag: "full screen", full: true, calls: [[false]] }, { tag: "window", full: false, calls: [] }];
        }
        function test_escapeLeavesFullScreenOnlyWhenInIt(data) {
            cm_server.isFullScreen = data.full;
            keys();
            keyClick(Qt.Key_Escape);
            compare(argsOf(cm_server, "setIsFullScreen"), data.calls);
        }
    }
}
