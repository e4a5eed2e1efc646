import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// General options and hot keys. Nothing is stored until "确定"; "默认" only fills the fields.
OrvaDialog {
    id: root

    property int currentTab: 0
    // The seven hot keys in the order of the rows.
    property var hotKeys: ["", "", "", "", "", "", ""]
    property bool showSingleKeyHint: false
    readonly property var hotKeyNames: ["播放/暂停", "停止", "下一集", "加音量", "减音量", "全屏播放", "老板键"]

    dialogWidth: 406
    dialogHeight: 322

    function setRow(row, text) {
        var keys = hotKeys.slice();
        keys[row] = text;
        hotKeys = keys;
        checkRow(row);
    }
    // A key another row already holds is refused at once: the row is emptied and the user told.
    function checkRow(row) {
        var text = hotKeys[row];
        if (text === "")
            return;
        for (var i = 0; i < hotKeys.length; ++i) {
            if (i !== row && hotKeys[i] === text) {
                var keys = hotKeys.slice();
                keys[row] = "";
                hotKeys = keys;
                cm_server.slotShortcutWarning();
                return;
            }
        }
    }
    // Replies fill every row before any is checked, so a row that only clashes with the
    // previous value of a later row is kept.
    function fillRows(texts) {
        hotKeys = texts.map(function (t) { return String(t).toUpperCase(); });
        for (var i = 0; i < hotKeys.length; ++i)
            checkRow(i);
    }
    function keyPressed(row, event) {
        event.accepted = true;
        if (event.matches(StandardKey.Undo))
            return;
        var name = cm_server.translateKeyCode(event.key);
        if (!name)
            return;
        var prefix = "";
        if (event.modifiers & Qt.AltModifier)
            prefix = "ALT+";
        if (event.modifiers & Qt.ShiftModifier)
            prefix = "SHIFT+";
        if (event.modifiers & Qt.ControlModifier)
            prefix = "CTRL+";
        var text = (prefix + name).toUpperCase();
        showSingleKeyHint = text.indexOf("+") < 0;
        setRow(row, text);
    }
    function save() {
        cm_server.reqSaveSystemNormalSetting(autoStart.checked, minToPanel.checked, closeToPanel.checked,
                                             highDpi.checked, notifyMsg.checked);
        cm_server.reqSaveSystemShortCutSetting(hotKeys[0], hotKeys[1], hotKeys[2], hotKeys[3], hotKeys[4],
                                               hotKeys[5], hotKeys[6]);
        root.close();
    }

    onOpening: {
        cm_server.reqGetSystemNormalSetting(false);
        cm_server.reqGetSystemShortCutSetting(false);
    }

    // One page over the whole body; the dialog stacks its children.
    Item {
        width: root.dialogWidth
        height: root.dialogHeight

        Row {
            id: tabs
            x: 20
            height: 50
            Repeater {
                model: ["常规设置", "热键设置"]
                ComRectButton {
                    objectName: index === 0 ? "generalTab" : "hotKeyTab"
                    width: 140
                    height: 50
                    rectRadius: 0
                    fontSize: 14
                    text: modelData
                    buttonNormalColor: "transparent"
                    textNormalColor: root.currentTab === index ? "#0A84FF" : TOOLKIT.STYLE.app_dialog_text_color
                    onClicked: root.currentTab = index
                }
            }
        }
        ComImageButton {
            objectName: "settingCloseButton"
            anchors.right: parent.right
            anchors.rightMargin: 12
            y: 12
            width: 25
            height: 25
            buttonImage: "images/controls/mf_close_normal.png"
            buttonHoverImage: "images/controls/mf_close_hover.png"
            buttonClickedImage: "images/controls/mf_close_push.png"
            onClicked: root.close()
        }
        Column {
            objectName: "generalPage"
            visible: root.currentTab === 0
            anchors.top: tabs.bottom
            anchors.topMargin: 20
            x: 60
            spacing: 15
            ComCheckBox { id: autoStart; objectName: "autoStartBox"; text: "开机自动启动客户端"; color: TOOLKIT.STYLE.app_dialog_title_color }
            // This platform has no tray to shrink into (no tray icon is shown, as on macOS): the
            // two choices would promise what no window does. Their stored values pass through.
            ComCheckBox { id: minToPanel; objectName: "minToPanelBox"; visible: false; text: "最小化后缩小至托盘"; color: TOOLKIT.STYLE.app_dialog_title_color }
            ComCheckBox { id: closeToPanel; objectName: "closeToPanelBox"; visible: false; text: "关闭后缩小至托盘"; color: TOOLKIT.STYLE.app_dialog_title_color }
            ComCheckBox { id: highDpi; objectName: "highDpiBox"; text: "打开高清屏适配"; color: TOOLKIT.STYLE.app_dialog_title_color }
            ComCheckBox { id: notifyMsg; objectName: "notifyMsgBox"; text: "开启右下角推送消息"; color: TOOLKIT.STYLE.app_dialog_title_color }
        }
        Item {
            objectName: "hotKeyPage"
            visible: root.currentTab === 1
            anchors.top: tabs.bottom
            anchors.topMargin: 5
            width: parent.width
            height: 190
            Grid {
                anchors.horizontalCenter: parent.horizontalCenter
                columns: 2
                Repeater {
                    model: root.hotKeyNames.length
                    Item {
                        width: 160
                        height: 40
                        ComText {
                            isMouseEnable: false
                            anchors.right: keyField.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.hotKeyNames[index]
                            size: 12
                            color: TOOLKIT.STYLE.app_dialog_title_color
                        }
                        Rectangle {
                            id: keyField
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: 80
                            height: 22
                            color: "#3A3E4A"
                            border.color: input.activeFocus ? "#0A84FF" : "#3A3E4A"
                            TextInput {
                                id: input
                                objectName: "hotKey" + index
                                anchors.fill: parent
                                anchors.leftMargin: 4
                                verticalAlignment: TextInput.AlignVCenter
                                readOnly: true
                                clip: true
                                color: "white"
                                font.pixelSize: 12
                                text: root.hotKeys[index].toUpperCase()
                                Keys.onPressed: root.keyPressed(index, event)
                            }
                        }
                    }
                }
            }
            ComText {
                objectName: "singleKeyHint"
                isMouseEnable: false
                visible: root.showSingleKeyHint
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                text: "推荐使用组合键设置老板键，单键可能会冲突"
                size: 12
                color: "#FF544D"
            }
        }
        Row {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            height: 60
            spacing: 22
            Repeater {
                model: ["默认", "确定", "取消"]
                ComRectButton {
                    objectName: ["defaultButton", "okButton", "cancelButton"][index]
                    anchors.verticalCenter: parent.verticalCenter
                    width: 82
                    height: 30
                    rectRadius: TOOLKIT.STYLE.app_dialog_btn_radius
                    fontSize: 14
                    text: modelData
                    buttonNormalColor: index === 1 ? TOOLKIT.STYLE.app_dialog_btn_special : TOOLKIT.STYLE.app_dialog_btn_normal
                    buttonHoverColor: TOOLKIT.STYLE.app_dialog_btn_hover
                    textNormalColor: "white"
                    onClicked: {
                        if (index === 0) {
                            cm_server.reqGetSystemNormalSetting();
                            cm_server.reqGetSystemShortCutSetting();
                        } else if (index === 1) {
                            root.save();
                        } else {
                            root.close();
                        }
                    }
                }
            }
        }
        Connections {
            target: cm_server
            ignoreUnknownSignals: true
            function onSigGetSystemNormalSetting(isAutoStart, isMinToPanel, isCloseToPanel, enableHightDpiScaling, enableNotifyMsg) {
                autoStart.checked = isAutoStart;
                minToPanel.checked = isMinToPanel;
                closeToPanel.checked = isCloseToPanel;
                highDpi.checked = enableHightDpiScaling;
                notifyMsg.checked = enableNotifyMsg;
            }
            function onSigGetSystemShortCutSetting(strCutPlay, strCutStop, strCutNext, strCutSoundAdd, strCutSoundSub, strCutFullscreen, strCutBossKey) {
                root.fillRows([strCutPlay, strCutStop, strCutNext, strCutSoundAdd, strCutSoundSub, strCutFullscreen, strCutBossKey]);
            }
        }
    }
}
