import QtQuick 2.5

// The picture's mouse handling: one click waits for a possible second one, so that a double
// click (full screen) never also pauses; movement and leaving are reported for the controls.
Item {
    id: root

    property int clickWait: 300
    // Pages put the area between the picture and their controls.
    readonly property alias clickArea: area

    signal singleClicked()
    signal doubleClicked()
    signal mouseActive()
    signal mouseLeft()

    MouseArea {
        id: area
        objectName: "playerMouseArea"
        property int clicks: 0
        // Where the pointer was last seen, on the screen: the window sends hover events of its own
        // when items appear or vanish under a pointer at rest (the bars hiding), which are no
        // movement of the hand and must not bring the bars back.
        property point lastSpot: Qt.point(-1, -1)
        function moved() {
            var spot = area.mapToGlobal(area.mouseX, area.mouseY);
            if (spot.x === lastSpot.x && spot.y === lastSpot.y)
                return;
            lastSpot = spot;
            root.mouseActive();
        }
        anchors.fill: parent
        hoverEnabled: true
        onPositionChanged: moved()
        onEntered: moved()
        onExited: {
            if (cm_server.getIsUsedQuickView())
                root.mouseLeft();
        }
        onClicked: {
            clicks += 1;
            if (clicks >= 2) {
                clickTimer.stop();
                clicks = 0;
                root.doubleClicked();
            } else {
                clickTimer.restart();
            }
        }
        Timer {
            id: clickTimer
            objectName: "clickTimer"
            interval: root.clickWait
            onTriggered: {
                area.clicks = 0;
                root.singleClicked();
            }
        }
    }
}
