import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Dialogs 1.2
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// Chooses a picture and crops it. The dialog that opened it closes it once the crop is written;
// a crop that fails leaves it open with the picture.
OrvaDialog {
    id: root

    readonly property alias editor: editor

    signal emitChangeLogoOK()

    function fileChosen(url) {
        var text = String(url);
        editor.source = text;
        pathField.text = text.replace("file:///", " ");
        footer.leftButtonEnable = true;
    }
    function submit() {
        editor.crop();
        root.emitChangeLogoOK();
    }

    dialogWidth: 406
    dialogHeight: 550
    onClosing: {
        pathField.text = "";
        editor.reset();
        footer.leftButtonEnable = false;
    }

    Item {
        width: root.dialogWidth
        height: root.dialogHeight

        OrvaDialogNewHeader {
            id: header
            headerTitle: "修改头像"
            onEmitClose: root.close()
        }
        Row {
            id: chooser
            x: 23
            anchors.top: header.bottom
            anchors.topMargin: 20
            spacing: 10
            TextField {
                id: pathField
                objectName: "pathField"
                width: 280
                height: 28
                readOnly: true
                MouseArea {
                    id: pathHover
                    anchors.fill: parent
                    acceptedButtons: Qt.NoButton
                    hoverEnabled: true
                }
                ComToolTip {
                    objectName: "pathTip"
                    y: parent.height + 4
                    showtip: "支持JPG、GIF、PNG。"
                    visible: pathHover.containsMouse
                }
            }
            ComRectButton {
                objectName: "browseButton"
                width: 70
                height: 28
                fontSize: 12
                text: "浏览"
                buttonNormalColor: TOOLKIT.STYLE.app_dialog_btn_normal
                buttonHoverColor: TOOLKIT.STYLE.app_dialog_btn_hover
                textNormalColor: "white"
                onClicked: fileChooser.open()
            }
        }
        ComUserLogoPortrait {
            id: editor
            objectName: "logoEditor"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: chooser.bottom
            anchors.topMargin: 20
        }
        OrvaDialogNewFooter {
            id: footer
            anchors.bottom: parent.bottom
            leftButtonTitle: "提    交"
            rightButtonIsShow: false
            __row.anchors.horizontalCenterOffset: 0
            // Only once a picture is chosen.
            leftButtonEnable: false
            onEmitLeftButtonClick: root.submit()
        }
    }

    // Made when first asked for, so that opening the dialog costs no chooser.
    Loader {
        id: fileChooser
        active: false
        function open() {
            active = true;
            item.open();
        }
        sourceComponent: FileDialog {
            title: "Choose a file"
            modality: Qt.WindowModal
            selectExisting: true
            selectMultiple: false
            selectFolder: false
            nameFilters: ["Image files (*.png *.jpg *.GIF)"]
            onAccepted: root.fileChosen(fileUrl)
        }
    }
}
