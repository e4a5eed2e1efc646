import QtQuick 2.5
import QtGraphicalEffects 1.0
import "../javascript/ToolKit.js" as TOOLKIT

// A raised-paper look: a near and a far drop shadow of the source, deeper with depth.
Item {
    id: root

    property var source: null
    property int depth: 0
    readonly property int clampedDepth: Math.max(0, Math.min(3, depth))
    property alias topShadow: topShadow
    property alias bottomShadow: bottomShadow

    readonly property var __levels: [
        { "top": [0, 0, "#00000000"], "bottom": [0, 0, "#00000000"] },
        { "top": [1, 1.5, "#1e000000"], "bottom": [1, 1, "#3d000000"] },
        { "top": [3, 3, "#28000000"], "bottom": [3, 3, "#3a000000"] },
        { "top": [10, 10, "#30000000"], "bottom": [6, 3, "#3a000000"] }
    ]
    readonly property var __level: __levels[clampedDepth]
    readonly property real __dp: TOOLKIT.STYLE.g_dp
    readonly property var __curve: [0.4, 0, 0.2, 1, 1, 1]

    DropShadow {
        id: topShadow
        objectName: "topShadow"
        anchors.fill: parent
        source: root.source
        samples: 32
        transparentBorder: true
        fast: true
        // The source is a plain shape: blurred once, not again at every frame of the window.
        cached: true
        horizontalOffset: 0
        verticalOffset: root.__level.top[0] * root.__dp
        radius: root.__level.top[1] * root.__dp
        color: root.__level.top[2]
        Behavior on verticalOffset { NumberAnimation { duration: 280; easing.type: Easing.Bezier; easing.bezierCurve: root.__curve } }
        Behavior on radius { NumberAnimation { duration: 280; easing.type: Easing.Bezier; easing.bezierCurve: root.__curve } }
        Behavior on color { ColorAnimation { duration: 200 } }
    }
    DropShadow {
        id: bottomShadow
        objectName: "bottomShadow"
        anchors.fill: parent
        source: root.source
        samples: 32
        transparentBorder: true
        fast: true
        cached: true
        horizontalOffset: 0
        verticalOffset: root.__level.bottom[0] * root.__dp
        radius: root.__level.bottom[1] * root.__dp
        color: root.__level.bottom[2]
        Behavior on verticalOffset { NumberAnimation { duration: 280; easing.type: Easing.Bezier; easing.bezierCurve: root.__curve } }
        Behavior on radius { NumberAnimation { duration: 280; easing.type: Easing.Bezier; easing.bezierCurve: root.__curve } }
        Behavior on color { ColorAnimation { duration: 200 } }
    }
}
