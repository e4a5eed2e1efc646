import QtQuick 2.5

// The waiting picture: the upper part bobs while running.
Rectangle {
    id: root

    property bool running: false

    width: 240
    height: 170
    color: "transparent"
    visible: running

    Image {
        id: upper
        objectName: "busyUpperImage"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 40
        // The look is read once: the main configuration is in place before the window shows.
        Component.onCompleted: source = media_server.isUseRedBtn() ? "qrc:/images/common/loading_01.png"
                                                                   : "qrc:/images/common/gray_loading_01.png"
        SequentialAnimation on y {
            objectName: "busyAnimation"
            running: root.running
            loops: Animation.Infinite
            NumberAnimation { from: 40; to: 50; duration: 700; easing.type: Easing.Linear }
            NumberAnimation { from: 50; to: 40; duration: 700; easing.type: Easing.Linear }
        }
    }
    Image {
        objectName: "busyLowerImage"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        source: "qrc:/images/common/loading_02.png"
    }
}
