import QtQuick 2.5
import QtQuick.Controls 1.4
import QtTest 1.1
import "qrc:/qml/javascript/ToolKit.js" as TOOLKIT
import "qrc:/qml/control"

Item {
    id: scene
    width: 800
    height: 600

    Component {
        id: buttonComponent
        ComButton {
            property var events: []
            x: 100
            y: 100
            width: 80
            height: 30
            titleText: "go"
            onEmitClicked: events = events.concat(["emitClicked"])
            onClicked: events = events.concat(["clicked"])
            onEntered: events = events.concat(["entered"])
            onExited: events = events.concat(["exited"])
        }
    }

    Component {
        id: groupComponent
        Item {
            property alias first: firstButton
            property alias second: secondButton
            ExclusiveGroup { id: group }
            ComButton {
                id: firstButton
                width: 50
                height: 30
                exclusiveGroup: group
            }
            ComButton {
                id: secondButton
                x: 100
                width: 50
                height: 30
                exclusiveGroup: group
            }
        }
    }

    Component {
        id: rectButton
        ComRectButton {
            x: 300
            y: 300
            text: "rect"
            buttonNormalColor: "#000001"
            buttonHoverColor: "#000002"
            buttonClickedColor: "#000003"
            buttonDisabledColor: "#000004"
            textNormalColor: "#000011"
            textClickedColor: "#000013"
            borderColor: "#000021"
            borderClickedColor: "#000023"
        }
    }
    Component {
        id: rectButton2
        ComRectButton2 {
            x: 300
            y: 300
            buttonNormalColor: "#000001"
            buttonClickedColor: "#000003"
        }
    }
    Component {
        id: imageButton
        ComImageButton {
            x: 300
            y: 300
            buttonImage: "images/common/default.png"
            buttonHoverImage: "images/controls/listup.png"
            buttonClickedImage: "images/controls/listdowm.png"
            buttonDisabledImage: "images/controls/spinup.png"
        }
    }
    Component {
        id: imageButton2
        ComImageButton2 {
            x: 300
            y: 300
        }
    }
    Component {
        id: checkBox
        ComCheckBox {
            x: 50
            y: 400
            text: "<b>label</b>"
        }
    }

    TestCase {
        name: "Buttons"
        when: windowShown

        function test_click_button_is_checked_only_while_pressed() {
            var b = createTemporaryObject(buttonComponent, scene, { isClickButton: true });
            mousePress(b, 10, 10);
            verify(b.checked);
            mouseRelease(b, 10, 10);
            verify(!b.checked);
            compare(b.events.filter(function (e) { return e === "emitClicked" || e === "clicked"; }),
                    ["emitClicked", "clicked"]);
        }

        function test_release_outside_counts_only_as_release() {
            var b = createTemporaryObject(buttonComponent, scene, { isClickButton: true });
            mousePress(b, 10, 10);
            mouseMove(scene, 600, 500);
            mouseRelease(scene, 600, 500);
            verify(!b.checked);
            verify(b.events.indexOf("emitClicked") !== -1);
            verify(b.events.indexOf("clicked") === -1);
        }

        function test_press_checks_unless_asynchronous_data() {
            return [
                { tag: "checks", asyn: false, checked: true },
                { tag: "asynchronous", asyn: true, checked: false },
            ];
        }
        function test_press_checks_unless_asynchronous(d) {
            var b = createTemporaryObject(buttonComponent, scene, { isAsynCheckMode: d.asyn });
            mousePress(b, 10, 10);
            compare(b.checked, d.checked);
            mouseRelease(b, 10, 10);
            compare(b.checked, d.checked);
        }

        function test_checked_layers_and_title() {
            var b = createTemporaryObject(buttonComponent, scene);
            var title = findChild(b, "title");
            compare(findChild(b, "selectImage").opacity, 0);
            compare(findChild(b, "normalImage").opacity, 1);
            b.checked = true;
            compare(findChild(b, "selectImage").opacity, 1);
            compare(findChild(b, "normalImage").opacity, 0);
            compare(title.color, b.titleSelectColor);
            b.checked = false;
            compare(title.color, b.titleNormalColor);
            mouseMove(b, 10, 10);
            compare(title.color, b.titleHoverColor);
            compare(findChild(b, "hoverImage").opacity, 1);
            compare(title.textFormat, Text.PlainText);
        }

        function test_exclusive_group_keeps_one_checked() {
            var g = createTemporaryObject(groupComponent, scene);
            mouseClick(g.first, 10, 10);
            verify(g.first.checked);
            mouseClick(g.second, 10, 10);
            verify(g.second.checked);
            verify(!g.first.checked);
        }

        function test_style_button_state_data() {
            return [
                { tag: "disabled rect button held pressed shows clicked colours",
                  component: rectButton, props: { enabled: false, bAlawys: true },
                  property: "currentButtonColor", value: "#000003" },
                { tag: "disabled rect button shows disabled colours",
                  component: rectButton, props: { enabled: false },
                  property: "currentButtonColor", value: "#000004" },
                { tag: "rect button text follows the state",
                  component: rectButton, props: { bAlawys: true },
                  property: "currentTextColor", value: "#000013" },
                { tag: "rect button border follows the state",
                  component: rectButton, props: { bAlawys: true },
                  property: "currentBorderColor", value: "#000023" },
                { tag: "image button held pressed shows the clicked image",
                  component: imageButton, props: { bAlawys: true },
                  property: "currentImage", value: "images/controls/listdowm.png" },
                { tag: "disabled image button shows the disabled image",
                  component: imageButton, props: { enabled: false },
                  property: "currentImage", value: "images/controls/spinup.png" },
                { tag: "checked, not checkable: second rect button clicked",
                  component: rectButton2, props: { checked: true },
                  property: "currentButtonColor", value: "#000003" },
                { tag: "checked, not checkable: rect button normal",
                  component: rectButton, props: { checked: true },
                  property: "currentButtonColor", value: "#000001" },
                { tag: "checked and checkable: rect button clicked",
                  component: rectButton, props: { checkable: true, checked: true },
                  property: "currentButtonColor", value: "#000003" },
            ];
        }
        function test_style_button_state(d) {
            var b = createTemporaryObject(d.component, scene, d.props);
            compare(String(b[d.property]), d.value);
        }

        function test_style_button_draws_its_state() {
            var b = createTemporaryObject(rectButton, scene, { bAlawys: true });
            var text = findChild(b, "buttonText");
            compare(text.color, "#000013");
            compare(text.textFormat, Text.PlainText);
            var image = createTemporaryObject(imageButton, scene, { bAlawys: true });
            mouseMove(image, 5, 5);
            compare(String(findChild(image, "buttonPicture").source), "qrc:/images/controls/listdowm.png");
        }

        function test_style_button_hover_data() {
            return [
                { tag: "rect button", component: rectButton, property: "currentButtonColor", value: "#000002" },
                { tag: "image button", component: imageButton, property: "currentImage", value: "images/controls/listup.png" },
            ];
        }
        function test_style_button_hover(d) {
            var b = createTemporaryObject(d.component, scene);
            mouseMove(b, 5, 5);
            tryCompare(b, "hovered", true, 2000);
            compare(String(b[d.property]), d.value);
        }

        function test_round_image_button_grows_when_hovered() {
            var b = createTemporaryObject(imageButton2, scene);
            compare(b.scale, 1.0);
            mouseMove(b, 15, 15);
            tryCompare(b, "scale", 1.1, 2000);
            compare(String(findChild(b, "buttonPicture").source), "qrc:/images/common/default.png");
            mouseMove(scene, 700, 550);
            tryCompare(b, "scale", 1.0, 2000);
        }

        function test_check_box_shows_the_check_glyph() {
            var box = createTemporaryObject(checkBox, scene);
            tryVerify(function () { return findChild(box, "checkMark") !== null; }, 2000);
            var mark = findChild(box, "checkMark");
            verify(!mark.visible);
            mouseClick(box, 5, 5);
            verify(box.checked);
            verify(mark.visible);
            compare(mark.text, TOOLKIT.STYLE.ICON_ACTION_RIGHT);
            compare(findChild(box, "checkLabel").textFormat, Text.PlainText);
        }
    }
}
