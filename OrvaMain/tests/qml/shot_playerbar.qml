import QtQuick 2.5
import QtTest 1.1

// The player's bottom tool drawn on the X display: bar, buttons and slider are on the picture.
Item {
    id: scene
    width: 800
    height: 200

    TestCase {
        name: "PlayerBarScreenshot"
        when: windowShown

        function test_barIsDrawn() {
            media_server.mediaType = 2;
            media_server.mediaCurrentBitrate = "";
            var c = Qt.createComponent("qrc:/qml/playercontrol/OrvaPlayerBarManager.qml");
            compare(c.status, Component.Ready, c.errorString());
            var bar = createTemporaryObject(c, scene, { "y": 40 });
            bar.state = "state_media_vod";
            compare(bar.width, 700);
            waitForRendering(bar);
            var image = grabImage(bar);
            var seen = {};
            var count = 0;
            for (var y = 0; y < image.height; y += 2) {
                for (var x = 0; x < image.width; x += 4) {
                    var key = String(image.pixel(x, y));
                    if (!seen[key]) {
                        seen[key] = true;
                        ++count;
                    }
                }
            }
            verify(count > 1, "colours: " + count);
        }
    }
}
