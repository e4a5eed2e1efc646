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
        anchors.fill: parent
        hoverEnabled: true
        onPositionChanged: root.mouseActive()
        onEntered: root.mouseActive()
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
