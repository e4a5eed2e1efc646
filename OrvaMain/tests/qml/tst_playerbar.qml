import QtQuick 2.5
import QtTest 1.1
import "standins"

Item {
    id: scene
    width: 900
    height: 400

    // Shadows the real common model for the player pages: the tests fix its server time and
    // pop-up focus.
    CommonModelStandin { id: cm_server }

    SignalSpy { id: spy }

    TestCase {
        name: "PlayerBar"
        when: windowShown

        readonly property string bitrates: JSON.stringify([
            { "btTitle": "标清SD", "bit": "SD" }, { "btTitle": "高清HD", "bit": "HD" },
            { "btTitle": "超清<b>x</b>", "bit": "UHD" }, { "btTitle": "极速", "bit": "JS" }])

        function manager(state, mediaType) {
            media_server.mediaType = mediaType === undefined ? 2 : mediaType;
            var c = Qt.createComponent("qrc:/qml/playercontrol/OrvaPlayerBarManager.qml");
            compare(c.status, Component.Ready, c.errorString());
            var m = createTemporaryObject(c, scene, { "warmTipTickInterval": 20 });
            verify(m);
            m.state = state || "state_media_vod";
            return m;
        }
        function part(m, name) {
            var item = findChild(m, name);
            verify(item, name);
            return item;
        }
        function argsOf(model, name) {
            return model.callsOf(name).map(function (c) { return c.args; });
        }
        function init() {
            for (var i = 0, list = [pc_server, media_server, pa_server, uc_server, cm_server]; i < list.length; ++i)
                list[i].clearCalls();
            pc_server.playstate = -1;
            pc_server.duration = 600000;
            pc_server.position = 0;
            pc_server.copyrightHits = [];
            pc_server.currentSpeed = "1.0X";
            media_server.isSupportShifttime = false;
            media_server.isHaveCopyRight = true;
            media_server.mediaListBitrates = bitrates;
            media_server.mediaCurrentBitrate = "SD";
            media_server.loginBitrates = ["UHD"];
            media_server.programBegin = 1000;
            media_server.textOneUrl = "";
            uc_server.logged = false;
            cm_server.isMiniMode = false;
            cm_server.isFullScreen = false;
            cm_server.inPopPannel = true;
            cm_server.serviceTime = 5000;
        }

        function test_barStates_data() {
            return [
                { tag: "default", state: "state_default", shift: false, slider: false, tip: false, time: false, next: true, bitrate: false },
                { tag: "vod", state: "state_media_vod", shift: false, slider: true, tip: true, time: true, next: true, bitrate: true },
                { tag: "live without shift", state: "state_media_live", shift: false, slider: false, tip: true, time: false, next: false, bitrate: false },
                { tag: "live with shift", state: "state_media_live", shift: true, slider: true, tip: true, time: false, next: false, bitrate: false },
                { tag: "time shift", state: "state_media_liveShift", shift: true, slider: false, tip: true, time: false, next: false, bitrate: false }
            ];
        }
        function test_barStates(data) {
            media_server.isSupportShifttime = data.shift;
            var m = manager("state_advert");
            pc_server.sigHasNextOrPreVideo(false, true);
            part(m, "warmTip").showTip("a", "b", "c");
            m.state = data.state;
            compare(part(m, "progressSlider").visible, data.slider);
            compare(part(m, "progressSlider").value, 0);
            compare(part(m, "warmTip").visible, data.tip);
            compare(part(m, "timeText").visible, data.time);
            compare(part(m, "nextButton").visible, data.next);
            compare(part(m, "bitrateButton").visible, data.bitrate);
        }

        function test_lookBackChecksRightsEveryTenSecondsWhileTheModelHits() {
            var m = manager("state_media_vod", 1);
            pc_server.copyrightHits = [true, true, false];
            pc_server.position = 30000;
            pc_server.position = 30400;
            compare(argsOf(pc_server, "reqCheckVideoCopyright"), [[1, 1030]]);
            pc_server.position = 40000;
            pc_server.position = 50000;
            compare(argsOf(pc_server, "reqCheckVideoCopyright"), [[1, 1030], [1, 1040]]);
            compare(argsOf(pc_server, "boolHitDetectCopyrightTime"), [[1030, 1], [1040, 1], [1050, 1]]);
            fuzzyCompare(part(m, "progressSlider").value, 50000 / 600000, 1e-6);
        }

        function test_liveRefreshesAfterFiveSecondsOnMultiplesOfThree() {
            manager("state_media_live", 0);
            var sent = [];
            [3000, 4000, 6000, 7000, 8000, 9000, 9500].forEach(function (p) {
                pc_server.clearCalls();
                pc_server.position = p;
                if (pc_server.callsOf("reqCheckLiveCopyright").length > 0)
                    sent.push(p);
            });
            compare(sent, [6000, 9000, 9500]);
            compare(argsOf(pc_server, "reqRefreshSliderStatus"), [[5000]]);
        }

        function test_timeShiftDrop_data() {
            // The programme began at 1000 and the server is at 1300: 300 s of it can be played.
            return [
                { tag: "beyond the live point", v: 0.75, seek: [] },
                { tag: "inside", v: 0.25, seek: [[1150]] },
                { tag: "programme of five seconds", v: 0.25, duration: 5000, seek: [] }
            ];
        }
        function test_timeShiftDrop(data) {
            cm_server.serviceTime = 1300;
            pc_server.duration = data.duration || 600000;
            var m = manager("state_media_liveShift", 3);
            part(m, "progressSlider").valueChangeByUI(data.v);
            compare(argsOf(pc_server, "reqPlayerTimeShiftSeek"), data.seek);
            compare(m.offset, data.seek.length ? data.seek[0][0] : 0);
            compare(pc_server.callsOf("seek").length, 0);
        }

        // Over the time-shift bar the pointer shows the clock time of its spot, up to the live point.
        function test_timeShiftPointerShowsTheClockTime_data() {
            return [
                { tag: "shifted, inside", state: "state_media_liveShift", v: 0.25, time: 1150 },
                { tag: "live, inside", state: "state_media_live", v: 0.1, time: 1060 },
                { tag: "beyond the live point", state: "state_media_liveShift", v: 0.75, time: -1 },
                { tag: "on demand", state: "state_media_vod", v: 0.25, time: -1 }
            ];
        }
        function test_timeShiftPointerShowsTheClockTime(data) {
            cm_server.serviceTime = 1300;
            media_server.isSupportShifttime = true;
            var m = manager(data.state, data.state === "state_media_vod" ? 2 : 3);
            var slider = part(m, "progressSlider");
            slider.visible = true;
            var area = part(slider, "sliderArea");
            mouseMove(area, area.width * data.v, 4);
            mouseMove(area, area.width * data.v + 1, 4);
            var tip = part(m, "segmentTip");
            compare(tip.visible, data.time >= 0);
            if (data.time >= 0)
                compare(part(tip, "segmentTipTime").text, Qt.formatTime(new Date(data.time * 1000), "hh:mm:ss"));
            mouseMove(scene, 10, 390);
            verify(!tip.visible);
        }

        function test_unknownDurationKeepsProgressZero_data() {
            return [
                { tag: "on demand", state: "state_media_vod", type: 2 },
                { tag: "time shift", state: "state_media_liveShift", type: 3 },
                { tag: "live shift bar", state: "state_media_liveShift", type: 0 }
            ];
        }
        function test_unknownDurationKeepsProgressZero(data) {
            pc_server.duration = 0;
            var m = manager(data.state, data.type);
            m.offset = 1100;
            pc_server.sigCachedPositionChanged(3000);
            pc_server.position = 8000;
            compare(part(m, "progressSlider").value, 0);
            verify(isFinite(findChild(m, "progressSlider").value));
        }

        function openRates(m) {
            // The rows lay out their buttons on the next frame.
            waitForRendering(m);
            mouseClick(part(m, "bitrateButton"));
            tryCompare(m, "ratePanelVisible", true, 1000);
            waitForRendering(m);
            return part(m, "ratePanel");
        }
        function test_ratePanelListsTheEntries() {
            var m = manager();
            var panel = openRates(m);
            compare(panel.height, 4 * 30 + 20);
            var marks = [], badges = [];
            for (var i = 0; i < 4; ++i) {
                var entry = part(panel, "rateEntry" + i);
                marks.push(entry.checked);
                badges.push(findChild(entry, "loginBadge").visible);
            }
            compare(marks, [true, false, false, false]);
            compare(badges, [false, false, true, false]);
            compare(part(panel, "rateEntry2").text, "超清<b>x</b>");
            panel.close();
            uc_server.logged = true;
            panel = openRates(m);
            verify(!findChild(part(panel, "rateEntry2"), "loginBadge").visible);
        }
        function test_ratePanelMarksTheBitrateInUseWhileOpen() {
            var panel = openRates(manager());
            media_server.mediaCurrentBitrate = "HD";
            var marks = [];
            for (var i = 0; i < 4; ++i)
                marks.push(part(panel, "rateEntry" + i).checked);
            compare(marks, [false, true, false, false]);
        }
        function test_ratePanelWithoutEntriesHasNoHeight() {
            media_server.mediaListBitrates = "not json";
            var m = manager();
            compare(openRates(m).height, 0);
        }
        function test_clickOnTheCurrentEntryDoesNothing() {
            var m = manager();
            mouseClick(part(openRates(m), "rateEntry0"));
            compare(pc_server.callsOf("reqChangeBitrate").length, 0);
            compare(media_server.callsOf("setLastVodBitrate").length, 0);
            verify(!part(m, "warmTip").visible);
        }
        function test_loginEntryWhileLoggedOutInCompactModeAsksForLogin() {
            var m = manager();
            cm_server.isMiniMode = true;
            spy.clear(); spy.target = m; spy.signalName = "loginNeeded";
            mouseClick(part(openRates(m), "rateEntry2"));
            compare(spy.count, 1);
            compare(argsOf(cm_server, "setIsMiniMode"), [[false]]);
            compare(argsOf(media_server, "setLastVodBitrate"), [["UHD"]]);
            compare(pc_server.callsOf("reqChangeBitrate").length, 0);
            verify(!m.ratePanelVisible);
        }
        function tipText(m) {
            return part(m, "warmTipHead").text + part(m, "warmTipKey").text + part(m, "warmTipTail").text;
        }
        function test_bitrateChangeOutcome_data() {
            return [
                { tag: "switched", fail: false, text: "提醒您: 已经切换到HD码流", report: [["HD"]] },
                { tag: "failed", fail: true, text: "提醒您: 切换码率异常，请稍后重试", report: [] }
            ];
        }
        function test_bitrateChangeOutcome(data) {
            var m = manager();
            spy.clear(); spy.target = m; spy.signalName = "changeRateStatus";
            mouseClick(part(openRates(m), "rateEntry1"));
            compare(tipText(m), "提醒您: 正在切换到高清HD请稍等...");
            compare(argsOf(pc_server, "reqChangeBitrate"), [["高清HD"]]);
            verify(!m.ratePanelVisible);
            wait(100);
            verify(part(m, "warmTip").visible, "the starting tip stays until the result");
            if (data.fail)
                pc_server.sigChangeBitrateFailed();
            else
                media_server.mediaCurrentBitrate = "HD";
            compare(tipText(m), data.text);
            compare(argsOf(pc_server, "reportChangeBitrate"), data.report);
            compare(spy.count, 2);
            compare(spy.signalArguments[0][0], false);
            compare(spy.signalArguments[1][0], true);
            tryCompare(part(m, "warmTip"), "visible", false, 2000);
        }
        function test_fastestBitrateDisablesPlayUntilTheSwitch() {
            var m = manager();
            var play = part(m, "playButton");
            verify(play.enabled);
            mouseClick(part(openRates(m), "rateEntry3"));
            verify(!play.enabled);
            media_server.mediaCurrentBitrate = "极速";
            verify(play.enabled);
            mouseClick(part(openRates(m), "rateEntry1"));
            verify(!play.enabled, "leaving the fastest bitrate disables play too");
        }

        // A hand on its way to an entry crosses the panel's margin first, and the panel stays.
        function test_thePointerReachesAnEntryThroughTheMargin_data() {
            return [
                { tag: "bitrate", panel: "ratePanel", entry: "rateEntry1", call: "reqChangeBitrate" },
                { tag: "speed", panel: "speedPanel", entry: "speedEntry2", call: "reqSetSpeed" }
            ];
        }
        function test_thePointerReachesAnEntryThroughTheMargin(data) {
            var m = manager();
            waitForRendering(m);
            var panel = part(m, data.panel);
            panel.open();
            waitForRendering(m);
            var entry = part(panel, data.entry);
            var x = entry.mapToItem(panel, entry.width / 2, 0).x;
            var target = entry.mapToItem(panel, 0, entry.height / 2).y;
            // From just below the panel straight up to the entry's centre, a few pixels at a time.
            for (var y = panel.height + 4; y >= target; y -= 2) {
                mouseMove(panel, x, y);
                verify(panel.visible, "the pointer " + y + " px below the panel's top");
            }
            mouseClick(entry);
            compare(pc_server.callsOf(data.call).length, 1);
        }

        function test_speedPanel() {
            var m = manager();
            // The model's texts end in "X"; the button shows them as they are.
            compare(part(m, "speedButton").text, "1.0X");
            pc_server.currentSpeed = "1.5X";
            var panel = part(m, "speedPanel");
            panel.open();
            waitForRendering(m);
            var titles = [], marks = [];
            for (var i = 0; i < 6; ++i) {
                titles.push(part(panel, "speedEntry" + i).text);
                marks.push(part(panel, "speedEntry" + i).checked);
            }
            compare(titles, ["0.5X", "1.0X", "1.25X", "1.5X", "1.75X", "2.0X"]);
            compare(marks, [false, false, false, true, false, false]);
            mouseClick(part(panel, "speedEntry3"));
            compare(pc_server.callsOf("reqSetSpeed").length, 0);
            mouseClick(part(panel, "speedEntry2"));
            compare(argsOf(pc_server, "reqSetSpeed"), [[1.25]]);
            verify(!panel.visible);
        }

        // Baseline before each play state: on-demand bar, next episode offered, play enabled.
        function test_playStateReactions_data() {
            var rows = [];
            var base = { play: true, backLive: false, speed: false, next: true, bitrate: true, time: true };
            var types = [0, 1, 2, 3];
            function expect(state, type) {
                var e = JSON.parse(JSON.stringify(base));
                switch (state) {
                case 11: e.backLive = false; e.speed = false; e.next = false; e.play = false; break;
                case 20: e.time = false; e.play = false; break;
                case 15: e.speed = true; break;
                case 18: e.speed = true; e.bitrate = false; break;
                case 17: e.backLive = true; e.bitrate = false; break;
                case 16: e.bitrate = true; e.backLive = false; break;
                case 21:
                    e.play = false;
                    if (type === 3) e.backLive = true;
                    else if (type === 0) e.next = false;
                    else e.bitrate = false;
                    break;
                }
                return e;
            }
            [11, 15, 16, 17, 18, 20, 21].forEach(function (state) {
                types.forEach(function (type) {
                    rows.push({ tag: state + " type " + type, state: state, type: type, expect: expect(state, type) });
                });
            });
            return rows;
        }
        function test_playStateReactions(data) {
            var m = manager("state_media_vod", data.type);
            pc_server.sigHasNextOrPreVideo(false, true);
            media_server.sigTextOneClickUrlChanged("advert", "https://a.test/x");
            pc_server.playstate = data.state;
            var seen = {
                play: part(m, "playButton").enabled && part(m, "playButton").visible,
                backLive: part(m, "backLiveButton").visible, speed: part(m, "speedButton").visible,
                next: part(m, "nextButton").visible, bitrate: part(m, "bitrateButton").visible,
                time: part(m, "timeText").visible
            };
            compare(seen, data.expect);
            compare(part(m, "textAdvertOne").visible, data.state !== 11);
            if (data.state === 16) {
                compare(media_server.callsOf("reqLiveStartTime").length, 1);
                compare(argsOf(pc_server, "reqCurrentLiveProgramTitle"), [[5000]]);
            }
        }

        function test_volumeAtZeroMutes() {
            var m = manager();
            var slider = part(m, "volumeSlider");
            waitForRendering(m);
            mouseClick(slider, 0, slider.height / 2);
            var calls = pc_server.calls.filter(function (c) { return c.name === "setVolume" || c.name === "setMuted"; });
            compare(calls.map(function (c) { return [c.name].concat(c.args); }), [["setVolume", 0], ["setMuted", true]]);
            pc_server.sigVolumeChanged(40);
            compare(part(m, "muteButton").text, "静音");
            fuzzyCompare(slider.value, 0.4, 1e-6);
            pc_server.sigVolumeChanged(0);
            compare(part(m, "muteButton").text, "取消静音");
        }
        function test_compactModeHidesTextAdverts() {
            var m = manager();
            media_server.sigTextOneClickUrlChanged("advert", "https://a.test/x");
            verify(part(m, "textAdvertOne").visible);
            cm_server.isMiniMode = true;
            verify(!part(m, "textAdvertOne").visible);
            media_server.sigTextTwoClickUrlChanged("second", "https://a.test/y");
            verify(!part(m, "textAdvertTwo").visible);
        }
        function test_chatViewNarrowsTheBar_data() {
            return [
                { tag: "chat open, one advert", chat: true, second: false, advert: 100, time: 160 },
                { tag: "chat open, two adverts", chat: true, second: true, advert: 100, time: 120 },
                { tag: "chat closed", chat: false, second: false, advert: 200, time: 160 }
            ];
        }
        function test_chatViewNarrowsTheBar(data) {
            var m = manager();
            if (data.second)
                media_server.sigTextTwoClickUrlChanged("second", "https://a.test/y");
            m.showChatView(data.chat);
            compare(part(m, "textAdvertOne").width, data.advert);
            compare(part(m, "timeText").width, data.time);
        }
        function test_textAdvertOpensOnlyWebAddresses_data() {
            return [
                { tag: "https", url: "https://a.test/x", opened: [["https://a.test/x"]] },
                { tag: "javascript", url: "javascript:alert(1)", opened: [] },
                { tag: "file", url: "file:///etc/passwd", opened: [] }
            ];
        }
        function test_textAdvertOpensOnlyWebAddresses(data) {
            var m = manager();
            media_server.textOneUrl = data.url;
            media_server.sigTextOneClickUrlChanged("<b>advert</b>", data.url);
            var advert = part(m, "textAdvertOne");
            waitForRendering(m);
            compare(advert.textFormat, Text.PlainText);
            mouseClick(advert);
            compare(argsOf(uc_server, "reqOpenUrlWithBrower"), data.opened);
        }
    }

    TestCase {
        name: "VolumeControl"
        when: windowShown

        function control(volume) {
            var c = Qt.createComponent("qrc:/qml/playercontrol/OrvaPlayerVolControl.qml");
            compare(c.status, Component.Ready, c.errorString());
            var v = createTemporaryObject(c, scene, { "x": 100, "y": 100 });
            verify(v);
            v.setVolumeProgress(volume);
            waitForRendering(v);
            return v;
        }
        function tip(v) {
            var t = findChild(v, "volumeTip");
            verify(t);
            return t;
        }

        // Only the handle shows the tip: resting on the bar away from it shows nothing.
        function test_hoverOverTheHandleShowsItsPercentage_data() {
            return [
                { tag: "on the handle", at: 0.4 * 70 + 5, shown: true },
                { tag: "on the bar beside it", at: 70, shown: false }
            ];
        }
        function test_hoverOverTheHandleShowsItsPercentage(data) {
            var v = control(0.4);
            var t = tip(v);
            verify(!t.visible);
            mouseMove(v, data.at, v.height / 2);
            tryCompare(t, "visible", data.shown);
            compare(t.showtip, "40%");
            mouseMove(scene, 10, 10);
            tryCompare(t, "visible", false);
        }
        function test_dragShowsTheLiveValueUntilRelease() {
            var v = control(0);
            var t = tip(v);
            mousePress(v, 0, v.height / 2);
            verify(t.visible);
            compare(t.showtip, "0%");
            mouseMove(v, 35, v.height / 2);
            verify(t.visible);
            compare(t.showtip, "50%");
            // The pointer leaves the bar while dragging: the tip follows to the end.
            mouseMove(v, 200, v.height / 2);
            verify(t.visible);
            compare(t.showtip, "100%");
            mouseRelease(v, 200, v.height / 2);
            tryCompare(t, "visible", false);
            verify(t.y + t.height <= 0, "above the handle");
        }
    }
}
