import QtQuick 2.5
import QtTest 1.1
import "qrc:/qml/javascript/ToolKit.js" as TOOLKIT
import "qrc:/qml/control"

Item {
    id: scene
    width: 800
    height: 600

    Component {
        id: textComponent
        ComText {
            property var events: []
            x: 100
            y: 100
            width: 200
            height: 30
            text: "word"
            normalColor: "#111111"
            hoverColor: "#222222"
            clickedColor: "#333333"
            onEmitEntered: events = events.concat(["entered"])
            onEmitExited: events = events.concat(["exited"])
            onEmitPressed: events = events.concat(["pressed"])
            onEmitReleased: events = events.concat(["released"])
            onEmitClick: events = events.concat(["click"])
            onEmitDoubleClick: events = events.concat(["double"])
        }
    }

    Component {
        id: plainText
        Text {
            textFormat: Text.PlainText
        }
    }

    Component {
        id: tipHost
        Rectangle {
            property alias tip: theTip
            x: 300
            y: 200
            width: 40
            height: 30
            ComToolTip {
                id: theTip
                showtip: "tip"
            }
        }
    }

    Component {
        id: editorPair
        Column {
            property alias editor: theEditor
            property alias other: otherEditor
            TextEditEx {
                id: theEditor
                width: 200
                height: 60
            }
            TextEditEx {
                id: otherEditor
                width: 200
                height: 60
            }
        }
    }

    TestCase {
        name: "TextControls"
        when: windowShown

        function test_text_follows_the_mouse() {
            var t = createTemporaryObject(textComponent, scene);
            mouseMove(t, 10, 10);
            compare(t.color, "#222222");
            mousePress(t, 10, 10);
            compare(t.color, "#333333");
            mouseRelease(t, 10, 10);
            mouseMove(scene, 700, 500);
            compare(t.color, "#111111");
            compare(t.events, ["entered", "pressed", "released", "click", "exited"]);
            mouseDoubleClickSequence(t, 10, 10);
            verify(t.events.indexOf("double") !== -1);
        }

        function test_text_state_colours_start_as_the_text_colour() {
            var t = createTemporaryObject(plainComText, scene);
            mouseMove(t, 5, 5);
            compare(t.color, "#abcdef");
            mouseMove(scene, 700, 500);
            compare(t.color, "#abcdef");
        }

        Component {
            id: plainComText
            ComText {
                width: 100
                height: 20
                text: "x"
                color: "#abcdef"
            }
        }

        function test_text_underline_data() {
            return [
                { tag: "while hovered", show: true, always: false, before: false, during: true },
                { tag: "always", show: false, always: true, before: true, during: true },
                { tag: "never", show: false, always: false, before: false, during: false },
            ];
        }
        function test_text_underline(d) {
            var t = createTemporaryObject(textComponent, scene,
                                          { isShowUnderLine: d.show, isAlawyShowUnderLine: d.always });
            var line = findChild(t, "underLine");
            verify(line);
            compare(line.visible, d.before);
            mouseMove(t, 10, 10);
            compare(line.visible, d.during);
            compare(line.color, t.color);
            mouseMove(scene, 700, 500);
            compare(line.visible, d.before);
        }

        function test_text_without_mouse_does_nothing() {
            var t = createTemporaryObject(textComponent, scene, { isMouseEnable: false, isShowUnderLine: true });
            var before = t.color;
            mouseMove(t, 10, 10);
            mouseClick(t, 10, 10);
            mouseDoubleClickSequence(t, 10, 10);
            compare(t.color, before);
            compare(t.events, []);
            verify(!findChild(t, "underLine").visible);
        }

        // Text from the service that looks like markup is shown as typed and fetches nothing.
        function test_text_shows_markup_literally() {
            var markup = "<b>x</b><img src='http://127.0.0.1:1/x'>";
            var t = createTemporaryObject(textComponent, scene, { text: markup, width: 1000, elide: Text.ElideNone });
            var reference = createTemporaryObject(plainText, scene, { text: markup });
            reference.font = t.font;
            compare(t.textFormat, Text.PlainText);
            compare(t.contentWidth, reference.contentWidth);
            compare(t.contentHeight, reference.contentHeight);
            compare(t.lineCount, 1);
            var rich = createTemporaryObject(plainText, scene, { text: "<b>x</b>", textFormat: Text.RichText });
            rich.font = t.font;
            verify(t.contentWidth > rich.contentWidth);
        }

        function test_tooltip_width() {
            var host = createTemporaryObject(tipHost, scene);
            verify(host.tip.width > 6);
            host.tip.showtip = "";
            compare(host.tip.width, 0);
            compare(host.tip.visible, false);
            compare(host.tip.z, 999);
        }

        // The host sits at (300, 200), 40 x 30; the tip is its child, so it lies beside the host
        // whatever the host's own place is.
        function test_tooltip_placement_data() {
            return [
                { tag: "right down", pos: TOOLKIT.ENUM.TOOLTIP_RIGHT_DOWN, x: 35, y: 35 },
                { tag: "right up", pos: TOOLKIT.ENUM.TOOLTIP_RIGHT_UP, x: 35, y: -5 },
                { tag: "left up", pos: TOOLKIT.ENUM.TOOLTIP_LEFT_UP, x: -35, y: -5 },
                { tag: "left down", pos: TOOLKIT.ENUM.TOOLTIP_LEFT_DOWN, x: -35, y: 35 },
                { tag: "other value", pos: 7, x: 0, y: 0 },
            ];
        }
        function test_tooltip_placement(d) {
            var host = createTemporaryObject(tipHost, scene);
            host.tip.tipPos = d.pos;
            compare(host.tip.x, d.x);
            compare(host.tip.y, d.y);
            var inScene = host.tip.mapToItem(scene, 0, 0);
            compare(inScene.x, 300 + d.x);
            compare(inScene.y, 200 + d.y);
        }

        function test_editor_switches_space_key_off_on_leaving() {
            var pair = createTemporaryObject(editorPair, scene);
            pair.editor.forceActiveFocus();
            verify(pair.editor.activeFocus);
            media_server.clearCalls();
            pair.other.forceActiveFocus();
            var calls = media_server.callsOf("setSPACEKeyEnable");
            compare(calls.length, 1);
            compare(calls[0].args, [false]);
        }

        function test_editor_text_is_plain() {
            var pair = createTemporaryObject(editorPair, scene);
            pair.editor.text = "<b>x</b>";
            compare(pair.editor.getText(0, pair.editor.length), "<b>x</b>");
        }
    }
}
