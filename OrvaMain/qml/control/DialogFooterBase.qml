import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// What both dialog footers share: a confirm and a cancel button side by side.
Item {
    id: root

    property alias m_leftBtn: leftButton
    property alias m_rightBtn: rightButton
    property alias leftButtonIsShow: leftButton.visible
    property alias leftButtonTitle: leftButton.text
    property alias leftButtonEnable: leftButton.enabled
    property alias rightButtonIsShow: rightButton.visible
    property alias rightButtonTitle: rightButton.text
    property alias __row: row

    signal emitLeftButtonClick()
    signal emitRightButtonClick()

    width: parent ? parent.width : 0
    height: 62

    Row {
        id: row
        anchors.centerIn: parent
        ComRectButton {
            id: leftButton
            objectName: "footerLeftButton"
            fontSize: 14
            borderWidth: TOOLKIT.STYLE.app_dialog_footer_button_borderWidth
            buttonDisabledColor: Qt.darker(buttonHoverColor, 1.5)
            onClicked: root.emitLeftButtonClick()
        }
        ComRectButton {
            id: rightButton
            objectName: "footerRightButton"
            fontSize: 14
            borderWidth: TOOLKIT.STYLE.app_dialog_footer_button_borderWidth
            buttonDisabledColor: Qt.darker(buttonHoverColor, 1.5)
            onClicked: root.emitRightButtonClick()
        }
    }
}
