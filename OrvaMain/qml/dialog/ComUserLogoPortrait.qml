import QtQuick 2.5
import QtQuick.Controls 1.4
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// The picture cropper: the picture is dragged and zoomed under a fixed square frame, and the
// model cuts what the frame covers out of the picture as drawn.
Item {
    id: root

    property alias source: picture.source
    property alias zoom: zoomSlider.value
    readonly property int frameSize: 100

    // Whole pixels, so the crop gets exactly what is drawn.
    function layoutPicture() {
        picture.width = Math.round(picture.sourceSize.width * root.zoom);
        picture.height = Math.round(picture.sourceSize.height * root.zoom);
        picture.x = Math.round((viewport.width - picture.width) / 2);
        picture.y = Math.round((viewport.height - picture.height) / 2);
    }
    function stepZoom(delta) {
        root.zoom = Math.round((root.zoom + delta) * 10) / 10;
    }
    function crop() {
        uc_server.reqUserDataCropLogo(String(picture.source), picture.width, picture.height,
                                      Math.round(frame.x - picture.x), Math.round(frame.y - picture.y),
                                      root.frameSize, root.frameSize);
    }
    function reset() {
        picture.source = "";
        root.zoom = 1.0;
    }

    width: 360
    height: 290

    Rectangle {
        id: viewport
        objectName: "cropViewport"
        width: 360
        height: 260
        clip: true
        color: "#1F2023"

        Image {
            id: picture
            objectName: "cropPicture"
            asynchronous: true
            fillMode: Image.Stretch
            onStatusChanged: {
                if (status === Image.Ready) {
                    if (root.zoom !== 1.0)
                        root.zoom = 1.0;
                    else
                        root.layoutPicture();
                }
            }
        }
        MouseArea {
            objectName: "cropDragArea"
            anchors.fill: parent
            drag.target: picture
            // The picture follows the pointer from the press on, not from where a drag is recognised.
            drag.smoothed: false
            cursorShape: Qt.SizeAllCursor
        }

        // The shade around the frame, in four bands.
        Rectangle { color: "black"; opacity: 0.6; width: parent.width; height: frame.y }
        Rectangle { color: "black"; opacity: 0.6; y: frame.y + frame.height; width: parent.width; height: parent.height - y }
        Rectangle { color: "black"; opacity: 0.6; y: frame.y; width: frame.x; height: frame.height }
        Rectangle {
            color: "black"; opacity: 0.6
            x: frame.x + frame.width; y: frame.y; width: parent.width - x; height: frame.height
        }
        Rectangle {
            id: frame
            objectName: "cropFrame"
            x: (parent.width - width) / 2
            y: (parent.height - height) / 2
            width: root.frameSize
            height: root.frameSize
            color: "transparent"
            border.width: 1
            border.color: "white"
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: viewport.height + 4
        height: 26
        spacing: 8
        ComText {
            objectName: "zoomOut"
            anchors.verticalCenter: parent.verticalCenter
            text: "-"
            size: 18
            color: "white"
            cursorShape: Qt.PointingHandCursor
            onEmitClick: root.stepZoom(-0.1)
        }
        Slider {
            id: zoomSlider
            objectName: "zoomSlider"
            anchors.verticalCenter: parent.verticalCenter
            width: 200
            minimumValue: 0.1
            maximumValue: 2.0
            stepSize: 0.1
            value: 1.0
            onValueChanged: root.layoutPicture()
        }
        ComText {
            objectName: "zoomIn"
            anchors.verticalCenter: parent.verticalCenter
            text: "+"
            size: 18
            color: "white"
            cursorShape: Qt.PointingHandCursor
            onEmitClick: root.stepZoom(0.1)
        }
        ComText {
            objectName: "zoomReset"
            anchors.verticalCenter: parent.verticalCenter
            text: "重置"
            size: 12
            color: "#5AA8FF"
            cursorShape: Qt.PointingHandCursor
            onEmitClick: root.zoom = 1.0
        }
    }
}
