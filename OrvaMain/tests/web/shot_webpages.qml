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
            ];
        }
        function test_view(data) {
            var address = data.closed ? webFixture.closedOrigin + "/x.html" : webFixture.url(data.path);
            var item = data.dialog ? create(data.file, { "linkUrl": address })
                                   : create(data.file, { "width": 800, "height": 600, "url": address });
            var view = data.dialog ? findChild(item, "loadWebPage") : item.item;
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
            verify(colours(grabImage(surface)) > 1, "more than one colour");
        }
    }
}
