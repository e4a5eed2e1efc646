import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../javascript/ToolKit.js" as TOOLKIT

// The message editor of the live chat.
TextArea {
    id: root

    property color backGroundColor: "#EFF4F7"
    property color handerColor: "#D9E7F0"
    property color handerSelectColor: "#B4D0E2"
    property int scrollbarwidth: 12
    property color selectedControlTextColor: "white"
    property color selectedControlColor: "#3399FF"
    // The plain editor built on this one leaves these three off.
    property bool __drawBackground: true
    property bool __showArrowImages: true
    property bool __spaceKeyRule: true

    wrapMode: TextEdit.WrapAnywhere
    textColor: TOOLKIT.STYLE.chart_view_messageInfoColor
    font.pixelSize: 12
    selectByMouse: true
    frameVisible: false
    tabChangesFocus: true
    horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff
    verticalScrollBarPolicy: Qt.ScrollBarAlwaysOff
    textFormat: TextEdit.PlainText

    onActiveFocusChanged: {
        if (!activeFocus && __spaceKeyRule && TOOLKIT.STYLE.chart_view_isConnectService
                && typeof media_server !== "undefined" && media_server)
            media_server.setSPACEKeyEnable(false);
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: contextMenu.popup()
    }

    Menu {
        id: contextMenu
        MenuItem {
            text: "剪切"
            shortcut: "Ctrl+X"
            enabled: root.text.length > 0
            onTriggered: root.cut()
        }
        MenuItem {
            text: "复制"
            shortcut: "Ctrl+C"
            enabled: root.text.length > 0
            onTriggered: root.copy()
        }
        MenuItem {
            text: "粘贴"
            shortcut: "Ctrl+V"
            onTriggered: root.paste()
        }
    }

    style: TextAreaStyle {
        backgroundColor: root.__drawBackground ? root.backGroundColor : "transparent"
        selectionColor: root.selectedControlColor
        selectedTextColor: root.selectedControlTextColor
        textColor: root.textColor
        scrollBarBackground: Item {
            implicitWidth: root.scrollbarwidth
        }
        handle: Rectangle {
            implicitWidth: root.scrollbarwidth
            color: styleData.hovered ? root.handerSelectColor : root.handerColor
        }
        incrementControl: Image {
            visible: root.__showArrowImages
            width: root.scrollbarwidth
            height: root.scrollbarwidth
            source: TOOLKIT.qrcFlg + (styleData.hovered ? "images/controls/listdowm_h.png" : "images/controls/listdowm.png")
        }
        decrementControl: Image {
            visible: root.__showArrowImages
            width: root.scrollbarwidth
            height: root.scrollbarwidth
            source: TOOLKIT.qrcFlg + (styleData.hovered ? "images/controls/listup_h.png" : "images/controls/listup.png")
        }
    }
}
