import QtQuick 2.5
import QtTest 1.1
import ComMediaData 1.0
import "standins"

// The multi-angle event's side panel and its tab pages: angle tiles, the folding summary,
// related content and its play order, web and picture tabs.
Item {
    id: scene
    width: 320
    height: 700

    CommonModelStandin { id: cm_server }
    ComMediaData { id: media_server }

    TestCase {
        name: "MultiAngle"
        when: windowShown

        function make(file, properties) {
            var c = Qt.createComponent(file);
            compare(c.status, Component.Ready, c.errorString());
            var o = createTemporaryObject(c, scene, properties || {});
            verify(o);
            return o;
        }
        function view(properties) {
            var props = properties || {};
            props.webBaseUrl = Qt.resolvedUrl("standins/web/WebBase.qml");
            return make("qrc:/qml/playerviewmodule/MultiAngleView.qml", props);
        }
        function part(o, name) {
            var item = findChild(o, name);
            verify(item, name);
            return item;
        }
        function jsonArgs(model, name) {
            return model.callsOf(name).map(function (c) { return JSON.parse(c.args[0]); });
        }
        function angles(count) {
            var out = [];
            for (var i = 0; i < count; ++i)
                out.push({ "guid": "g" + i, "title": "A" + i, "type": i === 0 ? 8 : "1", "showImage": "", "vip_flag": "0" });
            return out;
        }
        function event(live, tabs) {
            return JSON.stringify({ "data": { "base": { "title": "Event", "summary": "S" }, "live": live, "tabs": tabs || [] } });
        }
        function init() {
            for (var i = 0, list = [pc_server, pa_server, uc_server]; i < list.length; ++i)
                list[i].clearCalls();
            pc_server.playstate = 0;
            pa_server.playParams = "";
        }

        function test_firstAngleIsAskedFor_data() {
            return [
                { tag: "no angles", live: [], asked: [] },
                { tag: "angles", live: angles(2),
                  asked: [{ "userPageType": 2, "guid": "g0", "title": "A0", "type": 8, "sourceType": 5 }] }
            ];
        }
        function test_firstAngleIsAskedFor(data) {
            var v = view();
            v.loadData("item1", event(data.live, [{ "name": "评论", "type": "live" }]));
            compare(jsonArgs(pa_server, "reqMultiVideo"), data.asked);
            compare(v.tabbarModel.map(function (t) { return t.name; }), ["多视角", "评论"]);
        }

        function test_tabTypesMapToPages() {
            var v = view();
            v.loadData("item1", event(angles(1), [
                { "name": "评论", "type": "live" },
                { "name": "网页", "type": "h5", "url": "https://example.test/page" },
                { "name": "图", "type": "image", "url": fixturePictures + "poster.png" },
                { "name": "相关", "type": "fullTypeJump", "contentList": [{ "vtype": "1", "guid": "x" }] },
                { "name": "<b>简介</b>", "type": "brief", "briefContent": "About" },
                { "name": "别的", "type": "unknown" }
            ]));
            compare(v.tabbarModel.map(function (t) { return t.name; }), ["多视角", "评论", "网页", "图", "相关", "<b>简介</b>", "别的"]);
            compare(part(v, "anglePage0").item.detail.title, "Event");
            compare(part(v, "anglePage1").item.strItemId, "item1");
            compare(String(part(v, "anglePage2").item.view.url), "https://example.test/page");
            compare(String(part(v, "anglePage3").item.picture.source), fixturePictures + "poster.png");
            compare(part(v, "anglePage4").item.tabIndex, "4");
            compare(part(v, "anglePage4").item.items.length, 1);
            compare(part(v, "anglePage5").item.title, "<b>简介</b>");
            compare(part(v, "anglePage5").item.brief, "About");
            verify(part(v, "anglePage6").item.initData === undefined, "an unknown type gets an empty tab");
        }

        function test_showMoreAndPackUp() {
            var tab = make("qrc:/qml/multiangle/TabMultiAngle.qml", { "width": 300, "height": 600 });
            tab.initData([{ "title": "T" }, { "summary": "S" }, { "live": angles(6) }]);
            var grid = part(tab, "angleGrid");
            compare(findChild(grid, "angleTiles").count, 4);
            var more = part(tab, "showMoreButton");
            verify(more.visible);
            verify(String(more.source).indexOf("showmore_") >= 0);
            mouseClick(more);
            compare(findChild(grid, "angleTiles").count, 6);
            verify(String(more.source).indexOf("packup_") >= 0);
            mouseClick(more);
            compare(findChild(grid, "angleTiles").count, 4);
            verify(String(more.source).indexOf("showmore_") >= 0);
            tab.initData([{ "title": "T" }, { "summary": "S" }, { "live": angles(4) }]);
            compare(findChild(grid, "angleTiles").count, 4);
            verify(!more.visible);
        }

        function test_summaryFolds_data() {
            return [
                { tag: "two lines", text: "line one\nline two", foldable: false },
                { tag: "three lines", text: "line one\nline two\nline three", foldable: true }
            ];
        }
        function test_summaryFolds(data) {
            var detail = make("qrc:/qml/multiangle/AngleDetail.qml");
            detail.initDetail(data.text);
            var button = part(detail, "foldButton");
            var summary = part(detail, "angleSummary");
            compare(button.visible, data.foldable);
            if (!data.foldable) {
                compare(summary.lineCount, 2);
                return;
            }
            compare(button.text, "展开");
            compare(summary.lineCount, 2);
            verify(summary.truncated);
            mouseClick(button);
            compare(button.text, "收起");
            compare(summary.lineCount, 3);
            mouseClick(button);
            compare(button.text, "展开");
            compare(summary.lineCount, 2);
        }

        function test_tileBadge_data() {
            return [
                { tag: "pay per view", flag: "1", badge: "qrc:/images/uservip/payment_radius_2x.png" },
                { tag: "membership", flag: 2, badge: "qrc:/images/uservip/vip_radius_2x.png" },
                { tag: "limited free", flag: "3", badge: "qrc:/images/uservip/limit_free_radius_2x.png" },
                { tag: "address given", flag: "0", sub: "https://example.test/b.png", badge: "https://example.test/b.png" },
                { tag: "no flag", sub: "https://example.test/b.png", badge: "https://example.test/b.png" },
                { tag: "address not from the web", flag: "0", sub: "file:///etc/b.png", badge: "" }
            ];
        }
        function test_tileBadge(data) {
            var angle = { "guid": "g", "title": "<b>T</b>", "type": "1", "subscriptImage": data.sub || "" };
            if (data.flag !== undefined)
                angle.vip_flag = data.flag;
            var tile = make("qrc:/qml/multiangle/DelegateAngleMediaItem.qml", { "angle": angle });
            var badge = part(tile, "angleBadge");
            compare(String(badge.source), data.badge);
            compare(badge.visible, data.badge !== "");
            compare(part(tile, "angleTitle").text, "<b>T</b>");
        }

        function test_tileClickPlaysTheAngle() {
            var tile = make("qrc:/qml/multiangle/DelegateAngleMediaItem.qml",
                            { "angle": { "guid": "g7", "title": "Seven", "type": 16, "vip_flag": "2", "showImage": "javascript:x" } });
            compare(String(part(tile, "anglePicture").source), "");
            verify(part(tile, "fallbackPicture").visible);
            mouseClick(tile);
            compare(jsonArgs(pa_server, "reqMultiVideo"),
                    [{ "userPageType": 2, "guid": "g7", "title": "Seven", "type": 16, "vipFlag": 2, "sourceType": 5 }]);
        }

        function content() {
            return { "contentList": [
                { "vtype": "1", "title": "Video", "guid": "v1", "itemId": "s1", "vip_flag": "0" },
                { "vtype": "3", "title": "Not listed", "guid": "n" },
                { "vtype": "2", "title": "Set", "guid": "v2", "itemId": "s2", "vip_flag": "2" },
                { "vtype": "8", "title": "Live", "guid": "", "itemId": "ch8", "vip_flag": "0" },
                { "vtype": "16", "title": "Angles", "itemId": "m16" },
                { "vtype": "29", "title": "Mine", "itemId": "c29" },
                { "vtype": "38", "title": "Match", "itemId": "m38" },
                { "vtype": 99, "title": "Unknown" }
            ] };
        }
        function test_fullTypeListsAllowedKinds() {
            var tab = make("qrc:/qml/multiangle/TabFullType.qml", { "width": 300, "height": 900 });
            tab.initData(content(), 3);
            compare(tab.items.map(function (i) { return i.title; }), ["Video", "Set", "Live", "Angles", "Mine", "Match"]);
        }

        function test_fullTypeClick_data() {
            function tv(extra) {
                var o = { "adid": "", "fc": "", "sc": "" };
                for (var k in extra)
                    o[k] = extra[k];
                return o;
            }
            return [
                { tag: "video", index: 0,
                  play: [{ "szItemId": "v1", "title": "Video", "videoType": 2, "eventType": "FirePlayEvent", "videoSetId": "s1",
                           "adid": "", "fc": "", "sc": "", "params": "3" }], tabView: [] },
                { tag: "set", index: 1,
                  play: [{ "szItemId": "v2", "title": "Set", "videoType": 2, "eventType": "FirePlayEvent", "videoSetId": "s2",
                           "adid": "", "fc": "", "sc": "", "params": "3" }],
                  tabView: [tv({ "vtype": "2", "title": "Set", "vipFlag": "2", "itemId": "v2", "videoSetId": "s2", "vsetCs": "0" })] },
                { tag: "live", index: 2,
                  play: [{ "szItemId": "ch8", "title": "Live", "videoType": 0, "eventType": "FireEvent4", "adid": "",
                           "sourceType": 5, "params": "3" }], tabView: [] },
                { tag: "multi-angle", index: 3, play: [],
                  tabView: [tv({ "vtype": "16", "title": "Angles", "vipFlag": "", "id": "m16" })] },
                { tag: "user-built set", index: 4, play: [],
                  tabView: [tv({ "vtype": "29", "title": "Mine", "vipFlag": "", "videoSetId": "c29" })] },
                { tag: "match", index: 5, play: [],
                  tabView: [tv({ "vtype": "38", "title": "Match", "vipFlag": "", "id": "m38" })] }
            ];
        }
        function test_fullTypeClick(data) {
            var tab = make("qrc:/qml/multiangle/TabFullType.qml", { "width": 300, "height": 900 });
            tab.initData(content(), 3);
            mouseClick(part(tab, "fullTypeItem" + data.index));
            compare(tab.currentIndex, data.index);
            compare(jsonArgs(pa_server, "reqPlayWebPageMedia"), data.play);
            compare(jsonArgs(pa_server, "changePlayerTabView"), data.tabView);
            // The play request goes first.
            var names = pa_server.calls.map(function (c) { return c.name; })
                .filter(function (n) { return n === "reqPlayWebPageMedia" || n === "changePlayerTabView"; });
            compare(names, data.play.map(function () { return "reqPlayWebPageMedia"; })
                    .concat(data.tabView.map(function () { return "changePlayerTabView"; })));
        }

        function test_fullTypeEndOfPlay_data() {
            return [
                { tag: "started here, wraps", params: "3", from: 5, next: "Video" },
                { tag: "started here", params: "3", from: 0, next: "Set" },
                { tag: "started elsewhere", params: "2", from: 0, next: "" }
            ];
        }
        function test_fullTypeEndOfPlay(data) {
            var tab = make("qrc:/qml/multiangle/TabFullType.qml", { "width": 300, "height": 900 });
            tab.initData(content(), 3);
            tab.currentIndex = data.from;
            pa_server.playParams = data.params;
            pc_server.playstate = 22;
            var played = jsonArgs(pa_server, "reqPlayWebPageMedia").map(function (o) { return o.title; });
            compare(played, data.next === "" ? [] : [data.next]);
        }

        function test_fullTypePlayingMark() {
            var tab = make("qrc:/qml/multiangle/TabFullType.qml", { "width": 300, "height": 900 });
            tab.initData(content(), 3);
            media_server.sigVideoItemIdChanged("v2");
            compare(tab.currentIndex, 1);
            verify(part(tab, "fullTypeItem1").bPlaying);
            media_server.sigRefreshProgramItemStatus("0", "ch8");
            compare(tab.currentIndex, 2);
            // A live item's guid is not what marks it.
            media_server.sigVideoItemIdChanged("");
            compare(tab.currentIndex, 2);
        }

        function test_webAndPictureTabs_data() {
            return [
                { tag: "web page", file: "TabH5.qml", url: "https://example.test/p", loads: true },
                { tag: "script address", file: "TabH5.qml", url: "javascript:alert(1)", loads: false },
                { tag: "local file", file: "TabH5.qml", url: "file:///etc/passwd", loads: false },
                { tag: "picture", file: "TabImage.qml", url: "poster", loads: true },
                { tag: "picture not from the web", file: "TabImage.qml", url: "file:///etc/x.png", loads: false }
            ];
        }
        function test_webAndPictureTabs(data) {
            var props = { "width": 300, "height": 400 };
            if (data.file === "TabH5.qml")
                props.webBaseUrl = Qt.resolvedUrl("standins/web/WebBase.qml");
            var tab = make("qrc:/qml/multiangle/" + data.file, props);
            var url = data.url === "poster" ? fixturePictures + "poster.png" : data.url;
            tab.initData({ "url": url });
            if (data.file === "TabH5.qml") {
                compare(tab.view !== null, data.loads);
                return;
            }
            compare(String(tab.picture.source), data.loads ? url : "");
            if (data.loads) {
                tryVerify(function () { return tab.picture.status === Image.Ready; }, 5000);
                compare(tab.picture.width, 300);
                verify(tab.picture.height > 0);
            }
        }
    }
}
