import QtQuick 2.5
import QtTest 1.1

// The player's result box: toasts, icon, second text and buttons.
Item {
    id: scene
    width: 800
    height: 600

    Loader { id: owner; anchors.fill: parent; sourceComponent: Item {} }

    TestCase {
        name: "ResultBox"
        when: windowShown

        function make() {
            var c = Qt.createComponent("qrc:/qml/player/KtMessageBox.qml");
            compare(c.status, Component.Ready, c.errorString());
            var box = createTemporaryObject(c, scene);
            verify(box);
            return box;
        }
        function body(box) {
            return findChild(box, "messageBoxBody");
        }

        function test_nullToastStaysOpen() {
            var box = make();
            box._SetToastInterval(null);
            box._Open("保存成功", null, null);
            verify(box.visible);
            wait(150);
            verify(box.isOpen);
            compare(findChild(box, "messageBoxText").text, "保存成功");
            verify(!findChild(box, "messageBoxConfirm").visible);
            verify(!findChild(box, "messageBoxCancel").visible);
        }

        function test_toastClosesAfterItsInterval() {
            var box = make();
            box._SetToastInterval(2000);
            box._Open("购买成功", null, null);
            var toast = findChild(box, "messageBoxToast");
            compare(toast.interval, 2000);
            verify(toast.running);
            // The same with a short interval, to see it close and release the loader handed to it.
            box.ownerLoader = owner;
            box._SetToastInterval(60);
            box._Open("激活成功", null, null);
            tryCompare(box, "isOpen", false, 2000);
            verify(!box.visible);
            verify(!owner.active);
            owner.active = true;
        }

        function test_iconAndSecondTextGrowTheBox() {
            var box = make();
            box._Open("x", null, null);
            var plain = body(box).height;
            compare(plain, 132);
            box._SetOkOrNotOkImgVisible(true, false);
            verify(findChild(box, "messageBoxIcon").visible);
            var withIcon = body(box).height;
            compare(withIcon, plain + 24);
            box._SetViceTextVisible(true, "卡号无效");
            verify(body(box).height > withIcon);
            compare(findChild(box, "messageBoxViceText").text, "卡号无效");
            box._SetOkOrNotOkImgVisible(false, true);
            box._SetViceTextVisible(false, "卡号无效");
            compare(body(box).height, plain);
            verify(!findChild(box, "messageBoxIcon").visible);
        }

        function test_buttonsCallBackAndClose_data() {
            return [
                { tag: "confirm", button: "messageBoxConfirm", confirmed: 1, cancelled: 0 },
                { tag: "cancel", button: "messageBoxCancel", confirmed: 0, cancelled: 1 }
            ];
        }
        function test_buttonsCallBackAndClose(data) {
            var box = make();
            var confirmed = 0;
            var cancelled = 0;
            box._Open("确定删除？", function () { confirmed++; }, function () { cancelled++; });
            var button = findChild(box, data.button);
            verify(button.visible);
            // The row lays its buttons out before the click.
            tryVerify(function () { return findChild(box, "messageBoxConfirm").x > findChild(box, "messageBoxCancel").x; }, 2000);
            mouseClick(button);
            compare([confirmed, cancelled], [data.confirmed, data.cancelled]);
            verify(!box.isOpen);
        }

        function test_secondTextIsPlainText() {
            var box = make();
            box._SetViceTextVisible(true, "<img src=x>");
            box._Open("<b>激活失败</b>", null, null);
            compare(findChild(box, "messageBoxViceText").textFormat, Text.PlainText);
            compare(findChild(box, "messageBoxText").textFormat, Text.PlainText);
            compare(findChild(box, "messageBoxText").text, "<b>激活失败</b>");
        }
    }
}
