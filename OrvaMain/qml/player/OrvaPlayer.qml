import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../javascript/UrlUtil.js" as URLUTIL
import "../download/DownLoadPicker.js" as DownLoadPicker
import "../control"
import "../playercontrol"

// The player page: the picture with its bars, panels, adverts, side panel, match view and
// membership prompts, driven by the play states of the player-control model.
PlayerBase {
    id: root

    // The window this page lives in (its payment properties, tab view kind and match title).
    property var playerWindow: null
    // The main page, for its user model.
    property var mainPage: null
    property string playKind: ""
    property bool canRestartHide: true
    property alias hideInterval: hideTimer.interval
    property alias toastInterval: skippedPrompt.interval
    property color borderColor: idleBorderColor
    readonly property color idleBorderColor: "#2B2C2E"
    property bool sideFolded: false
    property int lastReportSecond: -1
    property string paymentDialogKind: ""
    property int tabViewType: 0

    readonly property alias barManager: bars
    readonly property alias topBar: top
    readonly property alias background: playerBackground
    readonly property alias loadingPanel: loading
    readonly property alias sharePanel: share
    readonly property alias matchView: match
    readonly property alias adToastBox: adToast
    readonly property alias vipMessageBox: vipBox

    // --- helpers -----------------------------------------------------------------------
    // Pages of other areas that a build may not carry yet: an empty layer instead of an error.
    // The pause advert goes; its layer stays loaded to show the next one.
    function closePauseAdvert() {
        var pause = pauseAdLayer.item;
        if (pause && pause.isShowPauseAD)
            pause.closePauseView();
    }
    function optionalSource(url) {
        var component = Qt.createComponent(url);
        return component.status === Component.Ready ? url : "";
    }
    function isMember() {
        return !!(mainPage && mainPage.m_userInfoModel && mainPage.m_userInfoModel.m_vipOrderStatus === 2);
    }
    function windowProperty(name, fallback) {
        return playerWindow && playerWindow[name] !== undefined ? playerWindow[name] : fallback;
    }
    function setControlsVisible(show) {
        bars.visible = show && !vipBox.visible;
    }
    function showControlBar() {
        if (vipBox.visible || playKind === "ADVERT")
            return;
        bars.visible = true;
    }
    function restartHideTimer() {
        if (canRestartHide)
            hideTimer.restart();
    }
    function setPageState(name) {
        root.state = name;
        if (name !== "state_advert")
            bars.state = name;
        else
            bars.state = "state_advert";
    }
    function stateForMediaType(type) {
        if (type === TOOLKIT.ENUM.MEDIA_TIMESHIFT || type === TOOLKIT.ENUM.MEDIA_VOD
                || type === TOOLKIT.ENUM.MEDIA_BACKPLAY)
            return type === TOOLKIT.ENUM.MEDIA_TIMESHIFT ? "state_media_liveShift" : "state_media_vod";
        if (type === TOOLKIT.ENUM.MEDIA_LIVE)
            return "state_media_live";
        return "state_default";
    }

    // --- history and progress ----------------------------------------------------------
    function addHistory(kind) {
        var record;
        if (kind === "VOD") {
            record = {
                "vid": media_server.getCurrentChannel(), "vsId": media_server.getVideoVsId(),
                "title": media_server.mediaTitleInfo, "playUrl": media_server.getVideoUrl(),
                "playTime": "", "type": 2, "length": 0, "position": 0, "imageUrl": "",
                "vodVideoType": media_server.getVodVideoType(), "vSetImgUrl": media_server.getVSetImageUrl(),
                "vSetTitle": media_server.getVSetTitle(),
                "favoriteObjectType": media_server.getFavoriteObjectType(),
                "vodVideoCid": media_server.getVodVideoCId()
            };
        } else if (kind === "LIVE" || kind === "SHIFTTIME") {
            record = {
                "vid": media_server.getCurrentChannel(), "vsId": media_server.getVideoVsId(),
                "title": media_server.getChannelTitle(), "playUrl": media_server.getVideoUrl(),
                "playTime": "", "type": 0, "length": 0, "position": 0, "imageUrl": "",
                "favoriteObjectType": 1, "vodVideoCid": ""
            };
        } else {
            return;
        }
        uc_server.reqAddHistoryData(JSON.stringify(record));
    }
    function reportProgress() {
        if (playKind === "VOD") {
            var position = pc_server.position;
            if (position > 1000)
                uc_server.reqAddCurrentMediaInfo(media_server.getCurrentChannel(), String(position),
                                                 String(pc_server.duration));
        } else if (playKind === "LIVE" || playKind === "SHIFTTIME") {
            var time = String(pc_server.livePlayTime());
            uc_server.reqAddCurrentMediaInfo(media_server.getCurrentChannel(), time, time);
        }
    }
    // One report per qualifying second, however many position notices that second brings.
    function onPosition(position) {
        if (playKind !== "VOD")
            return;
        var second = Math.floor(position / 1000);
        if (second === lastReportSecond || second % 3 !== 0 || second <= 3)
            return;
        lastReportSecond = second;
        reportProgress();
    }

    // --- dialogs -----------------------------------------------------------------------
    function openLayer(loader, source, properties, ready) {
        loader.active = false;
        loader.setSource(source, properties || {});
        loader.active = true;
        var item = loader.item;
        if (!item)
            return null;
        if (item.closing)
            item.closing.connect(function () { if (loader.item === item) loader.active = false; });
        if (item.sigClose)
            item.sigClose.connect(function () { if (loader.item === item) loader.active = false; });
        if (ready)
            ready(item);
        if (item.open)
            item.open();
        return item;
    }
    function closeLayer(loader) {
        loader.active = false;
    }
    function openLogin(onSuccess, onClose) {
        return openLayer(loginLayer, "qrc:/qml/dialog/UserLoginDialog.qml", { "bPlayer": true }, function (dialog) {
            var succeeded = false;
            if (dialog.emitLoginOk)
                dialog.emitLoginOk.connect(function () {
                    succeeded = true;
                    if (onSuccess)
                        onSuccess();
                });
            if (dialog.sigClose && onClose)
                dialog.sigClose.connect(function () { if (!succeeded) onClose(); });
        });
    }
    function openPrompt(text) {
        return openLayer(promptLayer, "qrc:/qml/dialog/UserLoginPromptDialog.qml", {}, function (dialog) {
            dialog.dialogContent = text;
            dialog.sigConfirmed.connect(function () { closeLayer(promptLayer); openLogin(); });
        });
    }
    function openUserAuth(onSuccess, onClose) {
        return openLayer(authLayer, "qrc:/qml/dialog/UserAuth.qml", {}, function (dialog) {
            var succeeded = false;
            dialog.sigMobileBindingSuccess.connect(function () {
                succeeded = true;
                if (onSuccess)
                    onSuccess();
            });
            if (onClose)
                dialog.sigClose.connect(function () { if (!succeeded) onClose(); });
        });
    }
    function openPayment(kind, flag, onClose, onSuccess) {
        paymentDialogKind = kind;
        closeLayer(paymentLayer);
        paymentLayer.setSource("qrc:/qml/player/KtBuyChargePackagePopupDialog.qml");
        paymentLayer.active = true;
        var dialog = paymentLayer.item;
        if (dialog && dialog._Open)
            // The dialog calls back from inside itself: it is unloaded after the call returns.
            dialog._Open(root, function () {
                Qt.callLater(closeChargePackageDialog);
                if (onClose)
                    onClose();
            }, function () {
                Qt.callLater(closeChargePackageDialog);
                if (onSuccess)
                    onSuccess();
            }, null, flag);
    }
    function openAdvertPayment() {
        openPayment("advert", 2, function () { pc_server.reqPauseAd(false); }, function () { pc_server.reqSkipAd(); });
    }
    function openPackagePayment() {
        openPayment("package", root.windowProperty("m_curPlayingVideoVipFlag", -1),
                    function () { openVipMessageBox(); }, null);
    }
    function closeChargePackageDialog() {
        paymentDialogKind = "";
        closeLayer(paymentLayer);
    }
    function reportUserAuth() {
        pa_server.replyUserAuthStatus(JSON.stringify({ "bPlayingAd": media_server.isPlayingAd() }));
    }
    function closeDialogsOnStateChange() {
        closeLayer(loginLayer);
        closeLayer(promptLayer);
        closeChargePackageDialog();
        closeLayer(authLayer);
        closeVipMessageBox();
    }

    // --- advert toast box ----------------------------------------------------------------
    function openAdToast() {
        if (!uc_server.getVipPaymentStatus()) {
            adTimerLayer.active = true;
            if (adTimerLayer.item)
                adTimerLayer.item.m_toastInterval = media_server.getAdDuration();
            return;
        }
        adCountdown.text = media_server.getAdDuration() + "秒";
        adToast.visible = true;
    }
    function closeAdToast() {
        adToast.visible = false;
        adTimerLayer.active = false;
    }
    function onSkipOffer() {
        uc_server.setPaymentUserInfo(JSON.stringify({ "vipFlag": "0" }));
        pc_server.reqPauseAd(true);
        if (cm_server.isLogined()) {
            if (uc_server.bUserAuth())
                openAdvertPayment();
            else
                openUserAuth(reportUserAuth, function () { pc_server.reqPauseAd(false); });
            return;
        }
        openLogin(function () {
            if (root.isMember()) {
                pc_server.reqSkipAd();
                skippedPrompt.restart();
            } else if (!uc_server.bUserAuth()) {
                openUserAuth(reportUserAuth, function () { pc_server.reqPauseAd(false); });
            } else {
                openAdvertPayment();
            }
        }, function () { pc_server.reqPauseAd(false); });
    }

    // --- buy-membership box ----------------------------------------------------------------
    function openVipMessageBox() {
        var flag = root.windowProperty("m_curPlayingVideoVipFlag", -1);
        vipTitle.text = flag === 1 ? "购买后, 畅享本片" : "购买星河卡畅享本片";
        vipButtonText.text = flag === 1 ? "立即支付" : "购买星河卡";
        closeLayer(authLayer);
        closeChargePackageDialog();
        vipBox.visible = true;
        bars.visible = false;
    }
    function closeVipMessageBox() {
        vipBox.visible = false;
    }
    function onVipButton() {
        if (cm_server.isMiniMode)
            cm_server.setIsMiniMode(false);
        loading.visible = false;
        if (cm_server.isLogined()) {
            closeVipMessageBox();
            if (uc_server.bUserAuth())
                openPackagePayment();
            else
                openUserAuth(reportUserAuth, function () { openVipMessageBox(); });
            return;
        }
        openLogin(function () { pa_server.replyPaymentLoginStatus(""); }, function () { openVipMessageBox(); });
    }

    // --- play states -------------------------------------------------------------------------
    // A past programme's span comes with its play, long before its first segments on a slow
    // network: its time and bar show from then on, over the loading sign.
    function onDuration(duration) {
        var E = TOOLKIT.ENUM;
        var opening = [E.LOADING_MEDIA_STATUS, E.OPEN_MEDIA].indexOf(pc_server.playstate) >= 0;
        if (!(duration > 0) || !opening || root.state !== "state_default"
                || media_server.mediaType !== E.MEDIA_BACKPLAY || !media_server.isHaveCopyRight)
            return;
        setPageState("state_media_vod");
        bars.controlBar.timeString = bars.formatTime(0) + " / " + bars.formatTime(duration);
    }
    function onPlayState(code, param) {
        var E = TOOLKIT.ENUM;
        if (code === E.OPEN_AD_MEDIA || code === E.PLAY_AD_MEDIA) {
            if (isMember()) {
                pc_server.reqSkipAd();
                return;
            }
            openAdToast();
        } else if ([E.STOP_MEDIA, E.PLAY_VOD_MEDIA, E.OPEN_LIVE_MEDIA, E.OPEN_SHIFTTIME_MEDIA,
                    E.OPEN_BACKPLAY_MEDIA, E.PLAY_END, E.PLAY_ERROR, E.LOADING_MEDIA_STATUS].indexOf(code) >= 0) {
            closeAdToast();
        }
        if (code === E.PLAY_ERROR)
            playerBackground.setErrorCode(param || "");
        if ([E.STOP_MEDIA, E.OPEN_MEDIA, E.PLAY_END, E.PLAY_ERROR, E.LOADING_MEDIA_STATUS].indexOf(code) >= 0)
            closeDialogsOnStateChange();
        if (code === E.OPEN_MEDIA && media_server.mediaType !== E.MEDIA_TIMESHIFT)
            bars.offset = 0;
        if ((code === E.PLAY_VOD_MEDIA || code === E.PLAY_LIVE_MEDIA) && !cm_server.isMiniMode && !cm_server.isFullScreen)
            showControlBar();

        switch (code) {
        case E.LOADING_MEDIA_STATUS:
            setPageState("state_default");
            closePauseAdvert();
            copyright.visible = false;
            message.visible = false;
            share.visible = false;
            playerBackground.visible = false;
            chatLayer.active = false;
            loading.visible = true;
            loadingText.text = "";
            match.visible = false;
            borderColor = idleBorderColor;
            lastReportSecond = -1;
            break;
        case E.OPEN_MEDIA:
            borderColor = "#000000";
            break;
        case E.PLAY_MEDIA:
            loading.visible = false;
            loadingText.visible = false;
            if (playKind === "ADVERT") {
                setPageState("state_advert");
                canRestartHide = false;
            } else if (playKind === "VOD") {
                setPageState("state_media_vod");
                reportProgress();
            } else if (playKind === "SHIFTTIME") {
                setPageState("state_media_liveShift");
            } else if (playKind === "LIVE") {
                setPageState("state_media_live");
            } else if (playKind === "BACK") {
                setPageState("state_media_vod");
            }
            break;
        case E.PLAY_AD_MEDIA:
            bannerLayer.visible = false;
            loading.visible = false;
            playKind = "ADVERT";
            pa_server.startPasterMonitor();
            pc_server.setAdMuted(false);
            bars.visible = false;
            break;
        case E.OPEN_VOD_MEDIA:
            playKind = "VOD";
            canRestartHide = true;
            pa_server.reqAfterAdInfo();
            addHistory("VOD");
            pc_server.initVolumeInfo();
            break;
        case E.OPEN_LIVE_MEDIA:
            playKind = media_server.isSupportShifttime ? "SHIFTTIME" : "LIVE";
            canRestartHide = true;
            addHistory(playKind);
            pc_server.initVolumeInfo();
            break;
        case E.OPEN_SHIFTTIME_MEDIA:
            playKind = "SHIFTTIME";
            canRestartHide = true;
            pc_server.initVolumeInfo();
            break;
        case E.OPEN_BACKPLAY_MEDIA:
            playKind = "BACK";
            canRestartHide = true;
            addHistory("BACK");
            pc_server.initVolumeInfo();
            break;
        case E.STOP_MEDIA:
            closePauseAdvert();
            reportProgress();
            playerBackground.setErrorCode("");
            playerBackground.visible = true;
            break;
        case E.PLAY_END:
            setPageState("state_default");
            playerBackground.visible = true;
            reportProgress();
            playKind = "";
            break;
        case E.PLAY_ERROR:
        case E.LOADING_DATA_ERROR_STATUS:
        case E.UNKNOW_STATUS:
            loading.visible = false;
            setPageState("state_default");
            playerBackground.visible = true;
            break;
        }
        top.updateTopbarState(code);
        if (tabViewType === TOOLKIT.ENUM.VST_MATCH_WEB && code === E.STOP_MEDIA)
            top.updateTitle(" " + match.matchTitle);
    }

    // --- mouse ------------------------------------------------------------------------------
    onDoubleClicked: cm_server.setIsFullScreen(!cm_server.isFullScreen)
    onSingleClicked: {
        if (media_server.isPlayingAd()) {
            var address = media_server.getPasterClickUrl();
            if (URLUTIL.isWebAddress(address))
                uc_server.reqOpenUrlWithBrower(address);
            return;
        }
        if (playKind === "")
            return;
        if (pc_server.isPlayOrPause())
            pc_server.pause();
        else
            pc_server.play();
    }
    onMouseActive: {
        clickArea.cursorShape = Qt.ArrowCursor;
        if (!cm_server.isFullScreen)
            top.visible = true;
        if (!loading.visible && !media_server.isPlayingAd()) {
            bars.visible = !vipBox.visible;
            restartHideTimer();
        }
    }
    onMouseLeft: {
        if (cm_server.isMiniMode || cm_server.isFullScreen) {
            bars.visible = false;
            top.visible = false;
        }
        if (!share.visible && !bars.warmtipVisible && !bars.ratePanelVisible) {
            hideTimer.stop();
            canRestartHide = true;
        }
    }
    onWidthChanged: cm_server.reqResizeEvent()
    onHeightChanged: cm_server.reqResizeEvent()

    objectName: "playerPage"
    Component.onCompleted: {
        clickArea.parent = picture;
        clickArea.z = 4;
    }
    state: "state_default"
    states: [
        State { name: "state_default" },
        State { name: "state_advert" },
        State { name: "state_media_vod" },
        State { name: "state_media_live" },
        State { name: "state_media_liveShift" }
    ]

    Timer {
        id: hideTimer
        objectName: "hideTimer"
        interval: 5000
        onTriggered: {
            share.visible = false;
            clickArea.cursorShape = Qt.BlankCursor;
            if (cm_server.isMiniMode || cm_server.isFullScreen) {
                bars.visible = false;
                top.visible = false;
            }
        }
    }

    // The picture area: everything over the video, left of the side panel.
    Item {
        id: picture
        objectName: "pictureArea"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: sidePanel.visible ? sidePanel.left : parent.right

        Loader {
            id: videoLayer
            objectName: "videoLayer"
            anchors.fill: parent
            source: "qrc:/qml/player/OrvaPlayerCore.qml"
        }
        OrvaPlayerBackground {
            id: playerBackground
            anchors.fill: parent
            // Above the click area while it offers its refresh button.
            z: errorCode !== "" ? 5 : 0
            visible: true
            onMouseActived: root.mouseActive()
        }
        SportMatchView {
            id: match
            anchors.fill: parent
            z: 5
            onMatchTitleChanged: if (root.playerWindow) root.playerWindow.matchTitle = matchTitle
        }
        OrvaPlayerLoadingPannel {
            id: loading
            anchors.centerIn: parent
            width: 300
            height: 300
            z: 6
            visible: false
            Text {
                id: loadingText
                objectName: "loadingPercent"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                color: "#FFFFFF"
                font.pixelSize: 14
                visible: false
            }
        }
        OrvaPlayerCopyrightPanel {
            id: copyright
            anchors.centerIn: parent
            z: 7
            onHaveNoConpyright: {
                loading.visible = false;
                root.closeAdToast();
            }
        }
        OrvaPlayerMessagePanel {
            id: message
            anchors.left: parent.left
            anchors.bottom: bars.top
            anchors.margins: 10
            z: 8
        }
        Loader {
            id: bannerLayer
            objectName: "adBannerLayer"
            anchors.fill: parent
            z: 97
            source: root.optionalSource("qrc:/qml/ad/OrvaAdManager.qml")
            onLoaded: {
                if (item.strAdType !== undefined)
                    item.strAdType = "adBanner";
            }
        }
        Loader {
            id: pauseAdLayer
            objectName: "adPauseLayer"
            anchors.centerIn: parent
            z: 98
            source: root.optionalSource("qrc:/qml/ad/OrvaAdPause.qml")
        }
        Loader {
            id: adTimerLayer
            objectName: "adTimerLayer"
            anchors.right: parent.right
            anchors.top: top.bottom
            anchors.margins: 10
            z: 99
            active: false
            source: root.optionalSource("qrc:/qml/ad/OrvaAdTimer.qml")
        }
        Rectangle {
            id: adToast
            objectName: "adToastBox"
            anchors.right: parent.right
            anchors.top: top.bottom
            anchors.margins: 10
            width: 310
            height: 32
            radius: 4
            z: 99
            color: Qt.rgba(0, 0, 0, 0.6)
            visible: false
            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: 8
                spacing: 8
                // Drawn from the icon font: desktops need not have a font with emoji.
                Item {
                    id: adMute
                    objectName: "adMuteButton"
                    width: 24
                    height: 24
                    property bool muted: false
                    ComIcon {
                        objectName: "adMuteIcon"
                        anchors.centerIn: parent
                        useAwesomeFont: true
                        // fa-volume-off, fa-volume-up
                        text: adMute.muted ? "\uf026" : "\uf028"
                        font.pixelSize: 16
                        color: "#FFFFFF"
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            adMute.muted = !adMute.muted;
                            pc_server.setAdMuted(adMute.muted);
                        }
                    }
                }
                Text { id: adCountdown; objectName: "adCountdown"; textFormat: Text.PlainText; color: "#FFFFFF"; font.pixelSize: 12 }
                Text { text: "星河卡用户可跳过广告"; textFormat: Text.PlainText; color: "#FFFFFF"; font.pixelSize: 12 }
                OrvaPlayerBarButton {
                    objectName: "adSkipOffer"
                    width: 80
                    height: 24
                    text: "首月限时特惠"
                    onClicked: root.onSkipOffer()
                }
            }
        }
        Text {
            objectName: "adSkippedPrompt"
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: 20
            z: 99
            text: "尊敬的星河卡用户，已为您跳过此广告"
            textFormat: Text.PlainText
            color: "#FFFFFF"
            font.pixelSize: 14
            visible: skippedPrompt.running
            Timer { id: skippedPrompt; interval: 3000 }
        }
        Rectangle {
            id: vipBox
            objectName: "vipMessageBox"
            anchors.centerIn: parent
            width: 300
            height: 164
            radius: 4
            z: 100
            color: "#2B2C2E"
            visible: false
            Column {
                anchors.centerIn: parent
                spacing: 12
                Text { id: vipTitle; objectName: "vipMessageTitle"; textFormat: Text.PlainText; color: "#FFFFFF"; font.pixelSize: 16; anchors.horizontalCenter: parent.horizontalCenter }
                Text { text: "全网热播中, 立即购买"; textFormat: Text.PlainText; color: "#A0A4AC"; font.pixelSize: 12; anchors.horizontalCenter: parent.horizontalCenter }
                Rectangle {
                    objectName: "vipMessageButton"
                    width: 140; height: 32; radius: 16; color: "#E5B96A"
                    anchors.horizontalCenter: parent.horizontalCenter
                    Text { id: vipButtonText; objectName: "vipMessageButtonText"; anchors.centerIn: parent; textFormat: Text.PlainText; color: "#3A2A10"; font.pixelSize: 14 }
                    MouseArea { anchors.fill: parent; onClicked: root.onVipButton() }
                }
            }
        }
        OrvaPlayerMiniTopBar {
            id: top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            z: 101
            clickWait: root.clickWait
            visible: !cm_server.isFullScreen
            onDoubleClickedPlayer: cm_server.setIsMiniMode(!cm_server.isMiniMode)
            onSigClosePlayer: {
                if (sidePanelLoader.item && sidePanelLoader.item.stopTimer)
                    sidePanelLoader.item.stopTimer();
            }
        }
        OrvaPlayerNewSharePanel {
            id: share
            anchors.right: parent.right
            anchors.top: top.bottom
            anchors.rightMargin: 10
            z: 102
            onVisibleChanged: {
                if (visible)
                    hideTimer.stop();
            }
        }
        OrvaPlayerBarManager {
            id: bars
            objectName: "barManager"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: parent.width
            z: 101
            visible: (!root.sideFolded || share.visible || bars.__changingRate) && !copyright.visible
            onLoginNeeded: root.openLogin()
            onChangeRateStatus: {
                if (isSucess)
                    root.restartHideTimer();
                else
                    hideTimer.stop();
            }
        }
        Rectangle {
            objectName: "sideFoldButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 120
            z: 103
            color: Qt.rgba(0, 0, 0, 0.5)
            visible: !cm_server.isMiniMode && !cm_server.isFullScreen
            Text {
                anchors.centerIn: parent
                text: root.sideFolded ? "‹" : "›"
                color: "#FFFFFF"
                font.pixelSize: 20
            }
            MouseArea { anchors.fill: parent; onClicked: root.sideFolded = !root.sideFolded }
        }
    }

    // The side panel of play lists and comments.
    Rectangle {
        id: sidePanel
        objectName: "sidePanel"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 300
        color: "#1B1C20"
        // The scene is drawn again for every frame of the video: as one texture the panel's
        // texts and buttons are drawn only when they change.
        layer.enabled: true
        visible: !root.sideFolded && !cm_server.isMiniMode && !cm_server.isFullScreen
        Text {
            objectName: "sidePanelEmpty"
            anchors.centerIn: parent
            text: "暂无内容!"
            textFormat: Text.PlainText
            color: "#A0A4AC"
            font.pixelSize: 14
            visible: !sidePanelLoader.item || !sidePanelLoader.item.visible
        }
        Loader {
            id: sidePanelLoader
            objectName: "sidePanelLayer"
            anchors.fill: parent
            source: root.optionalSource("qrc:/qml/playerviewmodule/PlayerListInfoManager.qml")
        }
        Loader {
            id: chatLayer
            objectName: "chatLayer"
            anchors.fill: parent
            active: false
        }
    }

    Loader { id: loginLayer; objectName: "loginLayer"; anchors.fill: parent; z: 200; active: false }
    Loader { id: promptLayer; objectName: "promptLayer"; anchors.fill: parent; z: 200; active: false }
    Loader { id: authLayer; objectName: "authLayer"; anchors.fill: parent; z: 200; active: false }
    Loader { id: registerLayer; objectName: "registerLayer"; anchors.fill: parent; z: 200; active: false }
    Loader { id: noNetworkLayer; objectName: "noNetworkLayer"; anchors.fill: parent; z: 200; active: false }
    Loader { id: paymentLayer; objectName: "paymentLayer"; anchors.fill: parent; z: 199; active: false }
    Loader { id: epgLayer; objectName: "epgLayer"; anchors.fill: parent; z: 198; active: false }

    // --- signals ----------------------------------------------------------------------------
    Connections {
        target: pc_server
        ignoreUnknownSignals: true
        function onPlaystateChanged(playstate, strParameter) {
            root.onPlayState(pc_server.playstate, strParameter === undefined ? "" : strParameter);
        }
        function onBufferprocessChanged() {
            var n = pc_server.bufferprocess;
            loadingText.text = n + "%";
            if (n >= 0 && n < 99) {
                loading.visible = true;
                loadingText.visible = true;
                playerBackground.visible = false;
                copyright.visible = false;
            } else if (n === 100) {
                loading.visible = false;
                loadingText.visible = false;
            }
        }
        function onPositionChanged() { root.onPosition(pc_server.position); }
        function onDurationChanged() { root.onDuration(pc_server.duration); }
        function onSigSetControlContainerStatus(bVisible) { if (bVisible) root.restartHideTimer(); }
        function onSigNotifyLogin() {
            loading.visible = false;
            root.openLogin();
        }
    }
    Connections {
        target: media_server
        ignoreUnknownSignals: true
        function onSigChangeNewMediaState() { root.reportProgress(); }
        function onSigVSourceTypeChanged(nVSourceType, param, bDelOldSource) {
            if (sidePanelLoader.item && sidePanelLoader.item.initLoaderSource)
                sidePanelLoader.item.initLoaderSource(nVSourceType, param, bDelOldSource);
            if (nVSourceType !== TOOLKIT.ENUM.VST_MATCH_WEB)
                match.visible = false;
        }
        function onMediaTypeChanged() {
            if (!media_server.isHaveCopyRight)
                root.setPageState(root.stateForMediaType(media_server.mediaType));
        }
        function onSigCurrentAdTimeChanged(pos) {
            if (pos <= 0) {
                root.closeAdToast();
                // The programme after it may take a while to open.
                if (root.playKind === "ADVERT")
                    loading.visible = true;
                return;
            }
            adCountdown.text = pos + "秒";
            if (adTimerLayer.item)
                adTimerLayer.item.m_toastInterval = pos;
        }
        function onSigHaveNoNetworkOnReqData() {
            if (root.playerWindow && root.playerWindow.visible)
                root.openLayer(noNetworkLayer, "qrc:/qml/dialog/DialogHaveNoNetworkTip.qml", {});
        }
    }
    Connections {
        target: pa_server
        ignoreUnknownSignals: true
        function onSigSetPlayerTabViewData(nTabViewType, param1) {
            root.tabViewType = nTabViewType;
            top.setTabViewType(nTabViewType);
            if (root.playerWindow)
                root.playerWindow.tabViewType = nTabViewType;
            if (nTabViewType === TOOLKIT.ENUM.VST_MATCH_WEB) {
                match.refresh(param1);
                top.setShareVisible(true);
            } else {
                match.visible = false;
            }
        }
        function onSigRefreshMatchData(nTabViewType, param) {
            if (nTabViewType === TOOLKIT.ENUM.VST_MATCH_WEB)
                match.refresh(param);
        }
        function onSigPaymentInfo(strPaymentInfo) {
            var info = null;
            try { info = JSON.parse(strPaymentInfo); } catch (e) { info = null; }
            if (info && root.playerWindow) {
                root.playerWindow.m_curPlayingVideoSessionId = info.sessionId === undefined ? "" : String(info.sessionId);
                root.playerWindow.m_curPlayingVideoVipFlag = Number(info.vipFlag);
            }
            loading.visible = false;
            // Nothing of this item plays: black, not the last picture of the one before.
            playerBackground.setErrorCode("");
            playerBackground.visible = true;
            root.openVipMessageBox();
        }
        function onSigPaymentLogin() {
            loading.visible = false;
            if (!cm_server.isLogined())
                root.openLogin(function () { pa_server.replyPaymentLoginStatus(""); });
        }
        function onSigReqUserAuth() {
            root.openUserAuth(root.reportUserAuth, function () { root.openVipMessageBox(); });
        }
        function onSigShowPreparePaymentDialog(strPaymentInfo) {
            var info = null;
            try { info = JSON.parse(strPaymentInfo); } catch (e) { info = null; }
            if (info && info.bPlayingAd === true)
                root.openAdvertPayment();
            else
                root.openPackagePayment();
        }
        function onSigSkipPlayAd() { pc_server.reqSkipAd(); }
        function onSigShowDownLoadPage(type) { DownLoadPicker.openPicker(registerLayer, type); }
    }
    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigLoadWarning(type) {
            var prompts = { 13: "亲，登录后才能下载！", 14: "亲，登录后才能评论！",
                            17: "亲，登录后才能收藏！", 18: "亲，登录后才能取消收藏！" };
            if (prompts[type] !== undefined)
                root.openPrompt(prompts[type]);
            else if (type === 15 || type === 16)
                root.openLogin();
        }
        function onSigRegisterThirdLoginShow(nType, bPlayer) {
            if (!bPlayer)
                return;
            if (nType === TOOLKIT.ENUM.DIALOG_REGISTER) {
                root.openLayer(registerLayer, "qrc:/qml/dialog/DialogRegister.qml", {}, function (dialog) {
                    if (dialog.sigClose)
                        dialog.sigClose.connect(function () { pc_server.reqPauseAd(false); });
                });
            } else {
                root.openLayer(registerLayer, "qrc:/qml/dialog/DialogRegisterThirdLogin.qml", { "dialogType": nType });
            }
        }
        function onSigThirdLoginSuccess() { root.closeLayer(registerLayer); }
    }
    Connections {
        target: cm_server
        ignoreUnknownSignals: true
        function onIsMiniModeChanged() {
            if (cm_server.isMiniMode)
                return;
            if (!vipBox.visible && !media_server.isPlayingAd())
                bars.visible = true;
        }
        function onIsFullScreenChanged() {
            top.visible = !cm_server.isFullScreen;
            // The hand rests where it took full screen, on the bar, where no move reaches the
            // picture: the bars hide after the usual time all the same.
            if (cm_server.isFullScreen && !share.visible && !bars.warmtipVisible && !bars.ratePanelVisible) {
                canRestartHide = true;
                restartHideTimer();
            }
        }
        function onSigPlayerMouseActive() { root.restartHideTimer(); }
        function onSigBossKeyStatus() { top.closePlayer(); }
        function onSigShowSharePanel(strShareUrl) {
            if (share.visible) {
                share.visible = false;
                return;
            }
            if (strShareUrl === "")
                return;
            var path = cm_server.getVideoUrlQRCode(strShareUrl);
            share.qrImage = path ? URLUTIL.fileUrl(path) : "";
            share.open(strShareUrl);
        }
        function onSigShowProgramInfoPage(bFromPlayer, strChannelId) {
            if (!bFromPlayer)
                return;
            root.openLayer(epgLayer, "qrc:/qml/epg/OrvaProgramInfoPage.qml", {
                "vipFlag": media_server.getChannelVipFlag(strChannelId), "bPlayer": true, "nType": 1,
                "width": TOOLKIT.STYLE.EPG_WIDTH, "height": TOOLKIT.STYLE.EPG_HEIGHT });
            cm_server.reqCloseBplayerAndType(false, 1);
        }
    }
}
