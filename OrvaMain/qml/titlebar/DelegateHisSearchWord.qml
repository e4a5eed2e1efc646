import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../control"

// One word of the search panel (history, hot word or suggestion).
Item {
    id: root

    property string word: ""
    property bool isCurrent: false
    property bool isReset: false

    signal itemEntered()
    signal itemExited()
    signal itemClicked(string word)

    // A click counts only once the pointer has been in the panel; a stray click does nothing.
    function activate() {
        if (cm_server.isInPopPannel())
            itemClicked(word);
    }

    height: TOOLKIT.STYLE.search_item_height

    ComText {
        objectName: "wordText"
        isMouseEnable: false
        x: TOOLKIT.STYLE.search_item_spacing
        width: root.width - TOOLKIT.STYLE.search_item_spacing
        anchors.verticalCenter: parent.verticalCenter
        size: TOOLKIT.STYLE.font_size_14
        elide: Text.ElideRight
        text: root.word
        color: area.containsMouse || (root.isCurrent && !root.isReset) ? "#0A84FF" : "white"
    }
    MouseArea {
        id: area
        objectName: "wordArea"
        anchors.fill: parent
        hoverEnabled: true
        onEntered: {
            root.itemEntered();
            cm_server.setInPopPannel(true);
        }
        onExited: cm_server.setInPopPannel(false)
        onClicked: root.activate()
    }
}
