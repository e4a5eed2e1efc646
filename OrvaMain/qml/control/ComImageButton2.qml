import QtQuick 2.5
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

    Component.onCompleted: __picture.visible = false

    Rectangle {
        id: mask
        anchors.fill: parent
        radius: height / 2
        visible: false
    }
    OpacityMask {
        z: -1
        anchors.fill: parent
        source: root.__picture
        maskSource: mask
    }
}
