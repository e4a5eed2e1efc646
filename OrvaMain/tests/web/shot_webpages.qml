import QtQuick 2.5
import QtTest 1.1

// The web views drawn on the display with fixture pages: the picture is not blank.
Item {
    id: scene
    width: 900
    height: 700

    TestCase {
        name: "WebScreenshots"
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
        // Whether the picture holds the colour somewhere, give or take a little.
        function holds(image, colour) {
            var want = { "r": parseInt(colour.substr(1, 2), 16) / 255, "g": parseInt(colour.substr(3, 2), 16) / 255,
                         "b": parseInt(colour.substr(5, 2), 16) / 255 };
            for (var y = 0; y < image.height; y += 2) {
                for (var x = 0; x < image.width; x += 2) {
                    var c = image.pixel(x, y);
                    if (Math.abs(c.r - want.r) < 0.03 && Math.abs(c.g - want.g) < 0.03 && Math.abs(c.b - want.b) < 0.03)
                        return true;
                }
            }
            return false;
        }
        function create(file, properties) {
            var c = Qt.createComponent(file);
            compare(c.status, Component.Ready, c.errorString());
            return createTemporaryObject(c, scene, properties);
        }

        function test_view_data() {
            return [
                { tag: "general page", file: "qrc:/qml/webpage/OrvaWebPage.qml", path: "/bridge.html", title: "ready" },
                { tag: "error page", file: "qrc:/qml/webpage/OrvaWebPage.qml", closed: true },
                { tag: "outside login", file: "qrc:/qml/dialog/DialogRegisterThirdLogin.qml", dialog: true,
                  path: "/login.html", title: "login" },
                // Markup only, on its never fetched base address, without a bridge.
                { tag: "play-list banner", file: "qrc:/qml/ad/OrvaAdPlayListBanner.qml", banner: true, title: "banner",
                  shows: ["#d04020", "#20a0d0"],
                  markup: "<html><head><title>banner</title></head><body style=\"margin:0;background:#d04020\">"
                          + "<div style=\"margin:20px;width:120px;height:50px;background:#20a0d0\"></div></body></html>" },
            ];
        }
        function test_view(data) {
            var item, view;
            if (data.banner) {
                media_server.playListBannerData = data.markup;
                item = create(data.file, {});
                media_server.playListBannerData = "";
                view = item.webView;
                verify(view !== null, "the banner's web view");
            } else {
                var address = data.closed ? webFixture.closedOrigin + "/x.html" : webFixture.url(data.path);
                item = data.dialog ? create(data.file, { "linkUrl": address })
                                   : create(data.file, { "width": 800, "height": 600, "url": address });
                view = data.dialog ? findChild(item, "loadWebPage") : item.item;
            }
            var surface = item;
            if (data.dialog) {
                item.open();
                surface = findChild(item, "dialogBody");
            }
            if (data.closed)
                tryVerify(function () { return String(view.url).indexOf("qrc:/local/browser_error.html") === 0 && !view.loading; }, 15000);
            else
                tryCompare(view, "title", data.title, 15000);
            wait(500);
            waitForRendering(surface, 5000);
            var image = grabImage(surface);
            verify(colours(image) > 1, "more than one colour");
            // The page's own colours, not only the view's marks around it.
            for (var i = 0; i < (data.shows || []).length; ++i)
                verify(holds(image, data.shows[i]), data.shows[i]);
        }
    }
}
