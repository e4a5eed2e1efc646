import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// What both dialog headers share: the close button (left on macOS, right elsewhere), the
// optional logo, the title and the bottom line.
Rectangle {
    id: root

    property alias headerTitle: title.text
    property alias isShowLogo: logo.visible
    property alias titbleColor: title.color
    property int logotype: 0
    property int logosize: logotype === 0 ? TOOLKIT.STYLE.logo_height_small : TOOLKIT.STYLE.logo_height_medium
    property alias bShowBottomLine: line.visible
    property alias recLineColor: line.color
    property alias recLineHeight: line.height
    property alias headerLeftMargin: title.anchors.leftMargin
    // The newer header: a 14-pixel close button and the title further in.
    property bool __newStyle: false
    readonly property int __closeSize: __newStyle ? 14 : 20
    readonly property bool __isMac: TOOLKIT.UTIL.isMac()

    signal emitClose()

    color: TOOLKIT.STYLE.app_dialog_new_backColor

    ComImageButton {
        id: macClose
        objectName: "headerMacCloseButton"
        visible: root.__isMac
        anchors.left: parent.left
        anchors.leftMargin: (root.height - 12) / 2
        anchors.verticalCenter: parent.verticalCenter
        width: TOOLKIT.STYLE.MAC_CONTROL_BTN_WIDTH
        height: TOOLKIT.STYLE.MAC_CONTROL_BTN_HEIGHT
        buttonImage: "images/macstyle/mac_close_n.png"
        buttonHoverImage: "images/macstyle/mac_close_h.png"
        buttonClickedImage: "images/macstyle/mac_close_p.png"
        onClicked: root.emitClose()
    }
    ComImageButton {
        id: otherClose
        objectName: "headerCloseButton"
        visible: !root.__isMac
        anchors.right: parent.right
        anchors.rightMargin: (root.height - root.__closeSize) / 2
        anchors.verticalCenter: parent.verticalCenter
        width: root.__closeSize
        height: root.__closeSize
        buttonImage: "images/controls/mf_close_normal.png"
        buttonHoverImage: "images/controls/mf_close_hover.png"
        buttonClickedImage: "images/controls/mf_close_push.png"
        onClicked: root.emitClose()
    }
    ComImage {
        id: logo
        objectName: "headerLogo"
        visible: false
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: root.__isMac ? macClose.right : parent.left
        anchors.leftMargin: root.__isMac ? 10 : (root.height - root.logosize) / 2
        height: root.logosize
        fillMode: Image.PreserveAspectFit
        sourceImage: root.logotype === 0 ? "images/common/mf_logo_small.png" : "images/common/mf_logo_medium.png"
    }
    ComText {
        id: title
        objectName: "headerTitle"
        isMouseEnable: false
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: logo.visible && (root.__isMac || root.__newStyle) ? logo.right
            : (root.__isMac && !root.__newStyle ? macClose.right : parent.left)
        anchors.leftMargin: !root.__newStyle || logo.visible ? 10 : (root.__isMac ? 36 : 24)
        anchors.right: root.__newStyle ? parent.right : undefined
        size: 14
        color: root.__newStyle ? TOOLKIT.STYLE.app_dialog_title_color : TOOLKIT.STYLE.app_dialog_header_foreColor
    }
    Rectangle {
        id: line
        objectName: "headerBottomLine"
        anchors.bottom: parent.bottom
        width: parent.width
        height: root.__newStyle ? 1 : 2
        visible: root.__newStyle
        color: TOOLKIT.STYLE.app_dialog_rec_line_color
    }
}
