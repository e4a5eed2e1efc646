import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// Switch the computer off at a chosen local date and time. The count-down belongs to the
// common model; this dialog only shows and saves the planned moment.
OrvaDialog {
    id: root

    dialogWidth: 542
    dialogHeight: 322

    function pad2(n) {
        return n < 10 ? "0" + n : "" + n;
    }
    function show(seconds) {
        var d = new Date(seconds * 1000);
        dateBox.value = d.getFullYear() + "-" + pad2(d.getMonth() + 1) + "-" + pad2(d.getDate());
        timeBox.nHour = d.getHours();
        timeBox.nMin = d.getMinutes();
        timeBox.nSec = d.getSeconds();
    }
    // The shown date and time as seconds since 1970, read as local time.
    function shownSeconds() {
        var p = dateBox.value.split("-");
        var d = new Date(parseInt(p[0], 10), parseInt(p[1], 10) - 1, parseInt(p[2], 10),
                         timeBox.nHour, timeBox.nMin, timeBox.nSec);
        return Math.floor(d.getTime() / 1000);
    }
    function save() {
        if (cm_server.reqSaveSystemTimeShutDownData(trigger.checked, shownSeconds()))
            root.close();
    }

    Component.onCompleted: cm_server.reqGetSystemTimeShutDownData()

    // One page over the whole body; the dialog stacks its children.
    Item {
        width: root.dialogWidth
        height: root.dialogHeight

        OrvaDialogNewHeader {
            id: header
            height: 39
            headerTitle: "定时关机"
            onEmitClose: root.close()
        }
        ComCheckBox {
            id: trigger
            objectName: "shutdownSwitch"
            anchors.top: header.bottom
            anchors.topMargin: 40
            x: 60
            text: " 开启定时关机"
            color: TOOLKIT.STYLE.app_dialog_title_color
            checked: false
        }
        Row {
            anchors.top: trigger.bottom
            anchors.topMargin: 30
            x: 60
            spacing: 12
            ComText {
                isMouseEnable: false
                anchors.verticalCenter: parent.verticalCenter
                text: "时间设定:"
                size: 14
                color: TOOLKIT.STYLE.app_dialog_title_color
            }
            OrvaCalendarComboBox {
                id: dateBox
                objectName: "shutdownDate"
                width: 132
                height: 30
                enabled: trigger.checked
                isEnabled: trigger.checked
            }
            ComTimeSpin {
                id: timeBox
                objectName: "shutdownTime"
                width: 132
                height: 30
                enabled: trigger.checked
            }
        }
        OrvaDialogNewFooter {
            anchors.bottom: parent.bottom
            onEmitLeftButtonClick: root.save()
            onEmitRightButtonClick: root.close()
        }
        Connections {
            target: cm_server
            ignoreUnknownSignals: true
            function onSigGetSystemTimeShutDownData(isTrigger, shutDownTime) {
                trigger.checked = isTrigger;
                root.show(shutDownTime);
            }
        }
    }
}
