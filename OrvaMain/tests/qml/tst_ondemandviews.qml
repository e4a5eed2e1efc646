import QtQuick 2.5
import QtTest 1.1
import ComMediaData 1.0
import "standins"

// The side panel's on-demand views: single video, series, column, user-built set and media
// account.
Item {
    id: scene
    width: 320
    height: 900

    CommonModelStandin { id: cm_server }
    ComMediaData { id: media_server }

    SignalSpy { id: spy }

    // A media data model whose configuration switches video comments off.
    Component {
        id: noCommentHost
        Item {
            property alias view: loader.item
            anchors.fill: parent
            QtObject {
                id: media_server
                function hasVodComment() { return false; }
                function getCurrentChannel() { return ""; }
            }
            Loader {
                id: loader
                anchors.fill: parent
                source: "qrc:/qml/playerviewmodule/SingleVideoView.qml"
            }
        }
    }

    TestCase {
        name: "OnDemandViews"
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
        // Positioners lay their children out before the next frame: clicks wait for it.
        function settle(view) {
            waitForRendering(view, 2000);
            return view;
        }
        function jsonArgs(model, name) {
            return model.callsOf(name).map(function (c) { return JSON.parse(c.args[0]); });
        }
        function argsOf(model, name) {
            return model.callsOf(name).map(function (c) { return c.args; });
        }
        function init() {
            for (var i = 0, list = [pc_server, pa_server, uc_server, cm_server]; i < list.length; ++i)
                list[i].clearCalls();
            pc_server.playstate = 0;
            cm_server.logined = false;
            media_server.setCurrentChannel("");
        }
        function episodes(from, to, extra) {
            var out = [];
            for (var i = from; i <= to; ++i) {
                var e = { "guid": "e" + i, "title": "Episode " + i };
                for (var key in extra || {})
                    e[key] = extra[key];
                out.push(e);
            }
            return out;
        }
        function page(list) {
            return JSON.stringify({ "data": { "list": list } });
        }
        function series(total, first) {
            var view = make("ProgramVideoView.qml");
            view.setAdid("ADS");
            view.loadData(JSON.stringify({ "data": { "id": "VS1", "title": "Series", "total": String(total),
                                                     "ep_count": String(total), "list": first } }), "", "");
            return settle(view);
        }
        function lastAsk() {
            var asks = jsonArgs(pa_server, "reqMoreVsetList");
            return asks[asks.length - 1];
        }

        // --- every view

        function mediumAccount(extra) {
            var account = { "logoImg": fixturePictures + "avatar.png", "besubscribed": "10", "vtotal": "3",
                            "mediaName": "Account", "isSubed": false, "mediaId": "M1" };
            for (var key in extra || {})
                account[key] = extra[key];
            return JSON.stringify({ "data": account });
        }
        function mediumVideos(list) {
            return JSON.stringify({ "data": list });
        }
        function loadView(kind, title, image) {
            var item = { "guid": "g1", "title": title, "image": image, "image1": image, "vduration": 60 };
            var view;
            switch (kind) {
            case "single":
                view = make("SingleVideoView.qml");
                view.loadData(JSON.stringify({ "title": title, "brief": "b" }), page([item]), "");
                break;
            case "series":
                view = make("ProgramVideoView.qml");
                view.loadData(JSON.stringify({ "data": { "id": "VS1", "title": title, "total": "1", "list": [item] } }),
                              "", page([item]));
                break;
            case "column":
                view = make("ColumnVideoView.qml");
                view.loadData(JSON.stringify({ "data": { "id": "C1", "title": title, "total": "1", "list": [item] } }),
                              "", page([item]));
                break;
            case "customize":
                view = make("CustomizeVideoView.qml");
                view.loadData(JSON.stringify({ "code": 200, "data": { "title": title, "videoList": [item] } }), "", "");
                break;
            case "medium":
                view = make("MediumVideoView.qml");
                view.loadData(mediumVideos([item]), mediumAccount({ "mediaName": title }), "M1");
                break;
            }
            return view;
        }

        function test_clickReportPrefixes_data() {
            return [
                { tag: "single video on load", kind: "single", path: "播放器-单视频-T" },
                { tag: "series episode", kind: "series", click: "episode0", path: "播放器-视频-T" },
                { tag: "column item", kind: "column", click: "columnItem0", path: "播放器-栏目-T" },
                { tag: "user-built set item", kind: "customize", click: "customizeItem0", path: "播放器-自建视频-T" },
                { tag: "media-account video", kind: "medium", click: "mediumVideo0", path: "播放器-媒体号-T" }
            ];
        }
        function test_clickReportPrefixes(data) {
            var view = settle(loadView(data.kind, "T", ""));
            if (data.click)
                mouseClick(part(view, data.click));
            compare(jsonArgs(pa_server, "reqClickEvent"), [{ "item": "T", "path": data.path }]);
        }

        function test_serviceMarkupAndLocalPostersStayHarmless_data() {
            return [
                { tag: "single video", kind: "single", title: "sourceTitle", poster: "recommendItem0" },
                { tag: "series", kind: "series", title: "sourceTitle", poster: "recommendItem0" },
                { tag: "column", kind: "column", title: "sourceTitle", poster: "recommendItem0" },
                { tag: "user-built set", kind: "customize", title: "sourceTitle", poster: "customizeItem0" },
                { tag: "media account", kind: "medium", title: "accountName", poster: "mediumVideo0" }
            ];
        }
        function test_serviceMarkupAndLocalPostersStayHarmless(data) {
            var view = loadView(data.kind, "<b>x</b>", "file:///etc/passwd");
            var title = part(view, data.title);
            compare(title.text, "<b>x</b>");
            compare(title.textFormat, Text.PlainText);
            var item = part(view, data.poster);
            compare(part(item, "title").text, "<b>x</b>");
            compare(part(item, "title").textFormat, Text.PlainText);
            compare(String(part(item, "poster").source), "qrc:/images/common/default.png");
        }

        function test_commentTabFollowsTheConfiguration() {
            var view = make("SingleVideoView.qml");
            compare(view.tabbarModel.map(function (e) { return e.name; }), ["视频", "详情", "评论"]);
            var host = createTemporaryObject(noCommentHost, scene);
            compare(host.view.tabbarModel.map(function (e) { return e.name; }), ["视频", "详情"]);
            var set = make("CustomizeVideoView.qml");
            compare(set.tabbarModel.map(function (e) { return e.name; }), ["播放列表", "详情", "评论"]);
        }

        function test_innerTabsSwitchOnlyToExistingTabs() {
            var view = make("SingleVideoView.qml");
            view.changeTabIndex(1);
            verify(part(view, "detailPage").visible);
            verify(!part(view, "sourcePage").visible);
            view.changeTabIndex(7);
            verify(part(view, "detailPage").visible);
            mouseClick(part(view, "tabButton0"));
            verify(part(view, "sourcePage").visible);
        }

        // The comments follow the playing video: a series' from its load, a single video's once it
        // plays, and either's next video when that plays.
        function test_commentTabShowsTheCommentsOfThePlayingItem_data() {
            return [
                { tag: "series: the playing video", kind: "series", item: "vid9" },
                { tag: "single video: none before it plays", kind: "single", item: "" }
            ];
        }
        function test_commentTabShowsTheCommentsOfThePlayingItem(data) {
            media_server.setCurrentChannel("vid9");
            var view = loadView(data.kind, "T", "");
            verify(!view.comment.view, "made only when the tab shows");
            view.changeTabIndex(2);
            verify(view.comment.view);
            compare(view.comment.view.strItemId, data.item);
            media_server.sigVideoItemIdChanged("v42");
            compare(view.comment.view.strItemId, "v42");
            media_server.sigVideoItemIdChanged("");
            compare(view.comment.view.strItemId, "v42");
        }

        // The icon advert keeps its bottom-right corner, and while it shows the pages end above
        // it: nothing the user reads or clicks (a list's rows, the comments, 发布) lies under it.
        function test_iconAdvertLeavesThePagesFree() {
            var view = settle(make("SingleVideoView.qml"));
            var bottomOf = function (item) { return item.mapToItem(view, 0, item.height).y; };
            var fullBottom = bottomOf(part(view, "sourcePage"));
            pa_server.sigSetIconAdData('{"imgurl":"http://127.0.0.1:9/icon.png","clickurl":"https://ads.example/a"}');
            settle(view);
            var ad = part(view, "iconAd");
            verify(ad.visible);
            var adTop = ad.mapToItem(view, 0, 0).y;
            compare(bottomOf(ad), view.height - 10, "the advert keeps its corner");
            verify(bottomOf(part(view, "sourcePage")) <= adTop, "the list ends above the advert");
            view.changeTabIndex(2);
            settle(view);
            verify(bottomOf(part(view, "commentTab")) <= adTop, "the comments end above the advert");
            verify(bottomOf(part(view, "chatSendButton")) <= adTop, "发布 is above the advert");
            compare(ad.mapToItem(view, 0, 0).y, adTop, "the advert does not move with the tab");
            mouseClick(part(ad, "iconAdClose"));
            settle(view);
            verify(!ad.visible);
            compare(bottomOf(part(view, "commentTab")), fullBottom, "closed, the pages reach the bottom again");
        }

        // --- single video

        function test_singleVideoReplaysAndMarksItsRecommendation() {
            var view = make("SingleVideoView.qml");
            view.loadData('{"title":"V","brief":"About"}', page([{ "guid": "r1", "title": "R1" }, { "guid": "r2", "title": "R2" }]), "");
            compare(part(view, "detailBrief").text, "About");
            view.changeCurrentPlayingVideoStatus("r2");
            verify(part(view, "recommendItem1").bPlaying);
            view.changeCurrentPlayingVideoStatus("other");
            verify(!part(view, "recommendItem1").bPlaying);
            view.playNextVideo();
            compare(pc_server.callsOf("play").length, 1);
            compare(view.comment.strItemId, "");
        }

        // --- series

        function test_seriesFetchesTheMissingEpisodes() {
            var view = series(45, episodes(1, 20));
            var asks = jsonArgs(pa_server, "reqMoreVsetList");
            compare(asks.length, 1);
            compare(asks[0].vsetId, "VS1");
            compare(asks[0].p, "1");
            compare(asks[0].n, "100");
            verify(asks[0].validTimestamp.length > 0);
            pa_server.sigMoreVSetList(asks[0].validTimestamp, page(episodes(1, 45)));
            var grid = part(view, "episodeGrid");
            compare(grid.count, 45);
            compare(pa_server.callsOf("reqMoreVsetList").length, 1);
            compare(part(view, "rangePager").tabModel.map(function (r) { return r.number; }), ["1-20", "21-40", "41-45"]);
            verify(part(view, "rangePager").visible);
        }

        function test_seriesStopsAskingWhenRepliesAddNothing() {
            var view = series(45, episodes(1, 20));
            pa_server.sigMoreVSetList(lastAsk().validTimestamp, page(episodes(1, 20)));
            compare(part(view, "episodeGrid").count, 20);
            compare(pa_server.callsOf("reqMoreVsetList").length, 1);
        }

        function test_seriesAsksAtMostOnceMoreThanItsPagesOfHundred() {
            var view = series(45, episodes(1, 20));
            pa_server.sigMoreVSetList(lastAsk().validTimestamp, page(episodes(1, 21)));
            compare(pa_server.callsOf("reqMoreVsetList").length, 2);
            pa_server.sigMoreVSetList(lastAsk().validTimestamp, page(episodes(21, 22)));
            compare(part(view, "episodeGrid").count, 22);
            compare(pa_server.callsOf("reqMoreVsetList").length, 2);
        }

        function test_seriesIgnoresAStalePage() {
            var view = series(45, episodes(1, 20));
            pa_server.sigMoreVSetList("1", page(episodes(21, 45)));
            compare(part(view, "episodeGrid").count, 20);
            pa_server.sigMoreVSetList(lastAsk().validTimestamp, page(episodes(21, 45)));
            compare(part(view, "episodeGrid").count, 45);
            // The same reply again is no longer awaited.
            pa_server.sigMoreVSetList(jsonArgs(pa_server, "reqMoreVsetList")[0].validTimestamp, page(episodes(46, 50)));
            compare(part(view, "episodeGrid").count, 45);
        }

        function test_seriesPageStartingWithTheLastEpisodeAddsNoDuplicate() {
            var view = series(45, episodes(1, 20));
            pa_server.sigMoreVSetList(lastAsk().validTimestamp, page(episodes(20, 45)));
            var grid = part(view, "episodeGrid");
            compare(grid.count, 45);
            var guids = grid.model.map(function (e) { return e.guid; });
            compare(guids.filter(function (g) { return g === "e20"; }).length, 1);
            compare(guids[20], "e21");
        }

        function test_seriesRangeScrollsTheGrid_data() {
            return [
                { tag: "second range", range: 1, start: 21, contentY: 4 * 52, rows: 4 },
                { tag: "last, short range", range: 2, start: 41, contentY: 8 * 52, rows: 1 },
                { tag: "first range", range: 0, start: 1, contentY: 0, rows: 4 }
            ];
        }
        function test_seriesRangeScrollsTheGrid(data) {
            var view = series(45, episodes(1, 45));
            mouseClick(part(view, "rangeButton" + data.range));
            var grid = part(view, "episodeGrid");
            compare(grid.contentY, data.contentY);
            compare(grid.height, data.rows * 52);
            verify(part(view, "rangeButton" + data.range).selected);
        }

        function test_seriesPlaysEpisodesAndWraps() {
            var list = episodes(1, 3, { "vip_flag": "2", "album_id": 7, "fc": "F", "url": "https://s/e" });
            list[2].title = 'Last "one"';
            var view = series(3, list);
            compare(part(view, "episode0").label, "1");
            view.changeCurrentPlayingVideoStatus("e3");
            verify(part(view, "episode2").bPlaying);
            compare(argsOf(pc_server, "hasPreOrNextVideo"), [[false, true]]);
            view.playNextVideo();
            compare(jsonArgs(pa_server, "reqPlayWebPageMedia"), [{
                "szItemId": "e1", "videoType": 2, "title": "Episode 1", "length": "", "vSourceType": 16,
                "videoSetId": "VS1", "sourceType": 3, "sharedUrl": "https://s/e", "vide": "",
                "eventType": "FirePlayEvent", "adid": "ADS", "fc": "F", "sc": "", "vipFlag": 2 }]);
            compare(argsOf(pa_server, "reqInterestListByItemId"), [["e1"]]);
            mouseClick(part(view, "episode2"));
            compare(jsonArgs(pa_server, "reqClickEvent")[1], { "item": 'Last "one"', "path": '播放器-视频-Last "one"' });
            verify(part(view, "episode2").bPlaying);
        }

        function test_seriesHighlightsReplaceAndPlayNext() {
            var view = series(2, episodes(1, 2));
            pa_server.sigInterestList(page([{ "guid": "h1", "title": "H1" }, { "guid": "h2", "title": "H2" }]));
            view.changeCurrentPlayingVideoStatus("h2");
            verify(part(view, "aspectItem1").bPlaying);
            view.playNextVideo();
            compare(jsonArgs(pa_server, "reqPlayWebPageMedia")[0].szItemId, "h1");
            pa_server.sigInterestList("");
            compare(part(view, "aspectItemList").count, 0);
        }

        // --- column

        function test_columnShowsFiveMoreAtATime() {
            var view = make("ColumnVideoView.qml");
            view.loadData(JSON.stringify({ "data": { "id": "C1", "title": "Col", "total": "30", "list": episodes(1, 3) } }), "", "");
            settle(view);
            mouseClick(part(view, "moreButton"));
            var ask = lastAsk();
            compare(ask.vsetId, "C1");
            compare(ask.p, 1);
            compare(ask.n, "10");
            pa_server.sigMoreVSetList(ask.validTimestamp, page(episodes(3, 10)));
            verify(findChild(view, "columnItem7"));
            verify(!findChild(view, "columnItem8"));
            compare(part(view, "columnItem3").title, "Episode 4");
            mouseClick(part(view, "moreButton"));
            pa_server.sigMoreVSetList(lastAsk().validTimestamp, page(episodes(1, 8)));
            verify(!findChild(view, "columnItem8"));
        }

        function test_columnPlaysFromTheFirstItemWithoutACurrentOne() {
            var view = make("ColumnVideoView.qml");
            view.loadData(JSON.stringify({ "data": { "id": "C1", "title": "Col", "list": episodes(1, 7) } }), "", "");
            verify(!findChild(view, "columnItem5"));
            view.playNextVideo();
            compare(jsonArgs(pa_server, "reqPlayWebPageMedia")[0].szItemId, "e1");
            compare(jsonArgs(pa_server, "reqPlayWebPageMedia")[0].sourceType, 2);
            view.changeCurrentPlayingVideoStatus("e5");
            verify(part(view, "columnItem4").bPlaying);
            view.playNextVideo();
            compare(jsonArgs(pa_server, "reqPlayWebPageMedia")[1].szItemId, "e1");
        }

        // --- user-built set

        function test_userBuiltSetLoads() {
            var hidden = make("CustomizeVideoView.qml");
            hidden.loadData('{"code":404}', "", "");
            verify(!hidden.visible);
            var view = make("CustomizeVideoView.qml");
            view.setAdid("ADC");
            view.loadData(JSON.stringify({ "code": 200, "data": { "title": "Mine", "brief": "B",
                "videoList": [{ "guid": "c1", "title": "C1", "cvid": "V1", "fc": 3 }, { "guid": "c2", "title": "C2" }] } }), "", "");
            verify(view.visible);
            compare(jsonArgs(pa_server, "reqPlayWebPageMedia"), [{
                "eventType": "FirePlayEvent", "szItemId": "c1", "title": "C1", "length": "", "videoType": 2,
                "adid": "ADC", "vide": "V1", "sourceType": 7, "vipFlag": "", "fc": "", "sc": "" }]);
            compare(pa_server.callsOf("reqClickEvent").length, 0);
            view.changeCurrentPlayingVideoStatus("c2");
            compare(argsOf(pc_server, "hasPreOrNextVideo"), [[false, true]]);
            view.playNextVideo();
            compare(jsonArgs(pa_server, "reqPlayWebPageMedia")[1].szItemId, "c1");
            compare(pa_server.callsOf("reqClickEvent").length, 1);
        }

        // --- media account

        function medium(videos, extra) {
            var view = make("MediumVideoView.qml");
            view.loadData(mediumVideos(videos), mediumAccount(extra), "M1");
            return settle(view);
        }
        function twoVideos() {
            return [{ "guid": "m1", "title": "One", "vduration": 3723, "likeCount": "4", "allowAd": 1 },
                    { "guid": "m2", "title": "Two", "vduration": 95, "likeCount": "0" }];
        }

        function test_mediumDurations() {
            var view = medium(twoVideos());
            compare(part(part(view, "mediumVideo0"), "duration").text, "1:02:03");
            compare(part(part(view, "mediumVideo1"), "duration").text, "01:35");
            verify(part(view, "likeCount0").visible);
            verify(!part(view, "likeCount1").visible);
        }

        function test_mediumFollowNeedsLogin() {
            var view = medium(twoVideos());
            mouseClick(part(view, "followButton"));
            var prompt = part(view, "loginPrompt");
            verify(prompt.visible);
            compare(prompt.dialogContent, "亲，登录后才能关注！");
            compare(pa_server.callsOf("reqAddSubscription").length, 0);
            prompt.sigConfirmed();
            compare(argsOf(uc_server, "reqLoginDialogShow"), [[true]]);
        }

        function test_mediumFollowReplies_data() {
            return [
                { tag: "followed", reply: { "code": 200, "msg": "Sucess", "status": "Sucess", "data": "Subed" }, followed: true, count: "11", toast: "关注成功" },
                { tag: "refused", reply: { "code": 500, "msg": "Sucess", "status": "Sucess", "data": "OK" }, followed: false, count: "10", toast: "关注失败" },
                { tag: "wrong answer", reply: { "code": 200, "msg": "Sucess", "status": "Sucess", "data": "No" }, followed: false, count: "10", toast: "关注失败" }
            ];
        }
        function test_mediumFollowReplies(data) {
            cm_server.logined = true;
            var view = medium(twoVideos());
            mouseClick(part(view, "followButton"));
            compare(part(view, "followText").text, "已关注");
            compare(part(view, "followerCount").text, "11");
            compare(jsonArgs(pa_server, "reqAddSubscription"), [{ "mid": "M1" }]);
            pa_server.sigReplyAddScription(data.followed, JSON.stringify(data.reply));
            compare(part(view, "followText").text, data.followed ? "已关注" : "关注");
            compare(part(view, "followerCount").text, data.count);
            compare(part(view, "promptText").text, data.toast);
        }

        function test_mediumUnfollowAsksFirst() {
            cm_server.logined = true;
            var view = medium(twoVideos(), { "isSubed": true });
            mouseClick(part(view, "followButton"));
            var confirm = part(view, "unfollowConfirm");
            verify(confirm.active);
            settle(view);
            compare(pa_server.callsOf("reqDelSubscription").length, 0);
            mouseClick(part(view, "unfollowCancel"));
            verify(!confirm.active);
            compare(part(view, "followText").text, "已关注");
            tryVerify(function () { return !confirm.visible; }, 2000);
            mouseClick(part(view, "followButton"));
            verify(confirm.active);
            settle(view);
            mouseClick(part(view, "unfollowOk"));
            verify(!confirm.active);
            compare(jsonArgs(pa_server, "reqDelSubscription"), [{ "mid": "M1" }]);
            compare(part(view, "followerCount").text, "9");
            pa_server.sigReplyDelScription(false, "");
            compare(part(view, "followText").text, "已关注");
            compare(part(view, "followerCount").text, "10");
            compare(part(view, "promptText").text, "取消关注失败");
        }

        function test_mediumLikes() {
            var view = medium(twoVideos());
            mouseClick(part(view, "likeButton0"));
            compare(part(view, "loginPrompt").dialogContent, "亲，登录后才能点赞！");
            part(view, "loginPrompt").close();
            tryVerify(function () { return !part(view, "loginPrompt").visible; }, 2000);
            cm_server.logined = true;
            mouseClick(part(view, "likeButton0"));
            compare(jsonArgs(pa_server, "reqAddLikeVideo"), [{ "itemId": "m1" }]);
            compare(part(view, "likeCount0").text, "5");
            compare(part(view, "likeButton0").tooltip, "已点赞");
            pa_server.sigReplyAddLikeVideo(true, '{"errcode":1}', "m1");
            compare(part(view, "likeCount0").text, "4");
            compare(part(view, "likeButton0").tooltip, "点赞");
            compare(part(view, "promptText").text, "点赞失败");
            mouseClick(part(view, "likeButton0"));
            pa_server.sigReplyAddLikeVideo(true, '{"errcode":0}', "m1");
            compare(part(view, "likeCount0").text, "5");
            compare(part(view, "promptText").text, "点赞成功");
            mouseClick(part(view, "likeButton0"));
            compare(jsonArgs(pa_server, "reqDelLikeVideo"), [{ "itemId": "m1" }]);
            compare(part(view, "likeCount0").text, "4");
            pa_server.sigReplyDelLikeVideo(true, "", "m1");
            compare(part(view, "likeCount0").text, "5");
            compare(part(view, "likeButton0").tooltip, "已点赞");
        }

        function test_mediumLikedInfoOfItsOwnAccountOnly() {
            var view = medium(twoVideos());
            var likes = JSON.stringify({ "likelist": [{ "guid": "m2", "already": "1", "like": "8" }] });
            pa_server.sigReplyMediaVideosLikedInfo(true, "M9", likes);
            compare(part(view, "likeButton1").tooltip, "点赞");
            pa_server.sigReplyMediaVideosLikedInfo(true, "M1", likes);
            compare(part(view, "likeButton1").tooltip, "已点赞");
            compare(part(view, "likeCount1").text, "8");
        }

        function test_mediumAsksAgainAfterLogin() {
            var view = medium(twoVideos());
            compare(pa_server.callsOf("reqMediaVideoLikedInfos").length, 0);
            uc_server.sigLogin("0", "", "", "", "", "", "");
            compare(pa_server.callsOf("reqSubscriptionInfo").length, 0);
            uc_server.sigLogin("1", "", "", "", "", "", "");
            compare(jsonArgs(pa_server, "reqSubscriptionInfo"), [{ "mid": "M1" }]);
            compare(jsonArgs(pa_server, "reqMediaVideoLikedInfos"),
                    [{ "VideoNumberId": "M1", "VideoNumberVideoGuIds": "m1,m2" }]);
            pa_server.sigMediaSubcriptionInfo(true, '{"data":{"isSubed":true}}');
            compare(part(view, "followText").text, "已关注");
        }

        function test_mediumPlaysItsVideos() {
            var view = medium(twoVideos());
            view.changeCurrentPlayingVideoStatus("m2");
            compare(argsOf(pc_server, "hasPreOrNextVideo"), [[false, true]]);
            view.playNextVideo();
            compare(jsonArgs(pa_server, "reqPlayWebPageMedia"), [{
                "szItemId": "m1", "title": "One", "length": "1:02:03", "vSourceType": 1, "videoType": 2,
                "vipFlag": "", "eventType": "FirePlayEvent", "sourceType": 8, "adid": "1", "fc": "", "sc": "" }]);
        }

        function test_mediumDialogsCloseWhenPlayChanges() {
            var view = medium(twoVideos());
            mouseClick(part(view, "followButton"));
            verify(part(view, "loginPrompt").visible);
            pc_server.playstate = 12;
            tryVerify(function () { return !part(view, "loginPrompt").visible; }, 2000);
        }
    }
}
