import QtQuick 2.5
import QtTest 1.1
import "standins"

// Each user-center page and its dialogs drawn with stand-in data: the picture is not blank.
Item {
    id: scene
    width: 1000
    height: 700

    CommonModelStandin { id: cm_server }
    Item { id: host; anchors.fill: parent }
    Loader { id: dialogs; anchors.fill: parent; z: 5 }

    TestCase {
        name: "UserCenterScreenshots"
        when: windowShown

        function colours(image) {
            var seen = {};
            var count = 0;
            var step = Math.max(1, Math.floor(Math.min(image.width, image.height) / 40));
            for (var y = 0; y < image.height; y += step) {
                for (var x = 0; x < image.width; x += step) {
                    var key = String(image.pixel(x, y));
                    if (!seen[key]) {
                        seen[key] = true;
                        ++count;
                    }
                }
            }
            return count;
        }
        function create(file, properties) {
            var c = Qt.createComponent(file);
            compare(c.status, Component.Ready, c.errorString());
            return createTemporaryObject(c, host, properties);
        }
        function history() {
            var list = [];
            for (var i = 0; i < 6; ++i)
                list.push({ "vid": "v" + i, "vsId": "", "title": "历史节目" + i, "playUrl": "", "type": 2,
                            "length": "100", "position": "00:10:0" + i, "imgUrl": "" });
            return JSON.stringify(list);
        }
        function favourites() {
            return JSON.stringify([{ "vid": "v1", "vsId": "", "title": "收藏节目", "type": 2, "imgUrl": "" },
                                   { "vid": "v2", "vsId": "", "title": "另一个", "type": 2, "imgUrl": "" }]);
        }

        function test_page_data() {
            return [
                { tag: "history", file: "qrc:/qml/usercenter/userhistory/UserHistoryPage.qml", title: "todayHeader",
                  fill: function () { uc_server.sigSetHistoryInfo("1", "", 0, history()); } },
                { tag: "history, empty", file: "qrc:/qml/usercenter/userhistory/UserHistoryPage.qml", title: "pageEmptyImage",
                  fill: function () { uc_server.sigSetHistoryInfo("1", "", 0, "[]"); } },
                { tag: "favourites", file: "qrc:/qml/usercenter/usersave/UserSavePage.qml", title: "singleSection",
                  fill: function () { uc_server.sigSetFavorInfo("1", "", 2, 1, 2, favourites()); } },
                { tag: "subscriptions", file: "qrc:/qml/usercenter/userbook/UserBookPage.qml", title: "bookBar",
                  fill: function () {
                      uc_server.sigBookMediaData("1", "", JSON.stringify([
                          { "scheduleId": "202605042357ketu1", "scheduleUITime": "今天 23:57",
                            "scheduleTitle": "晚间新闻", "scheduleChannel": "一台" }]));
                  } },
            ];
        }
        function test_page(data) {
            var page = create(data.file, { "width": 1000, "height": 700, "pageWidth": 990, "dlgLoader": dialogs });
            data.fill();
            var marker = findChild(page, data.title);
            tryCompare(marker, "visible", true, 3000);
            waitForRendering(page, 3000);
            verify(colours(grabImage(page)) > 1, "more than one colour");
        }

        function test_detailDialog() {
            var dialog = create("qrc:/qml/usercenter/usersave/UserSaveMediaSetDetailDialog.qml",
                                { "dialogTitle": "合集", "mediaSetId": "set1", "mediaSaveType": 1 });
            dialog.open();
            pa_server.sigSavePageMediaSetList("1", "", "set1", 1,
                JSON.stringify({ "videVsTitle": "合集", "videoVsDesc": "简介", "videoVsPlayTime": "2026-05-04",
                                 "videoVsCount": 3, "videoVsImg": "" }),
                JSON.stringify([{ "videoTitle": "第1集" }, { "videoTitle": "第2集" }, { "videoTitle": "第3集" }]), "");
            var body = findChild(dialog, "dialogBody");
            tryCompare(body, "visible", true, 2000);
            waitForRendering(body, 3000);
            verify(colours(grabImage(body)) > 1);
        }

        function test_reminderWindow() {
            var window = create("qrc:/qml/dialog/DialogBookMsg.qml", { "closeInterval": 60000 });
            uc_server.sigBookMediaPlayUpdate("1", "", "202605042357ketu1", JSON.stringify(
                { "scheduleId": "202605042357ketu1", "scheduleTitle": "晚间新闻", "scheduleChannel": "一台" }));
            tryCompare(window.contentItem, "width", 255, 3000);
            waitForRendering(window.contentItem, 3000);
            verify(colours(grabImage(window.contentItem)) > 1);
            window.hideNotice();
        }
    }
}
