import QtQuick 2.5

// The puzzle's slider: a grip dragged from the left edge to the right; the bar left of it is
// tinted.
Rectangle {
    id: root

    property alias gripX: grip.x
    property bool showHint: true
    readonly property real maximumX: width - grip.width

    signal gripRlease()

    function reset() {
        grip.x = 0;
    }

    width: 200
    height: 44
    color: "#E8EAF0"
    radius: 3

    Rectangle {
        objectName: "sliderTint"
        width: grip.x + grip.width / 2
        height: parent.height
        radius: 3
        color: "#7FB4F8"
    }
    Text {
        objectName: "sliderHint"
        anchors.centerIn: parent
        visible: root.showHint
        text: "向右滑动完成验证"
        font.pixelSize: 14
        color: "#8A8F99"
    }
    Image {
        id: grip
        objectName: "sliderGrip"
        width: 44
        height: 44
        source: "qrc:/images/dialog/slider_grip.png"
        MouseArea {
            objectName: "gripArea"
            anchors.fill: parent
            drag.target: grip
            drag.axis: Drag.XAxis
            drag.minimumX: 0
            drag.maximumX: root.maximumX
            drag.threshold: 0
            onReleased: root.gripRlease()
        }
    }
}
