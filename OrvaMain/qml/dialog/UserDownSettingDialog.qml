import QtQuick 2.5
import QtQuick.Controls 1.4
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// Download settings. The stored folder ends in the program's own sub-folder "RAVO", which the
// field hides: the user picks the parent, and a changed parent gets the sub-folder again.
OrvaDialog {
    id: root

    // The folder as the download manager keeps it, and the rest of the record as read.
    property string storedFolder: ""
    property bool isHdResource: false
    readonly property int selectedCount: countGroup.current ? Number(countGroup.current.value) : 1
    readonly property string separator: TOOLKIT.UTIL.isWin() ? "\\" : "/"

    dialogWidth: 524
    dialogHeight: 398

    function withoutTrailingSeparator(path) {
        return String(path).replace(/[\/\\]+$/, "");
    }
    function shownFolder(path) {
        return withoutTrailingSeparator(String(path).replace(/(^|[\/\\])RAVO[\/\\]?$/, "$1"));
    }
    function sameFolder(a, b) {
        return withoutTrailingSeparator(a) === withoutTrailingSeparator(b);
    }
    function selectCount(value) {
        var n = Number(value);
        var wanted = (n === 2 || n === 3 || n === 4 || n === 5) ? n : 1;
        for (var i = 0; i < countRow.children.length; ++i) {
            var button = countRow.children[i];
            if (button.value !== undefined && Number(button.value) === wanted)
                button.checked = true;
        }
    }
    function applyRecord(text) {
        var record;
        try {
            record = JSON.parse(text);
        } catch (e) {
            TOOLKIT.UTIL.qlog("download settings: " + e);
            return;
        }
        if (record === null || typeof record !== "object" || Array.isArray(record))
            return;
        storedFolder = record.downloadPath === undefined ? "" : String(record.downloadPath);
        folderField.text = shownFolder(storedFolder);
        folderField.cursorPosition = 0;
        selectCount(record.maxDownloadCount);
        notTipBox.checked = record.isDownOkNotTip === true;
        autoBox.checked = record.isAutoDownload === true;
        isHdResource = record.isHdResource === true;
    }
    function chosenFolder() {
        var text = folderField.text;
        if (sameFolder(text, shownFolder(storedFolder)))
            return storedFolder;
        if (text === "")
            return "";
        return withoutTrailingSeparator(text) + separator + "RAVO";
    }
    function save() {
        var folder = chosenFolder();
        if (folder === "" || !uc_server.reqCheckDownSettingPath(folder)) {
            missingFolder.open();
            return;
        }
        uc_server.reqSetDownSettingInfo(JSON.stringify({
            "downloadPath": folder,
            "isHdResource": root.isHdResource,
            "isAutoDownload": autoBox.checked,
            "maxDownloadCount": root.selectedCount,
            "isDownOkNotTip": notTipBox.checked
        }));
        uc_server.reqChangeDownPath(folder);
    }
    function cancel() {
        folderField.text = shownFolder(storedFolder);
        root.close();
    }

    onOpening: uc_server.reqDownSettingInfo()
    onClosing: missingFolder.close()

    Item {
        width: root.dialogWidth
        height: root.dialogHeight

        OrvaDialogHeader {
            id: header
            headerTitle: "下载设置"
            onEmitClose: root.cancel()
        }
        Column {
            anchors.top: header.bottom
            anchors.topMargin: 30
            x: 40
            spacing: 22

            Row {
                spacing: 10
                ComText {
                    isMouseEnable: false
                    anchors.verticalCenter: parent.verticalCenter
                    text: "下载视频保存于:"
                    size: 14
                    color: TOOLKIT.STYLE.app_dialog_title_color
                }
                TextField {
                    id: folderField
                    objectName: "folderField"
                    width: 280
                    height: 28
                    readOnly: TOOLKIT.UTIL.isMac()
                }
                ComRectButton {
                    objectName: "folderButton"
                    visible: !TOOLKIT.UTIL.isMac()
                    width: 60
                    height: 28
                    text: "文件夹"
                    fontSize: 12
                    buttonNormalColor: TOOLKIT.STYLE.color_usercenter_login_modifyinfo_btn_normal
                    textNormalColor: "white"
                    onClicked: uc_server.reqSelectDownFloder(folderField.text)
                }
            }
            Row {
                spacing: 10
                ComText {
                    isMouseEnable: false
                    anchors.verticalCenter: parent.verticalCenter
                    text: "下载完成后弹出提示窗口:"
                    size: 14
                    color: TOOLKIT.STYLE.app_dialog_title_color
                }
                ComImageCheckBox {
                    id: notTipBox
                    objectName: "notTipBox"
                    text: "不再提示"
                }
            }
            Row {
                id: countRow
                spacing: 12
                ExclusiveGroup { id: countGroup }
                ComText {
                    isMouseEnable: false
                    anchors.verticalCenter: parent.verticalCenter
                    text: "最多同时下载任务数:"
                    size: 14
                    color: TOOLKIT.STYLE.app_dialog_title_color
                }
                Repeater {
                    model: ["5", "4", "3", "2", "1"]
                    ComNumberRadioButton {
                        objectName: "count" + modelData
                        value: modelData
                        exclusiveGroup: countGroup
                        checked: modelData === "1"
                    }
                }
            }
            ComImageCheckBox {
                id: autoBox
                objectName: "autoBox"
                text: "软件启动继续加载"
            }
        }
        OrvaDialogFooter {
            anchors.bottom: parent.bottom
            onEmitLeftButtonClick: root.save()
            onEmitRightButtonClick: root.cancel()
        }
        DialogInfoMessage {
            id: missingFolder
            objectName: "missingFolderMessage"
            z: 30
            isInfoDialog: true
            isShowRightButton: false
            dialogHeaderTitle: "提示"
            dialogTitle: "下载路径不存在"
            leftButtonName: "确定"
            onEmitLeftClick: missingFolder.close()
        }
    }

    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigDownSettingInfo(errMsgStr, errTypeStr, settingJsonStr) {
            if (root.active && errMsgStr === "1")
                root.applyRecord(settingJsonStr);
        }
        function onSigReqChangeDownloadPath_onlyUI(errTypeStr, pathStr) {
            if (!root.active || errTypeStr !== "1")
                return;
            folderField.text = pathStr;
            folderField.cursorPosition = 0;
        }
        function onSigSetDownSettingInfo(errMsgStr, errTypeStr, isSuccess) {
            if (root.active && errMsgStr === "1")
                root.close();
        }
    }
}
