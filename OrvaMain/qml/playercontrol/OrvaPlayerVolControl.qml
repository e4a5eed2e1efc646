import QtQuick 2.5
import "../control"

// The volume slider, 0 to 1; the handle's percentage shows above it while the pointer is on
// the handle or drags it.
Item {
    id: root

    property real value: 0
    property int handleWidth: 10
    readonly property bool tipShown: area.pressed
        || (area.containsMouse && area.mouseX >= handle.x && area.mouseX <= handle.x + handle.width)

    signal valueChangedByUser(real v)

    // Moves the handle without telling anyone.
    function setVolumeProgress(v) {
        value = Math.max(0, Math.min(1, v));
    }
    function __set(x) {
        cm_server.setPlayerMouseActive();
        var span = width - handleWidth;
        if (span <= 0)
            return;
        value = Math.max(0, Math.min(1, x / span));
        valueChangedByUser(value);
    }

    objectName: "volumeSlider"
    width: 80
    height: 20

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 3
        color: "#505560"
        Rectangle { width: root.value * parent.width; height: parent.height; color: "#0A84FF" }
    }
    Rectangle {
        id: handle
        objectName: "volumeHandle"
        property string tooltip: Math.round(root.value * 100) + "%"
        x: root.value * (root.width - root.handleWidth)
        anchors.verticalCenter: parent.verticalCenter
        width: root.handleWidth
        height: root.handleWidth
        radius: width / 2
        color: "#FFFFFF"

        ComToolTip {
            objectName: "volumeTip"
            showtip: handle.tooltip
            x: (handle.width - width) / 2
            y: -height - 4
            visible: root.tipShown
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onPressed: root.__set(mouse.x)
        onPositionChanged: if (pressed) root.__set(mouse.x)
    }
}
