import QtQuick 2.5
import QtQuick.Window 2.2
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// The last notice before a timed shutdown: the computer is switched off when the count ends.
// Only "取消" and the header's close button stop it; "确定" hides the notice and lets the count
// run, since the user has agreed.
Window {
    id: root

    property int tickInterval: 1000
    property int counter: 14
    readonly property alias counting: timer.running

    signal sigClose()

    function tick() {
        message.text = "您的电脑将在 " + root.counter + " 秒后自动关机!";
        root.counter -= 1;
        if (root.counter > 0)
            return;
        timer.stop();
        root.close();
        root.sigClose();
        cm_server.shutDownComputer();
    }
    function cancel() {
        timer.stop();
        root.close();
        root.sigClose();
    }

    width: 360
    height: 140
    x: (pa_server.getScreenWidth() - width) / 2
    y: (pa_server.getScreenHeight() - height) / 2
    flags: Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.Tool
    color: TOOLKIT.STYLE.app_dialog_background_color
    visible: true

    Timer {
        id: timer
        interval: root.tickInterval
        repeat: true
        running: true
        onTriggered: root.tick()
    }
    OrvaDialogNewHeader {
        id: header
        height: 36
        headerTitle: "定时关机"
        onEmitClose: root.cancel()
    }
    Column {
        anchors.top: header.bottom
        anchors.topMargin: 6
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6
        ComText {
            id: message
            objectName: "shutdownMessage"
            isMouseEnable: false
            anchors.horizontalCenter: parent.horizontalCenter
            text: "您的电脑将在 15 秒后自动关机!"
            size: 14
            color: TOOLKIT.STYLE.app_dialog_title_color
        }
        ComText {
            isMouseEnable: false
            anchors.horizontalCenter: parent.horizontalCenter
            text: "如需取消,请点击 '取消' 按钮."
            size: 12
            color: TOOLKIT.STYLE.app_dialog_title_color
        }
    }
    OrvaDialogNewFooter {
        height: 48
        anchors.bottom: parent.bottom
        onEmitLeftButtonClick: root.hide()
        onEmitRightButtonClick: root.cancel()
    }
}
