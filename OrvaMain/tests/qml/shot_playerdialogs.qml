import QtQuick 2.5
import QtTest 1.1
import ComMediaData 1.0
import "standins"

// The player's side pages and dialogs drawn with stand-in data: none is blank.
Item {
    id: scene
    width: 1200
    height: 700

    ComMediaData { id: media_server }

    Item { id: host; anchors.fill: parent }

    TestCase {
        name: "PlayerDialogScreenshots"
        when: windowShown

        readonly property real now: 1709712000

        function create(file, properties) {
            var c = Qt.createComponent(file);
            compare(c.status, Component.Ready, c.errorString());
            return createTemporaryObject(c, host, properties || {});
        }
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
        function shoot(surface, name) {
            wait(50);
            waitForRendering(surface, 3000);
            var image = grabImage(surface);
            verify(colours(image, 0, 0, image.width, image.height) > 1, name + ": more than one colour");
            var text = findChild(surface, name);
            verify(text !== null && text.visible && text.width > 0, name + " shows");
            var corner = text.mapToItem(surface, 0, 0);
            verify(colours(image, corner.x, corner.y, text.width, text.height) > 1, name + " is drawn");
        }

        function test_commentPanelWithThreeComments() {
            var panel = create("qrc:/qml/chatview/OrvaChatView.qml", { "height": 640, "nowSeconds": now, "strItemId": "v1" });
            var list = [];
            for (var i = 1; i <= 3; ++i)
                list.push({ "pid": "p" + i, "tid": "t" + i, "author": "观众" + i, "authorid": "a" + i,
                            "message": "第" + i + "条评论，精彩！", "dateline": String(now - i * 600), "agree": "1" });
            po_server.sigLiveTalkInfo("1", JSON.stringify(list));
            tryVerify(function () { return findChild(panel, "comment_2") !== null; }, 2000);
            shoot(panel, "commentMessage");
        }

        function test_programmeGuideWithADay() {
            media_server.setEpgProgramTitle("凯途一套");
            var dialog = create("qrc:/qml/epg/OrvaProgramInfoPage.qml", { "bPlayer": true, "nType": 1 });
            dialog.open();
            var body = findChild(dialog, "dialogBody");
            tryCompare(body, "visible", true, 2000);
            var day = [];
            var states = ["回看", "回看", "正在直播", "预约", "已预约", "预约"];
            for (var i = 0; i < states.length; ++i)
                day.push({ "programId": "p" + i, "programName": "节目" + i, "programStatTime": "2024030608" + i + "0",
                           "programEndTime": "2024030609" + i + "0", "programShowTime": "0" + (8 + i) + ":00",
                           "programStatus": states[i] });
            po_server.sigEPGInfo(JSON.stringify(day));
            var dates = [];
            for (var d = 0; d < 7; ++d)
                dates.push({ "showDate": d === 5 ? "今天" : "3月" + d + "日", "reqDate": "2024030" + d });
            po_server.sigEPGDataInfo(JSON.stringify(dates));
            tryVerify(function () { return findChild(dialog, "epgProgramCell_5") !== null; }, 2000);
            shoot(body, "epgProgramName");
            shoot(body, "headerTitle");
        }

        function test_buyPackageDialogWithItsPage() {
            var dialog = create("qrc:/qml/player/KtBuyChargePackagePopupDialog.qml", {
                "webPageSource": Qt.resolvedUrl("standins/PaymentPageStandin.qml") });
            dialog._Open(host, null, null, null, 2);
            var panel = findChild(dialog, "buyPanel");
            tryCompare(findChild(dialog, "paymentWebLoader"), "status", Loader.Ready, 2000);
            shoot(panel, "activateLink");
            shoot(panel, "paymentPageText");
        }
    }
}
