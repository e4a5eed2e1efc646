import QtQuick 2.5
import QtAV 1.6
import "../javascript/ToolKit.js" as TOOLKIT

// The video surface. The player-control model draws into it once it has been handed over.
VideoOutput2 {
    id: root

    objectName: "videoOutput"
    fillMode: VideoOutput2.PreserveAspectFit
    orientation: 0

    Component.onCompleted: pc_server.setVideoRender(root)

    Connections {
        target: pc_server
        ignoreUnknownSignals: true
        function onPlaystateChanged() {
            if (pc_server.playstate === TOOLKIT.ENUM.OPEN_MEDIA)
                root.backgroundColor = "#000000";
        }
    }
}
