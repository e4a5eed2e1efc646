import QtQuick 2.5
import QtTest 1.1
import "qrc:/qml/javascript/ToolKit.js" as TOOLKIT
import "qrc:/qml/control"

Item {
    id: scene
    width: 600
    height: 400

    Component {
        id: areaComponent
        Item {
            x: 100
            y: 100
            width: 200
            height: 150
            property alias area: area
            ComMouseArea { id: area }
        }
    }

    SignalSpy { id: sizeSpy; signalName: "resetAppSize" }
    SignalSpy { id: endSpy; signalName: "resetSizeEnd" }

    TestCase {
        name: "ResizeArea"
        when: windowShown

        // Enters the area from outside at (x, y).
        function enterAt(x, y) {
            var holder = createTemporaryObject(areaComponent, scene);
            sizeSpy.clear();
            sizeSpy.target = holder.area;
            endSpy.clear();
            endSpy.target = holder.area;
            mouseMove(scene, 20, 20);
            mouseMove(holder.area, x, y);
            return holder.area;
        }

        function test_zoneIsWhereThePointerCameIn_data() {
            var E = TOOLKIT.ENUM;
            return [
                { tag: "top-left corner", x: 1, y: 1, zone: E.RESIZE_FLAG_LEFTUP, shape: Qt.SizeFDiagCursor },
                { tag: "left edge 10 down", x: 1, y: 10, zone: E.RESIZE_FLAG_LEFT, shape: Qt.SizeHorCursor },
                { tag: "right edge", x: 198, y: 75, zone: E.RESIZE_FLAG_RIGHT, shape: Qt.SizeHorCursor },
                { tag: "top edge", x: 100, y: 2, zone: E.RESIZE_FLAG_UP, shape: Qt.SizeVerCursor },
                { tag: "bottom edge", x: 100, y: 148, zone: E.RESIZE_FLAG_DOWN, shape: Qt.SizeVerCursor },
                { tag: "bottom-right corner", x: 198, y: 148, zone: E.RESIZE_FLAG_RIGHTDOWN, shape: Qt.SizeFDiagCursor },
                { tag: "top-right corner", x: 198, y: 1, zone: E.RESIZE_FLAG_RIGHTUP, shape: Qt.SizeBDiagCursor },
                { tag: "bottom-left corner", x: 1, y: 148, zone: E.RESIZE_FLAG_LEFTDOWN, shape: Qt.SizeBDiagCursor },
                { tag: "middle", x: 100, y: 75, zone: E.RESIZE_FLAG_CENTER, shape: Qt.ArrowCursor },
                { tag: "three pixels in is inside", x: 3, y: 10, zone: E.RESIZE_FLAG_CENTER, shape: Qt.ArrowCursor }
            ];
        }
        function test_zoneIsWhereThePointerCameIn(data) {
            var area = enterAt(data.x, data.y);
            compare(area.resizeFlg, data.zone);
            compare(area.cursorShape, data.shape);
            mouseMove(area, 100, 75);
            compare(area.resizeFlg, data.zone, "moving inside keeps the zone");
        }

        function test_dragOffsets_data() {
            // Each drag goes 20 left and 10 down from the press.
            return [
                { tag: "left", x: 1, y: 10, expect: [-20, 0, 20, 0, false, false] },
                { tag: "right", x: 198, y: 75, expect: [0, 0, -20, 0, true, true] },
                { tag: "up", x: 100, y: 1, expect: [0, 10, 0, -10, false, false] },
                { tag: "down", x: 100, y: 148, expect: [0, 0, 0, 10, true, true] },
                { tag: "left-up", x: 1, y: 1, expect: [-20, 10, 20, -10, false, false] },
                { tag: "right-down", x: 198, y: 148, expect: [0, 0, -20, 10, true, true] },
                { tag: "right-up", x: 198, y: 1, expect: [-20, 10, -20, -10, true, false] },
                { tag: "left-down", x: 1, y: 148, expect: [-20, 10, 20, 10, false, true] }
            ];
        }
        function test_dragOffsets(data) {
            var area = enterAt(data.x, data.y);
            mousePress(area, data.x, data.y);
            mouseMove(area, data.x - 20, data.y + 10);
            verify(sizeSpy.count >= 1);
            var last = sizeSpy.signalArguments[sizeSpy.count - 1];
            compare([last[0], last[1], last[2], last[3], last[4], last[5]], data.expect);
            mouseRelease(area, data.x - 20, data.y + 10);
            compare(endSpy.count, 1);
            verify(!area.isEndableSetSize);
        }

        function test_centreDragOnlyEnds() {
            var area = enterAt(100, 75);
            mousePress(area, 100, 75);
            mouseMove(area, 80, 85);
            mouseMove(area, 60, 95);
            mouseRelease(area, 60, 95);
            compare(sizeSpy.count, 0);
            compare(endSpy.count, 1);
        }
    }
}
