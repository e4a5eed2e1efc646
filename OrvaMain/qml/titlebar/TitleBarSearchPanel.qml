import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../control"

// The drop-down under the search box: history, today's hot words, or suggestions while typing.
Rectangle {
    id: root

    property var historyList: []
    property var hotWordList: []
    property string hotWordCache: ""
    property var suggestList: []
    property bool isReset: false
    property bool hasText: false
    property int currentHotIndex: -1
    property int currentSuggestIndex: -1
    readonly property int __rowHeight: TOOLKIT.STYLE.search_item_height
    readonly property int __halfWidth: width / 2

    signal goSearch(string word)

    // A JSON array from a model's answer, or null when the text is not one.
    function parseList(text) {
        try {
            var list = JSON.parse(text);
            return Array.isArray(list) ? list : null;
        } catch (e) {
            TOOLKIT.UTIL.qlog("TitleBarSearchPanel: not a list: " + e);
            return null;
        }
    }
    function titleOf(item) {
        return item && item.title !== undefined && item.title !== null ? String(item.title) : "";
    }
    function saveWord(word) {
        if (word === "" || historyList.indexOf(word) >= 0)
            return;
        var list = [word].concat(historyList);
        if (list.length > 10)
            list = list.slice(0, 10);
        historyList = list;
        cm_server.reqSaveHisSearchKeywords(word);
    }
    function resetHotWord() {
        if (hotWordCache === "")
            po_server.reqShowHotWordInfo();
        else
            hotWordList = parseList(hotWordCache) || [];
        isReset = true;
        currentHotIndex = -1;
    }
    function changedIndex(i) {
        isReset = false;
        if (i === -2)
            currentHotIndex = -1;
        else if (i < 0 && currentHotIndex > 0)
            currentHotIndex -= 1;
        else if (i > 0 && currentHotIndex < hotWordList.length - 1)
            currentHotIndex += 1;
        cm_server.setInPopPannel(true);
    }
    function itemEntered() {
        isReset = false;
        currentHotIndex = -1;
        currentSuggestIndex = -1;
    }

    height: sections.height + 2
    color: "#3A3E4A"
    border.width: 1
    border.color: TOOLKIT.STYLE.color_titlebar_seach_text_backgr

    Component.onCompleted: cm_server.readHistorySearchJson()

    Column {
        id: sections
        x: 1
        y: 1
        width: root.width - 2

        Column {
            objectName: "searchHistorySection"
            width: parent.width
            visible: root.historyList.length > 0 && !root.hasText
            Rectangle {
                width: parent.width
                height: root.__rowHeight
                color: "black"
                ComText {
                    isMouseEnable: false
                    x: 20
                    anchors.verticalCenter: parent.verticalCenter
                    text: "历史搜索"
                    color: TOOLKIT.STYLE.color_titlebar_seach_text_normal
                }
                ComImageButton {
                    id: deleteButton
                    objectName: "searchDeleteHistory"
                    property bool __left: false
                    anchors.right: parent.right
                    anchors.rightMargin: 20
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24
                    // The panel lives while the input keeps the focus.
                    activeFocusOnPress: false
                    buttonImage: __left ? "images/titlebar/search_delete_n.png" : "images/titlebar/search_delete.png"
                    buttonHoverImage: "images/titlebar/search_delete.png"
                    buttonClickedImage: "images/titlebar/search_delete.png"
                    onHoveredChanged: {
                        if (hovered)
                            cm_server.setInPopPannel(true);
                        else
                            __left = true;
                    }
                    onClicked: {
                        if (!cm_server.isInPopPannel())
                            return;
                        root.historyList = [];
                        cm_server.emptyHistorySearchJson();
                    }
                }
            }
            Flow {
                objectName: "searchHistoryWords"
                width: parent.width
                Repeater {
                    model: root.historyList
                    Rectangle {
                        width: root.__halfWidth
                        height: root.__rowHeight
                        color: "black"
                        DelegateHisSearchWord {
                            anchors.fill: parent
                            word: modelData
                            isReset: root.isReset
                            onItemEntered: root.itemEntered()
                            onItemClicked: root.goSearch(word)
                        }
                    }
                }
            }
            Rectangle {
                width: parent.width
                height: 20
                color: "black"
                Rectangle {
                    anchors.centerIn: parent
                    width: parent.width - 40
                    height: 1
                    color: "#32343B"
                }
            }
        }

        Column {
            objectName: "searchHotSection"
            width: parent.width
            visible: root.hotWordList.length > 0 && !root.hasText
            Rectangle {
                width: parent.width
                height: root.__rowHeight
                color: "black"
                ComText {
                    isMouseEnable: false
                    x: 20
                    anchors.verticalCenter: parent.verticalCenter
                    text: "今日推荐"
                    color: TOOLKIT.STYLE.color_titlebar_seach_text_normal
                }
            }
            Grid {
                objectName: "searchHotGrid"
                columns: 2
                width: parent.width
                height: Math.ceil(root.hotWordList.length / 2) * root.__rowHeight
                Repeater {
                    model: root.hotWordList
                    Rectangle {
                        width: root.__halfWidth
                        height: root.__rowHeight
                        color: "black"
                        DelegateHisSearchWord {
                            objectName: "hotWord" + index
                            anchors.fill: parent
                            word: root.titleOf(modelData)
                            isCurrent: root.currentHotIndex === index
                            isReset: root.isReset
                            onItemEntered: root.itemEntered()
                            onItemClicked: root.goSearch(word)
                        }
                    }
                }
            }
        }

        Column {
            objectName: "searchSuggestSection"
            width: parent.width
            visible: root.hasText
            height: visible ? root.suggestList.length * root.__rowHeight : 0
            Repeater {
                model: root.suggestList
                Rectangle {
                    width: parent.width
                    height: root.__rowHeight
                    color: "black"
                    DelegateHisSearchWord {
                        objectName: "suggestion" + index
                        anchors.fill: parent
                        word: root.titleOf(modelData)
                        isCurrent: root.currentSuggestIndex === index
                        isReset: root.isReset
                        onItemEntered: root.itemEntered()
                        onItemClicked: root.goSearch(word)
                    }
                }
            }
        }
    }

    Connections {
        target: cm_server
        ignoreUnknownSignals: true
        function onSigSendHisSearchKeywords(keywords) {
            if (keywords === "")
                return;
            var list = root.parseList(keywords);
            if (list)
                root.historyList = list.map(function (w) { return String(w); });
        }
    }
    Connections {
        target: po_server
        ignoreUnknownSignals: true
        function onSigHotWordList(errMsgStr, strHotWord) {
            if (strHotWord === "")
                return;
            var list = root.parseList(strHotWord);
            if (!list)
                return;
            root.hotWordCache = strHotWord;
            root.hotWordList = list;
        }
        function onSigAssociationalWordList(errMsgStr, strAssociationalWord) {
            if (strAssociationalWord === "")
                return;
            var list = root.parseList(strAssociationalWord);
            if (list)
                root.suggestList = list;
        }
    }
}
