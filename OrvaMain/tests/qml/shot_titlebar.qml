import QtQuick 2.5
import QtTest 1.1
import "qrc:/qml/titlebar"

// The main window's title bar on the X display: the product's logo shows its name.
Item {
    id: scene
    width: 1273
    height: 62

    OrvaTitleBarMac { id: bar; width: 1273; height: 62 }

    TestCase {
        name: "TitleBarScreenshot"
        when: windowShown

        // How many pixels of the rectangle are light, as the logo's letters are.
        function lightPixels(image, x0, y0, w, h) {
            var count = 0;
            for (var y = y0; y < y0 + h; ++y) {
                for (var x = x0; x < x0 + w; ++x) {
                    var c = image.pixel(x, y);
                    if (c.r > 0.75 && c.g > 0.75 && c.b > 0.75)
                        ++count;
                }
            }
            return count;
        }
        // The light pixels of each column: a name's letters vary from column to column, bars do not.
        function columnProfile(image, x0, y0, w, h) {
            var profile = [];
            for (var x = x0; x < x0 + w; ++x)
                profile.push(lightPixels(image, x, y0, 1, h));
            return profile;
        }

        function test_logoShowsTheName() {
            waitForRendering(bar);
            var image = grabImage(scene);
            if (shotFolder !== "")
                image.save(shotFolder + "/titlebar.png");
            var logo = findChild(bar, "titleBarLogo");
            verify(logo, "the logo");
            var p = logo.mapToItem(scene, 0, 0);
            // The name beside the play mark: letters, not blank and not four even bars.
            var textX = Math.round(p.x + logo.height * 1.3);
            var textW = Math.round(logo.width - logo.height * 1.3);
            verify(lightPixels(image, textX, Math.round(p.y), textW, Math.round(logo.height)) > 40, "letters");
            var profile = columnProfile(image, textX, Math.round(p.y), textW, Math.round(logo.height));
            var distinct = {};
            for (var i = 0; i < profile.length; ++i)
                distinct[profile[i]] = true;
            verify(Object.keys(distinct).length > 6, "column profile " + profile.join(","));
        }
    }
}
