import QtQuick 2.5
import QtTest 1.1

Item {
    id: scene
    width: 600
    height: 400

    SignalSpy { id: foreSpy; signalName: "emitForeStep" }
    SignalSpy { id: nextSpy; signalName: "emitNextStep" }

    TestCase {
        name: "UserPagerAndBase"
        when: windowShown

        function make(file, props) {
            var c = Qt.createComponent("qrc:/qml/usercenter/usercommon/" + file);
            compare(c.status, Component.Ready, c.errorString());
            var o = createTemporaryObject(c, scene, props);
            verify(o !== null);
            return o;
        }

        function test_pagerStates_data() {
            return [
                { tag: "one page", current: 1, total: 1, shown: false, fore: false, next: false },
                { tag: "no page", current: 1, total: 0, shown: false, fore: false, next: false },
                { tag: "first of three", current: 1, total: 3, shown: true, fore: false, next: true },
                { tag: "middle", current: 2, total: 3, shown: true, fore: true, next: true },
                { tag: "last", current: 3, total: 3, shown: true, fore: true, next: false },
                { tag: "beyond the last", current: 5, total: 3, shown: true, fore: true, next: false },
            ];
        }
        function test_pagerStates(data) {
            var pager = make("OrvaMiniPager.qml", { "pageNumCurrent": data.current, "pageNumTotal": data.total });
            foreSpy.target = pager;
            nextSpy.target = pager;
            foreSpy.clear();
            nextSpy.clear();
            compare(pager.visible, data.shown);
            var fore = findChild(pager, "pagerPrevious");
            var next = findChild(pager, "pagerNext");
            compare(fore.enabled, data.fore);
            compare(next.enabled, data.next);
            compare(findChild(pager, "pagerText").text, data.current + "/" + data.total);
            if (!data.shown)
                return;
            mouseClick(fore);
            mouseClick(next);
            compare(foreSpy.count, data.fore ? 1 : 0);
            compare(nextSpy.count, data.next ? 1 : 0);
        }

        function test_baseOverlay_data() {
            return [
                { tag: "loading", loading: true, empty: true, busy: true, picture: false },
                { tag: "empty", loading: false, empty: true, busy: false, picture: true },
                { tag: "filled", loading: false, empty: false, busy: false, picture: false },
            ];
        }
        function test_baseOverlay(data) {
            var page = make("UserBasePage.qml", { "width": 600, "height": 400,
                                                  "isDataLoading": data.loading, "isDataEmpty": data.empty });
            compare(findChild(page, "pageBusy").visible, data.busy);
            compare(findChild(page, "pageEmptyImage").visible, data.picture);
            compare(findChild(page, "pageOverlay").visible, data.busy || data.picture);
            // The page's own picture: one that is missing from the resources would show nothing.
            if (data.picture)
                tryCompare(findChild(page, "pageEmptyImage"), "status", Image.Ready, 2000);
        }

        function test_baseColumnLeavesRoomForTheScrollBar() {
            var page = make("UserBasePage.qml", { "width": 600, "height": 400, "pageWidth": 590 });
            var column = findChild(page, "pageColumn");
            compare(column.width, 570);
            compare(column.y, 21);
            compare(column.spacing, 12);
        }
    }
}
