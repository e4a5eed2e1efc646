import QtQuick 2.5

// Short confirmations over the picture.
Rectangle {
    id: root

    property int showTime: 2000

    function show(text) {
        message.text = text;
        visible = true;
        hideTimer.restart();
    }

    objectName: "messagePanel"
    width: 200
    height: 100
    radius: 5
    color: Qt.rgba(0, 0, 0, 0.8)
    visible: false

    Text {
        id: message
        objectName: "messageText"
        anchors.fill: parent
        anchors.margins: 10
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        color: "#FFFFFF"
        text: "添加收藏成功"
    }
    Timer {
        id: hideTimer
        interval: root.showTime
        onTriggered: root.visible = false
    }
    Connections {
        target: cm_server
        ignoreUnknownSignals: true
        function onSigShowShortcutPannel() { root.show("发送到桌面成功"); }
    }
    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigShowSavePannel(text) { root.show(text); }
    }
}
