import QtQuick 2.5
import QtQuick.Controls 1.4
import QtTest 1.1
import "qrc:/qml/common"

// A TestCase is never visible, so the items under test live in a visible root beside it.
Item {
    id: scene
    width: 1200
    height: 800

TestCase {
    id: test
    name: "CommonItems"
    when: windowShown

    Component {
        id: layeredItems
        Item {
            property alias upper: topItem
            property int clicksBeneath: 0
            width: 200
            height: 200
            MouseArea {
                anchors.fill: parent
                onClicked: parent.clicksBeneath++
            }
            ComItem {
                id: topItem
                anchors.fill: parent
            }
        }
    }

    function test_comitem_mouse_data() {
        return [
            { tag: "takes the click", accept: false, beneath: 0 },
            { tag: "lets it through", accept: true, beneath: 1 },
        ];
    }
    function test_comitem_mouse(d) {
        var layers = createTemporaryObject(layeredItems, scene);
        layers.upper.isAcceptMouse = d.accept;
        mouseClick(layers.upper, 100, 100);
        compare(layers.clicksBeneath, d.beneath);
    }

    Component {
        id: delegatePair
        Item {
            property alias first: firstDelegate
            property alias second: secondDelegate
            property var events: []
            width: 400
            height: 200
            ExclusiveGroup { id: group }
            DelegateAbstract {
                id: firstDelegate
                exclusiveGroup: group
                onEmitCheckClick: events = events.concat(["first check"])
            }
            DelegateAbstract {
                id: secondDelegate
                x: 200
                exclusiveGroup: group
                onEmitCheckClick: events = events.concat(["second check"])
                onEmitDoubleClick: events = events.concat(["second double"])
                onEmitClick: events = events.concat(["second click"])
            }
        }
    }

    function test_delegate_double_click_checks_in_group() {
        var pair = createTemporaryObject(delegatePair, scene);
        pair.first.checked = true;
        pair.events = [];
        mouseDoubleClickSequence(pair.second, 100, 100);
        verify(pair.second.checked);
        verify(!pair.first.checked);
        verify(pair.second.isChecked);
        compare(pair.events.filter(function (e) { return e !== "second click"; }),
                ["second check", "second double"]);
    }

    function test_delegate_hover_shows_hover_background() {
        var pair = createTemporaryObject(delegatePair, scene);
        mouseMove(pair.first, 100, 100);
        tryCompare(pair.first, "isHovered", true, 2000);
        compare(pair.first.__selectOpacity, 1);
        mouseMove(pair.second, 100, 100);
        tryCompare(pair.first, "isHovered", false, 2000);
        compare(pair.first.__selectOpacity, 0.7);
    }

    Component {
        id: gridHost
        Item {
            property alias grid: theGrid
            GridViewAbstract {
                id: theGrid
            }
        }
    }

    // The grid reaches 10 pixels beyond each side of its parent.
    function makeGrid(gridWidth, items, scaleType) {
        var host = createTemporaryObject(gridHost, scene, { width: gridWidth - 20 });
        host.grid.scaleType = scaleType;
        for (var i = 0; i < items; ++i)
            host.grid.listModel.append({ "itemId": i });
        return host;
    }

    function test_grid_layout_data() {
        return [
            { tag: "four per row", width: 1000, items: 9, rowCount: 4, height: 510 },
            { tag: "exact rows", width: 1000, items: 8, rowCount: 4, height: 340 },
            { tag: "narrower than a cell", width: 100, items: 5, rowCount: 1, height: 850 },
            { tag: "one item", width: 1000, items: 1, rowCount: 4, height: 170 },
        ];
    }
    function test_grid_layout(d) {
        var host = makeGrid(d.width, d.items, false);
        compare(host.grid.width, d.width);
        compare(host.grid.rowCount, d.rowCount);
        compare(host.grid.height, d.height);
        verify(isFinite(host.grid.height));
    }

    function test_grid_scales_cells_when_widened() {
        var host = makeGrid(240, 3, true);
        compare(host.grid.virtualItemWidth, 240);
        host.width = 980;
        compare(host.grid.virtualItemWidth, 250);
        compare(host.grid.cellWidth, 250);
        compare(host.grid.rowCount, 4);
    }

    function test_grid_keeps_cells_without_scaling() {
        var host = makeGrid(240, 3, false);
        host.width = 980;
        compare(host.grid.virtualItemWidth, 240);
    }

    function test_grid_change_item_data() {
        return [
            { tag: "none", id: -1, count: 0, selected: 7 },
            { tag: "one", id: 5, count: 1, selected: 5 },
        ];
    }
    function test_grid_change_item(d) {
        var host = makeGrid(1000, 3, false);
        host.grid.selectedItemId = 7;
        host.grid.changeItem(d.id);
        compare(host.grid.listModel.count, d.count);
        compare(host.grid.selectedItemId, d.selected);
        compare(host.grid.visible, d.count > 0);
        if (d.count > 0)
            compare(host.grid.listModel.get(0).itemId, d.id);
    }
}
}
