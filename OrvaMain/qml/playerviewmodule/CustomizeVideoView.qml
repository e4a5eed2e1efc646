import QtQuick 2.5
import "PanelUtil.js" as PANEL

// The side panel of a set the user built: its videos, played one after another.
VodViewBase {
    id: root

    sourceType: 7
    tabNames: ["播放列表", "详情", "评论"]

    function setAdid(strAdid) {
        root.strAdid = strAdid;
        source.strAdid = strAdid;
    }
    function loadData(param1, param2, param3) {
        var reply = PANEL.parse(param1) || {};
        if (Number(reply.code) !== 200) {
            root.visible = false;
            return;
        }
        source.videos.items = PANEL.list(reply, "data.videoList")
            .filter(function (e) { return e !== null && typeof e === "object"; });
        source.videos.currentIndex = -1;
        source.title = PANEL.text(PANEL.member(reply, "data.title"));
        root.detail.title = source.title;
        root.detail.brief = PANEL.text(PANEL.member(reply, "data.brief"));
        if (source.videos.items.length > 0)
            playItem(0, false);
    }
    function playItem(index, report) {
        var e = source.videos.items[index];
        if (!e)
            return;
        if (report)
            pa_server.reqClickEvent(PANEL.clickEvent(e.title, "播放器-自建视频-"));
        pa_server.reqPlayWebPageMedia(JSON.stringify({
            "eventType": "FirePlayEvent",
            "szItemId": PANEL.text(e.guid),
            "title": PANEL.text(e.title),
            "length": PANEL.text(e.length),
            "videoType": 2,
            "adid": root.strAdid,
            "vide": PANEL.text(e.cvid),
            "sourceType": 7,
            "vipFlag": PANEL.text(e.vip_flag),
            "fc": PANEL.textOnly(e.fc),
            "sc": PANEL.textOnly(e.sc)
        }));
    }
    function changeCurrentPlayingVideoStatus(id) {
        if (!id)
            return;
        var items = source.videos.items;
        for (var i = 0; i < items.length; ++i) {
            if (items[i].guid === id) {
                source.videos.currentIndex = i;
                if (items.length > 1)
                    announceNext(items.length);
                return;
            }
        }
    }
    function playNextVideo() {
        var count = source.videos.items.length;
        if (count > 0)
            playItem((source.videos.currentIndex + 1) % count, true);
    }

    CustomizeVideoTabSource {
        id: source
        objectName: "tabSource"
        anchors.fill: parent
        sourceType: root.sourceType
    }
    Connections {
        target: source.videos
        function onItemClicked(index) {
            source.videos.currentIndex = index;
            root.playItem(index, true);
        }
    }
}
