import QtQuick 2.5
import QtTest 1.1
import "standins"

// The player window and the start page drawn on the X display.
Item {
    id: scene
    width: 800
    height: 500

    CommonModelStandin { id: cm_server }

    TestCase {
        name: "PlayerWindowScreenshot"
        when: windowShown

        function colours(image) {
            var seen = {};
            var count = 0;
            for (var y = 0; y < image.height; y += 4) {
                for (var x = 0; x < image.width; x += 4) {
                    var key = String(image.pixel(x, y));
                    if (!seen[key]) {
                        seen[key] = true;
                        ++count;
                    }
                }
            }
            return count;
        }

        function test_playerWindowIsDrawn() {
            media_server.mediaType = 2;
            media_server.mediaTitleInfo = "Title";
            var c = Qt.createComponent("qrc:/qml/player/OrvaMiniPlayer.qml");
            compare(c.status, Component.Ready, c.errorString());
            var w = createTemporaryObject(c, scene);
            cm_server.sigShowPlayer();
            tryCompare(w, "visible", true, 2000);
            w.page.playKind = "VOD";
            w.page.setPageState("state_media_vod");
            w.page.background.visible = false;
            compare(w.page.barManager.state, "state_media_vod");
            waitForRendering(w.contentItem);
            var image = grabImage(w.contentItem);
            verify(colours(image) > 1, "colours: " + colours(image));
        }

        function test_startPageIsDrawn() {
            media_server.hasCmsAd = false;
            media_server.hasStartPageAd = true;
            media_server.startPageAdData = "imageadhttps://ad.example/p.jpg`https://ad.example/c";
            var c = Qt.createComponent("qrc:/qml/startpage/OrvaStartPage.qml");
            compare(c.status, Component.Ready, c.errorString());
            var page = createTemporaryObject(c, scene, { "width": 800, "height": 500, "tickInterval": 3600000,
                                                         "adViewSource": Qt.resolvedUrl("standins/AdViewStandin.qml") });
            findChild(page, "startPageAdView").item.adLoaded();
            verify(findChild(page, "startPageCountdown").visible);
            waitForRendering(page);
            var image = grabImage(page);
            verify(colours(image) > 1, "colours: " + colours(image));
        }
    }
}
