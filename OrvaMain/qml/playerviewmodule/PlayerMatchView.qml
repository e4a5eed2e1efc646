import QtQuick 2.5
import "PanelUtil.js" as PANEL
import "../multiangle"

// The side panel of a sports match: the score, live angles and related videos, and the
// service's web tabs. It refreshes while the match is to come or runs, and starts the live
// stream when the match begins (or is 15 minutes away).
VideoViewBase {
    id: root

    property int refreshInterval: 60000
    property string matchId: ""
    property bool initialised: false
    property bool playing: false
    property real startTime: 0
    property real endTime: 0
    property string liveChannel: ""
    property int gameStatus: 0
    property string userInfo: ""
    // The web tabs: {name, url}.
    property var webTabs: []
    property alias source: source
    property alias refreshTimer: refresh
    // The web view's file for the web tabs; tests point it at a stand-in.
    property string webBaseUrl: "qrc:/qml/webpage/WebBase.qml"

    sourceType: 6

    function numberOf(value) {
        var n = Number(value);
        return isFinite(n) ? n : 0;
    }
    function score(value) {
        var s = PANEL.text(value);
        return s === "" ? "0" : s;
    }
    function buildTabs(match) {
        var names = ["比赛"];
        var tabs = [];
        var list = PANEL.list(match, "tabList");
        for (var i = 0; i < list.length; ++i) {
            var entry = list[i];
            if (entry === null || typeof entry !== "object" || numberOf(entry.id) === 3)
                continue;
            names.push(PANEL.text(entry.name));
            tabs.push({ "name": PANEL.text(entry.name), "url": PANEL.textOnly(entry.url) });
        }
        root.webTabs = tabs;
        initTabBar(JSON.stringify(names));
        if (tabs.length > 0)
            uc_server.getH5UserInfo();
    }
    function loadData(param1, param2, param3) {
        var match = PANEL.parse(param1);
        if (match === null || typeof match !== "object")
            return;
        var serverSeconds = Number(pa_server.getServiceTime());
        var start = Number(pa_server.getUnixTime(PANEL.text(match.startTime)));
        var id = PANEL.text(match.id);
        if (id !== root.matchId) {
            root.initialised = false;
            root.playing = false;
        }
        root.matchId = id;
        root.startTime = start;
        root.endTime = Number(pa_server.getUnixTime(PANEL.text(match.endTime)));

        source.title = PANEL.text(match.leagueName) + PANEL.text(match.gameRound);
        var home = { "pic": PANEL.textOnly(match.homePicUrl), "name": PANEL.text(match.homeName), "score": score(match.homeFullScore) };
        var guest = { "pic": PANEL.textOnly(match.guestPicUrl), "name": PANEL.text(match.guestName), "score": score(match.guestFullScore) };
        if (numberOf(match.reverse) !== 0) {
            var swap = home;
            home = guest;
            guest = swap;
        }
        source.homePic = home.pic;
        source.homeName = home.name;
        source.guestPic = guest.pic;
        source.guestName = guest.name;
        source.scoreText = home.score + " - " + guest.score;
        source.commentator = PANEL.text(match.commentator);
        root.gameStatus = numberOf(match.gameStatus);
        source.statusText = PANEL.text(root.gameStatus === 2 ? match.appStatusDesc : match.statusDesc);
        if (root.gameStatus === 3)
            refresh.stop();

        if (!root.initialised) {
            pc_server.stop();
            var lives = PANEL.list(match, "liveList").filter(function (e) { return e !== null && typeof e === "object"; });
            root.liveChannel = lives.length > 0 ? PANEL.text(lives[0].channel) : "";
            source.liveTitle = PANEL.text(match.leagueName) + PANEL.text(match.gameRound) + PANEL.text(match.gameName);
            buildTabs(match);
            if (root.gameStatus === 1 || root.gameStatus === 2) {
                source.liveList = lives.slice(0, 4);
                if (!refresh.running)
                    refresh.start();
            } else {
                source.liveList = [];
                refresh.stop();
            }
            source.liveIndex = -1;
            source.videoIndex = -1;
            source.videoList = PANEL.list(match, "videoList").filter(function (e) { return e !== null && typeof e === "object"; });
            if (source.videoList.length < 2)
                pc_server.hasPreOrNextVideo(false, false);
            if (root.gameStatus === 3) {
                if (source.videoList.length > 0)
                    source.playVideo(0);
                else
                    pc_server.reqEnablePlay(false);
            }
            root.initialised = true;
        }
        if (!root.playing && root.liveChannel !== ""
                && (root.gameStatus === 2 || (root.gameStatus === 1 && start - serverSeconds <= 900))) {
            source.playLive(root.liveChannel);
            root.playing = true;
        }
    }
    function stopTimer() {
        refresh.stop();
    }
    function playNextVideo() {
        source.playNextVideo();
    }
    function changeCurrentPlayingVideoStatus(id) {
        source.changeCurrentPlayingVideoStatus(id);
    }

    MatchTabSource {
        id: source
        objectName: "tabSource"
        anchors.fill: parent
        visible: root.currentTabIndex === 0
        strAdid: root.strAdid
    }
    Repeater {
        model: root.webTabs
        delegate: TabH5 {
            objectName: "webTab" + (index + 1)
            anchors.fill: parent
            visible: root.currentTabIndex === index + 1
            webBaseUrl: root.webBaseUrl
            userInfo: root.userInfo
            Component.onCompleted: initData(modelData)
        }
    }
    Timer {
        id: refresh
        interval: root.refreshInterval
        repeat: true
        onTriggered: pa_server.reqMatchDetail(JSON.stringify({ "vtype": "38", "title": "", "id": root.matchId }))
    }
    Connections {
        target: pa_server
        ignoreUnknownSignals: true
        function onSigRefreshMatchData(nTabViewType, param) { root.loadData(param); }
    }
    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigUserInfo(strUserInfo) {
            if (strUserInfo !== "")
                root.userInfo = strUserInfo;
        }
        function onSigLogin(errMsgStr) { uc_server.getH5UserInfo(); }
        function onSigLogout(errMsgStr) { root.userInfo = ""; }
    }
}
