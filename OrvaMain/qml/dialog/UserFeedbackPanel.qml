import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../common"

// The thanks for a sent feedback; when its time is up it hides and asks its window to close.
Rectangle {
    id: root

    property alias timeInterval: hideTimer.interval

    signal emitClose()

    function show(text) {
        message.text = text;
        root.visible = true;
        hideTimer.restart();
    }

    width: 300
    height: 80
    anchors.centerIn: parent
    radius: 5
    color: "black"
    opacity: 0.8
    visible: false
    z: 100

    FontTextLoader { id: mediumFont }

    Text {
        id: message
        objectName: "panelText"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        font.pixelSize: 16
        font.family: mediumFont.name
        font.weight: Font.Medium
        color: "white"
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.visible
    }
    Timer {
        id: hideTimer
        interval: 5000
        onTriggered: {
            root.visible = false;
            root.emitClose();
        }
    }
    Connections {
        target: po_server
        ignoreUnknownSignals: true
        function onSigShowPannel() {
            root.show("提交成功， 感谢您对凯途影音的支持！");
        }
    }
}
