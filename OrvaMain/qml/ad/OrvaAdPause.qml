import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// The pause advert in the middle of the picture, from its text until playback resumes or stops
// or the user closes it.
Loader {
    id: root

    property bool isShowPauseAD: false
    readonly property string baseAddress: "https://adpause.invalid/"

    anchors.centerIn: parent
    width: TOOLKIT.STYLE.AD_PAUSE_WIDTH
    height: TOOLKIT.STYLE.AD_PAUSE_HEIGHT
    active: false
    sourceComponent: pauseView

    function closePauseView() {
        isShowPauseAD = false;
        if (cm_server.bFreeWebengine())
            active = false;
        else if (item)
            item.visible = false;
        pa_server.closeAdvert(TOOLKIT.ENUM.AD_PAUSE);
    }

    Component {
        id: pauseView
        OrvaADBase {
            width: TOOLKIT.STYLE.AD_PAUSE_WIDTH
            height: TOOLKIT.STYLE.AD_PAUSE_HEIGHT
            adType: TOOLKIT.ENUM.AD_PAUSE
            Component.onCompleted: loadHtml(media_server.getPauseData(), root.baseAddress)
            onVisibleChanged: {
                if (visible)
                    loadHtml(media_server.getPauseData(), root.baseAddress);
                pa_server.showAdvert(TOOLKIT.ENUM.AD_PAUSE);
            }
            onCloseAd: root.closePauseView()
        }
    }

    Connections {
        target: media_server
        ignoreUnknownSignals: true
        function onSigPauseDataChanged(strJson) {
            if (strJson === "" || root.isShowPauseAD)
                return;
            root.isShowPauseAD = true;
            if (!root.active)
                root.active = true;
            else if (root.item)
                root.item.visible = true;
            TOOLKIT.UTIL.qlog(strJson);
        }
    }
    Connections {
        target: pc_server
        ignoreUnknownSignals: true
        function onStopped() {
            if (root.isShowPauseAD)
                root.closePauseView();
        }
        function onPlaying() {
            if (root.isShowPauseAD)
                root.closePauseView();
        }
    }
}
