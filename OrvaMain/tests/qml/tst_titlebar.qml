import QtQuick 2.5
import QtTest 1.1
import "qrc:/qml/titlebar"

Item {
    id: scene
    width: 1300
    height: 500

    Component { id: barComponent; OrvaTitleBarMac { width: 1273; height: 62 } }

    SignalSpy { id: barSpy }
    SignalSpy { id: menuSpy }
    SignalSpy { id: searchSpy; target: cm_server; signalName: "sigSearchInfo" }
    SignalSpy { id: tabSpy; target: cm_server; signalName: "sigCurrentTabChanged" }
    SignalSpy { id: savedSpy; target: cm_server; signalName: "sigSendHisSearchKeywords" }

    TestCase {
        name: "TitleBar"
        when: windowShown

        property var bar: null
        property var box: null
        property var input: null
        property var panel: null

        function init() {
            cm_server.emptyHistorySearchJson();
            cm_server.setInPopPannel(false);
            bar = createTemporaryObject(barComponent, scene);
            box = findChild(bar, "titleBarSearchBox");
            input = findChild(bar, "searchInput");
            panel = findChild(bar, "searchPanel");
            uc_server.logged = false;
            uc_server.clearCalls();
            po_server.clearCalls();
            media_server.clearCalls();
            searchSpy.clear();
            tabSpy.clear();
            savedSpy.clear();
        }
        function spyBar(name) {
            barSpy.clear();
            barSpy.target = bar;
            barSpy.signalName = name;
        }
        // What the common model has stored, as the next start would read it.
        function storedHistory() {
            savedSpy.clear();
            cm_server.readHistorySearchJson();
            return savedSpy.count === 0 ? [] : JSON.parse(savedSpy.signalArguments[0][0]);
        }
        function argsOf(spy, i) {
            return Array.prototype.slice.call(spy.signalArguments[i < 0 ? spy.count + i : i]);
        }
        function typeAndReturn(text) {
            input.forceActiveFocus();
            input.text = text;
            keyClick(Qt.Key_Return);
        }

        function test_windowButtons_data() {
            return [
                { tag: "close", button: "titleBarCloseButton", signal: "closeWindow" },
                { tag: "minimise", button: "titleBarMinButton", signal: "minWindow" },
                { tag: "maximise", button: "titleBarMaxButton", signal: "changeWindowSize" }
            ];
        }
        function test_windowButtons(data) {
            spyBar(data.signal);
            mouseClick(findChild(bar, data.button));
            compare(barSpy.count, 1);
        }

        // The menu's entries reach what a desktop's menu bar would; each choice closes the list.
        function test_menuEntries_data() {
            return [
                { tag: "settings", entry: "settings", target: "model", signal: "sigMenuShowSystemSettingDialog" },
                { tag: "feedback", entry: "feedback", target: "model", signal: "sigShowFeedBackDialog" },
                { tag: "about", entry: "about", target: "model", signal: "sigMenuShowSystemAboutDialog" },
                { tag: "exit", entry: "exit", target: "bar", signal: "closeWindow" }
            ];
        }
        function test_menuEntries(data) {
            menuSpy.signalName = "";
            menuSpy.target = data.target === "bar" ? bar : cm_server;
            menuSpy.signalName = data.signal;
            menuSpy.clear();
            var menu = findChild(bar, "titleBarMenu");
            mouseClick(menu);
            var list = findChild(scene, "titleBarMenuList");
            verify(list.visible);
            mouseClick(findChild(list, "titleBarMenu_" + data.entry));
            compare(menuSpy.count, 1);
            verify(!list.visible);
        }
        function test_aClickBesideTheMenuClosesItAndChoosesNothing() {
            spyBar("closeWindow");
            mouseClick(findChild(bar, "titleBarMenu"));
            var list = findChild(scene, "titleBarMenuList");
            verify(list.visible);
            mouseClick(scene, 100, 400);
            verify(!list.visible);
            compare(barSpy.count, 0);
        }

        function test_dragMovesAndDoubleClickResizes() {
            spyBar("moveWindow");
            mousePress(bar, 1000, 30);
            mouseMove(bar, 1010, 35);
            mouseMove(bar, 990, 20);
            mouseRelease(bar, 990, 20);
            compare(barSpy.count, 2);
            compare(argsOf(barSpy, 0), [10, 5]);
            compare(argsOf(barSpy, 1), [-10, -10]);
            spyBar("changeWindowSize");
            mouseDoubleClickSequence(bar, 1000, 30);
            compare(barSpy.count, 1);
        }

        function test_maximiseImagesFollowTheWindow() {
            var button = findChild(bar, "titleBarMaxButton");
            compare(button.buttonImage, "images/macstyle/mac_full_n.png");
            cm_server.isMainAppMax = true;
            compare(button.buttonImage, "images/macstyle/mac_exitfull_n.png");
            compare(button.buttonClickedImage, "images/macstyle/mac_exitfull_p.png");
            cm_server.isMainAppMax = false;
            compare(button.buttonHoverImage, "images/macstyle/mac_full_h.png");
        }

        function test_historyOpensTheUserCentre() {
            mouseClick(findChild(bar, "titleBarHistoryButton"));
            compare(tabSpy.count, 1);
            compare(argsOf(tabSpy, 0), [200, 1, ""]);
        }

        function test_feedback_data() {
            return [
                { tag: "logged in", logged: true, po: 1, prompts: [] },
                { tag: "logged out", logged: false, po: 0, prompts: [[2]] }
            ];
        }
        function test_feedback(data) {
            uc_server.logged = data.logged;
            mouseClick(findChild(bar, "titleBarFeedbackButton"));
            compare(po_server.callsOf("reqMenuShowFeedbackDialog").length, data.po);
            compare(uc_server.callsOf("reqNotAllowLoad").map(function (c) { return c.args; }), data.prompts);
        }

        function test_userCentreButton() {
            var button = findChild(bar, "titleBarUserCenterButton");
            var tip = findChild(button, "userCenterTip");
            compare(button.tipText, "用户中心");
            compare(tip.showtip, "用户中心");
            compare(button.buttonImage, "qrc:/images/titlebar/usercenter_n.png");
            // The test scenes render without shaders, where the round mask cannot draw.
            verify(findChild(button, "buttonPicture").visible);
            uc_server.sigLogin("0", "", "n", "ignored", "http://127.0.0.1:9/a.png", "", "");
            compare(button.tipText, "用户中心", "a failed login changes nothing");
            uc_server.sigLogin("1", "", "n", "<b>Nick</b>", "http://127.0.0.1:9/a.png", "", "");
            compare(tip.showtip, "<b>Nick</b>");
            compare(button.buttonImage, "http://127.0.0.1:9/a.png");
            uc_server.sigLogin("1", "", "n", "Nick", "javascript:x", "", "");
            compare(button.buttonImage, "qrc:/images/titlebar/usercenter_n.png");
            uc_server.sigLogout("1", "", "n");
            compare(button.tipText, "用户中心");
            mouseClick(button);
            compare(argsOf(tabSpy, -1), [200, 1, ""]);
        }

        function test_returnSearchesBlanksForTabsAndBreaks() {
            typeAndReturn("a\tb\nc\rd");
            compare(searchSpy.count, 1);
            compare(searchSpy.signalArguments[0][0], "a b c d");
            compare(panel.historyList, ["a b c d"]);
            compare(storedHistory(), ["a b c d"]);
            verify(!input.activeFocus, "the search closes the panel");
            verify(!panel.visible);
        }

        // Results show on the main page, also when the search starts over the user centre.
        function test_everySearchBringsTheMainPage_data() {
            return [
                { tag: "return", start: function () { typeAndReturn("news"); } },
                { tag: "enter", start: function () {
                    input.forceActiveFocus();
                    input.text = "news";
                    keyClick(Qt.Key_Enter);
                } },
                { tag: "button", start: function () {
                    input.text = "news";
                    mouseClick(findChild(bar, "searchButton"));
                } }
            ];
        }
        function test_everySearchBringsTheMainPage(data) {
            tabSpy.clear();
            data.start();
            compare(searchSpy.count, 1);
            compare(tabSpy.count, 1);
            compare(argsOf(tabSpy, -1), [100, -1, ""]);
        }

        function test_knownWordKeepsTheHistory() {
            typeAndReturn("x");
            typeAndReturn("y");
            typeAndReturn("z");
            compare(panel.historyList, ["z", "y", "x"]);
            typeAndReturn("y");
            compare(searchSpy.count, 4);
            compare(panel.historyList, ["z", "y", "x"]);
            compare(storedHistory(), ["z", "y", "x"]);
        }

        function test_historyKeepsTenWords() {
            for (var i = 0; i < 11; ++i)
                typeAndReturn("w" + i);
            compare(panel.historyList.length, 10);
            compare(panel.historyList[0], "w10");
            compare(panel.historyList[9], "w1");
        }

        function test_searchButton_data() {
            return [
                { tag: "empty", text: "", searched: [] },
                { tag: "blanks", text: "   ", searched: ["   "] },
                { tag: "word", text: "news", searched: ["news"] }
            ];
        }
        function test_searchButton(data) {
            input.text = data.text;
            mouseClick(findChild(bar, "searchButton"));
            compare(searchSpy.count, data.searched.length);
            if (data.searched.length > 0) {
                compare(searchSpy.signalArguments[0][0], data.searched[0]);
                compare(argsOf(tabSpy, -1), [100, -1, ""]);
            } else {
                compare(tabSpy.count, 0);
            }
        }

        function test_hotWords() {
            input.forceActiveFocus();
            verify(panel.visible);
            compare(po_server.callsOf("reqShowHotWordInfo").length, 1);
            compare(media_server.callsOf("setSPACEKeyEnable").map(function (c) { return c.args; }), [[true]]);
            po_server.sigHotWordList("1", '[{"title":"a"},{"title":"b"},{"title":"<b>x</b>"}]');
            var grid = findChild(panel, "searchHotGrid");
            compare(grid.height, 60);
            verify(findChild(panel, "searchHotSection").visible);
            var third = findChild(findChild(panel, "hotWord2"), "wordText");
            compare(third.text, "<b>x</b>");
            compare(third.textFormat, Text.PlainText);

            var keys = [Qt.Key_Down, Qt.Key_Down, Qt.Key_Down, Qt.Key_Down, Qt.Key_Up];
            var expected = [0, 1, 2, 2, 1];
            for (var i = 0; i < keys.length; ++i) {
                keyClick(keys[i]);
                compare(panel.currentHotIndex, expected[i], "after key " + i);
            }
            compare(input.text, "", "the arrows only move the highlight");
            compare(searchSpy.count, 0);
            verify(Qt.colorEqual(findChild(findChild(panel, "hotWord1"), "wordText").color, "#0A84FF"));
        }

        function test_hotWordsAreFetchedOnce() {
            input.forceActiveFocus();
            po_server.sigHotWordList("1", '[{"title":"a"}]');
            input.focus = false;
            input.forceActiveFocus();
            compare(po_server.callsOf("reqShowHotWordInfo").length, 1);
            compare(panel.hotWordList.length, 1);
            verify(panel.isReset);
        }

        function test_wordItemSearchesOnlyFromThePanel() {
            input.forceActiveFocus();
            po_server.sigHotWordList("1", '[{"title":"a"},{"title":"b"}]');
            var item = findChild(panel, "hotWord1");
            cm_server.setInPopPannel(false);
            item.activate();
            compare(searchSpy.count, 0, "the pointer never entered an item");
            mouseMove(item, 10, 10);
            verify(cm_server.isInPopPannel());
            mouseClick(item, 10, 10);
            compare(searchSpy.count, 1);
            compare(searchSpy.signalArguments[0][0], "b");
            compare(input.text, "b");
            compare(panel.historyList, ["b"]);
        }

        function test_suggestions() {
            input.forceActiveFocus();
            input.text = "n\te";
            compare(po_server.callsOf("reqShowAssociationalWordInfo").map(function (c) { return c.args; }), [["n e"]]);
            po_server.sigAssociationalWordList("1", '[{"title":"news"},{"other":1}]');
            var section = findChild(panel, "searchSuggestSection");
            verify(section.visible);
            compare(section.height, 60);
            compare(findChild(findChild(panel, "suggestion1"), "wordText").text, "");
            po_server.sigAssociationalWordList("1", "");
            compare(panel.suggestList.length, 2, "an empty answer keeps the list");
        }

        function test_resetFocusClosesThePanel() {
            input.forceActiveFocus();
            verify(panel.visible);
            media_server.clearCalls();
            cm_server.isResetFocus = !cm_server.isResetFocus;
            verify(!input.activeFocus);
            verify(!panel.visible);
            compare(media_server.callsOf("setSPACEKeyEnable").map(function (c) { return c.args; }), [[false]]);
        }

        function test_deleteHistory() {
            typeAndReturn("x");
            input.text = "";
            input.forceActiveFocus();
            var del = findChild(panel, "searchDeleteHistory");
            verify(findChild(panel, "searchHistorySection").visible);
            cm_server.setInPopPannel(false);
            del.clicked();
            compare(panel.historyList, ["x"], "not from outside the panel");
            mouseMove(del, 5, 5);
            mouseClick(del, 5, 5);
            compare(panel.historyList, []);
            compare(storedHistory(), []);
        }
    }
}
