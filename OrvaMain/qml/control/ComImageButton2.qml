import QtQuick 2.8
import QtGraphicalEffects 1.0

// A round picture button that grows a little under the pointer.
ComImageButton {
    id: root

    // Paths are taken as they are here, so the default picture needs its full address.
    buttonImage: "qrc:/images/common/default.png"
    __hasDisabledState: false
    __imagePrefix: ""
    acEnabled: true
    scale: buttonState === "hover" ? 1.1 : 1.0

    // Without shaders (software rendering) the mask draws nothing: the plain picture shows.
    readonly property bool __canMask: GraphicsInfo.api !== GraphicsInfo.Software
    Component.onCompleted: __picture.visible = Qt.binding(function () { return !root.__canMask; })

    Rectangle {
        id: mask
        anchors.fill: parent
        radius: height / 2
        visible: false
    }
    OpacityMask {
        visible: root.__canMask
        z: -1
        anchors.fill: parent
        source: root.__picture
        maskSource: mask
    }
}
