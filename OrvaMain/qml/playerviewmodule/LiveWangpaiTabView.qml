import QtQuick 2.5
import "PanelUtil.js" as PANEL

// "王牌栏目": the channel's featured columns; a click opens the column's set and plays it.
TabSourceBase {
    id: root

    property alias items: columns.items

    sourceType: 1

    function appendList(entries) {
        columns.items = columns.items.concat(entries.filter(function (e) { return e !== null && typeof e === "object"; }));
    }
    function open(index) {
        var entry = columns.items[index];
        if (!entry)
            return;
        var vsid = PANEL.text(entry.vsid);
        if (vsid === "")
            return;
        pa_server.changePlayerTabView(JSON.stringify({
            "vtype": "2", "itemId": "", "videoSetId": vsid, "vsetCs": "1", "adid": "", "vipFlag": "0"
        }));
        pa_server.reqPlayWebPageMedia(JSON.stringify({
            "szItemId": "", "title": PANEL.text(entry.name), "videoType": 2, "videoSetId": vsid,
            "eventType": "FirePlayEvent", "adid": root.strAdid, "sourceType": 1
        }));
    }

    ImageTextColumn {
        id: columns
        itemName: "featuredItem"
        describe: function (entry) {
            return { "imageUrl": entry.img, "title": entry.name, "duration": "", "vipFlag": entry.vip_flag };
        }
        onItemClicked: root.open(index)
    }
}
