import QtQuick 2.5
import "PanelUtil.js" as PANEL

// "猜你喜欢": the service's recommendations for what plays; a click plays one as a new video.
ImageTextColumn {
    id: root

    property int sourceType: 0

    heading: "猜你喜欢"
    itemName: "recommendItem"

    function clearList() { root.items = []; root.currentIndex = -1; }
    function appendList(entries) { root.items = root.items.concat(entries); }
    function play(index) {
        var entry = root.items[index];
        if (!entry)
            return;
        root.currentIndex = index;
        pa_server.reqClickEvent(PANEL.clickEvent(entry.title, "播放器-猜你喜欢-"));
        pa_server.changePlayerTabView(JSON.stringify({
            "vtype": "1", "title": PANEL.text(entry.title), "itemId": PANEL.text(entry.guid), "videoSetId": ""
        }));
        pa_server.reqPlayWebPageMedia(JSON.stringify({
            "eventType": "FirePlayEvent",
            "szItemId": PANEL.text(entry.guid),
            "title": PANEL.text(entry.title),
            "videoType": 2,
            "vide": "",
            "adid": PANEL.text(entry.ad),
            "fc": PANEL.textOnly(entry.fc),
            "sc": PANEL.textOnly(entry.sc),
            "vipFlag": PANEL.text(entry.vip_flag),
            "sharedUrl": PANEL.text(entry.url),
            "sourceType": root.sourceType,
            "length": PANEL.text(entry.length)
        }));
    }

    onItemClicked: play(index)
}
