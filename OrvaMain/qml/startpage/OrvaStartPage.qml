import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../javascript/UrlUtil.js" as URLUTIL
import "../control"

// The launch page: the CMS loading picture or the start-page advert, with a countdown, a
// details button and the advert's impression reports, one a second.
Loader {
    id: root

    // The advert's HTML gets a base that is never fetched and that the web bridge does not trust.
    readonly property string advertBaseUrl: "https://startpage.invalid/"
    readonly property string cmsBaseUrl: "https://cmspicture.invalid/"
    property url adViewSource: "qrc:/qml/ad/OrvaADBase.qml"
    property alias tickInterval: ticker.interval
    property int timecount: media_server.getHasStartPageAd() && media_server.getHasCmsAd() ? 6 : 5
    property int monitorTime: 0
    property bool hasShowAd: false
    property bool finished: false
    // The main page builds its pages on this; a second build would make a second player window.
    property bool mainPageShown: false
    property var pendingAd: null

    signal endStartPage()
    signal showMainPage()

    // The advert view may not be part of this build: then the page shows no picture.
    function optionalSource(url) {
        var component = Qt.createComponent(url);
        return component.status === Component.Ready ? url : "";
    }
    function emitShowMainPage() {
        if (mainPageShown)
            return;
        mainPageShown = true;
        showMainPage();
    }
    function loadAd(text, baseUrl) {
        pendingAd = { "text": text, "base": baseUrl };
        applyPendingAd();
    }
    function applyPendingAd() {
        var view = item ? item.adView : null;
        if (!view || !pendingAd)
            return;
        var ad = pendingAd;
        pendingAd = null;
        view.loadHtml(ad.text, ad.base);
    }
    function finish() {
        if (finished)
            return;
        finished = true;
        ticker.stop();
        endStartPage();
        if (cm_server.bFreeWebengine())
            root.sourceComponent = undefined;
        else
            root.visible = false;
    }
    function onAdLoaded() {
        if (!hasShowAd || finished)
            return;
        countdownText = "广告剩余5秒";
        timecount = 6;
        countdownVisible = true;
        detailVisible = true;
    }
    function tick() {
        timecount -= 1;
        if (timecount > 1)
            countdownText = "广告剩余" + (timecount - 1) + "秒";
        monitorTime += 1;
        if (timecount === 3)
            emitShowMainPage();
        if (media_server.getHasStartPageAd() && !hasShowAd) {
            hasShowAd = true;
            emitShowMainPage();
            var data = media_server.getStartPageAdData();
            if (data === "") {
                finish();
                return;
            }
            loadAd(data, advertBaseUrl);
        }
        if (timecount === 0)
            finish();
        var report = media_server.getMonitorUrl(monitorTime);
        if (media_server.getHasStartPageAd() && report !== "") {
            var vendor = media_server.getMonitorEventType();
            if (vendor === "admaster")
                pa_server.reqAdMasterAdInfo(report);
            else if (vendor === "miaozhen")
                pa_server.reqMonitorAdInfo(report);
        }
    }
    function openDetail() {
        var address = media_server.getStartPageDetail();
        if (URLUTIL.isWebAddress(address))
            uc_server.reqOpenUrlWithBrower(address);
    }

    property string countdownText: "广告剩余5秒"
    property bool countdownVisible: true
    property bool detailVisible: false

    objectName: "startPage"
    sourceComponent: pageComponent
    onLoaded: applyPendingAd()

    Timer {
        id: ticker
        objectName: "startPageTimer"
        interval: 1000
        repeat: true
        onTriggered: root.tick()
    }

    Component.onCompleted: {
        var hasCms = media_server.getHasCmsAd();
        var hasAd = media_server.getHasStartPageAd();
        if (!hasCms && !hasAd) {
            // Later, so that whoever loaded the page has connected to it.
            Qt.callLater(root.finish);
            return;
        }
        ticker.start();
        var cms = hasCms ? media_server.getCmsAdUrl() : "";
        if (cms !== "") {
            countdownVisible = false;
            loadAd(cms, cmsBaseUrl);
        } else if (hasAd && media_server.getStartPageAdData() !== "") {
            hasShowAd = true;
            loadAd(media_server.getStartPageAdData(), advertBaseUrl);
        }
    }

    Component {
        id: pageComponent
        Rectangle {
            readonly property alias adView: adLoader.item
            color: TOOLKIT.OS_STYLE.MAIN_BACKGROUND_COLOR

            Loader {
                id: adLoader
                objectName: "startPageAdView"
                anchors.fill: parent
                z: 0
                source: root.optionalSource(root.adViewSource)
                onLoaded: {
                    if (item.showCloseBtn !== undefined)
                        item.showCloseBtn = false;
                    if (item.adLoaded)
                        item.adLoaded.connect(root.onAdLoaded);
                    root.applyPendingAd();
                }
            }
            ComRectButton {
                objectName: "startPageCountdown"
                z: 1
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.topMargin: 30
                anchors.rightMargin: 30
                width: 100
                height: 30
                rectRadius: 2
                text: root.countdownText
                visible: root.countdownVisible
                fontSize: TOOLKIT.STYLE.font_size_13
                fontdefine: TOOLKIT.OS_STYLE.ORVA_FONT_FAMILY_MEDIUM
                buttonNormalColor: TOOLKIT.STYLE.color_starpage_btn_normal
                buttonHoverColor: TOOLKIT.STYLE.color_starpage_btn_normal
                buttonClickedColor: TOOLKIT.STYLE.color_starpage_btn_normal
                textNormalColor: TOOLKIT.STYLE.color_starpage_btn_text_normal
                textHoverColor: TOOLKIT.STYLE.color_starpage_btn_text_normal
                textClickedColor: TOOLKIT.STYLE.color_starpage_btn_text_normal
            }
            ComRectButton {
                objectName: "startPageDetails"
                z: 1
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                anchors.bottomMargin: 30
                anchors.rightMargin: 30
                width: 100
                height: 30
                rectRadius: 2
                text: "了解详情"
                visible: root.detailVisible
                fontSize: TOOLKIT.STYLE.font_size_13
                fontdefine: TOOLKIT.OS_STYLE.ORVA_FONT_FAMILY_MEDIUM
                buttonNormalColor: TOOLKIT.STYLE.color_starpage_btn_normal
                buttonHoverColor: TOOLKIT.STYLE.color_starpage_btn_hover
                buttonClickedColor: TOOLKIT.STYLE.color_starpage_btn_click
                textNormalColor: TOOLKIT.STYLE.color_starpage_btn_text_normal
                textHoverColor: TOOLKIT.STYLE.color_starpage_btn_text_hover
                textClickedColor: TOOLKIT.STYLE.color_starpage_btn_text_click
                onClicked: root.openDetail()
            }
        }
    }
}
