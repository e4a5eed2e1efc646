import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../control"
import "../player"

// Asked when a buyer closes the payment dialog: leave for good, or stay and buy.
Item {
    id: root
    objectName: "recoveryPaymentDialog"

    property bool isOpen: false
    property var __confirmToLeave: null

    function _Open(iConfirmToLeaveCallback) {
        __confirmToLeave = iConfirmToLeaveCallback ? iConfirmToLeaveCallback : null;
        isOpen = true;
    }
    function close() {
        isOpen = false;
    }

    anchors.fill: parent
    visible: isOpen
    z: 10

    // Eats the pointer so the dialog beneath waits for the answer.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onWheel: wheel.accepted = true
    }
    Rectangle {
        anchors.fill: parent
        color: "#66000000"
    }

    Rectangle {
        objectName: "recoveryBody"
        anchors.centerIn: parent
        width: 350
        height: 194
        radius: 6
        color: TOOLKIT.STYLE.app_dialog_new_backColor
        border.color: TOOLKIT.STYLE.app_dialog_border_color

        Column {
            anchors.top: parent.top
            anchors.topMargin: 36
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            ComText {
                objectName: "recoveryTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                isMouseEnable: false
                size: TOOLKIT.STYLE.font_size_16
                color: TOOLKIT.STYLE.COLOR_BASE_WHITE
                text: "真的要放弃购买吗？"
            }
            ComText {
                anchors.horizontalCenter: parent.horizontalCenter
                isMouseEnable: false
                size: TOOLKIT.STYLE.font_size_14
                color: TOOLKIT.STYLE.app_dialog_text_color
                text: "相遇不容易，再考虑考虑呗～"
            }
        }
        Row {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 28
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 20
            MessageBoxButton {
                objectName: "leaveButton"
                width: 110
                label: "忍痛离开"
                onClicked: {
                    var leave = root.__confirmToLeave;
                    root.close();
                    if (leave)
                        leave();
                }
            }
            MessageBoxButton {
                objectName: "stayButton"
                width: 110
                highlighted: true
                label: "优惠购买"
                onClicked: root.close()
            }
        }
    }
}
