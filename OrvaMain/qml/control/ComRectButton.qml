import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../javascript/ToolKit.js" as TOOLKIT

// A coloured push button. One state, picked by a fixed priority, sets background, border and
// text colour together.
Button {
    id: root

    property color buttonNormalColor: "#339CFF"
    property color buttonHoverColor: buttonNormalColor
    property color buttonClickedColor: buttonNormalColor
    property color buttonDisabledColor: buttonNormalColor
    property color textNormalColor: "black"
    property color textHoverColor: textNormalColor
    property color textClickedColor: textNormalColor
    property color textDisabledColor: textNormalColor
    property color borderColor: "white"
    property color borderDisableColor: borderColor
    property color borderHoverColor: borderColor
    property color borderClickedColor: borderColor
    property int borderWidth: 0
    property int rectRadius: 3
    property bool fontbold: false
    property int textLeftMargin: 0
    property int fontSize: TOOLKIT.STYLE.font_size_12
    property string fontdefine: TOOLKIT.OS_STYLE.ORVA_FONT_FAMILY
    property bool bAlawys: false
    property string shortCut: ""
    // The second rect button counts a checked state whether or not it is checkable.
    property bool __checkedNeedsCheckable: true
    property int __textWrap: Text.NoWrap

    signal triggeredShortcut()

    readonly property string buttonState: {
        if (bAlawys)
            return "clicked";
        if (!enabled)
            return "disabled";
        if (pressed || (checked && (checkable || !__checkedNeedsCheckable)))
            return "clicked";
        if (hovered)
            return "hover";
        return "normal";
    }
    readonly property color currentButtonColor: buttonState === "clicked" ? buttonClickedColor
        : buttonState === "disabled" ? buttonDisabledColor
        : buttonState === "hover" ? buttonHoverColor : buttonNormalColor
    readonly property color currentTextColor: buttonState === "clicked" ? textClickedColor
        : buttonState === "disabled" ? textDisabledColor
        : buttonState === "hover" ? textHoverColor : textNormalColor
    readonly property color currentBorderColor: buttonState === "clicked" ? borderClickedColor
        : buttonState === "disabled" ? borderDisableColor
        : buttonState === "hover" ? borderHoverColor : borderColor

    implicitWidth: 60
    implicitHeight: 30
    activeFocusOnPress: true

    Action {
        shortcut: root.shortCut
        enabled: root.enabled
        onTriggered: root.triggeredShortcut()
    }

    style: ButtonStyle {
        background: Rectangle {
            objectName: "buttonBackground"
            color: root.currentButtonColor
            border.color: root.currentBorderColor
            border.width: root.borderWidth
            radius: root.rectRadius
        }
        label: Item {}
    }

    ComText {
        objectName: "buttonText"
        isMouseEnable: false
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: root.textLeftMargin > 0 ? parent.left : undefined
        anchors.leftMargin: root.textLeftMargin
        anchors.horizontalCenter: root.textLeftMargin > 0 ? undefined : parent.horizontalCenter
        width: root.__textWrap === Text.NoWrap ? implicitWidth : Math.min(implicitWidth, parent.width)
        wrapMode: root.__textWrap
        text: root.text
        size: root.fontSize
        fontdefine: root.fontdefine
        font.bold: root.fontbold
        color: root.currentTextColor
        elide: Text.ElideNone
    }
}
