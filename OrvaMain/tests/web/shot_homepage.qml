import QtQuick 2.5
import QtTest 1.1

// The service's home page as the local emulator serves it, in the client's web page on the X
// display: cards of the items with their posters and titles.
Item {
    id: scene
    // The main window's page beside the library column.
    width: 1043
    height: 700

    TestCase {
        name: "HomePageScreenshot"
        when: windowShown

        function colours(image) {
            var seen = {};
            var count = 0;
            for (var y = 0; y < image.height; y += 3) {
                for (var x = 0; x < image.width; x += 3) {
                    var key = String(image.pixel(x, y));
                    if (!seen[key]) {
                        seen[key] = true;
                        ++count;
                    }
                }
            }
            return count;
        }

        function test_homePageShowsPostersAndTitles() {
            var origin = demoService.start();
            verify(origin !== "", "the emulator: " + demoService.errors());
            var c = Qt.createComponent("qrc:/qml/webpage/OrvaWebPage.qml");
            compare(c.status, Component.Ready, c.errorString());
            var page = createTemporaryObject(c, scene, { "width": scene.width, "height": scene.height,
                                                         "url": origin + "/orvapcvip/online2022/homepage/index.shtml" });
            var view = page.item;
            tryCompare(view, "title", "凯途影音 首页", 30000);
            // Every poster of the page has arrived and is drawn.
            var state = "";
            tryVerify(function () {
                view.runJavaScript("(function(){var i=Array.prototype.slice.call(document.images);"
                                   + "return i.length+' '+i.filter(function(m){return !(m.complete&&m.naturalWidth>0);}).length;})()",
                                   function (result) { state = String(result); });
                return /^[1-9][0-9]* 0$/.test(state);
            }, 30000, "posters loaded: " + state);
            wait(500);
            waitForRendering(page, 5000);
            var image = grabImage(page);
            if (shotFolder !== "")
                image.save(shotFolder + "/homepage.png");
            // Posters are pictures: far more colours than a page of plain buttons.
            verify(colours(image) > 200, "colours: " + colours(image));
        }
    }
}
