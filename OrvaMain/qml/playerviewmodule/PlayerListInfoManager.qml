import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// The side panel: loads the view of the tab-view kind of what plays, feeds it the tab-view
// data and passes on the playing item and the end of play. Hidden from a load until its data.
Loader {
    id: root

    property int nSourceType: -1
    // The folder the views are loaded from; tests point it at stand-ins.
    property string viewFolder: ""

    signal sigShowPlayer()

    anchors.fill: parent
    visible: false

    function viewFile(nSourceType, param) {
        switch (nSourceType) {
        case 1: return "SingleVideoView.qml";
        case 8: return "LiveVideoView.qml";
        case 2: return param === "0" ? "ProgramVideoView.qml" : "ColumnVideoView.qml";
        case 29: return "CustomizeVideoView.qml";
        case 16: return "MultiAngleView.qml";
        case 38: return "PlayerMatchView.qml";
        case 20: return "MediumVideoView.qml";
        }
        return "";
    }
    function initLoaderSource(nSourceType, param, isDelOldSource) {
        if (isDelOldSource) {
            root.sourceComponent = undefined;
            return;
        }
        var file = viewFile(nSourceType, param);
        if (file !== "") {
            // A fresh view for every medium: views keep what they were given.
            root.sourceComponent = undefined;
            var url = root.viewFolder === "" ? Qt.resolvedUrl(file) : root.viewFolder + "/" + file;
            var component = Qt.createComponent(url);
            if (component.status === Component.Ready) {
                root.sourceComponent = component;
                if (root.item)
                    root.item.tabViewType = nSourceType;
            } else {
                console.log("[PlayerView] no side panel view of kind", nSourceType + ":",
                            component.errorString().trim());
            }
        }
        root.nSourceType = nSourceType;
        root.visible = false;
    }
    function stopTimer() {
        if (root.item && root.item.tabViewType === 38 && typeof root.item.stopTimer === "function")
            root.item.stopTimer();
    }

    Connections {
        target: pa_server
        ignoreUnknownSignals: true
        function onSigSetPlayerTabViewData(nTabViewType, param1, param2, param3, strAdid) {
            var view = root.item;
            if (!view || view.tabViewType !== nTabViewType)
                return;
            root.visible = true;
            view.setAdid(strAdid);
            view.loadData(param1, param2, param3);
            view.changeTabIndex(0);
            root.sigShowPlayer();
            media_server.reqCurPlayingItemId();
        }
    }
    Connections {
        target: media_server
        ignoreUnknownSignals: true
        function onSigVideoItemIdChanged(strItemId) {
            if (root.item)
                root.item.changeCurrentPlayingVideoStatus(strItemId);
        }
    }
    Connections {
        target: pc_server
        ignoreUnknownSignals: true
        function onPlaystateChanged() {
            if (root.item && pc_server.playstate === TOOLKIT.ENUM.PLAY_END)
                root.item.playNextVideo();
        }
        function onSigPlayNextVideo() {
            if (root.item)
                root.item.playNextVideo();
        }
    }
}
