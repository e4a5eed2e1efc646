import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Dialogs 1.2
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT
import "../javascript/UrlUtil.js" as URLUTIL

// Saves the player's last screenshot where the user chooses. The result is not shown: the
// player control model reports a failed save itself.
DialogWarning {
    id: root

    property alias folder: folderField.text
    property alias imageName: nameField.text
    property alias imageType: typeBox.currentText

    signal sigClose()

    function folderChosen(url) {
        folderField.text = String(url);
    }
    function save() {
        preview.source = "";
        pc_server.saveCaptureImage(folderField.text, nameField.text, typeBox.currentText);
        root.sigClose();
    }

    dialogWidth: 680
    dialogHeight: 570
    dialogTitle: "截图分享"
    dialogContent: ""
    confireBtnTitle: "保存"
    bCancelBtnVisible: true
    cancelBtnTitle: "取消"
    confireBtnX: dialogWidth - 2 * 80 - 40
    cancelBtnX: dialogWidth - 80 - 24
    onClickedConfirmBtn: root.save()
    onClickedCancelBtn: root.sigClose()

    ComText {
        isMouseEnable: false
        x: 24
        y: 44
        text: "预览"
        size: 12
        color: TOOLKIT.STYLE.app_dialog_title_color
    }
    Rectangle {
        x: 24
        y: 66
        width: root.dialogWidth - 48
        height: 340
        color: "#1F2023"
        Image {
            id: preview
            objectName: "capturePreview"
            anchors.fill: parent
            anchors.margins: 2
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            // No capture yet: no picture, rather than an address of the file system's root.
            source: {
                var path = pc_server.getCaptureImagePath();
                return path ? URLUTIL.fileUrl(path) : "";
            }
        }
    }
    Grid {
        x: 24
        y: 420
        columns: 3
        rowSpacing: 10
        columnSpacing: 10
        verticalItemAlignment: Grid.AlignVCenter
        ComText { isMouseEnable: false; text: "目  录"; size: 12; color: TOOLKIT.STYLE.app_dialog_title_color }
        TextField {
            id: folderField
            objectName: "folderField"
            width: 420
            height: 26
            readOnly: true
            text: pc_server.getImageDefaultPath()
        }
        ComRectButton {
            objectName: "browseButton"
            width: 80
            height: 26
            fontSize: 12
            text: "浏览..."
            buttonNormalColor: TOOLKIT.STYLE.app_dialog_btn_normal
            buttonHoverColor: TOOLKIT.STYLE.app_dialog_btn_hover
            textNormalColor: "white"
            onClicked: folderChooser.open()
        }
        ComText { isMouseEnable: false; text: "文件名"; size: 12; color: TOOLKIT.STYLE.app_dialog_title_color }
        TextField {
            id: nameField
            objectName: "nameField"
            width: 420
            height: 26
            text: pc_server.getCaptureImageName()
        }
        Row {
            spacing: 6
            ComText { isMouseEnable: false; anchors.verticalCenter: parent.verticalCenter; text: "类型:"; size: 12; color: TOOLKIT.STYLE.app_dialog_title_color }
            ComboBox {
                id: typeBox
                objectName: "typeBox"
                width: 70
                model: ["PNG", "JPG", "BMP"]
            }
        }
    }

    // Made when first asked for, so that opening the dialog costs no chooser.
    Loader {
        id: folderChooser
        active: false
        function open() {
            active = true;
            item.open();
        }
        sourceComponent: FileDialog {
            title: "选择目录"
            selectFolder: true
            onAccepted: root.folderChosen(fileUrl)
        }
    }
}
