import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../javascript/UrlUtil.js" as URLUTIL
import "../control"

// The common advert view: a picture from an image-advert text ("imagead", the picture's
// address, a grave accent, the click address) or a web page from markup, with a close button
// and the advert mark.
Rectangle {
    id: root

    property bool showCloseBtn: true
    property int adType: -1
    property var adParam
    // The shared web view; tests give a stand-in.
    property url webBaseSource: Qt.resolvedUrl("../webpage/WebBase.qml")
    readonly property bool isImage: __mode === "image"
    readonly property bool isWeb: __mode === "web"
    readonly property alias imageSource: picture.source
    readonly property alias imageStatus: picture.status
    readonly property alias webView: webLoader.item

    property string __mode: ""
    property string __clickUrl: ""
    property string __markup: ""
    property string __baseUrl: ""
    property bool __webMissingLogged: false

    signal closeAd()
    signal adLoaded()

    color: "transparent"

    // Only web pictures and cached local files are shown: an address from outside never
    // makes the view read anything else.
    function __isShownImage(address) {
        return URLUTIL.isWebAddress(address) || /^file:\/\/\//i.test(address);
    }

    function loadHtml(text, baseUrl) {
        if (arguments.length < 2 || typeof text !== "string" || text === "")
            return;
        if (text.indexOf("imagead") === 0) {
            var rest = text.substring(7);
            var cut = rest.indexOf("`");
            webLoader.active = false;
            __mode = "image";
            if (cut < 0) {
                __clickUrl = "";
                picture.source = "";
                return;
            }
            var image = rest.substring(0, cut);
            __clickUrl = rest.substring(cut + 1);
            picture.source = __isShownImage(image) ? image : "";
            return;
        }
        picture.source = "";
        __clickUrl = "";
        __mode = "web";
        __markup = text;
        __baseUrl = String(baseUrl);
        if (webLoader.active && webLoader.item)
            __loadMarkup();
        else
            webLoader.active = true;
    }

    function __close() {
        pa_server.closeAdvert(root.adType);
        root.closeAd();
    }

    function __loadMarkup() {
        webLoader.item.isShowBusyIndicator = false;
        webLoader.item.loadHtml(__markup, __baseUrl);
    }

    AnimatedImage {
        id: picture
        objectName: "advertImage"
        anchors.fill: parent
        visible: root.isImage
        fillMode: Image.Stretch
        onStatusChanged: {
            if (status === Image.Ready)
                root.adLoaded();
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                if (URLUTIL.isWebAddress(root.__clickUrl))
                    uc_server.reqOpenUrlWithBrower(root.__clickUrl);
            }
        }
    }

    Loader {
        id: webLoader
        anchors.fill: parent
        active: false
        visible: root.isWeb
        source: root.webBaseSource
        onLoaded: root.__loadMarkup()
        onStatusChanged: {
            if (status === Loader.Error && !root.__webMissingLogged) {
                root.__webMissingLogged = true;
                TOOLKIT.UTIL.qlog("advert markup not shown: no web view at " + root.webBaseSource);
            }
        }
    }
    Connections {
        target: webLoader.item
        ignoreUnknownSignals: true
        // The web engine's load-succeeded status.
        function onLoadingChanged(loadRequest) {
            if (loadRequest && loadRequest.status === 2)
                root.adLoaded();
        }
    }

    ComImageButton {
        objectName: "advertMacCloseButton"
        z: 100
        visible: root.showCloseBtn && TOOLKIT.UTIL.isMac()
        anchors.top: parent.top
        anchors.topMargin: 6
        anchors.left: parent.left
        anchors.leftMargin: 8
        width: 12
        height: 12
        buttonImage: "images/macstyle/mac_close_n.png"
        buttonHoverImage: "images/macstyle/mac_close_h.png"
        buttonClickedImage: "images/macstyle/mac_close_p.png"
        onClicked: root.__close()
    }
    ComImageButton {
        id: closeButton
        objectName: "advertCloseButton"
        z: 100
        visible: root.showCloseBtn && !TOOLKIT.UTIL.isMac()
        anchors.top: parent.top
        anchors.topMargin: 5
        anchors.right: parent.right
        anchors.rightMargin: 5
        width: 16
        height: 16
        buttonImage: "images/ad/ad_close_normal.png"
        buttonHoverImage: "images/ad/ad_close_push.png"
        buttonClickedImage: "images/ad/ad_close_push.png"
        onClicked: root.__close()
    }

    Image {
        objectName: "advertMark"
        z: 101
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: 25
        height: 12
        source: TOOLKIT.qrcFlg + "images/ad/advert_flg.png"
    }
}
