import QtQuick 2.5
import "PanelUtil.js" as PANEL

// The side panel of a single video: its title, details and recommendations.
VodViewBase {
    id: root

    sourceType: 1

    function loadData(param1, param2, param3) {
        var video = PANEL.parse(param1) || {};
        source.title = PANEL.text(video.title);
        root.detail.title = source.title;
        root.detail.brief = PANEL.text(video.brief);
        source.recommend.appendList(PANEL.list(PANEL.parse(param2), "data.list"));
        pa_server.reqClickEvent(PANEL.clickEvent(source.title, "播放器-单视频-"));
    }
    function changeCurrentPlayingVideoStatus(id) {
        source.recommend.markPlaying(id);
    }
    function playNextVideo() {
        pc_server.play();
    }

    SingleVideoTabSource {
        id: source
        objectName: "tabSource"
        anchors.fill: parent
        sourceType: root.sourceType
    }
}
