import QtQuick 2.5
import QtTest 1.1

Item {
    id: scene
    width: 230
    height: 3000

    property var libraryComponent: Qt.createComponent("qrc:/qml/videolibary/OrvaVideolibary.qml")

    SignalSpy { id: tabSpy; target: cm_server; signalName: "sigCurrentTabChanged" }
    SignalSpy { id: programmeSpy; target: cm_server; signalName: "sigShowProgramInfoPage" }

    TestCase {
        name: "VideoLibrary"
        when: windowShown

        function init() {
            vl_server.clearCalls();
            pa_server.clearCalls();
            media_server.clearCalls();
            po_server.clearCalls();
            uc_server.clearCalls();
            tabSpy.clear();
            programmeSpy.clear();
        }

        function merged(base, extra) {
            for (var key in extra)
                base[key] = extra[key];
            return base;
        }
        function leaf(vid, extra) {
            return merged({ "vid": vid, "haschildren": 0, "firetype": 2, "catalogname": "L" + vid }, extra || {});
        }
        function folder(vid, extra) {
            return merged({ "vid": vid, "haschildren": 1, "firetype": 2, "catalogname": "F" + vid }, extra || {});
        }
        function leaves(prefix, from, count) {
            var out = [];
            for (var i = from; i < from + count; ++i)
                out.push(leaf(prefix + i));
            return out;
        }
        function create(rootNodes) {
            compare(libraryComponent.status, Component.Ready, libraryComponent.errorString());
            var lib = createTemporaryObject(libraryComponent, scene, { "width": 230, "height": 3000 });
            verify(lib);
            if (rootNodes !== undefined)
                vl_server.sigSetMediaLibRootData("1", "加载成功！", JSON.stringify(rootNodes));
            return lib;
        }
        function row(lib, vid) {
            var found = findChild(lib, "treeRow_" + vid);
            verify(found, "row " + vid);
            return found;
        }
        function hasRow(lib, vid) {
            return findChild(lib, "treeRow_" + vid) !== null;
        }
        // Columns place their rows on the next frame; a pointer event before it would land on
        // rows still stacked at the top.
        function laidOut(item) {
            for (var p = item; p; p = p.parent) {
                if (p.forceLayout)
                    p.forceLayout();
            }
            return item;
        }
        function click(lib, vid) {
            mouseClick(laidOut(findChild(row(lib, vid), "rowLabel")));
        }
        function replyChildren(vid, nodes) {
            vl_server.sigSetMediaLibNodeData("1", "加载成功！", vid, JSON.stringify(nodes));
        }
        function replyPage(vid, nodes) {
            vl_server.sigSetVideoLibPageData("1", "加载成功！", vid, nodes === null ? "" : JSON.stringify(nodes));
        }
        function shownIds(lib, vid) {
            var model = row(lib, vid).node.shownModel;
            var out = [];
            for (var i = 0; i < model.count; ++i)
                out.push(JSON.parse(model.get(i).json).vid);
            return out;
        }
        function argsOf(standIn, name) {
            return standIn.callsOf(name).map(function (c) { return c.args; });
        }
        function moreLink(lib, vid) {
            return findChild(lib, "moreLink_" + vid);
        }

        function test_root_is_requested_at_creation_and_again_after_a_failure() {
            var lib = create();
            compare(vl_server.callsOf("reqGetMediaLibRootData").length, 1);
            vl_server.sigSetMediaLibRootData("0", "加载失败！", "");
            compare(lib.rootModel.count, 0);
            var refresh = findChild(lib, "refreshButton");
            verify(refresh.visible);
            mouseClick(refresh);
            compare(vl_server.callsOf("reqGetMediaLibRootData").length, 2);
            vl_server.sigSetMediaLibRootData("1", "加载成功！", JSON.stringify([folder("A"), folder("B")]));
            compare(lib.rootModel.count, 2);
            verify(!refresh.visible);
            // A failure after a success empties the list again.
            vl_server.sigSetMediaLibRootData("0", "加载失败！", "");
            compare(lib.rootModel.count, 0);
            verify(refresh.visible);
        }

        function test_network_back_asks_again_only_while_empty() {
            var lib = create();
            cm_server.sigCurrentNetWorkChanged(true);
            compare(vl_server.callsOf("reqGetMediaLibRootData").length, 2);
            cm_server.sigCurrentNetWorkChanged(false);
            compare(vl_server.callsOf("reqGetMediaLibRootData").length, 2);
            vl_server.sigSetMediaLibRootData("1", "加载成功！", JSON.stringify([folder("A")]));
            cm_server.sigCurrentNetWorkChanged(true);
            compare(vl_server.callsOf("reqGetMediaLibRootData").length, 2);
        }

        function test_expanding_sends_the_node_request_object_data() {
            return [
                { tag: "all members", node: folder("A", { "contenturl": "P1", "channelSign": "S", "videolibtype": 3 }),
                  expected: '{"vid":"A","parentId":"P1","channelSign":"S","videolibtype":3}' },
                { tag: "absent members", node: folder("A"),
                  expected: '{"vid":"A","parentId":"","channelSign":"","videolibtype":0}' },
            ];
        }
        function test_expanding_sends_the_node_request_object(data) {
            var lib = create([data.node]);
            click(lib, "A");
            compare(argsOf(vl_server, "reqGetMediaLibNodeData"), [[data.expected]]);
        }

        function test_loading_row_ignores_clicks_and_collapse_keeps_children() {
            var lib = create([folder("A")]);
            click(lib, "A");
            var body = row(lib, "A");
            verify(findChild(body, "loadingIcon").visible);
            verify(!findChild(body, "expanderTriangle").visible);
            click(lib, "A");
            mouseClick(laidOut(findChild(body, "expander")));
            compare(vl_server.callsOf("reqGetMediaLibNodeData").length, 1);

            replyChildren("A", [leaf("c1", { "vipFlag": 2 }), leaf("c2"), leaf("c3", { "vipFlag": 1 })]);
            verify(!findChild(body, "loadingIcon").visible);
            verify(body.node.expanded);
            compare(shownIds(lib, "A"), ["c1", "c2", "c3"]);
            compare(argsOf(media_server, "setChannelVipFlat"), [["c1", 2], ["c2", -1], ["c3", 1]]);

            mouseClick(laidOut(findChild(body, "expander")));
            verify(!body.node.expanded);
            compare(shownIds(lib, "A"), []);
            compare(body.node.received.length, 3);
            verify(!findChild(row(lib, "A"), "expandedLine").visible);
        }

        function test_a_reply_for_an_earlier_folder_expands_nothing() {
            var lib = create([folder("A"), folder("B")]);
            click(lib, "A");
            click(lib, "B");
            var a = row(lib, "A").node;
            var b = row(lib, "B").node;
            verify(!a.loading, "clicking B ends A's loading");
            verify(b.loading);
            replyChildren("A", [leaf("a1")]);
            verify(!a.expanded);
            verify(!hasRow(lib, "a1"));
            verify(b.loading);
            replyChildren("X", [leaf("x1")]);
            verify(b.loading, "a reply for another id leaves the folder waiting");
            verify(!b.expanded);
            replyChildren("B", [leaf("b1")]);
            verify(!b.loading);
            compare(shownIds(lib, "B"), ["b1"]);
        }

        function test_a_failure_shows_the_children_of_an_earlier_expansion() {
            var lib = create([folder("A")]);
            click(lib, "A");
            replyChildren("A", [leaf("a1"), leaf("a2")]);
            click(lib, "A");
            click(lib, "A");
            verify(row(lib, "A").node.loading);
            vl_server.sigSetMediaLibNodeData("0", "加载失败！", "", "");
            verify(!row(lib, "A").node.loading);
            verify(row(lib, "A").node.expanded);
            compare(shownIds(lib, "A"), ["a1", "a2"]);
        }

        function test_an_empty_child_list_opens_the_folder_empty() {
            var lib = create([folder("A")]);
            click(lib, "A");
            vl_server.sigSetMediaLibNodeData("1", "加载成功！", "A", "[]");
            verify(!row(lib, "A").node.loading);
            verify(row(lib, "A").node.expanded);
            verify(!moreLink(lib, "A").visible);
        }

        // Each step: the page reply's size (null: the first expansion), then the rows shown,
        // whether the link shows, and the page the link then asks for.
        function test_paging_data() {
            return [
                { tag: "19", total: 19, libType: 0, steps: [{ size: null, shown: 19, link: false }] },
                { tag: "20 then empty", total: 20, libType: 0,
                  steps: [{ size: null, shown: 20, link: true, asks: 2 }, { size: 0, shown: 20, link: false }] },
                { tag: "20 then no data", total: 20, libType: 0,
                  steps: [{ size: null, shown: 20, link: true, asks: 2 }, { size: -1, shown: 20, link: false }] },
                { tag: "45", total: 45, libType: 0,
                  steps: [{ size: null, shown: 20, link: true, asks: 2 }, { size: 20, shown: 40, link: true, asks: 3 },
                          { size: 5, shown: 45, link: false }] },
                { tag: "live list 1", total: 200, libType: 1, steps: [{ size: null, shown: 200, link: false }] },
                { tag: "live list 5", total: 200, libType: 5, steps: [{ size: null, shown: 200, link: false }] },
            ];
        }
        function test_paging(data) {
            var lib = create([folder("A", { "videolibtype": data.libType })]);
            click(lib, "A");
            replyChildren("A", leaves("c", 0, data.libType === 0 ? Math.min(data.total, 20) : data.total));
            var received = data.libType === 0 ? Math.min(data.total, 20) : data.total;
            var asked = [];
            for (var s = 0; s < data.steps.length; ++s) {
                var step = data.steps[s];
                if (step.size !== null) {
                    replyPage("A", step.size < 0 ? null : leaves("c", received, step.size));
                    received += Math.max(step.size, 0);
                }
                compare(row(lib, "A").node.shownModel.count, step.shown, "shown at step " + s);
                compare(moreLink(lib, "A").visible, step.link, "link at step " + s);
                if (step.link) {
                    mouseClick(laidOut(moreLink(lib, "A")), 60, 10);
                    // A second click before the reply asks nothing more.
                    mouseClick(laidOut(moreLink(lib, "A")), 60, 10);
                    asked.push(step.asks);
                }
            }
            compare(argsOf(vl_server, "reqGetCatalogStr_VMSSet"), asked.map(function (p) { return ["A", p, data.libType]; }));
            var ids = shownIds(lib, "A");
            compare(ids.length, data.steps[data.steps.length - 1].shown);
            compare(ids.filter(function (id, i) { return ids.indexOf(id) !== i; }), [], "no row twice");
        }

        function test_leaf_click_plays_with_the_json_in_member_order() {
            var child = leaf("v1", { "playurl": "http://p/1.m3u8", "sortId": "7", "startTime": 99, "vsetid": "S1",
                                     "firetype": 1, "title": "T", "channelSign": "CS", "videolibtype": 2,
                                     "ptime": "2024", "vipFlag": 2, "type": "3", "catalogname": "节目" });
            var lib = create([folder("A", { "catalogname": "栏目" }), leaf("r1", { "catalogname": "根" })]);
            click(lib, "A");
            replyChildren("A", [child]);
            click(lib, "v1");
            compare(argsOf(pa_server, "reqPlayVideoLibraryMedia"), [[
                '{"Url":"http://p/1.m3u8","id":"v1","title":"节目","type":0,"sortId":"7","startTime":99,"vsetId":"S1",'
                + '"videoType":1,"videoInfo":"T","parentId":"A","channelSign":"CS","videolibtype":2,"ptime":"2024",'
                + '"vipFlag":2,"liveType":"3"}']]);
            compare(argsOf(pa_server, "reqClickEvent"), [['{"item":"节目","path":"视频库-栏目-节目"}']]);
            pa_server.clearCalls();
            click(lib, "r1");
            var sent = JSON.parse(pa_server.callsOf("reqPlayVideoLibraryMedia")[0].args[0]);
            compare(sent.parentId, "");
            compare(sent.vipFlag, -1);
            compare(sent.Url, "");
            compare(sent.startTime, 0);
            compare(argsOf(pa_server, "reqClickEvent"), [['{"item":"根","path":"视频库--根"}']]);
        }

        function test_playing_row_ignores_a_single_click_but_plays_on_a_double_click() {
            var lib = create([leaf("r1"), leaf("r2")]);
            click(lib, "r1");
            verify(row(lib, "r1").marked);
            click(lib, "r1");
            compare(pa_server.callsOf("reqPlayVideoLibraryMedia").length, 1);
            mouseDoubleClickSequence(laidOut(findChild(row(lib, "r1"), "rowLabel")));
            compare(pa_server.callsOf("reqPlayVideoLibraryMedia").length, 2);
            click(lib, "r2");
            verify(row(lib, "r2").marked);
            verify(!row(lib, "r1").marked);
        }

        function test_the_playing_media_marks_its_row() {
            var lib = create([folder("A"), leaf("r1")]);
            pa_server.sigPlayVideoHumanChange('{"videoId":"c2"}');
            verify(!row(lib, "r1").marked);
            click(lib, "A");
            replyChildren("A", [leaf("c1"), leaf("c2")]);
            verify(row(lib, "c2").marked, "a row made later is marked by the playing id");
            pa_server.sigPlayVideoHumanChange('{"videoId":"r1"}');
            verify(row(lib, "r1").marked);
            verify(!row(lib, "c2").marked);
            pa_server.sigPlayVideoHumanChange("not json");
            verify(row(lib, "r1").marked, "text that does not parse changes nothing");
            compare(lib.tree.currentPlayingItemId, "r1");
        }

        function test_web_rows_data() {
            return [
                { tag: "library tab", kind: "7", url: "https://a.test/p", tab: true, browser: false },
                { tag: "browser", kind: "11", url: "https://a.test/p", tab: false, browser: true },
                { tag: "library tab script", kind: "7", url: "javascript:alert(1)", tab: false, browser: false },
                { tag: "browser script", kind: "11", url: "javascript:alert(1)", tab: false, browser: false },
                { tag: "library tab file", kind: "7", url: "file:///etc/passwd", tab: false, browser: false },
            ];
        }
        function test_web_rows(data) {
            var lib = create([folder("W", { "type": data.kind, "url": data.url })]);
            verify(!findChild(row(lib, "W"), "expander").visible);
            click(lib, "W");
            compare(tabSpy.count, data.tab ? 1 : 0);
            if (data.tab)
                compare([tabSpy.signalArguments[0][0], tabSpy.signalArguments[0][1], tabSpy.signalArguments[0][2]],
                        [100, 3, data.url]);
            compare(argsOf(uc_server, "reqOpenUrlWithBrower"), data.browser ? [[data.url]] : []);
            compare(row(lib, "W").marked, data.tab || data.browser);
            compare(vl_server.callsOf("reqGetMediaLibNodeData").length, 0);
            compare(pa_server.callsOf("reqPlayVideoLibraryMedia").length, 0);
        }

        function test_programme_list_button() {
            var lib = create([leaf("ch1", { "firetype": 0, "title": "一套", "playurl": "http://p/ch1" }), leaf("v2")]);
            var body = row(lib, "ch1");
            var button = findChild(body, "epgButton");
            verify(!button.visible);
            mouseMove(laidOut(body), 5, 17);
            tryVerify(function () { return button.visible; }, 2000);
            mouseMove(laidOut(row(lib, "v2")), 5, 17);
            verify(!findChild(row(lib, "v2"), "epgButton").visible, "on-demand rows have no button");
            mouseMove(laidOut(body), 5, 17);
            tryVerify(function () { return button.visible; }, 2000);
            // The pointer on the button keeps it shown, hovered.
            mouseMove(laidOut(button), 15, 11);
            verify(button.visible);
            compare(String(button.source), "qrc:/images/leftnavigation/epgflg_h.png");
            mouseClick(laidOut(button));
            compare(argsOf(media_server, "setEpgProgramTitle"), [["一套"]]);
            compare(programmeSpy.count, 1);
            compare(programmeSpy.signalArguments[0][1], "ch1");
            compare(argsOf(po_server, "reqShowEPGListByChannelInfo"),
                    [['{"itemId":"ch1","itemUrl":"http://p/ch1","itemName":"一套"}', -1]]);
        }

        // Children are created stacked where the pointer rested for the click and laid out a frame
        // later; a row must not keep a tip from that moment. A tip needs the pointer to move onto
        // the label and rest, and shows above the label, so each row draws its text once.
        function test_rows_show_their_label_once() {
            var lib = create([folder("F")]);
            click(lib, "F");
            replyChildren("F", leaves("c", 0, 5));
            verify(hasRow(lib, "c4"));
            wait(800);
            for (var i = 0; i < 5; ++i) {
                var tip = findChild(row(lib, "c" + i), "labelTip");
                verify(!tip.visible, "the tip of c" + i + " shows without the pointer on it");
            }
            verify(!findChild(row(lib, "F"), "labelTip").visible, "a click is no rest");

            var label = laidOut(findChild(row(lib, "c2"), "rowLabel"));
            mouseMove(label, 4, 8);
            mouseMove(label, 6, 8);
            var shown = findChild(row(lib, "c2"), "labelTip");
            tryVerify(function () { return shown.visible; }, 2000);
            verify(shown.y + shown.height <= 0, "the tip lies above the label, not over its text");
            compare(shown.showtip, "Lc2");
            mouseMove(lib, 200, 2900);
            tryVerify(function () { return !shown.visible; }, 2000);
        }

        function test_labels_are_plain_text() {
            var lib = create([leaf("live", { "firetype": 0, "title": "直播", "catalogname": "x" }),
                              leaf("vod", { "title": "t", "catalogname": "<b>x</b>" })]);
            var live = findChild(row(lib, "live"), "labelText");
            var vod = findChild(row(lib, "vod"), "labelText");
            compare(live.text, "直播");
            compare(vod.text, "<b>x</b>");
            compare(vod.textFormat, Text.PlainText);
            compare(findChild(row(lib, "vod"), "labelTip").showtip, "<b>x</b>");
        }

        function test_badges_data() {
            return [
                { tag: "new", extra: { "flower": 1 }, text: "新", colour: "#6ace16", vip: "" },
                { tag: "hot", extra: { "flower": 2 }, text: "热", colour: "#ff0000", vip: "" },
                { tag: "paid", extra: { "vipFlag": 1 }, text: "", vip: "qrc:/images/uservip/payment_radius_2x.png" },
                { tag: "member", extra: { "vipFlag": 2 }, text: "", vip: "qrc:/images/uservip/vip_radius_2x.png" },
                { tag: "limited free", extra: { "vipFlag": 3 }, text: "", vip: "qrc:/images/uservip/limit_free_radius_2x.png" },
                { tag: "other flag", extra: { "vipFlag": 4, "flower": 3 }, text: "", vip: "" },
            ];
        }
        function test_badges(data) {
            var lib = create([folder("A", data.extra)]);
            verify(!findChild(row(lib, "A"), "flowerBadge").visible, "no flower badge at the root level");
            click(lib, "A");
            replyChildren("A", [leaf("c1", data.extra)]);
            var body = row(lib, "c1");
            var badge = findChild(body, "flowerBadge");
            compare(badge.visible, data.text !== "");
            if (data.text !== "") {
                compare(findChild(body, "flowerText").text, data.text);
                compare(String(badge.color), data.colour);
                compare([badge.width, badge.height, badge.radius], [24, 16, 3]);
            }
            var vip = findChild(body, "vipBadge");
            compare(vip.visible, data.vip !== "");
            if (data.vip !== "") {
                compare(String(vip.source), data.vip);
                compare(vip.status, Image.Ready);
            }
        }

        function test_font_sizes_data() {
            return [
                { tag: "root folder", parent: null, node: folder("n"), size: 16 },
                { tag: "root live", parent: null, node: leaf("n", { "firetype": 0 }), size: 16 },
                { tag: "child live", parent: {}, node: leaf("n", { "firetype": 0 }), size: 14 },
                { tag: "child styled", parent: {}, node: leaf("n", { "style": 1 }), size: 16 },
                { tag: "child of styled", parent: { "style": 1 }, node: leaf("n"), size: 16 },
                { tag: "child plain", parent: {}, node: leaf("n"), size: 12 },
                { tag: "child folder", parent: {}, node: folder("n"), size: 12 },
            ];
        }
        function test_font_sizes(data) {
            var lib;
            if (data.parent === null) {
                lib = create([data.node]);
            } else {
                lib = create([folder("P", data.parent)]);
                click(lib, "P");
                replyChildren("P", [data.node]);
            }
            compare(findChild(row(lib, "n"), "labelText").font.pixelSize, data.size);
        }
    }
}
