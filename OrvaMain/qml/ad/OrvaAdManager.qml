import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// The banner and corner adverts over the picture: each medium shows the banner from its reply
// until 20 s after the medium opened, then the corner until 30 s.
Loader {
    id: root

    property int playerType: TOOLKIT.ENUM.PLAYER_TYPE_MAIN
    property string strAdType: ""
    property int adInterval: 10000
    property int redPacketInterval: 40000
    readonly property alias adTimerRunning: adTimer.running

    property bool isADTimer: false
    property int currentAdType: -1
    property bool canRequestBanner: false
    property int __ticks: 0

    width: 300
    height: 100

    function updatePosition(type) {
        if (media_server.isPlayingAd() || !parent)
            return;
        if (type === TOOLKIT.ENUM.AD_BANNER) {
            x = (parent.width - TOOLKIT.STYLE.AD_BANNER_WIDTH) / 2;
            y = parent.height - TOOLKIT.STYLE.AD_BANNER_HEIGHT - 50;
        } else if (type === TOOLKIT.ENUM.AD_CORNER) {
            x = parent.width - TOOLKIT.STYLE.AD_CORNER_WIDTH - 10;
            y = parent.height - TOOLKIT.STYLE.AD_CORNER_HEIGHT - 50;
        }
    }

    function showAd(type) {
        var view, data, w, h;
        if (type === TOOLKIT.ENUM.AD_BANNER) {
            view = bannerView;
            data = media_server.bannerData;
            w = TOOLKIT.STYLE.AD_BANNER_WIDTH;
            h = TOOLKIT.STYLE.AD_BANNER_HEIGHT;
        } else if (type === TOOLKIT.ENUM.AD_CORNER) {
            view = cornerView;
            data = media_server.cornerData;
            w = TOOLKIT.STYLE.AD_CORNER_WIDTH;
            h = TOOLKIT.STYLE.AD_CORNER_HEIGHT;
        } else {
            return;
        }
        if (media_server.isPlayingAd() || !data)
            return;
        currentAdType = type;
        sourceComponent = view;
        width = w;
        height = h;
        visible = true;
        updatePosition(type);
    }

    function __unload() {
        sourceComponent = undefined;
        currentAdType = -1;
    }

    function closeCurrentAd() {
        __unload();
        adTimer.stop();
    }

    function __userClosed(type) {
        pa_server.closeAdvert(type);
        adTimer.stop();
        __unload();
        visible = false;
    }

    function __tick() {
        __ticks += 1;
        if (__ticks === 1) {
            if (strAdType === "adBanner") {
                pa_server.reqBannerAdInfo();
                media_server.setCanReqBannerAd(false);
            }
        } else if (__ticks === 2) {
            __unload();
            pa_server.closeAdvert(TOOLKIT.ENUM.AD_BANNER);
            showAd(TOOLKIT.ENUM.AD_CORNER);
            pa_server.showAdvert(TOOLKIT.ENUM.AD_CORNER);
        } else if (__ticks >= 3) {
            pa_server.closeAdvert(TOOLKIT.ENUM.AD_CORNER);
            closeCurrentAd();
        }
    }

    Component {
        id: bannerView
        OrvaAdBanner { onCloseAd: root.__userClosed(TOOLKIT.ENUM.AD_BANNER) }
    }
    Component {
        id: cornerView
        OrvaAdCorner { onCloseAd: root.__userClosed(TOOLKIT.ENUM.AD_CORNER) }
    }

    Timer {
        id: adTimer
        interval: root.adInterval
        repeat: true
        onTriggered: root.__tick()
    }
    Timer {
        id: redPacketTimer
        interval: root.redPacketInterval
        repeat: false
        onTriggered: {
            if (root.playerType === TOOLKIT.ENUM.PLAYER_TYPE_MAIN && media_server.isPopRedPacket())
                cm_server.reqTopRedPacket(true);
        }
    }

    Connections {
        target: pc_server
        ignoreUnknownSignals: true
        function onPlaystateChanged() {
            if (pc_server.playstate !== TOOLKIT.ENUM.OPEN_MEDIA)
                return;
            if (root.strAdType !== "adBanner" && root.strAdType !== "adCorner")
                return;
            if (media_server.isPlayingAd() || !media_server.canReqBannerAd())
                return;
            root.__ticks = 0;
            root.isADTimer = true;
            adTimer.restart();
            redPacketTimer.restart();
        }
        function onStopped() {
            root.closeCurrentAd();
            root.__ticks = 0;
            root.isADTimer = false;
        }
        function onSigCloseWindow() {
            root.__unload();
        }
    }
    Connections {
        target: media_server
        ignoreUnknownSignals: true
        function onSigBannerDataChanged() {
            if (media_server.isPlayingAd() || !media_server.bannerData)
                return;
            root.showAd(TOOLKIT.ENUM.AD_BANNER);
            pa_server.showAdvert(TOOLKIT.ENUM.AD_BANNER);
        }
        function onSigPlayerStatusChanged(nStatus) {
            var E = TOOLKIT.ENUM;
            if (nStatus === E.LOADING_MEDIA_STATUS || nStatus === E.STOP_MEDIA || nStatus === E.PLAY_ERROR
                    || nStatus === E.PLAY_END)
                root.closeCurrentAd();
            else if (nStatus === E.PLAY_AD_MEDIA)
                root.showAd(E.AD_TIME);
        }
        function onSigCurrentMediaTypeChanged(mediaType) {
            if (mediaType !== 0)
                root.__unload();
        }
    }
    Connections {
        target: cm_server
        ignoreUnknownSignals: true
        function onSigResizeEvent() {
            root.updatePosition(root.currentAdType);
        }
    }
}
