import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../javascript/ToolKit.js" as TOOLKIT

// An icon with a text beside it on a coloured rectangle.
Button {
    id: root

    property color buttonNormalColor: "#339CFF"
    property color buttonHoverColor: buttonNormalColor
    property color buttonClickedColor: buttonNormalColor
    property string buttonIcon: ""
    property string buttonHoverIcon: buttonIcon
    property string buttonClickedIcon: buttonIcon
    property color textNormalColor: "black"
    property color textHoverColor: textNormalColor
    property color textClickedColor: textNormalColor
    property color borderColor: "white"
    property color borderHoverColor: borderColor
    property color borderClickedColor: borderColor
    property int borderWidth: 0
    property bool fontbold: false
    property int fontSize: 12
    property bool bAlawys: false
    property string shortCut: ""

    signal triggeredShortcut()

    readonly property string buttonState: {
        if (bAlawys)
            return "clicked";
        if (pressed || (checkable && checked))
            return "clicked";
        if (hovered)
            return "hover";
        return "normal";
    }
    readonly property color currentButtonColor: buttonState === "clicked" ? buttonClickedColor
        : buttonState === "hover" ? buttonHoverColor : buttonNormalColor
    readonly property color currentTextColor: buttonState === "clicked" ? textClickedColor
        : buttonState === "hover" ? textHoverColor : textNormalColor
    readonly property color currentBorderColor: buttonState === "clicked" ? borderClickedColor
        : buttonState === "hover" ? borderHoverColor : borderColor
    readonly property string currentIcon: buttonState === "clicked" ? buttonClickedIcon
        : buttonState === "hover" ? buttonHoverIcon : buttonIcon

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
            color: root.currentButtonColor
            border.color: root.currentBorderColor
            border.width: root.borderWidth
            radius: 0
        }
        label: Item {}
    }

    Image {
        id: icon
        objectName: "buttonIcon"
        anchors.left: parent.left
        anchors.leftMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        source: root.currentIcon === "" ? "" : TOOLKIT.qrcFlg + root.currentIcon
    }
    ComText {
        objectName: "buttonText"
        isMouseEnable: false
        anchors.left: icon.right
        anchors.leftMargin: 5
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        size: root.fontSize
        font.bold: root.fontbold
        color: root.currentTextColor
    }
}
