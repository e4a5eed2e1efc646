import QtQuick 2.5
import QtQuick.Window 2.2
import "../javascript/ToolKit.js" as TOOLKIT
import "../control"

// The search input with its clear and search buttons and the drop-down panel.
Image {
    id: root

    property bool returnPending: false
    // The panel stays while the input keeps the focus of the scene. A window manager hands the
    // keyboard to the window's frame on every press, so the input loses its active focus for a
    // moment before a press on a word arrives: only another item taking the focus, the input
    // giving it up, or another program's window coming in front closes it.
    property bool panelOpen: false
    property alias input: input
    property alias panel: panel

    signal sigSearchText(var strText)
    signal sigAssociationKeyword(string keyword)

    // Tabs and line breaks pasted into the box become blanks before any use.
    function normalise(text) {
        return String(text).replace(/[ \t\n\r]/g, " ");
    }
    // The results show on the main page: a search started over another page (the user centre)
    // brings it forward, however the search was started.
    function search(word) {
        if (word === "")
            return;
        input.focus = false;
        cm_server.reqSearchInfo(word);
        cm_server.reqChangeCurrentTab(TOOLKIT.ENUM.ORVA_MAINPAGE, -1);
    }
    function searchFromButton() {
        var word = normalise(input.text);
        if (word === "")
            return;
        search(word);
        sigSearchText(word);
    }
    function searchWord(word) {
        input.text = word;
        search(word);
        sigSearchText(word);
    }

    onSigSearchText: panel.saveWord(strText)

    TextInput {
        id: input
        objectName: "searchInput"
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: (clearButton.visible ? clearButton.x - 2 : root.width - 10) - x
        font.pointSize: 15
        color: TOOLKIT.STYLE.color_titlebar_seach_input
        selectionColor: TOOLKIT.STYLE.color_textinput_selection
        selectedTextColor: TOOLKIT.STYLE.color_textinput_selected_text
        selectByMouse: true
        maximumLength: 100
        activeFocusOnPress: true
        clip: true

        Keys.onUpPressed: panel.changedIndex(-1)
        Keys.onDownPressed: panel.changedIndex(1)
        Keys.onReturnPressed: {
            root.returnPending = true;
            event.accepted = false;
        }
        Keys.onEnterPressed: {
            root.returnPending = true;
            event.accepted = false;
        }
        onEditingFinished: {
            if (!input.activeFocus || !root.returnPending)
                return;
            root.returnPending = false;
            var word = root.normalise(input.text);
            root.search(word);
            root.sigSearchText(word);
        }
        onActiveFocusChanged: {
            if (activeFocus) {
                if (text !== "") {
                    po_server.reqShowAssociationalWordInfo(root.normalise(text));
                } else {
                    panel.resetHotWord();
                    media_server.setSPACEKeyEnable(true);
                }
            } else {
                media_server.setSPACEKeyEnable(false);
            }
        }
        onFocusChanged: {
            if (!focus)
                root.panelOpen = false;
        }
        onTextChanged: {
            if (text !== "") {
                po_server.reqShowAssociationalWordInfo(root.normalise(text));
                root.sigAssociationKeyword(text);
                panel.hasText = true;
            } else {
                panel.hasText = false;
            }
            panel.changedIndex(-2);
        }
    }

    ComImageButton {
        id: clearButton
        objectName: "searchClearButton"
        anchors.right: searchButton.left
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        visible: input.text !== ""
        buttonImage: "images/titlebar/close_n.png"
        buttonHoverImage: "images/titlebar/close_h.png"
        buttonClickedImage: "images/titlebar/close_h.png"
        activeFocusOnPress: false
        onClicked: input.text = ""
    }
    ComImageButton {
        id: searchButton
        objectName: "searchButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 55
        height: 34
        buttonImage: "images/titlebar/gray_searchbtn_n.png"
        buttonHoverImage: "images/titlebar/gray_searchbtn_h.png"
        buttonClickedImage: "images/titlebar/gray_searchbtn_h.png"
        activeFocusOnPress: false
        onClicked: root.searchFromButton()
    }

    TitleBarSearchPanel {
        id: panel
        objectName: "searchPanel"
        y: root.height + 5
        width: root.width
        visible: root.panelOpen && root.Window.active
        onGoSearch: root.searchWord(word)
    }

    Connections {
        target: root.Window.window
        ignoreUnknownSignals: true
        function onActiveFocusItemChanged() {
            var item = root.Window.activeFocusItem;
            if (item === input)
                root.panelOpen = true;
            else if (item !== null)
                root.panelOpen = false;
        }
    }
    Connections {
        target: cm_server
        ignoreUnknownSignals: true
        function onIsResetFocusChanged() {
            input.focus = false;
        }
    }
}
