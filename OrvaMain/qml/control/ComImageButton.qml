import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../javascript/ToolKit.js" as TOOLKIT

// A picture button: the state's image fills it, with an optional text over it.
Button {
    id: root

    property string buttonImage: "images/common/default.png"
    property string buttonHoverImage: buttonImage
    property string buttonClickedImage: buttonImage
    property string buttonDisabledImage: buttonImage
    property color textNormalColor: "black"
    property color textHoverColor: textNormalColor
    property color textClickedColor: textNormalColor
    property color textDisabledColor: textNormalColor
    property bool fontbold: false
    property int textLeftMargin: 0
    property int fontSize: 12
    property int marginFineTuning: 0
    property bool bAlawys: false
    property string shortCut: ""
    property bool acEnabled: true
    // The round picture button knows no disabled state and takes its paths as they are.
    property bool __hasDisabledState: true
    property string __imagePrefix: TOOLKIT.qrcFlg

    signal triggeredShortcut()

    readonly property string buttonState: {
        if (bAlawys)
            return "clicked";
        if (pressed || (checkable && checked))
            return "clicked";
        if (hovered)
            return "hover";
        if (!enabled && __hasDisabledState)
            return "disabled";
        return "normal";
    }
    readonly property string currentImage: buttonState === "clicked" ? buttonClickedImage
        : buttonState === "disabled" ? buttonDisabledImage
        : buttonState === "hover" ? buttonHoverImage : buttonImage
    readonly property color currentTextColor: buttonState === "clicked" ? textClickedColor
        : buttonState === "disabled" ? textDisabledColor
        : buttonState === "hover" ? textHoverColor : textNormalColor
    property alias __picture: picture

    implicitWidth: TOOLKIT.STYLE.BUTTON_DEFAULT_WIDTH
    implicitHeight: TOOLKIT.STYLE.BUTTON_DEFAULT_HEIDGHT
    activeFocusOnPress: true

    Action {
        shortcut: root.shortCut
        enabled: root.enabled && root.acEnabled
        onTriggered: root.triggeredShortcut()
    }

    style: ButtonStyle {
        background: Item {}
        label: Item {}
    }

    Image {
        id: picture
        objectName: "buttonPicture"
        anchors.fill: parent
        source: root.currentImage === "" ? "" : root.__imagePrefix + root.currentImage
    }
    ComText {
        objectName: "buttonText"
        isMouseEnable: false
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: root.textLeftMargin > 0 ? parent.left : undefined
        anchors.leftMargin: root.textLeftMargin
        anchors.horizontalCenter: root.textLeftMargin > 0 ? undefined : parent.horizontalCenter
        anchors.horizontalCenterOffset: root.marginFineTuning
        text: root.text
        size: root.fontSize
        font.bold: root.fontbold
        color: root.currentTextColor
        elide: Text.ElideNone
    }
}
