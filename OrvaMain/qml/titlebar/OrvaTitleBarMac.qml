import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../common"
import "../control"

// The window's own title bar: window buttons, logo, search, the user's buttons and the menu.
ComItem {
    id: root

    signal minWindow()
    signal closeWindow()
    signal maxWindow()
    signal normalWindow()
    signal changeWindowSize()
    signal moveWindow(real x, real y)

    implicitHeight: TOOLKIT.STYLE.ORVA_TITLEBAR_HEIGHT
    implicitWidth: TOOLKIT.STYLE.ORVA_MAIN_SIZE_WIDTH - 2 * TOOLKIT.STYLE.ORVA_MAIN_BORDER_WIDTH
    color: "#2B2C2E"

    MouseArea {
        id: dragArea
        objectName: "titleBarDragArea"
        property real pressX: 0
        property real pressY: 0
        anchors.fill: parent
        cursorShape: Qt.ArrowCursor
        onPressed: {
            pressX = mouse.x;
            pressY = mouse.y;
        }
        onPositionChanged: root.moveWindow(mouse.x - pressX, mouse.y - pressY)
        onDoubleClicked: root.changeWindowSize()
    }

    Rectangle {
        objectName: "titleBarLeftBlock"
        width: TOOLKIT.STYLE.ORVA_VIDEOLIST_WIDTH
        height: parent.height
        color: TOOLKIT.OS_STYLE.MAIN_TITLEBAR_LOGO_COLOR

        Row {
            x: 6
            y: 10
            spacing: 8
            ComImageButton {
                objectName: "titleBarCloseButton"
                width: TOOLKIT.STYLE.MAC_CONTROL_BTN_WIDTH
                height: TOOLKIT.STYLE.MAC_CONTROL_BTN_HEIGHT
                buttonImage: "images/macstyle/mac_close_n.png"
                buttonHoverImage: "images/macstyle/mac_close_h.png"
                buttonClickedImage: "images/macstyle/mac_close_p.png"
                activeFocusOnPress: false
                onClicked: root.closeWindow()
            }
            ComImageButton {
                objectName: "titleBarMinButton"
                width: TOOLKIT.STYLE.MAC_CONTROL_BTN_WIDTH
                height: TOOLKIT.STYLE.MAC_CONTROL_BTN_HEIGHT
                buttonImage: "images/macstyle/mac_min_n.png"
                buttonHoverImage: "images/macstyle/mac_min_h.png"
                buttonClickedImage: "images/macstyle/mac_min_p.png"
                activeFocusOnPress: false
                onClicked: root.minWindow()
            }
            ComImageButton {
                readonly property string __kind: cm_server.isMainAppMax ? "exitfull" : "full"
                objectName: "titleBarMaxButton"
                width: TOOLKIT.STYLE.MAC_CONTROL_BTN_WIDTH
                height: TOOLKIT.STYLE.MAC_CONTROL_BTN_HEIGHT
                buttonImage: "images/macstyle/mac_" + __kind + "_n.png"
                buttonHoverImage: "images/macstyle/mac_" + __kind + "_h.png"
                buttonClickedImage: "images/macstyle/mac_" + __kind + "_p.png"
                activeFocusOnPress: false
                onClicked: root.changeWindowSize()
            }
        }
    }

    ComImage {
        id: logo
        objectName: "titleBarLogo"
        x: TOOLKIT.STYLE.ORVA_VIDEOLIST_WIDTH + 30
        anchors.verticalCenter: parent.verticalCenter
        width: 100
        height: 20
        sourceImage: "images/common/mf_logo.png"
    }

    Rectangle {
        objectName: "titleBarSearchFrame"
        x: logo.x + logo.width + 150
        anchors.verticalCenter: parent.verticalCenter
        width: 400
        height: 34
        radius: 17
        color: Qt.rgba(1, 1, 1, 0.05)
        z: 1
        TitleBarSearchBox {
            objectName: "titleBarSearchBox"
            width: parent.width
            height: 34
        }
    }

    UserCenterButton {
        id: userCenter
        objectName: "titleBarUserCenterButton"
        anchors.right: parent.right
        anchors.rightMargin: 19
        anchors.verticalCenter: parent.verticalCenter
        width: 34
        height: 34
    }
    ComImageButton {
        id: feedback
        objectName: "titleBarFeedbackButton"
        anchors.right: userCenter.left
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        width: 21
        height: 21
        buttonImage: "images/titlebar/feedback_mac_n.png"
        buttonHoverImage: "images/titlebar/feedback_mac_h.png"
        buttonClickedImage: "images/titlebar/feedback_mac_h.png"
        activeFocusOnPress: false
        onClicked: {
            if (uc_server.reqIsLoad())
                po_server.reqMenuShowFeedbackDialog();
            else
                uc_server.reqNotAllowLoad(2);
        }
        ComToolTip {
            showtip: "用户反馈"
            tipPos: TOOLKIT.ENUM.TOOLTIP_LEFT_DOWN
            visible: feedback.hovered
        }
    }
    ComImageButton {
        id: history
        objectName: "titleBarHistoryButton"
        anchors.right: feedback.left
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        width: 21
        height: 21
        buttonImage: "images/titlebar/history_n.png"
        buttonHoverImage: "images/titlebar/history_h.png"
        buttonClickedImage: "images/titlebar/history_h.png"
        activeFocusOnPress: false
        onClicked: cm_server.reqChangeCurrentTab(TOOLKIT.ENUM.ORVA_USERCENTER, TOOLKIT.ENUM.ORVA_HISTORY_TAB)
        ComToolTip {
            showtip: "观看历史"
            tipPos: TOOLKIT.ENUM.TOOLTIP_LEFT_DOWN
            visible: history.hovered
        }
    }
    TitleBarMenu {
        id: menu
        objectName: "titleBarMenu"
        anchors.right: history.left
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        onExitChosen: root.closeWindow()
    }
}
