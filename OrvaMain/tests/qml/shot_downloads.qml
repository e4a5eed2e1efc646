import QtQuick 2.5
import QtTest 1.1
import "standins"
import "qrc:/qml/download/DownLoadPicker.js" as PICKER

// Each download page and dialog drawn with stand-in data: the picture is not blank and its
// title shows.
Item {
    id: scene
    width: 1100
    height: 700

    property var uc_server: userCenter
    property var pa_server: playList
    property var cm_server: commonModel
    property var media_server: mediaData
    DownloadUserCenterStandin { id: userCenter }
    DownloadPlayListStandin { id: playList }
    CommonModelStandin { id: commonModel }
    MediaServerStandin { id: mediaData; downLoadTitle: "新闻联播"; videoVsId: "VS1" }

    Item { id: host; anchors.fill: parent }
    Loader { id: pickerLoader; anchors.fill: parent }

    TestCase {
        name: "DownloadScreenshots"
        when: windowShown

        function colours(image, x0, y0, w, h) {
            var seen = {};
            var count = 0;
            var step = Math.max(1, Math.floor(Math.min(w, h) / 40));
            for (var y = Math.max(0, Math.floor(y0)); y < Math.min(image.height, y0 + h); y += step) {
                for (var x = Math.max(0, Math.floor(x0)); x < Math.min(image.width, x0 + w); x += step) {
                    var key = String(image.pixel(x, y));
                    if (!seen[key]) {
                        seen[key] = true;
                        ++count;
                    }
                }
            }
            return count;
        }
        function episodes(count, downloaded) {
            var list = [];
            for (var i = 0; i < count; ++i)
                list.push({ "videoId": "v" + i, "videoTitle": "第" + (i + 1) + "集", "videoIndex": String(i + 1),
                            "isDownload": i < downloaded ? 1 : 0, "isSelected": 0 });
            return list;
        }
        function create(file, properties) {
            var c = Qt.createComponent(file);
            compare(c.status, Component.Ready, c.errorString());
            return createTemporaryObject(c, host, properties || {});
        }
        function entries() {
            return JSON.stringify([
                { "itemId": "a", "itemTitle": "第1集", "itemPicture": "", "itemStatus": 0, "itemPercent": "45", "itemSpeed": "120KB/s" },
                { "itemId": "b", "itemTitle": "第2集", "itemPicture": "", "itemStatus": 1, "itemPercent": "10", "itemSpeed": "0KB/s" },
                { "itemId": "c", "itemTitle": "第3集", "itemPicture": "", "itemStatus": 3, "itemPercent": "100", "itemSpeed": "0KB/s" }
            ]);
        }

        function test_page_data() {
            return [
                { tag: "settings", file: "qrc:/qml/dialog/UserDownSettingDialog.qml", title: "下载设置",
                  after: function () {
                      userCenter.sigDownSettingInfo("1", "", JSON.stringify({ "downloadPath": "/home/u/Video/RAVO",
                          "isHdResource": false, "isAutoDownload": true, "maxDownloadCount": 3, "isDownOkNotTip": false }));
                  } },
                { tag: "missing file", file: "qrc:/qml/dialog/UserDownMediaMissDialog.qml", title: "提示" },
                { tag: "finished notice", file: "qrc:/qml/dialog/DialogDownMsg.qml", window: true, title: "下载完成",
                  titleName: "noticeTitle", show: function (item) { item.showNotice("新闻联播", "v1"); } },
                { tag: "set", file: "qrc:/qml/usercenter/userdownload/UserDownDetialListDialog.qml", title: "凯途影音下载-剧名",
                  show: function (item) {
                      item.openSet("S1", "剧名", 2);
                      userCenter.sigGetDownMediaListByMediaSetId("1", "OK", "S1", entries());
                  } },
                { tag: "download tab", file: "qrc:/qml/usercenter/userdownload/KtUserCenterUserDownloadTabPage.qml",
                  page: true, title: "视频集",
                  titleItem: function (item) { return findChild(findChild(item, "columnsSection"), "headerTitle"); },
                  after: function () {
                      userCenter.sigDownMediaList("1", "加载成功！", 0, JSON.stringify([
                          { "itemId": "a", "itemTitle": "新闻联播", "itemPicture": "", "itemStatus": 0, "itemPercent": "45",
                            "itemSpeed": "120KB/s", "itemIsVsVideo": 0, "cs": "" },
                          { "itemId": "b", "itemTitle": "天气预报", "itemPicture": "", "itemStatus": 1, "itemPercent": "10",
                            "itemSpeed": "0KB/s", "itemIsVsVideo": 0, "cs": "" },
                          { "itemId": "S1", "itemTitle": "剧名", "itemPicture": "", "itemStatus": 0, "itemPercent": "2/5",
                            "itemSpeed": "0KB/s", "itemIsVsVideo": 1, "cs": "0" },
                          { "itemId": "S2", "itemTitle": "纪录片", "itemPicture": "", "itemStatus": 3, "itemPercent": "5/5",
                            "itemSpeed": "0KB/s", "itemIsVsVideo": 1, "cs": "" }
                      ]));
                  } },
                { tag: "picker, list", kind: 4, title: "凯途影音下载 新闻联播",
                  after: function () { playList.sigGetDownloadListInfo("1", JSON.stringify(episodes(12, 2)), 40); } },
                { tag: "picker, series", kind: 5, title: "凯途影音下载 新闻联播",
                  after: function () { playList.sigGetDownloadEpisodeInfo("1", JSON.stringify(episodes(30, 4))); } },
                { tag: "picker, single", kind: 3, title: "凯途影音下载",
                  after: function () { userCenter.sigAddDownMediaOk("1", "成功", "v1", "{}"); } }
            ];
        }
        function test_page(data) {
            var item;
            var surface;
            if (data.kind) {
                PICKER.openPicker(pickerLoader, data.kind);
                item = pickerLoader.item;
                if (data.after)
                    data.after(item);
                surface = findChild(item, "dialogBody");
                tryCompare(surface, "visible", true, 2000);
            } else if (data.page) {
                item = create(data.file, { "width": host.width, "height": host.height, "pageWidth": host.width - 10,
                                           "dlgLoader": pickerLoader });
                data.after(item);
                surface = item;
            } else {
                item = create(data.file);
                if (data.window) {
                    data.show(item);
                    tryCompare(item.contentItem, "width", item.width, 3000);
                    surface = item.contentItem;
                } else {
                    if (data.show)
                        data.show(item);
                    else
                        item.open();
                    surface = findChild(item, "dialogBody");
                    tryCompare(surface, "visible", true, 2000);
                }
                if (data.after)
                    data.after(item);
            }
            var title = data.titleItem ? data.titleItem(item) : findChild(surface, data.titleName || "headerTitle");
            verify(title !== null, "the title item");
            verify(String(title.text).indexOf(data.title) === 0, title.text);
            wait(50);
            waitForRendering(surface, 3000);
            var image = grabImage(surface);
            verify(colours(image, 0, 0, image.width, image.height) > 1, "more than one colour");
            var corner = title.mapToItem(surface, 0, 0);
            verify(title.visible && title.width > 0 && title.height > 0, "the title shows");
            verify(colours(image, corner.x, corner.y, title.width, title.height) > 1, "the title is drawn");
            if (data.window)
                item.close();
            pickerLoader.source = "";
        }
    }
}
