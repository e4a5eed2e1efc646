import QtQuick 2.5
import QtTest 1.1
import "standins"

Item {
    id: scene
    width: 1200
    height: 900

    CommonModelStandin { id: cm_server }
    Loader { id: dialogs; anchors.fill: parent; z: 5 }

    TestCase {
        name: "UserSavePage"
        when: windowShown

        function item(n, extra) {
            var e = { "vid": "v" + n, "vsId": "", "title": "收藏" + n, "playUrl": "", "type": 2, "imgUrl": "" };
            for (var k in extra)
                e[k] = extra[k];
            return e;
        }
        function page(width) {
            var c = Qt.createComponent("qrc:/qml/usercenter/usersave/UserSavePage.qml");
            compare(c.status, Component.Ready, c.errorString());
            var p = createTemporaryObject(c, scene, { "width": width, "height": 900, "pageWidth": width,
                                                      "dlgLoader": dialogs });
            verify(p !== null);
            return p;
        }
        function section(p, name) {
            return findChild(p, name + "Section");
        }
        function gridOf(p, name) {
            return findChild(section(p, name), "sectionGrid");
        }
        function requests() {
            return uc_server.callsOf("reqGetFavData").map(function (c) { return c.args; });
        }
        function init() {
            uc_server.clearCalls();
            pa_server.clearCalls();
            cm_server.clearCalls();
            dialogs.source = "";
        }

        function test_pageSizeFollowsTheWidth_data() {
            return [
                { tag: "800 wide", width: 800, size: 8 },
                { tag: "1100 wide", width: 1100, size: 12 },
                { tag: "narrower than a cell", width: 150, size: 2 },
            ];
        }
        function test_pageSizeFollowsTheWidth(data) {
            var p = page(data.width);
            compare(gridOf(p, "column").width, data.width);
            var asked = requests();
            asked.sort(function (a, b) { return a[0] - b[0]; });
            compare(asked, [[0, 1, data.size], [1, 1, data.size], [2, 1, data.size], [3, 1, data.size]],
                    "every kind asks once for two rows");
        }

        function test_widerPageAsksAgain() {
            var p = page(800);
            uc_server.clearCalls();
            p.pageWidth = 1200;
            var asked = requests();
            compare(asked.length, 4);
            compare(asked[0][2], 12);
            uc_server.clearCalls();
            p.pageWidth = 1201;
            compare(requests().length, 0, "the same cells per row ask nothing");
        }

        function test_replyFillsOnlyItsKind() {
            var p = page(800);
            uc_server.sigSetFavorInfo("1", "", 1, 2, 3, JSON.stringify([item(1), item(2)]));
            var column = gridOf(p, "column");
            compare(column.listModel.count, 2);
            compare([column.pageCurrent, column.pageTotal], [2, 3]);
            compare(gridOf(p, "live").listModel.count, 0);
            verify(!p.isDataLoading);
            verify(!p.isDataEmpty);
            uc_server.sigSetFavorInfo("0", "", 1, 1, 1, "");
            compare(column.listModel.count, 2, "a failed reply keeps the items");
        }

        // A card's title, with its descenders, is drawn inside the card, which stays inside its
        // cell, in every section.
        function test_titlesLieInsideTheirCards_data() {
            return [
                { tag: "live, no logo", kind: 0, name: "live" },
                { tag: "column", kind: 1, name: "column" },
                { tag: "series", kind: 3, name: "series" },
                { tag: "single", kind: 2, name: "single" },
            ];
        }
        function test_titlesLieInsideTheirCards(data) {
            var p = page(800);
            uc_server.sigSetFavorInfo("1", "", data.kind, 1, 1, JSON.stringify([item(1, { "title": "归途 gjpqy" })]));
            var grid = gridOf(p, data.name);
            tryCompare(grid.listModel, "count", 1);
            tryVerify(function () { return findChild(grid, "itemTitle") !== null; }, 2000, "the card is made");
            var title = findChild(grid, "itemTitle");
            verify(title.visible);
            var card = title.parent;
            var bottom = title.mapToItem(card, 0, 0).y + title.contentHeight;
            verify(bottom <= card.height, "title ends at " + bottom + " in a card " + card.height + " high");
            var cell = card.parent.parent;
            var cardBottom = card.mapToItem(cell, 0, 0).y + card.height;
            verify(cardBottom <= cell.height, "card ends at " + cardBottom + " in a cell " + cell.height + " high");
        }

        function test_singleSectionDropsSetItems() {
            var p = page(800);
            uc_server.sigSetFavorInfo("1", "", 2, 1, 1,
                                      JSON.stringify([item(1), item(2, { "vsId": "set2" }), item(3)]));
            var single = gridOf(p, "single");
            compare(single.listModel.count, 2);
            compare([single.listModel.get(0).vid, single.listModel.get(1).vid], ["v1", "v3"]);
        }

        function test_pager() {
            var p = page(800);
            var pager = findChild(section(p, "series"), "sectionPager");
            uc_server.sigSetFavorInfo("1", "", 3, 1, 1, JSON.stringify([item(1)]));
            verify(!pager.visible, "one page: no pager");
            uc_server.sigSetFavorInfo("1", "", 3, 2, 2, JSON.stringify([item(1)]));
            verify(pager.visible);
            uc_server.clearCalls();
            var next = findChild(pager, "pagerNext");
            verify(!next.enabled);
            mouseClick(next);
            gridOf(p, "series").nextPage();
            compare(requests().length, 0, "next on the last page does nothing");
            compare(gridOf(p, "series").listModel.count, 1);
            mouseClick(findChild(pager, "pagerPrevious"));
            compare(requests(), [[3, 1, 8]]);
            compare(gridOf(p, "series").listModel.count, 0, "cleared before the request");
            uc_server.sigSetFavorInfo("1", "", 3, 1, 2, JSON.stringify([item(5)]));
            wait(50);
            uc_server.clearCalls();
            mouseClick(findChild(pager, "pagerNext"));
            compare(requests(), [[3, 2, 8]]);
        }

        function test_addOrDeleteOfItsKindReloads_data() {
            return [
                { tag: "add of its kind", add: true, status: "1", kind: 0, reload: true },
                { tag: "delete of its kind", add: false, status: "1", kind: 0, reload: true },
                { tag: "add of another kind", add: true, status: "1", kind: 2, reload: false },
                { tag: "failed delete", add: false, status: "0", kind: 0, reload: false },
            ];
        }
        function test_addOrDeleteOfItsKindReloads(data) {
            var p = page(800);
            uc_server.sigSetFavorInfo("1", "", 0, 2, 3, JSON.stringify([item(1, { "type": 0 })]));
            uc_server.clearCalls();
            if (data.add)
                uc_server.sigSetAddOneFavorInfo(data.status, "", data.kind, 1, 1, "{}", true);
            else
                uc_server.sigSetDelOneFavorInfo(data.status, "", "v1", data.kind, true, "");
            var live = requests().filter(function (a) { return a[0] === 0; });
            compare(live, data.reload ? [[0, 1, 8]] : []);
            compare(gridOf(p, "live").pageCurrent, data.reload ? 1 : 2);
        }

        function test_playRequests_data() {
            return [
                { tag: "live", kind: 0, name: "live", item: item(1, { "type": 0, "title": "一台" }),
                  json: '{"userPageType":3,"mediaId":"v1","videoTitle":"一台","videoType":0}' },
                { tag: "live without type", kind: 0, name: "live", item: item(1, { "type": "x", "title": "一台" }),
                  json: '{"userPageType":3,"mediaId":"v1","videoTitle":"一台","videoType":0}' },
                { tag: "single without type", kind: 2, name: "single", item: item(1, { "type": null, "title": "节目" }),
                  json: '{"userPageType":3,"mediaId":"v1","videoTitle":"节目","videoType":2}' },
            ];
        }
        function test_playRequests(data) {
            var p = page(800);
            uc_server.sigSetFavorInfo("1", "", data.kind, 1, 1, JSON.stringify([data.item]));
            wait(50);
            var grid = gridOf(p, data.name);
            var card = findChild(grid, "itemTitle");
            verify(card !== null);
            mouseClick(card.parent);
            compare(pa_server.callsOf("reqPlayUserCenterMedia").map(function (c) { return c.args[0]; }), [data.json]);
            compare(cm_server.callsOf("reqShowMediaDetailTabPage").length, 1);
        }

        function test_itemDelete() {
            var p = page(800);
            uc_server.sigSetFavorInfo("1", "", 1, 1, 1, JSON.stringify([item(1, { "vsId": "set1" })]));
            wait(50);
            var grid = gridOf(p, "column");
            findChild(grid, "deleteButton").clicked();
            compare(uc_server.callsOf("reqDeleteOneFavData")[0].args, ["v1", 1, "set1"]);
        }

        function test_deleteAll() {
            var p = page(800);
            uc_server.sigSetFavorInfo("1", "", 0, 1, 1, JSON.stringify([item(1)]));
            uc_server.sigSetFavorInfo("1", "", 2, 1, 1, JSON.stringify([item(2)]));
            uc_server.sigSetDelAllInfo("1", "", true);
            compare(gridOf(p, "live").listModel.count, 1, "nobody asked");
            findChild(p, "saveDeleteAll").clicked();
            compare(dialogs.item.dialogTitle, "您确认删除全部任务吗？");
            dialogs.item.emitDeleteConfirm();
            compare(uc_server.callsOf("reqDeleteAllFavDate").length, 1);
            uc_server.sigSetDelAllInfo("1", "", true);
            compare(gridOf(p, "live").listModel.count + gridOf(p, "single").listModel.count, 0);
            verify(p.isDataEmpty);
            verify(!findChild(p, "saveDeleteAll").visible);
        }

        function detail(kind) {
            var p = page(800);
            uc_server.sigSetFavorInfo("1", "", kind, 1, 1, JSON.stringify([item(1, { "vsId": "set1", "title": "合集" })]));
            wait(50);
            mouseClick(findChild(gridOf(p, kind === 1 ? "column" : "series"), "itemTitle").parent);
            verify(dialogs.item !== null);
            verify(dialogs.item.active);
            compare(dialogs.item.dialogTitle, "合集");
            compare(pa_server.callsOf("reqSavePageMediaSetList").map(function (c) { return c.args; }),
                    [["set1", kind, 1, 25]]);
            return dialogs.item;
        }
        function episodes(from, to) {
            var list = [];
            for (var i = from; i <= to; ++i)
                list.push({ "videoId": "e" + i, "videoTitle": "第" + i + "集" });
            return JSON.stringify(list);
        }
        function setInfo() {
            return JSON.stringify({ "videVsTitle": "<i>合集</i>", "videoVsDesc": "简介", "videoVsPlayTime": "2026-05-04",
                                   "videoVsCount": 30, "videoVsImg": "javascript:alert(1)" });
        }

        function test_columnDetailKeepsFirstAsNewestAndLoadsMore() {
            var d = detail(1);
            verify(findChild(d, "listBusy").visible);
            pa_server.sigSavePageMediaSetList("1", "", "set1", 1, setInfo(), episodes(1, 25), "");
            compare(d.setCount, 30);
            compare(findChild(d, "setCount").text, "共30集");
            compare(d.setImage, "", "only web pictures");
            compare(findChild(d, "setTitle").textFormat, Text.PlainText);
            compare(JSON.parse(d.newest).videoId, "e1");
            var list = findChild(d, "columnList");
            verify(list.visible);
            compare(list.listModel.count, 25);
            pa_server.clearCalls();
            mouseClick(findChild(d, "loadMore"));
            mouseClick(findChild(d, "loadMore"));
            compare(pa_server.callsOf("reqSavePageMediaSetList").map(function (c) { return c.args; }),
                    [["set1", 1, 2, 25]], "asked once while pending");
            pa_server.sigSavePageMediaSetList("1", "", "set1", 1, setInfo(), episodes(26, 30), "");
            compare(list.listModel.count, 30);
            compare(JSON.parse(d.newest).videoId, "e1", "the newest stays the first");
            pa_server.clearCalls();
            list.loadMore();
            compare(pa_server.callsOf("reqSavePageMediaSetList")[0].args, ["set1", 1, 3, 25]);
            mouseClick(findChild(d, "playNewest"));
            compare(JSON.parse(pa_server.callsOf("reqPlayDetailPageMedia")[0].args[0]).videoId, "e1");
            compare(cm_server.callsOf("reqShowMediaDetailTabPage").length, 1);
            tryCompare(dialogs, "item", null, 1000, "the page empties its loader");
        }

        function test_seriesDetailTakesLastAndReplaces() {
            var d = detail(3);
            pa_server.sigSavePageMediaSetList("1", "", "set1", 3, setInfo(), "[]", "");
            compare(d.newest, "", "an empty list changes nothing");
            verify(findChild(d, "listBusy").visible);
            pa_server.sigSavePageMediaSetList("1", "", "set1", 3, setInfo(), episodes(1, 6), "");
            compare(JSON.parse(d.newest).videoId, "e6");
            var list = findChild(d, "seriesList");
            verify(list.visible);
            compare(list.listModel.count, 6);
            pa_server.sigSavePageMediaSetList("1", "", "set1", 3, setInfo(), episodes(1, 3), "");
            compare(list.listModel.count, 3, "each arrival replaces the list");
            compare(JSON.parse(d.newest).videoId, "e3");
            wait(50);
            var cells = findChild(list, "episodeGrid").children;
            var second = null;
            for (var i = 0; i < cells.length; ++i) {
                if (cells[i].children.length > 0 && cells[i].children[0].title === "第2集")
                    second = cells[i].children[0];
            }
            verify(second !== null);
            mouseClick(second);
            compare(JSON.parse(pa_server.callsOf("reqPlayDetailPageMedia")[0].args[0]).videoId, "e2");
        }

        function test_mainTabChangeClosesDetail_data() {
            return [
                { tag: "user center stays", tab: 200, closes: false },
                { tag: "main page", tab: 100, closes: true },
            ];
        }
        function test_mainTabChangeClosesDetail(data) {
            var d = detail(1);
            pa_server.sigSavePageMediaSetList("1", "", "set1", 1, setInfo(), episodes(1, 2), "");
            cm_server.sigCurrentTabChanged(data.tab, 1, "");
            if (!data.closes) {
                verify(d.active);
                return;
            }
            tryCompare(dialogs, "item", null, 1000);
        }

        function test_closedDetailForgetsTheSet() {
            var d = detail(1);
            pa_server.sigSavePageMediaSetList("1", "", "set1", 1, setInfo(), episodes(1, 2), "");
            d.close();
            compare([d.setTitle, d.setDesc, d.setCount, d.newest, d.listKind], ["", "", 0, "", ""]);
            pa_server.sigSavePageMediaSetList("1", "", "set1", 1, setInfo(), episodes(1, 2), "");
            compare(d.newest, "", "a closed dialog takes no reply");
        }
    }
}
