import QtQuick 2.5

// The tip line over the control bar. Its three parts are plain texts side by side, so a
// bitrate label from the service is never read as markup.
Rectangle {
    id: root

    property string headText: ""
    property string keyText: ""
    property string tailText: ""
    property color keyColor: "#0A84FF"
    property int tickInterval: 1000
    property int ticksToHide: 3
    property int __ticks: 0
    readonly property bool counting: ticker.running

    function showTip(head, key, tail) {
        ticker.stop();
        headText = head;
        keyText = key || "";
        tailText = tail || "";
        visible = true;
    }
    // Shown now, hidden after the ticks.
    function showBriefly(head, key, tail) {
        showTip(head, key, tail);
        __ticks = 0;
        ticker.start();
    }
    function hideTip() {
        ticker.stop();
        visible = false;
    }

    height: 32
    width: row.width + 40
    color: "#CC000000"
    visible: false
    objectName: "warmTip"

    Row {
        id: row
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        Text { objectName: "warmTipHead"; text: root.headText; textFormat: Text.PlainText; color: "#FFFFFF"; font.pixelSize: 12 }
        Text { objectName: "warmTipKey"; text: root.keyText; textFormat: Text.PlainText; color: root.keyColor; font.pixelSize: 12 }
        Text { objectName: "warmTipTail"; text: root.tailText; textFormat: Text.PlainText; color: "#FFFFFF"; font.pixelSize: 12 }
    }
    OrvaPlayerBarButton {
        objectName: "warmTipClose"
        width: 20
        height: 20
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: "×"
        onClicked: root.hideTip()
    }
    Timer {
        id: ticker
        interval: root.tickInterval
        repeat: true
        onTriggered: {
            root.__ticks += 1;
            if (root.__ticks >= root.ticksToHide)
                root.hideTip();
        }
    }
}
