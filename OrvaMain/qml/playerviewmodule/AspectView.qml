import QtQuick 2.5
import "PanelUtil.js" as PANEL

// "看点": the highlights of what plays; they play one after another and wrap.
ImageTextColumn {
    id: root

    property int sourceType: 0
    property string strAdid: ""

    heading: "看点"
    itemName: "aspectItem"

    function setList(entries) { root.items = entries; root.currentIndex = -1; }
    function play(index) {
        var entry = root.items[index];
        if (!entry)
            return;
        root.currentIndex = index;
        if (root.items.length > 1)
            pc_server.hasPreOrNextVideo(false, true);
        pa_server.reqPlayWebPageMedia(JSON.stringify({
            "szItemId": PANEL.text(entry.guid),
            "videoType": 2,
            "title": PANEL.text(entry.title),
            "eventType": "FirePlayEvent",
            "sourceType": root.sourceType,
            "length": PANEL.text(entry.length),
            "adid": root.strAdid,
            "vide": PANEL.text(entry.id),
            "vipFlag": PANEL.text(entry.vip_flag),
            "sharedUrl": PANEL.text(entry.url),
            "fc": PANEL.textOnly(entry.fc),
            "sc": PANEL.textOnly(entry.sc)
        }));
        pa_server.reqClickEvent(PANEL.clickEvent(entry.title, "播放器-看点-"));
    }
    function playNextVideo() {
        if (root.items.length > 0)
            play((root.currentIndex + 1) % root.items.length);
    }

    onItemClicked: play(index)
}
