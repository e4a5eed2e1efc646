import QtQuick 2.5

// The play-speed choice.
Rectangle {
    id: root

    readonly property var speeds: [
        { "title": "0.5X", "speed": 0.5 }, { "title": "1.0X", "speed": 1.0 }, { "title": "1.25X", "speed": 1.25 },
        { "title": "1.5X", "speed": 1.5 }, { "title": "1.75X", "speed": 1.75 }, { "title": "2.0X", "speed": 2.0 }]
    property int currentIndex: -1

    function open() {
        currentIndex = -1;
        // The model's text is the number and "X" ("1.5X").
        var current = parseFloat(pc_server.currentSpeed);
        for (var i = 0; i < speeds.length; ++i) {
            if (speeds[i].speed === current)
                currentIndex = i;
        }
        visible = true;
    }
    function close() {
        visible = false;
    }

    objectName: "speedPanel"
    width: 64
    height: speeds.length * 30 + 10
    color: "#2B2C2E"
    radius: 4
    visible: false

    // The entries lie inside: the pointer on one of them is still in the panel, and hover
    // reaches only the items under it and their parents.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onExited: root.close()
        Column {
            anchors.centerIn: parent
            Repeater {
                model: root.speeds
                OrvaPlayerBarButton {
                    objectName: "speedEntry" + index
                    width: 64
                    height: 30
                    text: modelData.title
                    checked: index === root.currentIndex
                    onEntered: cm_server.setInPopPannel(true)
                    onExited: cm_server.setInPopPannel(false)
                    onClicked: {
                        if (index === root.currentIndex)
                            return;
                        pc_server.reqSetSpeed(modelData.speed);
                        root.close();
                    }
                }
            }
        }
    }
}
