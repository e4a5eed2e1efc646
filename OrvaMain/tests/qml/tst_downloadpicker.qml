import QtQuick 2.5
import QtTest 1.1
import "standins"
import "qrc:/qml/download/DownLoadPicker.js" as PICKER

Item {
    id: scene
    width: 900
    height: 700

    property var uc_server: userCenter
    property var pa_server: playList
    property var cm_server: commonModel
    property var media_server: mediaData
    DownloadUserCenterStandin { id: userCenter }
    DownloadPlayListStandin { id: playList }
    CommonModelStandin { id: commonModel }
    MediaServerStandin { id: mediaData; downLoadTitle: "新闻联播"; videoVsId: "VS1" }

    Loader { id: dialogLoader; anchors.fill: parent }

    TestCase {
        name: "DownloadPicker"
        when: windowShown

        function init() {
            dialogLoader.source = "";
            userCenter.clearCalls();
            userCenter.reqClearSelectDownVideoInfo();
            userCenter.clearCalls();
            playList.clearCalls();
            commonModel.clearCalls();
            commonModel.isFullScreen = false;
            commonModel.logined = false;
        }
        function names(calls) {
            return calls.map(function (c) { return c.name; });
        }
        // count episodes, of which the first `downloaded` are in the download list already.
        function episodes(count, downloaded, from) {
            var list = [];
            for (var i = 0; i < count; ++i) {
                var n = (from || 0) + i + 1;
                list.push({ "videoId": "v" + n, "videoVsid": "VS1", "videoTitle": "第" + n + "集", "videoInfo": "i" + n,
                            "videoSnapImg": "http://127.0.0.1:9/" + n + ".jpg", "videoUrl": "u", "videoCid": "c",
                            "videoIndex": String(n), "videoPosition": "0", "videoOrder": String(n),
                            "videoSetImg": "s", "videoSetTitle": "集", "isDownload": i < downloaded ? 1 : 0,
                            "isSelected": 0 });
            }
            return list;
        }
        function open(kind) {
            PICKER.openPicker(dialogLoader, kind);
            return dialogLoader.item;
        }
        function listPage(rows, total) {
            var page = open(4);
            playList.sigGetDownloadListInfo("1", JSON.stringify(rows), total === undefined ? rows.length : total);
            userCenter.clearCalls();
            return page;
        }
        function row(page, id) {
            // The grid makes its rows when it next lays out.
            tryVerify(function () { return findChild(page, "row_" + id) !== null; }, 2000, "row " + id);
            return findChild(page, "row_" + id);
        }

        function test_openingByKind_data() {
            return [
                { tag: "single", kind: 3, file: "DownLoadSingleVideoPage.qml", opened: false, size: [400, 180] },
                { tag: "list", kind: 4, file: "DownLoadListPage.qml", opened: true, size: [445, 322] },
                { tag: "series", kind: 5, file: "DownLoadEpisodePage.qml", opened: true, size: [445, 375] },
                { tag: "column", kind: 6, file: "DownLoadListPage.qml", opened: true, size: [445, 400] },
                { tag: "live", kind: 1, file: "", opened: false }
            ];
        }
        function test_openingByKind(data) {
            userCenter.reqSaveSelectDownVideoInfo("old", "{}");
            var page = open(data.kind);
            compare(userCenter.selectedKeys(), [], "the selection starts empty");
            if (data.file === "") {
                compare(dialogLoader.status, Loader.Null);
                compare(playList.calls.length, 0);
                return;
            }
            verify(String(dialogLoader.source).indexOf(data.file) > 0);
            compare(page.downloadType, data.kind);
            compare(page.active, data.opened);
            compare([page.dialogWidth, page.dialogHeight], data.size);
            compare(names(playList.calls), ["reqDownloadlistInfo"]);
        }

        function test_selectAllSkipsDownloadedRows() {
            var page = listPage(episodes(60, 5));
            compare(findChild(page, "singleMessage"), null);
            verify(!findChild(page, "startButton").enabled);
            mouseClick(findChild(page, "selectAll"));
            compare(userCenter.callsOf("reqSaveSelectDownVideoInfo").length, 55);
            compare(userCenter.selectedKeys().length, 55);
            verify(userCenter.selectedKeys().indexOf("v3") < 0, "downloaded rows stay out");
            verify(findChild(page, "startButton").enabled);
            verify(page.allTicked);
            var chosen = JSON.parse(userCenter.selection["v6"]);
            compare(chosen, { "videoCid": "c", "videoId": "v6", "videoSnapImg": "http://127.0.0.1:9/6.jpg",
                              "videoTitle": "第6集", "videoVsid": "VS1", "videoOrder": "6", "videoSetImg": "s",
                              "videoSetTitle": "集", "videoInfo": "i6" });
            mouseClick(row(page, "v6"));
            compare(userCenter.selectedKeys().length, 54);
            verify(!page.allTicked);
            verify(findChild(page, "startButton").enabled);
            mouseClick(findChild(page, "selectAll"));
            mouseClick(findChild(page, "selectAll"));
            compare(userCenter.selectedKeys().length, 0, "unticking all empties the selection");
            verify(!findChild(page, "startButton").enabled);
        }

        function test_allDownloadedShowsTickedAndStartStaysOff() {
            var page = listPage(episodes(4, 4));
            verify(page.allTicked);
            verify(!findChild(page, "startButton").enabled);
            mouseClick(findChild(page, "selectAll"));
            compare(userCenter.selectedKeys(), []);
            verify(!findChild(page, "startButton").enabled);
        }

        function test_tickAndUntickLeavesNoEntry() {
            var page = listPage(episodes(3, 0));
            mouseClick(row(page, "v2"));
            compare(userCenter.selectedKeys(), ["v2"]);
            verify(row(page, "v2").ticked);
            mouseClick(row(page, "v2"));
            compare(userCenter.selectedKeys(), []);
            compare(names(userCenter.calls), ["reqSaveSelectDownVideoInfo", "reqDeleteSelectDownVideoInfo"]);
        }

        function test_downloadedRowTellsForAWhile() {
            var page = listPage(episodes(3, 1));
            page.noticeInterval = 150;
            var notice = findChild(page, "pickerNotice");
            mouseClick(row(page, "v1"));
            verify(page.noticeShown && notice.visible);
            compare(notice.text, "视频正在下载");
            compare(userCenter.calls.length, 0, "nothing is ticked");
            tryCompare(page, "noticeShown", false, 1000);
            verify(!notice.visible);
        }

        function test_startHandsOverAndCloses() {
            var page = listPage(episodes(3, 0), 100);
            page.moreInterval = 100;
            mouseClick(findChild(page, "loadMore"));
            compare(page.page, 2);
            playList.sigPlaylistExpandInfo("1", JSON.stringify(episodes(2, 0, 3)));
            mouseClick(row(page, "v4"));
            mouseClick(findChild(page, "startButton"));
            compare(userCenter.callsOf("reqStartDownLoadVideos").length, 1);
            verify(!page.active);
            compare(page.page, 1);
        }

        function test_morePages() {
            var page = listPage(episodes(3, 0), 10);
            page.moreInterval = 150;
            var more = findChild(page, "loadMore");
            verify(more.visible, "fewer rows than the set holds");
            mouseClick(more);
            compare(playList.callsOf("reqGetPlaylistTableInfo")[0].args, ["VS1", 2, 30]);
            verify(!more.enabled);
            verify(!page.isLoadFinshed);
            // Too late: given up, and the late page is not added.
            tryCompare(page, "isLoadFinshed", true, 1000);
            compare(page.page, 1);
            verify(more.enabled);
            playList.sigPlaylistExpandInfo("1", JSON.stringify(episodes(3, 0, 3)));
            compare(page.rows.count, 3);
            compare(page.page, 1);
            // In time: appended, rows already listed are not listed twice.
            mouseClick(more);
            playList.sigPlaylistExpandInfo("1", JSON.stringify(episodes(4, 0, 2)));
            compare(page.rows.count, 6);
            compare(page.page, 2);
            verify(more.enabled && more.visible);
            // An empty page ends the list.
            mouseClick(more);
            playList.sigPlaylistExpandInfo("0", "");
            compare(page.page, 2);
            verify(!more.visible);
        }

        function test_noListShowsTheError_data() {
            return [
                { tag: "list error signal", kind: 4, fail: function () { playList.sigGetDownloadError(); } },
                { tag: "list refused", kind: 4, fail: function () { playList.sigGetDownloadListInfo("0", "", 0); } },
                { tag: "list not JSON", kind: 4, fail: function () { playList.sigGetDownloadListInfo("1", "{x", 3); } },
                { tag: "series error signal", kind: 5, fail: function () { playList.sigGetDownloadError(); } },
                { tag: "series refused", kind: 5, fail: function () { playList.sigGetDownloadEpisodeInfo("0", ""); } }
            ];
        }
        function test_noListShowsTheError(data) {
            var page = open(data.kind);
            verify(findChild(page, "pickerBusy").running);
            data.fail();
            verify(!findChild(page, "pickerBusy").running);
            var error = findChild(page, "pickerError");
            verify(error.visible);
            compare(error.text, "无法获取节目信息");
        }

        function test_seriesShowsNumbersAndDisablesDownloaded() {
            var page = open(5);
            playList.sigGetDownloadEpisodeInfo("1", JSON.stringify(episodes(3, 1)));
            compare(page.programtitle, "新闻联播");
            var done = row(page, "v1");
            verify(!done.enabled);
            compare(done.imageSource, "qrc:/images/download/dl_select_episode_item_disable.png");
            var other = row(page, "v2");
            compare(findChild(other, "episodeNumber").text, "2");
            compare(findChild(other, "episodeTip").showtip, "第2集");
            mouseClick(other);
            compare(userCenter.selectedKeys(), ["v2"]);
            verify(JSON.parse(userCenter.selection["v2"]).videoInfo === undefined, "the series page adds no description");
            mouseClick(done);
            compare(userCenter.selectedKeys(), ["v2"]);
        }

        function test_singleAddsAndTellsHowItWent_data() {
            return [
                { tag: "added", code: "1", text: "您选择的视频已经添加到“我的下载”进行下载" },
                { tag: "already there", code: "105", text: "下载列表已包含该同名视频" },
                { tag: "disk full", code: "103", text: "磁盘已满" },
                { tag: "other", code: "0", text: "" }
            ];
        }
        function test_singleAddsAndTellsHowItWent(data) {
            var page = open(3);
            var list = '[{"videoId":"v1","videoTitle":"<i>x</i>"}]';
            playList.sigGetDownloadSignleInfo("0", list);
            compare(userCenter.callsOf("reqAddOneDownMedia").length, 0);
            playList.sigGetDownloadSignleInfo("1", list);
            compare(userCenter.callsOf("reqAddOneDownMedia")[0].args, [list]);
            verify(!page.active, "nothing opens until the model answers");
            userCenter.sigAddDownMediaOk(data.code, "", "", "");
            verify(page.active);
            compare(findChild(page, "singleMessage").text, data.text);
            mouseClick(findChild(page, "okButton"));
            verify(!page.active);
        }

        // Logged in, the page shows at once that the adding runs, before the model's answer
        // (which takes the service seconds), and then how it went; a list that does not come
        // ends the wait with the error.
        function test_singleShowsAtOnceWhileAdding_data() {
            return [
                { tag: "added", end: function () { userCenter.sigAddDownMediaOk("1", "", "", ""); },
                  text: "您选择的视频已经添加到“我的下载”进行下载", error: false },
                { tag: "already there", end: function () { userCenter.sigAddDownMediaOk("105", "", "", ""); },
                  text: "下载列表已包含该同名视频", error: false },
                { tag: "no list", end: function () { playList.sigGetDownloadError(); }, text: "", error: true },
                { tag: "list refused", end: function () { playList.sigGetDownloadSignleInfo("0", ""); },
                  text: "", error: true }
            ];
        }
        function test_singleShowsAtOnceWhileAdding(data) {
            commonModel.logined = true;
            var page = open(3);
            verify(page.active, "open before any answer");
            verify(findChild(page, "pickerBusy").running);
            compare(findChild(page, "singleMessage").text, "正在添加到“我的下载”…");
            playList.sigGetDownloadSignleInfo("1", '[{"videoId":"v1"}]');
            verify(page.active);
            data.end();
            verify(page.active);
            verify(!findChild(page, "pickerBusy").running);
            compare(findChild(page, "singleMessage").text, data.text);
            compare(findChild(page, "pickerError").visible, data.error);
        }

        function test_myDownloadsLeavesFullScreen_data() {
            return [ { tag: "full screen", full: true, calls: ["reqShowHeader", "reqChangeCurrentTab", "reqShowNormalOrva"] },
                     { tag: "window", full: false, calls: ["reqChangeCurrentTab", "reqShowNormalOrva"] } ];
        }
        function test_myDownloadsLeavesFullScreen(data) {
            commonModel.isFullScreen = data.full;
            var page = open(3);
            userCenter.sigAddDownMediaOk("1", "", "", "");
            commonModel.clearCalls();
            mouseClick(findChild(page, "myDownloadsButton"));
            compare(names(commonModel.calls), data.calls);
            compare(commonModel.callsOf("reqChangeCurrentTab")[0].args, [200, 4]);
            verify(!page.active);
        }
    }
}
