import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// A one-button notice over its parent; the dialog exists only while shown.
Rectangle {
    id: root

    property string title: "提示"
    property string information: "value"
    property string sourceImage: "qrc:/images/player/ktmessagebox_notokicon.png"
    property bool isUseShade: true
    property bool isImageVisible: true

    signal emitOk()
    signal emitClose()

    function show() {
        visible = true;
        dialogLoader.active = true;
    }

    anchors.fill: parent
    z: 999
    visible: false
    color: "transparent"

    Rectangle {
        objectName: "messageBoxShade"
        anchors.fill: parent
        visible: root.isUseShade
        color: "#1F1F1F"
        opacity: 0.3
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
        }
    }

    Loader {
        id: dialogLoader
        objectName: "messageBoxLoader"
        anchors.centerIn: parent
        active: false
        z: 99
        sourceComponent: Rectangle {
            width: 480
            // A longer text makes the box taller; the button stays below it.
            height: Math.max(160, content.height + 32 + 48)
            color: TOOLKIT.OS_STYLE.MAIN_BACKGROUND_COLOR

            Column {
                id: content
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 32
                spacing: 7
                Row {
                    width: parent.width
                    spacing: root.isImageVisible ? 16 : 0
                    Image {
                        objectName: "messageBoxImage"
                        width: 24
                        height: 24
                        visible: root.isImageVisible
                        source: root.sourceImage
                    }
                    ComText {
                        objectName: "messageBoxTitle"
                        isMouseEnable: false
                        width: parent.width - (root.isImageVisible ? 40 : 0)
                        text: qsTr(root.title)
                        size: 16
                        font.bold: true
                        fontdefine: TOOLKIT.STYLE.FONT_PINGFANG_SIMPLE_MEDIUM_BLACK_BOLD
                        color: TOOLKIT.STYLE.app_dialog_title_color
                        wrapMode: Text.Wrap
                    }
                }
                ComText {
                    objectName: "messageBoxText"
                    isMouseEnable: false
                    x: root.isImageVisible ? 40 : 0
                    width: parent.width - x
                    text: qsTr(root.information)
                    size: 14
                    font.weight: Font.Thin
                    fontdefine: TOOLKIT.STYLE.FONT_PINGFANG_SIMPLE_NORMAL
                    color: TOOLKIT.STYLE.app_dialog_text_color
                    wrapMode: Text.Wrap
                }
            }
            ComRectButton {
                objectName: "messageBoxOk"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 10
                width: 77
                height: 28
                rectRadius: 40
                fontSize: 14
                borderWidth: 1
                text: "确定"
                buttonNormalColor: TOOLKIT.STYLE.app_dialog_btn_hover
                borderColor: TOOLKIT.STYLE.app_dialog_btn_border_hover
                textNormalColor: "white"
                onClicked: {
                    dialogLoader.active = false;
                    root.visible = false;
                    root.emitOk();
                }
            }
        }
    }
}
