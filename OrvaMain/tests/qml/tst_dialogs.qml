import QtQuick 2.5
import QtTest 1.1
import "qrc:/qml/javascript/ToolKit.js" as TOOLKIT
import "qrc:/qml/control"

Item {
    id: scene
    width: 800
    height: 600

    Component { id: popupComponent; OrvaPopup {} }
    Component { id: dialogComponent; OrvaDialog { dialogWidth: 300; dialogHeight: 200 } }
    Component { id: bareDialogComponent; OrvaDialog {} }
    Component { id: shadowComponent; OrvaPaperShadow { width: 100; height: 50 } }
    Component { id: footerComponent; OrvaDialogFooter { width: 400 } }
    Component { id: newFooterComponent; OrvaDialogNewFooter { width: 400 } }
    Component { id: headerComponent; Item { width: 400; height: 200; OrvaDialogHeader { headerTitle: "<b>t</b>" } } }
    Component { id: newHeaderComponent; Item { width: 400; height: 200; OrvaDialogNewHeader {} } }
    Component { id: messageBoxComponent; MessageBox { title: "<i>T</i>"; information: "<b>x</b>" } }
    Component { id: busyComponent; ComBusyIndicator {} }

    SignalSpy { id: spyA }
    SignalSpy { id: spyB }

    TestCase {
        name: "Dialogs"
        when: windowShown

        function spyOn(spy, target, name) {
            spy.clear();
            spy.target = target;
            spy.signalName = name;
        }

        function test_openAndCloseEmitOnlyOnChange() {
            var popup = createTemporaryObject(popupComponent, scene);
            spyOn(spyA, popup, "opening");
            spyOn(spyB, popup, "closing");
            popup.close();
            compare(spyB.count, 0, "closing a hidden popup emits nothing");
            popup.open();
            popup.open();
            compare(spyA.count, 1);
            verify(popup.active);
            tryCompare(popup, "visible", true, 2000);
            popup.close();
            popup.close();
            compare(spyB.count, 1);
            tryCompare(popup, "visible", false, 2000);
        }

        function test_backdropClickKeepsTheDialogOpen() {
            var dialog = createTemporaryObject(dialogComponent, scene);
            spyOn(spyA, dialog, "backgroundClicked");
            dialog.open();
            var body = findChild(dialog, "dialogBody");
            tryCompare(body, "visible", true, 2000);
            // The test scenes render without shaders, where the shadow cannot paint the body.
            verify(findChild(dialog, "dialogBackground").visible);
            mouseClick(dialog, 20, 20);
            compare(spyA.count, 1);
            verify(dialog.active);
            mouseClick(body, body.width / 2, body.height / 2);
            compare(spyA.count, 1, "a click in the body does not reach the backdrop");
            dialog.close();
            tryCompare(body, "visible", false, 2000);
        }

        function test_dialogBodyDefaultSize() {
            var dialog = createTemporaryObject(bareDialogComponent, scene);
            compare(dialog.dialogWidth, 400);
            compare(dialog.dialogHeight, 300);
        }

        function test_shadowDepthIsClamped_data() {
            return [
                { tag: "7 as 3", depth: 7, like: 3 },
                { tag: "-2 as 0", depth: -2, like: 0 },
                { tag: "2", depth: 2, like: 2 }
            ];
        }
        function test_shadowDepthIsClamped(data) {
            var shadow = createTemporaryObject(shadowComponent, scene, { depth: data.depth });
            var reference = createTemporaryObject(shadowComponent, scene, { depth: data.like });
            var names = ["topShadow", "bottomShadow"];
            for (var i = 0; i < names.length; ++i) {
                var got = findChild(shadow, names[i]);
                var want = findChild(reference, names[i]);
                compare(got.verticalOffset, want.verticalOffset, names[i] + " offset");
                compare(got.radius, want.radius, names[i] + " radius");
                verify(Qt.colorEqual(got.color, want.color), names[i] + " colour");
            }
        }

        function test_shadowLevels() {
            var shadow = createTemporaryObject(shadowComponent, scene, { depth: 3 });
            var top = findChild(shadow, "topShadow");
            var bottom = findChild(shadow, "bottomShadow");
            compare([top.verticalOffset, top.radius], [10, 10]);
            compare([bottom.verticalOffset, bottom.radius], [6, 3]);
            verify(Qt.colorEqual(top.color, "#30000000"));
            shadow.depth = 0;
            tryCompare(top, "radius", 0, 2000);
            tryCompare(bottom, "verticalOffset", 0, 2000);
        }

        function test_footers_data() {
            return [
                { tag: "footer", component: footerComponent, left: "确    定", right: "取    消" },
                { tag: "new footer", component: newFooterComponent, left: "确定", right: "取消" }
            ];
        }
        function test_footers(data) {
            var footer = createTemporaryObject(data.component, scene);
            var left = findChild(footer, "footerLeftButton");
            var right = findChild(footer, "footerRightButton");
            compare(left.text, data.left);
            compare(right.text, data.right);
            spyOn(spyA, footer, "emitLeftButtonClick");
            spyOn(spyB, footer, "emitRightButtonClick");
            mouseClick(left);
            compare([spyA.count, spyB.count], [1, 0]);
            mouseClick(right);
            compare([spyA.count, spyB.count], [1, 1]);
        }

        function test_headerCloseAtTheRight_data() {
            return [
                { tag: "header", component: headerComponent, size: 20 },
                { tag: "new header", component: newHeaderComponent, size: 14 }
            ];
        }
        function test_headerCloseAtTheRight(data) {
            var holder = createTemporaryObject(data.component, scene);
            var header = holder.children[0];
            var close = findChild(header, "headerCloseButton");
            verify(close.visible);
            verify(!findChild(header, "headerMacCloseButton").visible);
            compare(close.width, data.size);
            compare(close.x + close.width, header.width - (header.height - data.size) / 2);
            spyOn(spyA, header, "emitClose");
            mouseClick(close);
            compare(spyA.count, 1);
        }

        function test_headerTitleIsPlainText() {
            var holder = createTemporaryObject(headerComponent, scene);
            var title = findChild(holder, "headerTitle");
            compare(title.textFormat, Text.PlainText);
            compare(title.text, "<b>t</b>");
        }

        function test_messageBoxLayout_data() {
            return [
                { tag: "no image", imageVisible: false, titleX: 32, textX: 32 },
                { tag: "image", imageVisible: true, titleX: 72, textX: 72 }
            ];
        }
        function test_messageBoxLayout(data) {
            var box = createTemporaryObject(messageBoxComponent, scene, { isImageVisible: data.imageVisible });
            verify(!box.visible);
            box.show();
            verify(box.visible);
            var loader = findChild(box, "messageBoxLoader");
            tryVerify(function () { return loader.item !== null; }, 2000);
            var title = findChild(loader.item, "messageBoxTitle");
            var text = findChild(loader.item, "messageBoxText");
            tryVerify(function () { return title.mapToItem(loader.item, 0, 0).x === data.titleX; }, 2000, "title");
            compare(text.mapToItem(loader.item, 0, 0).x, data.textX);
            compare(title.textFormat, Text.PlainText);
            compare(text.text, "<b>x</b>");
        }

        function test_messageBoxOkUnloadsAndEmits() {
            var box = createTemporaryObject(messageBoxComponent, scene);
            spyOn(spyA, box, "emitOk");
            box.show();
            var loader = findChild(box, "messageBoxLoader");
            tryVerify(function () { return loader.item !== null; }, 2000);
            var ok = findChild(loader.item, "messageBoxOk");
            compare(ok.text, "确定");
            mouseClick(ok);
            compare(spyA.count, 1);
            compare(loader.item, null);
            verify(!box.visible);
        }

        function test_busyIndicatorRuns_data() {
            return [
                { tag: "stopped", running: false },
                { tag: "running", running: true }
            ];
        }
        function test_busyIndicatorRuns(data) {
            media_server.useRedBtn = data.running;
            var busy = createTemporaryObject(busyComponent, scene, { running: data.running });
            compare(busy.visible, data.running);
            compare(findChild(busy, "busyAnimation").running, data.running);
            if (data.running) {
                var upper = findChild(busy, "busyUpperImage");
                tryVerify(function () { return upper.y > 41; }, 3000);
                compare(upper.source, "qrc:/images/common/loading_01.png");
            } else {
                compare(findChild(busy, "busyUpperImage").source, "qrc:/images/common/gray_loading_01.png");
            }
        }
    }
}
