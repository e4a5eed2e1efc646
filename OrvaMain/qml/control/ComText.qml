import QtQuick 2.5
import QtQuick.Controls 1.4
import "../javascript/ToolKit.js" as TOOLKIT
import "../common"

// Most texts show service or user words: they are plain text, so markup in them is shown as
// typed and never fetches anything.
Label {
    id: root

    property int size: TOOLKIT.STYLE.font_size_14
    property string fontdefine: textFont.name
    property int cursorShape: Qt.ArrowCursor
    readonly property bool effectivePressed: mouseLoader.item ? mouseLoader.item.containsMouse : false
    property bool isMouseEnable: true
    property string tooltip: ""
    // The state colours start as the text colour the user gave.
    property color __baseColor: TOOLKIT.STYLE.COLOR_BASE_BLACK_DARK
    property color normalColor: __baseColor
    property color hoverColor: __baseColor
    property color clickedColor: __baseColor
    property bool isAlawyShowUnderLine: false
    property bool isShowUnderLine: false

    signal emitClick()
    signal emitPressed()
    signal emitReleased()
    signal emitExited()
    signal emitEntered()
    signal emitDoubleClick()

    textFormat: Text.PlainText
    font.pixelSize: size
    font.family: fontdefine
    color: TOOLKIT.STYLE.COLOR_BASE_BLACK_DARK
    elide: Text.ElideRight
    text: ""

    Component.onCompleted: __baseColor = color

    FontTextLoader { id: textFont }

    ComLine {
        objectName: "underLine"
        anchors.bottom: parent.bottom
        width: root.width
        height: 1
        color: root.color
        visible: root.isAlawyShowUnderLine || (root.isShowUnderLine && root.effectivePressed)
    }

    Loader {
        id: mouseLoader
        anchors.fill: parent
        active: root.isMouseEnable
        sourceComponent: MouseArea {
            hoverEnabled: true
            cursorShape: root.cursorShape
            onEntered: {
                root.color = root.hoverColor;
                root.emitEntered();
            }
            onExited: {
                root.color = root.normalColor;
                root.emitExited();
            }
            onPressed: {
                root.color = root.clickedColor;
                root.emitPressed();
            }
            onReleased: root.emitReleased()
            onClicked: root.emitClick()
            onDoubleClicked: root.emitDoubleClick()
        }
    }
}
