import QtQuick 2.5
import "PanelUtil.js" as PANEL

// The side panel of a series: its episodes in ranges of 20, fetched 100 at a time after the
// first page, with highlights and recommendations.
VodViewBase {
    id: root

    property string setId: ""
    property int total: 0
    // The paging of one load: the request whose reply is awaited, and how many were sent.
    property string pendingTimestamp: ""
    property int pageRequests: 0

    sourceType: 3

    function loadData(param1, param2, param3) {
        var data = PANEL.member(PANEL.parse(param1), "data") || {};
        root.setId = PANEL.text(data.id);
        root.total = Math.max(0, parseInt(PANEL.text(data.total), 10) || 0);
        source.title = PANEL.text(data.title);
        var detail = root.detail;
        detail.title = source.title;
        detail.brief = PANEL.text(data.brief);
        detail.episodes = PANEL.text(data.ep_count);
        detail.area = PANEL.text(data.area);
        detail.lang = PANEL.text(data.lang);
        detail.playTime = PANEL.text(data.play_time);
        detail.director = PANEL.text(data.director);
        detail.editor = PANEL.text(data.editor);
        detail.actors = PANEL.text(data.actors);

        var ranges = [];
        for (var k = 0; k < Math.ceil(root.total / 20); ++k) {
            var first = 1 + 20 * k;
            var last = Math.min(20 + 20 * k, root.total);
            ranges.push({ "number": first + "-" + last, "startNum": first, "endNum": last });
        }
        source.ranges = ranges;
        source.aspect.setList(param2 ? PANEL.list(PANEL.parse(param2), "data.list") : []);
        source.recommend.clearList();
        if (param3)
            source.recommend.appendList(PANEL.list(PANEL.parse(param3), "data.list"));

        var page = PANEL.list(data, "list").filter(function (e) { return e !== null && typeof e === "object"; });
        for (var i = 0; i < page.length; ++i) {
            if (page[i].part === undefined || page[i].part === null || page[i].part === "")
                page[i].part = String(i + 1);
        }
        if (root.currPlayVideoId === "")
            root.currPlayVideoId = media_server.getCurrentChannel();
        root.comment.strItemId = root.currPlayVideoId;
        source.currentEpisode = -1;
        source.episodes = page;

        root.pendingTimestamp = "";
        root.pageRequests = 0;
        askMore(1);
    }
    // Asks for a page of 100 while episodes are missing, at most ⌈total ÷ 100⌉ + 1 times a load.
    function askMore(pageNo) {
        root.pendingTimestamp = "";
        if (source.episodes.length >= root.total || root.pageRequests >= Math.ceil(root.total / 100) + 1)
            return;
        root.pageRequests += 1;
        root.pendingTimestamp = root.newTimestamp();
        pa_server.reqMoreVsetList(JSON.stringify({
            "vsetId": root.setId, "p": String(pageNo), "n": "100", "validTimestamp": root.pendingTimestamp
        }));
    }
    function appendPage(validTimestamp, strJsonData) {
        if (root.pendingTimestamp === "" || validTimestamp !== root.pendingTimestamp)
            return;
        root.pendingTimestamp = "";
        var items = PANEL.list(PANEL.parse(strJsonData), "data.list")
            .filter(function (e) { return e !== null && typeof e === "object"; });
        var listed = source.episodes;
        if (listed.length > 0) {
            var lastGuid = listed[listed.length - 1].guid;
            for (var i = items.length - 1; i >= 0; --i) {
                if (items[i].guid === lastGuid) {
                    items = items.slice(i + 1);
                    break;
                }
            }
        }
        // A reply that adds nothing would be asked again for ever.
        if (items.length === 0)
            return;
        var current = source.currentEpisode;
        source.episodes = listed.concat(items);
        source.currentEpisode = current;
        askMore(Math.floor(source.episodes.length / 100) + 1);
    }
    function playEpisode(index) {
        var e = source.episodes[index];
        if (!e)
            return;
        var vip = e.vip_flag === undefined || e.vip_flag === null ? -1 : parseInt(e.vip_flag, 10);
        var guid = PANEL.text(e.guid);
        pa_server.reqPlayWebPageMedia(JSON.stringify({
            "szItemId": guid,
            "videoType": 2,
            "title": PANEL.text(e.title),
            "length": PANEL.text(e.length),
            "vSourceType": 16,
            "videoSetId": root.setId,
            "sourceType": 3,
            "sharedUrl": PANEL.text(e.url),
            "vide": PANEL.textOnly(e.album_id),
            "eventType": "FirePlayEvent",
            "adid": root.strAdid,
            "fc": PANEL.textOnly(e.fc),
            "sc": PANEL.textOnly(e.sc),
            "vipFlag": isNaN(vip) ? -1 : vip
        }));
        pa_server.reqInterestListByItemId(guid);
        pa_server.reqClickEvent(PANEL.clickEvent(e.title, "播放器-视频-"));
    }
    function playNextVideo() {
        var count = source.episodes.length;
        if (source.currentEpisode >= 0 && count > 0)
            playEpisode((source.currentEpisode + 1) % count);
        else if (source.aspect.currentIndex >= 0)
            source.aspect.playNextVideo();
    }
    function changeCurrentPlayingVideoStatus(id) {
        source.currentEpisode = -1;
        source.aspect.currentIndex = -1;
        source.recommend.currentIndex = -1;
        root.currPlayVideoId = id;
        for (var i = 0; i < source.episodes.length; ++i) {
            if (source.episodes[i].guid === id) {
                source.currentEpisode = i;
                announceNext(source.episodes.length);
                return;
            }
        }
        if (source.aspect.markPlaying(id))
            announceNext(source.aspect.items.length);
    }

    ProgramVideoTabSource {
        id: source
        objectName: "tabSource"
        anchors.fill: parent
        sourceType: root.sourceType
        strAdid: root.strAdid
        onEpisodeClicked: {
            source.currentEpisode = index;
            root.playEpisode(index);
        }
    }
    Connections {
        target: pa_server
        ignoreUnknownSignals: true
        function onSigMoreVSetList(validTimestamp, strJsonData) { root.appendPage(validTimestamp, strJsonData); }
        function onSigInterestList(param) { source.aspect.setList(PANEL.list(PANEL.parse(param), "data.list")); }
    }
}
