import QtQuick 2.5

// The player page's toast: one message for a number of seconds, then it hides and tells its
// loader to drop it.
Rectangle {
    id: root

    property int showTime: 3
    property int tickInterval: 1000

    signal sigHide()

    function showMessage(content, time) {
        if (content === undefined || content === null || String(content) === "")
            return;
        message.text = String(content);
        var seconds = Number(time);
        if (time !== undefined && time !== null && String(time).trim() !== "" && Number.isInteger(seconds) && seconds > 0)
            root.showTime = seconds;
        root.visible = true;
        ticker.restart();
    }

    height: 32
    width: message.implicitWidth + 24
    radius: 6
    color: Qt.rgba(0x22 / 255, 0x22 / 255, 0x22 / 255, 0.8)
    visible: false

    Text {
        id: message
        objectName: "promptText"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        font.pixelSize: 14
        color: "#FFCFA0"
    }
    Timer {
        id: ticker
        objectName: "promptTimer"
        interval: root.tickInterval
        repeat: true
        onTriggered: {
            root.showTime -= 1;
            if (root.showTime <= 0) {
                stop();
                root.visible = false;
                root.sigHide();
            }
        }
    }
}
