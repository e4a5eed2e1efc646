import QtQuick 2.5
import QtTest 1.1

// The catalogue column with three root folders, one of them open on five children.
Item {
    id: scene
    width: 230
    height: 600

    TestCase {
        name: "VideoLibraryScreenshot"
        when: windowShown

        function colours(image, x0, y0, w, h) {
            var seen = {};
            var count = 0;
            for (var y = y0; y < Math.min(image.height, y0 + h); y += 2) {
                for (var x = x0; x < Math.min(image.width, x0 + w); x += 2) {
                    var key = String(image.pixel(x, y));
                    if (!seen[key]) {
                        seen[key] = true;
                        ++count;
                    }
                }
            }
            return count;
        }

        function test_open_folder_is_drawn() {
            var c = Qt.createComponent("qrc:/qml/videolibary/OrvaVideolibary.qml");
            compare(c.status, Component.Ready, c.errorString());
            var lib = createTemporaryObject(c, scene, { "width": 230, "height": 600 });
            var roots = [];
            for (var i = 0; i < 3; ++i)
                roots.push({ "vid": "F" + i, "haschildren": 1, "firetype": 2, "catalogname": "栏目 " + i });
            vl_server.sigSetMediaLibRootData("1", "加载成功！", JSON.stringify(roots));
            var label = findChild(findChild(lib, "treeRow_F1"), "rowLabel");
            waitForRendering(lib, 2000);
            mouseClick(label);
            var children = [];
            for (var k = 0; k < 5; ++k)
                children.push({ "vid": "c" + k, "haschildren": 0, "firetype": 2, "catalogname": "节目 " + k,
                                "flower": k === 0 ? 1 : 0, "vipFlag": k === 1 ? 2 : -1 });
            vl_server.sigSetMediaLibNodeData("1", "加载成功！", "F1", JSON.stringify(children));
            verify(findChild(lib, "treeRow_c4"));
            wait(50);
            var image = grabImage(lib);
            if (shotFolder !== "")
                image.save(shotFolder + "/videolibrary.png");
            verify(colours(image, 0, 0, 230, 300) > 1, "the page is not one flat colour");
            var badge = findChild(findChild(lib, "treeRow_c0"), "flowerBadge");
            verify(badge.visible);
            var p = badge.mapToItem(lib, badge.width / 2, 2);
            compare(String(image.pixel(Math.floor(p.x), Math.floor(p.y))), "#6ace16");
        }
    }
}
