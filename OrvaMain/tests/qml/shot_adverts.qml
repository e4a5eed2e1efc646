import QtQuick 2.5
import QtTest 1.1
import ComMediaData 1.0
import "standins"

// The advert views drawn on the X display with a JPEG advert from a loopback server: banner,
// corner, pause view, pop-up window and the countdown box each hold a picture.
Item {
    id: scene
    width: 1000
    height: 700

    ComMediaData { id: media_server }
    RecordingStandin {
        id: pa_server
        signal sigCloseAd(int adType)
        function getScreenWidth() { return 1000; }
        function getScreenHeight() { return 700; }
        function showAdvert(adType) { record("showAdvert", [adType]); }
        function closeAdvert(adType) { record("closeAdvert", [adType]); }
    }
    RecordingStandin {
        id: pc_server
        signal stopped()
        signal playing()
        function setAdMuted(muted) { record("setAdMuted", [muted]); }
    }
    RecordingStandin {
        id: cm_server
        function bFreeWebengine() { return false; }
    }

    TestCase {
        name: "AdvertScreenshots"
        when: windowShown

        readonly property string image: "imagead" + (fixturePictures + "advert.jpg") + "`https://c.test/go"

        function colours(item) {
            var picture = grabImage(item);
            var seen = {};
            var count = 0;
            for (var y = 0; y < picture.height; y += 2) {
                for (var x = 0; x < picture.width; x += 3) {
                    var key = String(picture.pixel(x, y));
                    if (!seen[key]) {
                        seen[key] = true;
                        ++count;
                    }
                }
            }
            return count;
        }
        // The served picture's yellow band is on screen, not only the view's own marks.
        function showsPicture(item) {
            var picture = grabImage(item);
            for (var y = 0; y < picture.height; y += 2) {
                for (var x = 0; x < picture.width; x += 3) {
                    var c = picture.pixel(x, y);
                    if (c.r > 0.8 && c.g > 0.6 && c.b < 0.4)
                        return true;
                }
            }
            return false;
        }
        function shown(file, properties) {
            var c = Qt.createComponent("qrc:/qml/ad/" + file);
            compare(c.status, Component.Ready, c.errorString());
            return createTemporaryObject(c, scene, properties || {});
        }
        function drawnAdvert(view, area) {
            verify(view.isImage && String(view.imageSource) !== "", "no picture");
            tryCompare(view, "imageStatus", Image.Ready, 10000);
            var grabbed = area || view;
            tryVerify(function () { return colours(grabbed) > 1; }, 5000, "colours: " + colours(grabbed));
            verify(showsPicture(grabbed));
        }

        function test_banner() {
            media_server.setBannerData(image);
            drawnAdvert(shown("OrvaAdBanner.qml", { "y": 10 }));
        }
        function test_corner() {
            media_server.setCornerData(image);
            drawnAdvert(shown("OrvaAdCorner.qml", { "y": 100 }));
        }
        function test_pause() {
            var holder = shown("OrvaAdPause.qml");
            media_server.setPauseData(image);
            verify(holder.item);
            // The loader is the view's place in the scene.
            drawnAdvert(holder.item, holder);
        }
        function test_popUp() {
            media_server.setPopData(image);
            var pop = shown("OrvaAdPop.qml");
            tryVerify(function () { return pop.visible; }, 5000);
            // Qt's threaded render loop crashes grabbing a window that is shown but not yet
            // exposed; a drawn frame means it is.
            waitForRendering(pop.contentItem, 5000);
            drawnAdvert(pop.advert);
            tryVerify(function () { return colours(pop.contentItem) > 1; }, 5000);
        }
        function test_countdown() {
            var box = shown("OrvaAdTimer.qml", { "x": 20, "y": 400, "m_toastInterval": 15 });
            tryVerify(function () { return colours(box) > 1; }, 5000, "colours: " + colours(box));
        }
    }
}
