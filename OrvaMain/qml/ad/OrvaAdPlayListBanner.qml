import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// The banner under the playlist: markup, shown once it is loaded.
OrvaADBase {
    id: root

    readonly property string baseAddress: "https://adplaylistbanner.invalid/"

    width: TOOLKIT.STYLE.AD_PLAYLISTBANNER_WIDTH
    height: 0
    visible: false
    showCloseBtn: false

    Component.onCompleted: {
        loadHtml(media_server.getPlayListBannerData(), baseAddress);
        height = TOOLKIT.STYLE.AD_PLAYLISTBANNER_HEIGHT;
        visible = true;
    }
}
