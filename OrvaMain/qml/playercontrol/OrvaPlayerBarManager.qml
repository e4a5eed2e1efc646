import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../control"

// The bottom tool of the player: slider, control bar, tips and the bitrate and speed panels.
// It also runs the periodic rights checks of live, time-shift and look-back media.
Item {
    id: root

    property int offset: 0
    property int tmpBeginTime: 0
    property int playerType: TOOLKIT.ENUM.PLAYER_TYPE_MAIN
    property alias warmtipVisible: warmTip.visible
    property alias ratePanelVisible: ratePanel.visible
    property alias warmTipTickInterval: warmTip.tickInterval
    property int positionSecond: -1
    property real cachePosition: 0
    property bool __changingRate: false
    property string __rateFrom: ""
    property string __rateTo: ""
    readonly property alias slider: progress
    readonly property alias controlBar: bar

    signal changeRateStatus(bool isSucess)
    signal backLive()
    signal loginNeeded()

    // A share of the duration, 0 while the duration is unknown.
    function ratio(part, whole) {
        if (!(whole > 0))
            return 0;
        var r = part / whole;
        return isFinite(r) ? r : 0;
    }
    function showChatView(chatOpen) {
        bar.advertWidth = chatOpen ? 100 : 200;
        bar.timeTextWidth = bar.secondAdvertShown ? 120 : 160;
    }
    function formatTime(ms) {
        var s = Math.max(0, Math.floor(ms / 1000));
        function two(n) { return n < 10 ? "0" + n : "" + n; }
        return two(Math.floor(s / 3600)) + ":" + two(Math.floor(s / 60) % 60) + ":" + two(s % 60);
    }
    function checkEveryTenSeconds(seconds, time, videoType) {
        if (seconds % 10 !== 0 || seconds === positionSecond)
            return;
        if (!pc_server.boolHitDetectCopyrightTime(time, videoType))
            return;
        positionSecond = seconds;
        pc_server.reqCheckVideoCopyright(videoType, time);
    }
    function onPosition(position) {
        if (position < 0 || state === "state_advert")
            return;
        var duration = pc_server.duration;
        var type = media_server.mediaType;
        var seconds = Math.floor(position / 1000);
        if (state === "state_media_liveShift"
                && (type === TOOLKIT.ENUM.MEDIA_LIVE || type === TOOLKIT.ENUM.MEDIA_TIMESHIFT)) {
            var begin = media_server.getCurrentProgramBeginTime();
            var serverTime = cm_server.reqGetServiceTime();
            var shift = type === TOOLKIT.ENUM.MEDIA_TIMESHIFT;
            var pos;
            if (shift) {
                pos = offset + position / 1000 - begin;
                progress.setCacheProgress(ratio((serverTime - begin) * 1000, duration));
            } else {
                pos = serverTime - begin;
                progress.setCacheProgress(0);
            }
            if (pos > 0 && pos < duration / 1000)
                progress.setPlayingProgress(ratio(pos * 1000, duration));
            if (position / 1000 > 5 && pos > duration / 1000 + 5) {
                pc_server.setUpdateLiveProgramStatus(false);
                if (shift) {
                    pc_server.reqRefreshSliderStatus(offset + seconds);
                    if (tmpBeginTime !== begin) {
                        tmpBeginTime = begin;
                        pc_server.reqCheckVideoCopyright(TOOLKIT.ENUM.MEDIA_TIMESHIFT, offset + seconds);
                    }
                } else {
                    pc_server.reqRefreshSliderStatus(serverTime);
                    if (tmpBeginTime !== begin) {
                        tmpBeginTime = begin;
                        pc_server.reqCheckLiveCopyright(serverTime);
                    }
                }
            }
            if (shift)
                checkEveryTenSeconds(seconds, offset + seconds, TOOLKIT.ENUM.MEDIA_TIMESHIFT);
        } else if (state === "state_media_live") {
            if (position / 1000 > 5 && seconds % 3 === 0) {
                var now = cm_server.reqGetServiceTime();
                pc_server.reqRefreshSliderStatus(now);
                pc_server.reqCheckLiveCopyright(now);
            }
        } else if (type === TOOLKIT.ENUM.MEDIA_VOD || type === TOOLKIT.ENUM.MEDIA_BACKPLAY) {
            progress.setPlayingProgress(ratio(position, duration));
            progress.setCacheProgress(ratio(cachePosition, duration));
            bar.timeString = formatTime(position) + " / " + formatTime(duration);
            if (type === TOOLKIT.ENUM.MEDIA_BACKPLAY)
                checkEveryTenSeconds(seconds, media_server.getCurrentProgramBeginTime() + offset + seconds,
                                     TOOLKIT.ENUM.MEDIA_BACKPLAY);
        }
    }
    // In live play the slider is the time-shift bar.
    readonly property bool onShiftBar: state === "state_media_liveShift" || state === "state_media_live"
    // The time-shift bar spans the programme on air: the pointer over it shows the clock time of
    // that spot, up to the live point.
    function onSliderPointer(x) {
        if (!onShiftBar)
            return;
        var duration = pc_server.duration / 1000;
        if (!(duration > 0) || !(progress.width > 0))
            return;
        var begin = media_server.getCurrentProgramBeginTime();
        var at = begin + duration * x / progress.width;
        if (at > cm_server.reqGetServiceTime())
            segTip.visible = false;
        else
            showTip(x, Qt.formatTime(new Date(at * 1000), "hh:mm:ss"), "");
    }
    // The slider's tip over the spot x: a time and a chapter's title.
    function showTip(x, timeText, title) {
        segTip.x = Math.max(0, x - segTip.width / 2);
        segTip.timeText = timeText;
        segTip.title = title;
        segTip.visible = true;
    }
    function onSliderMoved(v) {
        if (pc_server.playstate === TOOLKIT.ENUM.STOP_MEDIA)
            return;
        var duration = pc_server.duration;
        if (state === "state_media_liveShift") {
            var begin = media_server.getCurrentProgramBeginTime();
            var t = duration / 1000 * v;
            var latest = cm_server.reqGetServiceTime() - begin;
            if (!(duration > 5000) || t > latest)
                return;
            offset = Math.floor(begin + t);
            pc_server.reqPlayerTimeShiftSeek(offset);
        } else {
            pc_server.seek(Math.floor(duration * v));
        }
    }
    function isExtreme(label) {
        return String(label).indexOf("极速") >= 0;
    }
    function onStartChangeRate(label) {
        changeRateStatus(false);
        __changingRate = true;
        __rateFrom = media_server.mediaCurrentBitrate;
        __rateTo = label;
        if (isExtreme(label) || isExtreme(__rateFrom))
            bar.playButton.enabled = false;
        bar.bitrateButton.enabled = true;
        warmTip.keyColor = "#0A84FF";
        warmTip.showTip("提醒您: 正在切换到", label, "请稍等...");
    }
    function endChangeRate() {
        __changingRate = false;
        changeRateStatus(true);
        bar.playButton.enabled = true;
    }

    width: 700
    height: progress.height + bar.height
    state: "state_default"
    states: [
        State { name: "state_default"
            PropertyChanges { target: progress; visible: false }
            PropertyChanges { target: warmTip; visible: false } },
        State { name: "state_media_vod"; PropertyChanges { target: progress; visible: true } },
        State { name: "state_media_live"; PropertyChanges { target: progress; visible: media_server.isSupportShifttime } },
        State { name: "state_media_liveShift"; PropertyChanges { target: progress; visible: false } },
        State { name: "state_advert" }
    ]
    onStateChanged: {
        progress.setPlayingProgress(0);
        progress.setCacheProgress(0);
        if (state !== "state_advert")
            bar.state = state;
    }

    Rectangle {
        objectName: "barBackground"
        anchors.fill: parent
        readonly property bool overPicture: cm_server.isMiniMode || cm_server.isFullScreen
        gradient: Gradient {
            GradientStop { position: 0; color: parent.overPicture ? "transparent" : "#2B2C2E" }
            GradientStop { position: 1; color: parent.overPicture ? Qt.rgba(0, 0, 0, TOOLKIT.ENUM.CONTROL_CONTAINER_OPACITY) : "#2B2C2E" }
        }
    }
    OrvaSlider {
        id: progress
        objectName: "progressSlider"
        anchors.top: parent.top
        width: parent.width
        onValueChangeByUI: root.onSliderMoved(v)
        onShowSegInfoPannel: {
            var seconds = Math.floor(time);
            root.showTip(xPoint, Math.floor(seconds / 60) + ":" + ("0" + seconds % 60).slice(-2), title);
        }
        onHideSegInfoPannel: segTip.visible = false
        onPointerMoved: root.onSliderPointer(x)
        onPointerLeft: {
            if (root.onShiftBar)
                segTip.visible = false;
        }
    }
    OrvaPlayerControlBar {
        id: bar
        objectName: "controlBar"
        anchors.top: progress.bottom
        width: parent.width
        onOpenRatePanel: {
            ratePanel.open();
            ratePanel.x = Math.min(root.width - ratePanel.width, bar.bitrateButton.mapToItem(root, 0, 0).x);
        }
        onOpenSpeedPanel: speedPanel.open()
        onEmitBackShiftLive: root.backLive()
    }
    OrvaPlayerWarmTip {
        id: warmTip
        anchors.bottom: progress.top
        anchors.left: parent.left
        Component.onCompleted: {
            if (!cm_server.isNetworkConnected()) {
                keyColor = "#FFFFFF";
                showTip("", "网络连接异常，请检查网络配置", "");
            }
        }
    }
    Rectangle {
        id: segTip
        objectName: "segmentTip"
        property string title: ""
        property string timeText: ""
        anchors.bottom: progress.top
        width: 160
        height: 78
        color: "#1B1B1B"
        visible: false
        Column {
            anchors.fill: parent
            anchors.margins: 8
            Text { objectName: "segmentTipTime"; text: segTip.timeText; textFormat: Text.PlainText; color: "#FFFFFF" }
            Text { width: parent.width; text: segTip.title; textFormat: Text.PlainText; color: "#FFFFFF"; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight }
        }
    }
    OrvaPlayerRatePanel {
        id: ratePanel
        anchors.bottom: bar.top
        onStartChangeRate: root.onStartChangeRate(label)
        onLoginNeeded: root.loginNeeded()
    }
    OrvaPlayerSpeedPanel {
        id: speedPanel
        anchors.bottom: bar.top
        anchors.right: parent.right
        anchors.rightMargin: 60
    }
    OrvaPlayerManageCore {
        onPositionNotice: root.onPosition(position)
        onCachedPositionNotice: root.cachePosition = position
        onPlayingNotice: {
            if (root.state === "state_advert")
                return;
            if (root.state === "state_media_vod" || root.state === "state_media_liveShift")
                progress.visible = true;
            warmTip.hideTip();
        }
        onStoppedNotice: {
            progress.visible = false;
            warmTip.hideTip();
        }
        onPlayendNotice: progress.visible = false
        onPlayStateNotice: {
            if (playstate === TOOLKIT.ENUM.PLAY_MEDIA)
                root.tmpBeginTime = media_server.getCurrentProgramBeginTime();
        }
    }
    Connections {
        target: media_server
        function onSigLoadingDataState() { warmTip.hideTip(); }
        function onIsHaveCopyRightChanged() { if (!media_server.isHaveCopyRight) progress.visible = false; }
        function onSigClosePlayerWarmTip() { warmTip.hideTip(); }
        function onMediaCurrentBitrateChanged() {
            var bitrate = media_server.mediaCurrentBitrate;
            if (!root.__changingRate)
                return;
            warmTip.keyColor = "#0A84FF";
            warmTip.showBriefly("提醒您: 已经切换到", bitrate, "码流");
            root.endChangeRate();
            pc_server.reportChangeBitrate(bitrate);
        }
    }
    Connections {
        target: pc_server
        function onSigChangeBitrateFailed() {
            if (!root.__changingRate)
                return;
            warmTip.keyColor = "#FFFFFF";
            warmTip.showBriefly("提醒您: 切换码率异常，请稍后重试", "", "");
            root.endChangeRate();
        }
    }
    Connections {
        target: cm_server
        function onSigCurrentNetWorkChanged(connected) {
            if (!connected) {
                warmTip.keyColor = "#FFFFFF";
                warmTip.showTip("", "网络连接异常，请检查网络配置", "");
            } else if (warmTip.keyText === "网络连接异常，请检查网络配置") {
                warmTip.hideTip();
            }
        }
    }
}
