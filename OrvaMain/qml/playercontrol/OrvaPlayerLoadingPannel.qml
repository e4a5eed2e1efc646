import QtQuick 2.5

// The loading animation over the picture.
Item {
    id: root

    objectName: "loadingPanel"

    AnimatedImage {
        objectName: "loadingAnimation"
        anchors.centerIn: parent
        width: 300
        height: 300
        source: "qrc:/images/player/player_loading.gif"
        playing: root.visible
    }
}
