import QtQuick 2.5
import "PanelUtil.js" as PANEL

// "往期": the past episodes of the programme's column. They play one after another and wrap
// (the view passes on the end of play, so that one end never moves two lists).
TabSourceBase {
    id: root

    property alias items: episodes.items
    property alias currentIndex: episodes.currentIndex
    // The request whose page is awaited; pages of other requests are stale.
    property string pendingTimestamp: ""

    sourceType: 1

    function clearList() {
        episodes.items = [];
        episodes.currentIndex = -1;
        root.pendingTimestamp = "";
    }
    function request(vsetId) {
        root.pendingTimestamp = String(Date.now());
        pa_server.reqMoreVsetList(JSON.stringify({
            "p": "1", "n": "20", "vsetId": vsetId, "validTimestamp": root.pendingTimestamp
        }));
    }
    // Appends a page of the awaited request; true when it was one.
    function appendPage(validTimestamp, strJsonData) {
        if (root.pendingTimestamp === "" || validTimestamp !== root.pendingTimestamp)
            return false;
        root.pendingTimestamp = "";
        var page = PANEL.list(PANEL.parse(strJsonData), "data.list")
            .filter(function (e) { return e !== null && typeof e === "object"; });
        episodes.items = episodes.items.concat(page);
        return true;
    }
    function play(index) {
        var entry = episodes.items[index];
        if (!entry)
            return;
        pa_server.reqPlayWebPageMedia(JSON.stringify({
            "szItemId": PANEL.text(entry.guid), "title": PANEL.text(entry.title), "videoType": 2,
            "eventType": "FirePlayEvent", "adid": root.strAdid, "sourceType": 1
        }));
        pa_server.reqClickEvent(PANEL.clickEvent(entry.title, "播放器-往期-"));
    }
    function markPlaying(id) {
        var found = -1;
        for (var i = 0; i < episodes.items.length; ++i) {
            if (episodes.items[i].guid === id)
                found = i;
        }
        episodes.currentIndex = found;
        if (found >= 0)
            root.flickable.contentY = Math.max(0, Math.min(episodes.y + 25 + found * 80,
                                                           root.flickable.contentHeight - root.flickable.height));
    }
    function playNext() {
        var count = episodes.items.length;
        if (episodes.currentIndex < 0 || count <= 1)
            return;
        episodes.currentIndex = (episodes.currentIndex + 1) % count;
        play(episodes.currentIndex);
    }

    ImageTextColumn {
        id: episodes
        itemName: "vsetItem"
        describe: function (entry) {
            return { "imageUrl": entry.image, "title": entry.title, "duration": "", "vipFlag": entry.vip_flag };
        }
        onItemClicked: root.play(index)
    }

    Connections {
        target: media_server
        ignoreUnknownSignals: true
        function onSigVideoItemIdChanged(strItemId) { root.markPlaying(strItemId); }
    }
}
