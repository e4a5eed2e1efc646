import QtQuick 2.5
import "PanelUtil.js" as PANEL

// The side panel of a column: its latest items, five more at a time, with highlights and
// recommendations.
VodViewBase {
    id: root

    property string setId: ""
    property string pendingTimestamp: ""

    sourceType: 2

    function loadData(param1, param2, param3) {
        var data = PANEL.member(PANEL.parse(param1), "data") || {};
        root.setId = PANEL.text(data.id);
        source.title = PANEL.text(data.title);
        var detail = root.detail;
        detail.title = source.title;
        detail.brief = PANEL.text(data.brief);
        detail.episodes = PANEL.text(data.total);
        detail.area = PANEL.text(data.area);
        detail.lang = PANEL.text(data.lang);
        detail.playTime = PANEL.text(data.play_time);
        detail.director = PANEL.text(data.director);
        detail.editor = PANEL.text(data.editor);
        detail.actors = PANEL.text(data.actors);
        source.aspect.setList(param2 ? PANEL.list(PANEL.parse(param2), "data.list") : []);
        source.recommend.clearList();
        if (param3)
            source.recommend.appendList(PANEL.list(PANEL.parse(param3), "data.list"));
        source.items = entries(PANEL.list(data, "list")).slice(0, 5);
        source.currentItem = -1;
        root.pendingTimestamp = "";
        if (root.currPlayVideoId === "")
            root.currPlayVideoId = media_server.getCurrentChannel();
        root.comment.strItemId = root.currPlayVideoId;
    }
    function entries(list) {
        return list.filter(function (e) { return e !== null && typeof e === "object"; });
    }
    function askMore() {
        root.pendingTimestamp = root.newTimestamp();
        pa_server.reqMoreVsetList(JSON.stringify({
            "vsetId": root.setId,
            "p": Math.floor(source.items.length / 10) + 1,
            "n": "10",
            "validTimestamp": root.pendingTimestamp
        }));
    }
    function appendPage(validTimestamp, strJsonData) {
        if (root.pendingTimestamp === "" || validTimestamp !== root.pendingTimestamp)
            return;
        root.pendingTimestamp = "";
        var items = entries(PANEL.list(PANEL.parse(strJsonData), "data.list"));
        var listed = source.items;
        if (listed.length > 0) {
            var lastGuid = listed[listed.length - 1].guid;
            for (var i = 0; i < items.length; ++i) {
                if (items[i].guid === lastGuid) {
                    items = items.slice(i + 1);
                    break;
                }
            }
        }
        if (items.length === 0)
            return;
        var current = source.currentItem;
        source.items = listed.concat(items.slice(0, 5));
        source.currentItem = current;
    }
    function playItem(index) {
        var e = source.items[index];
        if (!e)
            return;
        var vip = e.vip_flag === undefined || e.vip_flag === null ? -1 : parseInt(e.vip_flag, 10);
        var guid = PANEL.text(e.guid);
        pa_server.reqClickEvent(PANEL.clickEvent(e.title, "播放器-栏目-"));
        pa_server.reqPlayWebPageMedia(JSON.stringify({
            "szItemId": guid,
            "videoType": 2,
            "title": PANEL.text(e.title),
            "length": PANEL.text(e.length),
            "vSourceType": 16,
            "videoSetId": root.setId,
            "sourceType": 2,
            "sharedUrl": PANEL.text(e.url),
            "vide": PANEL.textOnly(e.album_id),
            "eventType": "FirePlayEvent",
            "adid": root.strAdid,
            "fc": PANEL.textOnly(e.fc),
            "sc": PANEL.textOnly(e.sc),
            "vipFlag": isNaN(vip) ? -1 : vip
        }));
        pa_server.reqInterestListByItemId(guid);
    }
    function playNextVideo() {
        var count = source.items.length;
        if (source.currentItem >= 0 && count > 0)
            playItem((source.currentItem + 1) % count);
        else if (source.aspect.currentIndex >= 0)
            source.aspect.playNextVideo();
        else if (count > 0)
            playItem(0);
    }
    function changeCurrentPlayingVideoStatus(id) {
        source.currentItem = -1;
        source.aspect.currentIndex = -1;
        source.recommend.currentIndex = -1;
        root.currPlayVideoId = id;
        for (var i = 0; i < source.items.length; ++i) {
            if (source.items[i].guid === id) {
                source.currentItem = i;
                if (source.items.length > 1)
                    announceNext(source.items.length);
                return;
            }
        }
        if (source.aspect.markPlaying(id)) {
            if (source.aspect.items.length > 1)
                announceNext(source.aspect.items.length);
        } else if (source.items.length > 1) {
            announceNext(source.items.length);
        }
    }

    ColumnVideoTabSource {
        id: source
        objectName: "tabSource"
        anchors.fill: parent
        sourceType: root.sourceType
        strAdid: root.strAdid
        onItemClicked: root.playItem(index)
        onMoreClicked: root.askMore()
    }
    Connections {
        target: pa_server
        ignoreUnknownSignals: true
        function onSigMoreVSetList(validTimestamp, strJsonData) { root.appendPage(validTimestamp, strJsonData); }
        function onSigInterestList(param) { source.aspect.setList(PANEL.list(PANEL.parse(param), "data.list")); }
    }
}
