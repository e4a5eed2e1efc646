import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../javascript/UrlUtil.js" as URLUTIL

// The row of player buttons under the progress slider.
Item {
    id: root

    property bool isLookBack: false
    property bool __afterPause: false
    property string timeString: ""
    property int timeTextWidth: 160
    property int advertWidth: 200
    readonly property alias playButton: playBtn
    readonly property alias bitrateButton: bitrateBtn
    readonly property bool secondAdvertShown: textAdTwo.visible

    signal emitBackShiftLive()
    signal openRatePanel()
    signal openSpeedPanel()

    function mediaType() { return media_server.mediaType; }
    function setTextAdvert(item, text) {
        item.text = text;
        item.visible = text !== "" && !cm_server.isMiniMode;
    }
    function openAdvert(url) {
        if (url !== "" && URLUTIL.isWebAddress(url))
            uc_server.reqOpenUrlWithBrower(url);
    }
    function applyCopyright() {
        var type = mediaType();
        if (media_server.isHaveCopyRight) {
            if (type === TOOLKIT.ENUM.MEDIA_BACKPLAY)
                nextBtn.visible = true;
            return;
        }
        if (type === TOOLKIT.ENUM.MEDIA_VOD)
            return;
        playBtn.enabled = false;
        playBtn.visible = true;
        nextBtn.visible = false;
        timeText.visible = false;
        bitrateBtn.visible = false;
        backLiveBtn.visible = type === TOOLKIT.ENUM.MEDIA_TIMESHIFT;
    }
    function applyMediaType() {
        var type = mediaType();
        speedBtn.visible = false;
        if (type === TOOLKIT.ENUM.MEDIA_TIMESHIFT) {
            backLiveBtn.visible = true;
            bitrateBtn.visible = false;
        } else if (type === TOOLKIT.ENUM.MEDIA_LIVE) {
            backLiveBtn.visible = false;
            bitrateBtn.visible = true;
        } else if (type === TOOLKIT.ENUM.MEDIA_VOD) {
            speedBtn.visible = true;
        } else if (type === TOOLKIT.ENUM.MEDIA_BACKPLAY) {
            speedBtn.visible = true;
            bitrateBtn.visible = false;
        }
    }
    function applyPlayState(state) {
        var type = mediaType();
        switch (state) {
        case TOOLKIT.ENUM.LOADING_MEDIA_STATUS:
            // A new play: what it is, look-back or not, its own open says.
            isLookBack = false;
            setTextAdvert(textAdOne, "");
            setTextAdvert(textAdTwo, "");
            backLiveBtn.visible = false;
            speedBtn.visible = false;
            nextBtn.visible = false;
            playBtn.enabled = false;
            break;
        case TOOLKIT.ENUM.STOP_MEDIA:
            timeText.visible = false;
            playBtn.enabled = false;
            break;
        case TOOLKIT.ENUM.OPEN_VOD_MEDIA:
            speedBtn.visible = true;
            isLookBack = false;
            break;
        case TOOLKIT.ENUM.OPEN_BACKPLAY_MEDIA:
            speedBtn.visible = true;
            isLookBack = true;
            bitrateBtn.visible = false;
            break;
        case TOOLKIT.ENUM.OPEN_SHIFTTIME_MEDIA:
            backLiveBtn.visible = true;
            bitrateBtn.visible = false;
            break;
        case TOOLKIT.ENUM.OPEN_LIVE_MEDIA:
            bitrateBtn.enabled = true;
            bitrateBtn.visible = true;
            backLiveBtn.visible = false;
            media_server.reqLiveStartTime();
            pc_server.reqCurrentLiveProgramTitle(cm_server.reqGetServiceTime());
            break;
        case TOOLKIT.ENUM.PLAY_ERROR:
            playBtn.enabled = false;
            playBtn.visible = true;
            if (type === TOOLKIT.ENUM.MEDIA_TIMESHIFT) {
                backLiveBtn.visible = true;
            } else if (type === TOOLKIT.ENUM.MEDIA_LIVE) {
                bitrateBtn.visible = true;
                bitrateBtn.enabled = true;
                nextBtn.visible = false;
            } else {
                bitrateBtn.visible = false;
            }
            break;
        }
    }

    height: TOOLKIT.STYLE.PLAYER_CONTROL_PLAYCONTROL_HEIGHT
    transform: Translate { id: barShift }
    state: "state_default"
    states: [
        State { name: "state_default"; PropertyChanges { target: timeText; visible: false } },
        State { name: "state_media_vod"; PropertyChanges { target: timeText; visible: true } PropertyChanges { target: bitrateBtn; visible: true } },
        State { name: "state_media_live"; PropertyChanges { target: timeText; visible: false } PropertyChanges { target: nextBtn; visible: false } },
        State { name: "state_media_liveShift"; PropertyChanges { target: timeText; visible: false } PropertyChanges { target: nextBtn; visible: false } },
        State { name: "state_advert" }
    ]

    Row {
        id: leftRow
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        OrvaPlayerBarButton {
            id: playBtn
            objectName: "playButton"
            text: pc_server.bPlayOrPause ? "暂停" : "播放"
            tooltip: text
            onClicked: {
                if (media_server.isPlayingAd())
                    return;
                if (media_server.mediaType === TOOLKIT.ENUM.MEDIA_TIMESHIFT && pc_server.getPlayerStatus() === 9)
                    root.emitBackShiftLive();
                else
                    pc_server.playOrPause();
            }
        }
        OrvaPlayerBarButton {
            id: nextBtn
            objectName: "nextButton"
            text: "下一集"
            tooltip: text
            visible: false
            onClicked: {
                pa_server.userClickNextVideo();
                pc_server.reqNextVideo();
            }
        }
        Text {
            id: timeText
            objectName: "timeText"
            width: root.timeTextWidth
            text: root.timeString
            textFormat: Text.PlainText
            color: "#FFFFFF"
            font.pixelSize: 12
            visible: false
        }
        Text {
            id: textAdOne
            objectName: "textAdvertOne"
            width: root.advertWidth
            elide: Text.ElideRight
            textFormat: Text.PlainText
            color: "#A0A4AC"
            font.pixelSize: 12
            visible: false
            MouseArea { anchors.fill: parent; onClicked: root.openAdvert(media_server.getTextOneClickUrl()) }
        }
        Text {
            id: textAdTwo
            objectName: "textAdvertTwo"
            width: root.advertWidth
            elide: Text.ElideRight
            textFormat: Text.PlainText
            color: "#A0A4AC"
            font.pixelSize: 12
            visible: false
            MouseArea { anchors.fill: parent; onClicked: root.openAdvert(media_server.getTextTwoClickUrl()) }
        }
    }
    Row {
        id: rightRow
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        OrvaPlayerBarButton {
            id: backLiveBtn
            objectName: "backLiveButton"
            text: "回直播"
            visible: false
            onClicked: {
                visible = false;
                pc_server.slotReturnLivePlay();
                root.emitBackShiftLive();
            }
        }
        OrvaPlayerBarButton {
            id: bitrateBtn
            objectName: "bitrateButton"
            text: media_server.mediaCurrentBitrate
            visible: false
            onClicked: root.openRatePanel()
        }
        OrvaPlayerBarButton {
            id: speedBtn
            objectName: "speedButton"
            // The model's text already ends in "X" ("1.5X").
            text: pc_server.getCurrentSpeed()
            visible: false
            onClicked: root.openSpeedPanel()
            Connections {
                target: pc_server
                function onCurrentSpeedChanged(speed) { speedBtn.text = speed; }
            }
        }
        OrvaPlayerBarButton {
            id: muteBtn
            objectName: "muteButton"
            property bool showMuted: pc_server.isMuted
            text: showMuted ? "取消静音" : "静音"
            tooltip: text
            onClicked: pc_server.setMuted(!pc_server.isMuted)
        }
        OrvaPlayerVolControl {
            id: volume
            anchors.verticalCenter: parent.verticalCenter
            onValueChangedByUser: {
                var vol = Math.round(v * 100);
                pc_server.setVolume(vol);
                pc_server.setMuted(vol === 0);
            }
        }
        OrvaPlayerBarButton {
            id: fullBtn
            objectName: "fullScreenButton"
            text: cm_server.isFullScreen ? "退出全屏" : "全屏"
            tooltip: text
            onClicked: cm_server.setIsFullScreen(!cm_server.isFullScreen)
        }
    }

    Connections {
        target: media_server
        function onSigTextOneClickUrlChanged(text, url) { root.setTextAdvert(textAdOne, text); }
        function onSigTextTwoClickUrlChanged(text, url) { root.setTextAdvert(textAdTwo, text); }
        function onIsHaveCopyRightChanged() { root.applyCopyright(); }
        function onMediaTypeChanged() { root.applyMediaType(); }
    }
    Connections {
        target: pc_server
        function onSigHasNextOrPreVideo(hasPreVideo, hasNextVideo) {
            nextBtn.visible = hasNextVideo;
            nextBtn.enabled = hasNextVideo;
        }
        function onSigEnablePlay(enabled) { playBtn.enabled = enabled; }
        function onPlaying() {
            playBtn.enabled = true;
            playBtn.visible = true;
            var vod = root.state === "state_media_vod";
            if (vod)
                timeText.visible = true;
            if (vod && !root.__afterPause)
                bitrateBtn.visible = !(media_server.isPlayLocalVideo() || root.isLookBack);
            root.__afterPause = false;
        }
        function onPaused() { root.__afterPause = true; }
        function onStopped() {
            playBtn.visible = true;
            if (root.state === "state_media_vod")
                bitrateBtn.visible = false;
            speedBtn.visible = false;
        }
        function onPlayend() {
            playBtn.enabled = false;
            playBtn.visible = true;
            speedBtn.visible = false;
            if (root.state === "state_media_vod")
                bitrateBtn.visible = false;
        }
        function onPlaystateChanged() { root.applyPlayState(pc_server.playstate); }
        function onMutedChanged() { muteBtn.showMuted = pc_server.isMuted || Math.round(volume.value * 100) === 0; }
        function onSigVolumeChanged(vol) {
            volume.setVolumeProgress(vol / 100);
            muteBtn.showMuted = pc_server.isMuted || vol === 0;
        }
    }
    Connections {
        target: cm_server
        function onIsMiniModeChanged() {
            var mini = cm_server.isMiniMode;
            barShift.y = mini ? 14 : 0;
            var type = root.mediaType();
            if (mini) {
                textAdOne.visible = false;
                textAdTwo.visible = false;
            }
            if (type === TOOLKIT.ENUM.MEDIA_TIMESHIFT && mini) {
                bitrateBtn.visible = false;
                backLiveBtn.visible = true;
            } else if (type === TOOLKIT.ENUM.MEDIA_LIVE) {
                backLiveBtn.visible = false;
                if (!mini && media_server.isHaveCopyRight)
                    bitrateBtn.visible = true;
            }
        }
        function onIsFullScreenChanged() {
            if (!cm_server.isFullScreen && cm_server.isMiniMode) {
                textAdOne.visible = false;
                textAdTwo.visible = false;
            }
        }
    }
}
