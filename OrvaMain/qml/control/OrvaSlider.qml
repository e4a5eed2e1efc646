import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// The play-progress slider. Clicks and releases only ask for a seek (valueChangeByUI); the
// grip follows the player's answer through setPlayingProgress.
Rectangle {
    id: root

    property alias value: grip.value
    property bool hovered: false
    property real totalLength: 0
    property int grooveHeight: TOOLKIT.STYLE.PLAYER_CONTROL_SLIDER_SHOW_HEIGHT
    property int handleWidth: 12
    property int handleHeight: 12
    property int handleRadius: 50
    property color fillColor: TOOLKIT.STYLE.color_player_slider_fill
    property real gripTolerance: 3.0
    property real increment: 0.01
    property real max: 1
    property real min: 0
    property real grooveWidth: width
    property alias segmentModel: segments
    readonly property bool isDragging: gripArea.drag.active

    signal valueChangeByUI(var v)
    signal showSegInfoPannel(var xPoint, var title, var time)
    signal hideSegInfoPannel()
    // The pointer over the slider at x (the slider's own), and gone from it.
    signal pointerMoved(real x)
    signal pointerLeft()

    function setPlayingProgress(v) {
        if (!gripArea.drag.active)
            grip.value = v;
    }
    function setCacheProgress(v) {
        bufferBar.width = v * root.width;
    }
    // Where a chapter starts, or NaN when the programme has no length to place it on.
    function markerX(startMs) {
        if (!(root.totalLength > 0))
            return NaN;
        return startMs / 1000 / root.totalLength * root.width;
    }
    function clearSegments() {
        segments.clear();
    }
    function loadSegments(segmentsInfo, length) {
        segments.clear();
        if (segmentsInfo === "")
            return;
        root.totalLength = length;
        var list;
        try {
            list = JSON.parse(segmentsInfo);
        } catch (e) {
            TOOLKIT.UTIL.qlog("OrvaSlider segments: " + e);
            return;
        }
        if (!Array.isArray(list))
            return;
        for (var i = 0; i < list.length; ++i) {
            var item = list[i] || {};
            segments.append({ "start": Number(item.start) || 0, "title": item.title !== undefined ? String(item.title) : "" });
        }
    }
    function __hover(area) {
        // Leave events sometimes report a position far outside the window.
        if (area.mouseX > 65535)
            return;
        root.hovered = backgroundArea.containsMouse || grooveArea.containsMouse;
        if (root.hovered)
            root.pointerMoved(area.mouseX);
        else
            root.pointerLeft();
    }
    function __click(area, x) {
        cm_server.setPlayerMouseActive();
        if (area.width > 0)
            root.valueChangeByUI(x / area.width);
    }

    height: TOOLKIT.STYLE.PLAYER_CONTROL_SLIDER_HEIGHT
    color: "transparent"
    clip: true

    ListModel { id: segments }

    MouseArea {
        id: backgroundArea
        objectName: "sliderArea"
        anchors.fill: parent
        hoverEnabled: true
        onContainsMouseChanged: root.__hover(backgroundArea)
        onPositionChanged: root.pointerMoved(mouse.x)
        onClicked: root.__click(backgroundArea, mouse.x)
    }

    Rectangle {
        id: groove
        objectName: "sliderGroove"
        y: 14
        width: parent.width
        height: root.grooveHeight
        color: Qt.rgba(0xC7 / 255, 0xC7 / 255, 0xCC / 255, 0.6)

        MouseArea {
            id: grooveArea
            anchors.fill: parent
            hoverEnabled: true
            onContainsMouseChanged: root.__hover(grooveArea)
            onPositionChanged: root.pointerMoved(mouse.x)
            onClicked: root.__click(grooveArea, mouse.x)
        }
        Rectangle {
            id: bufferBar
            objectName: "sliderBuffer"
            height: parent.height
            width: 0
            color: Qt.rgba(0xE5 / 255, 0xE5 / 255, 0xEA / 255, 0.5)
            border.color: Qt.darker(color, 1.3)
        }
        Rectangle {
            objectName: "sliderPlayed"
            height: parent.height
            width: Math.max(0, grip.x + grip.width / 2)
            color: "#0A84FF"
            border.width: 1
            border.color: "#0A84FF"
        }
    }

    Repeater {
        id: markers
        objectName: "sliderMarkers"
        model: segments
        delegate: Rectangle {
            readonly property real markerPos: root.markerX(model.start)
            objectName: "sliderMarker"
            visible: isFinite(markerPos)
            x: isFinite(markerPos) ? markerPos : 0
            y: groove.y
            width: root.grooveHeight
            height: root.grooveHeight
            radius: root.handleRadius
            color: "white"
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                // Clicks go on to the groove beneath.
                acceptedButtons: Qt.NoButton
                onEntered: root.showSegInfoPannel(parent.x, model.title, model.start / 1000)
                onExited: root.hideSegInfoPannel()
            }
        }
    }

    Rectangle {
        id: grip
        objectName: "sliderGrip"
        property real value: 0
        width: root.handleWidth
        height: root.handleHeight
        radius: root.handleRadius
        color: "#0A84FF"
        anchors.verticalCenter: groove.verticalCenter
        // A drag writes x itself; the release binds it to the value again.
        x: value * groove.width - width / 2

        // The drag moves x; the value follows it only then, so the player's answers wait.
        onXChanged: {
            if (gripArea.drag.active)
                value = valueFromPosition();
        }

        function valueFromPosition() {
            return groove.width > 0 ? (grip.x + grip.width / 2) / groove.width : 0;
        }

        MouseArea {
            id: gripArea
            objectName: "sliderGripArea"
            anchors.fill: parent
            anchors.leftMargin: -5
            anchors.rightMargin: -5
            enabled: root.enabled
            drag.target: grip
            drag.axis: Drag.XAxis
            drag.minimumX: -grip.width / 2
            drag.maximumX: root.width - grip.width / 2
            drag.threshold: 0
            // The grip stays under the pointer from the press on.
            drag.smoothed: false
            onPressed: cm_server.setPlayerMouseActive()
            onPressAndHold: cm_server.setPlayerMouseActive()
            onPositionChanged: cm_server.setPlayerMouseActive()
            onReleased: {
                cm_server.setPlayerMouseActive();
                grip.value = grip.valueFromPosition();
                grip.x = Qt.binding(function () { return grip.value * groove.width - grip.width / 2; });
                root.valueChangeByUI(grip.value);
            }
        }
    }

    Connections {
        target: media_server
        ignoreUnknownSignals: true
        function onSigPlayerStatusChanged(nStatus, strParameter) {
            if (nStatus === TOOLKIT.ENUM.LOADING_MEDIA_STATUS || nStatus === TOOLKIT.ENUM.STOP_MEDIA)
                segments.clear();
        }
        function onSigSegmentsChanged(segmentsInfo, totalLength) {
            root.loadSegments(segmentsInfo, totalLength);
        }
    }
}
