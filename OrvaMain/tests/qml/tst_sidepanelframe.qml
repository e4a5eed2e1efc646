import QtQuick 2.5
import QtTest 1.1
import ComMediaData 1.0
import "standins"

// The side panel's loader, tab bar, range pager, programme row, details, recommendations,
// highlights and icon advert.
Item {
    id: scene
    width: 320
    height: 700

    CommonModelStandin { id: cm_server }
    ComMediaData { id: media_server }

    SignalSpy { id: spy }

    TestCase {
        name: "SidePanelFrame"
        when: windowShown

        function make(file, properties) {
            var c = Qt.createComponent("qrc:/qml/playerviewmodule/" + file);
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
        function jsonArgs(model, name) {
            return model.callsOf(name).map(function (c) { return JSON.parse(c.args[0]); });
        }
        function init() {
            for (var i = 0, list = [pc_server, pa_server, uc_server, cm_server]; i < list.length; ++i)
                list[i].clearCalls();
            pc_server.playstate = 0;
            cm_server.serviceTime = 1700000000;
            media_server.setCurrentChannel("");
            spy.clear();
            spy.target = null;
        }

        // --- loader

        function test_loaderKinds_data() {
            return [
                { tag: "single video", kind: 1, param: "", source: 1 },
                { tag: "series", kind: 2, param: "0", source: 3 },
                { tag: "column", kind: 2, param: "1", source: 2 },
                { tag: "column without set kind", kind: 2, param: "", source: 2 },
                { tag: "user-built set", kind: 29, param: "", source: 7 },
                { tag: "media account", kind: 20, param: "", source: 8 }
            ];
        }
        function test_loaderKinds(data) {
            var loader = make("PlayerListInfoManager.qml");
            loader.visible = true;
            loader.initLoaderSource(data.kind, data.param, false);
            verify(loader.item);
            compare(loader.item.sourceType, data.source);
            compare(loader.item.tabViewType, data.kind);
            compare(loader.nSourceType, data.kind);
            verify(!loader.visible);
        }

        function test_loaderKeepsViewOnUnknownKindAndUnloadsOnRequest() {
            var loader = make("PlayerListInfoManager.qml");
            loader.initLoaderSource(1, "", false);
            var view = loader.item;
            loader.initLoaderSource(77, "", false);
            compare(loader.item, view);
            compare(loader.nSourceType, 77);
            loader.initLoaderSource(1, "", true);
            compare(loader.item, null);
        }

        function test_loaderIgnoresDataOfAnotherKind() {
            var loader = make("PlayerListInfoManager.qml");
            loader.initLoaderSource(1, "", false);
            pa_server.sigSetPlayerTabViewData(2, '{"data":{"title":"S"}}', "", "", "AD");
            verify(!loader.visible);
            compare(loader.item.strAdid, "");
            compare(pa_server.callsOf("reqClickEvent").length, 0);
        }

        function test_loaderFeedsMatchingData() {
            var loader = make("PlayerListInfoManager.qml");
            loader.initLoaderSource(1, "", false);
            var view = loader.item;
            view.changeTabIndex(1);
            spy.target = loader;
            spy.signalName = "sigShowPlayer";
            media_server.setCurrentChannel("g2");
            var recommendations = { "data": { "list": [{ "guid": "g1", "title": "A" }, { "guid": "g2", "title": "B" }] } };
            pa_server.sigSetPlayerTabViewData(1, '{"title":"Video","brief":"About"}', JSON.stringify(recommendations), "", "AD9");
            verify(loader.visible);
            compare(view.strAdid, "AD9");
            compare(part(view, "sourceTitle").text, "Video");
            compare(view.currentTabIndex, 0);
            compare(spy.count, 1);
            // The media data model answered the request for the playing item.
            verify(part(view, "recommendItem1").bPlaying);
            verify(!part(view, "recommendItem0").bPlaying);
            media_server.sigVideoItemIdChanged("g1");
            verify(part(view, "recommendItem0").bPlaying);
            verify(!part(view, "recommendItem1").bPlaying);
        }

        function test_loaderPlaysNextAtEndOfPlay_data() {
            return [
                { tag: "end of play", state: 22, plays: 1 },
                { tag: "paused", state: 19, plays: 0 },
                { tag: "next button", next: true, plays: 1 }
            ];
        }
        function test_loaderPlaysNextAtEndOfPlay(data) {
            var loader = make("PlayerListInfoManager.qml");
            loader.initLoaderSource(1, "", false);
            if (data.next)
                pc_server.sigPlayNextVideo();
            else
                pc_server.playstate = data.state;
            // The single video's next play is the same video again.
            compare(pc_server.callsOf("play").length, data.plays);
        }

        function test_loaderStopsOnlyTheMatchViewTimer() {
            var loader = make("PlayerListInfoManager.qml", { "viewFolder": Qt.resolvedUrl("standins/sidepanel") });
            loader.initLoaderSource(8, "", false);
            loader.stopTimer();
            compare(loader.item.stopCalls, 0);
            loader.initLoaderSource(38, "", false);
            loader.stopTimer();
            compare(loader.item.stopCalls, 1);
        }

        // --- tab bar

        function names(model) {
            return model.map(function (e) { return e.name + ":" + e.indexInData; });
        }
        function test_tabBarHidesAndShowsTabs() {
            var view = make("VideoViewBase.qml");
            view.initTabBar('["a","b","c"]');
            compare(names(view.tabbarModel), ["a:0", "b:1", "c:2"]);
            view.hideTabBtn(5, false);
            compare(names(view.tabbarModel), ["a:0", "b:1", "c:2"]);
            view.hideTabBtn(1, false);
            compare(names(view.tabbarModel), ["a:0", "c:2"]);
            spy.target = view;
            spy.signalName = "changeTabIndex";
            mouseClick(part(view, "tabButton2"));
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], 2);
            view.hideTabBtn(1, true);
            compare(names(view.tabbarModel), ["a:0", "b:1", "c:2"]);
        }

        function test_tabBarArrowsStepThirtyPixels() {
            var view = make("VideoViewBase.qml");
            view.initTabBar('["节目单一二三","往期节目单","王牌栏目一二","更多精彩内容"]');
            var list = view.tabList;
            var left = part(view, "tabLeftArrow");
            var right = part(view, "tabRightArrow");
            verify(list.contentWidth > list.width);
            verify(!left.visible);
            verify(right.visible);
            mouseClick(right);
            compare(list.contentX, 30);
            verify(left.visible);
            mouseClick(left);
            compare(list.contentX, 0);
            mouseClick(left);
            compare(list.contentX, 0);
            for (var i = 0; i < 50 && right.visible; ++i)
                mouseClick(right);
            verify(!right.visible);
            compare(list.contentX, list.contentWidth - list.width);
        }

        // --- range pager

        function ranges(count) {
            var out = [];
            for (var k = 0; k < count; ++k)
                out.push({ "number": (1 + 20 * k) + "-" + (20 + 20 * k), "startNum": 1 + 20 * k, "endNum": 20 + 20 * k });
            return out;
        }
        function test_rangePagerArrowsOnlyBeyondThreeRanges() {
            var pager = make("ComNavigateTab.qml", { "tabModel": ranges(3) });
            verify(!part(pager, "rangeLeftArrow").visible);
            verify(!part(pager, "rangeRightArrow").visible);
            pager.tabModel = ranges(4);
            verify(part(pager, "rangeLeftArrow").visible);
            verify(part(pager, "rangeRightArrow").visible);
        }

        function test_rangePagerSelectionFollowsStart() {
            var pager = make("ComNavigateTab.qml", { "tabModel": ranges(3), "currTabStartNo": 21 });
            verify(!part(pager, "rangeButton0").selected);
            verify(part(pager, "rangeButton1").selected);
            pager.currTabStartNo = 41;
            verify(part(pager, "rangeButton2").selected);
            verify(!part(pager, "rangeButton1").selected);
        }

        function test_rangePagerGoesToThePlayingIndex() {
            var pager = make("ComNavigateTab.qml", { "tabModel": ranges(3) });
            spy.target = pager;
            spy.signalName = "emitShowTabBar";
            pager.gotoPlayIndex(25);
            compare(spy.count, 1);
            compare(Array.prototype.slice.call(spy.signalArguments[0]), [2, 21, 40]);
            compare(pager.currentIndex, 1);
            pager.gotoPlayIndex(25);
            compare(spy.count, 2);
            pager.gotoPlayIndex(61);
            compare(spy.count, 2);
            mouseClick(part(pager, "rangeButton2"));
            compare(Array.prototype.slice.call(spy.signalArguments[2]), [3, 41, 60]);
        }

        function test_rangePagerRightArrowStopsWhenThreeRangesFillTheStrip() {
            var pager = make("ComNavigateTab.qml", { "tabModel": ranges(5) });
            mouseClick(part(pager, "rangeRightArrow"));
            compare(pager.contentX, 160);
            compare(pager.currentIndex, 2);
            mouseClick(part(pager, "rangeRightArrow"));
            compare(pager.contentX, 160);
            mouseClick(part(pager, "rangeLeftArrow"));
            compare(pager.contentX, 0);
            compare(pager.currentIndex, 0);
        }

        // --- programme row

        // Now is 1700000000 (06:13:20 on 15 November 2023 in Shanghai).
        function test_programmeRowAction_data() {
            return [
                { tag: "future, book", start: 1700003600, label: "预约", book: true, after: "预约" },
                { tag: "future, booked cancels", start: 1700003600, label: "已预约", cancel: true, after: "预约" },
                { tag: "running share", start: 1699999000, label: "分享", playing: true, share: true, after: "分享" },
                { tag: "playing live does nothing", start: 1699999000, label: "直播", playing: true, after: "直播" },
                { tag: "running live plays", start: 1699999000, label: "直播", clicked: true, after: "直播" },
                { tag: "past look-back plays", start: 1699990000, label: "回看", clicked: true, after: "回看" }
            ];
        }
        function test_programmeRowAction(data) {
            var row = make("DelegateEpgItem.qml", {
                "_startTime": String(data.start), "_endTime": String(data.start + 3600), "_title": 'Morning "news"',
                "channelName": "CCTV-1", "channelId": "cctv1", "bPlaying": data.playing === true,
                "btnTitleText": data.label
            });
            spy.target = row;
            spy.signalName = "sigClicked";
            mouseClick(part(row, "epgActionButton"));
            compare(row.btnTitleText, data.after);
            compare(spy.count, data.clicked ? 1 : 0);
            if (data.clicked)
                compare(spy.signalArguments[0][0], String(data.start));
            compare(cm_server.callsOf("reqTopbarShareMedia").length, data.share ? 1 : 0);
            compare(jsonArgs(uc_server, "reqAddOneBookMediaData"), data.book ? [{
                "id": "202311150713cctv1", "channel": "cctv1", "program": 'Morning "news"', "st": "1700003600",
                "et": "1700007200", "title": "CCTV-1", "url": "" }] : []);
            compare(argsOf(uc_server, "reqDeleteOneBookMediaData"), data.cancel ? [["202311150713cctv1"]] : []);
        }

        function test_programmeRowLabelFollowsTheUserCenter() {
            var make2 = function (start, label, y) {
                return make("DelegateEpgItem.qml", { "_startTime": String(start), "_endTime": String(start + 1800),
                                                     "channelId": "cctv1", "btnTitleText": label, "y": y });
            };
            var row = make2(1700003600, "预约", 0);
            var other = make2(1700010000, "已预约", 60);
            mouseClick(part(row, "epgActionButton"));
            uc_server.sigAddOneBookMediaData("0", "", '{"scheduleId":"202311150713cctv1"}');
            compare(row.btnTitleText, "预约");
            uc_server.sigAddOneBookMediaData("1", "", '{"scheduleId":"202311150714cctv1"}');
            compare(row.btnTitleText, "预约");
            uc_server.sigAddOneBookMediaData("1", "", '{"scheduleId":"202311150713cctv1"}');
            compare(row.btnTitleText, "已预约");
            uc_server.sigDeleteOneBookMediaData("1", "", "202311150713cctv1");
            compare(row.btnTitleText, "预约");
            compare(other.btnTitleText, "已预约");
            row.btnTitleText = "已预约";
            uc_server.sigDeleteAllBookMediaData("0", "");
            compare(row.btnTitleText, "已预约");
            uc_server.sigDeleteAllBookMediaData("1", "");
            compare(row.btnTitleText, "预约");
            compare(other.btnTitleText, "预约");
        }

        function test_programmeRowShowsTimesAndHidesLookBackWithoutSupport() {
            var row = make("DelegateEpgItem.qml", { "_startTime": "1699990000", "_endTime": "1699993600",
                                                    "_title": "<b>x</b>", "btnTitleText": "回看",
                                                    "bShowLoockbackBtn": false });
            compare(part(row, "times").text, "03:26-04:26");
            compare(part(row, "title").text, "<b>x</b>");
            compare(part(row, "title").textFormat, Text.PlainText);
            verify(!part(row, "epgActionButton").visible);
            row.bShowLoockbackBtn = true;
            verify(part(row, "epgActionButton").visible);
            row.bShowLoockbackBtn = false;
            row.btnTitleText = "直播";
            verify(part(row, "epgActionButton").visible);
        }

        // --- details

        function test_detailPageHidesEmptyRows() {
            var page = make("DetailPage.qml", { "episodes": "0", "area": "内地", "lang": "", "director": "D" });
            verify(!part(page, "detailEpisodes").visible);
            verify(part(page, "detailArea").visible);
            verify(!part(page, "detailLang").visible);
            verify(part(page, "detailDirector").visible);
            verify(!part(page, "detailBrief").visible);
            page.episodes = "12";
            page.brief = "About";
            verify(part(page, "detailEpisodes").visible);
            verify(part(page, "detailBrief").visible);
            page.initData({ "name": "Event", "briefContent": "<i>b</i>" });
            compare(part(page, "detailTitle").text, "Event");
            compare(part(page, "detailBrief").text, "<i>b</i>");
            compare(part(page, "detailBrief").textFormat, Text.PlainText);
        }

        // A row's value stands on its label's line, whatever script it is written in.
        function test_detailValuesShareTheLabelsBaseline_data() {
            return [
                { tag: "digits", name: "detailPlayTime", key: "playTime", value: "2026-12-30 20:00" },
                { tag: "latin letters", name: "detailDirector", key: "director", value: "Dan Ray" },
                { tag: "chinese", name: "detailArea", key: "area", value: "内地" },
                { tag: "wrapping", name: "detailActors", key: "actors",
                  value: "Anne Bell, Carl Dunn, Eve Fox, Gus Hart, Ida Jones, Kim Lowe, Max Nash" }
            ];
        }
        function test_detailValuesShareTheLabelsBaseline(data) {
            var properties = {};
            properties[data.key] = data.value;
            var page = make("DetailPage.qml", properties);
            var row = part(page, data.name);
            var label = part(row, "label");
            var value = part(row, "value");
            compare(value.y + value.baselineOffset, label.y + label.baselineOffset);
            verify(value.x >= label.x + label.width, "beside the label");
            verify(row.height >= value.y + value.height, "the row holds every line of the value");
        }

        // --- recommendations and highlights

        function test_recommendationClickPlaysItAsANewVideo() {
            var view = make("RecommendView.qml", { "sourceType": 3 });
            verify(!view.visible);
            view.appendList([{ "guid": "g1", "title": "A" },
                             { "guid": "g2", "title": 'Say "hi"', "ad": "AD2", "fc": "F", "sc": 5, "vip_flag": "2",
                               "url": "https://share/g2", "length": "01:00", "image": "file:///etc/passwd" }]);
            verify(view.visible);
            compare(String(part(part(view, "recommendItem1"), "poster").source), "qrc:/images/common/default.png");
            mouseClick(part(view, "recommendItem1"));
            compare(view.currentIndex, 1);
            compare(jsonArgs(pa_server, "reqClickEvent"), [{ "item": 'Say "hi"', "path": '播放器-猜你喜欢-Say "hi"' }]);
            compare(jsonArgs(pa_server, "changePlayerTabView"),
                    [{ "vtype": "1", "title": 'Say "hi"', "itemId": "g2", "videoSetId": "" }]);
            compare(jsonArgs(pa_server, "reqPlayWebPageMedia"), [{
                "eventType": "FirePlayEvent", "szItemId": "g2", "title": 'Say "hi"', "videoType": 2, "vide": "",
                "adid": "AD2", "fc": "F", "sc": "", "vipFlag": "2", "sharedUrl": "https://share/g2", "sourceType": 3,
                "length": "01:00" }]);
        }

        function test_highlightsPlayAndWrap() {
            var view = make("AspectView.qml", { "sourceType": 2, "strAdid": "ADV" });
            view.setList([{ "guid": "h1", "title": "One", "id": "V1", "vip_flag": "0", "url": "u1" },
                          { "guid": "h2", "title": "Two", "id": "V2" }]);
            mouseClick(part(view, "aspectItem1"));
            compare(argsOf(pc_server, "hasPreOrNextVideo"), [[false, true]]);
            compare(jsonArgs(pa_server, "reqClickEvent"), [{ "item": "Two", "path": "播放器-看点-Two" }]);
            var played = jsonArgs(pa_server, "reqPlayWebPageMedia");
            compare(played, [{ "szItemId": "h2", "videoType": 2, "title": "Two", "eventType": "FirePlayEvent",
                               "sourceType": 2, "length": "", "adid": "ADV", "vide": "V2", "vipFlag": "",
                               "sharedUrl": "", "fc": "", "sc": "" }]);
            view.playNextVideo();
            compare(view.currentIndex, 0);
            compare(jsonArgs(pa_server, "reqPlayWebPageMedia")[1].szItemId, "h1");
            view.setList([{ "guid": "h3", "title": "Alone" }]);
            pc_server.clearCalls();
            view.playNextVideo();
            compare(pc_server.callsOf("hasPreOrNextVideo").length, 0);
        }

        // --- icon advert

        function test_iconAdvertShowsOpensAndCloses() {
            var view = make("VideoViewBase.qml");
            var ad = part(view, "iconAd");
            verify(!ad.visible);
            pa_server.sigSetIconAdData('{"imgurl":"file:///etc/passwd","clickurl":"https://ads.example/a"}');
            verify(!ad.visible);
            pa_server.sigSetIconAdData('{"imgurl":"http://127.0.0.1:9/icon.png","clickurl":"https://ads.example/a"}');
            verify(ad.visible);
            compare(String(part(view, "iconAdPicture").source), "http://127.0.0.1:9/icon.png");
            mouseClick(part(view, "iconAdArea"));
            compare(argsOf(uc_server, "reqOpenUrlWithBrower"), [["https://ads.example/a"]]);
            mouseClick(part(view, "iconAdClose"));
            verify(!ad.visible);
            pa_server.sigSetIconAdData('{"imgurl":"http://127.0.0.1:9/icon2.png","clickurl":"javascript:alert(1)"}');
            verify(ad.visible);
            mouseClick(part(view, "iconAdArea"));
            compare(uc_server.callsOf("reqOpenUrlWithBrower").length, 1);
            pa_server.sigSetIconAdData("not json");
            verify(ad.visible);
        }
    }
}
