import QtQuick 2.5
import QtWebChannel 1.0
import QtWebEngine 1.10
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT
import "WebAddress.js" as WEB

// The general web view of the service's pages. A page that fails to load is replaced by the
// local error page, whose refresh button asks the owner (refreshRequested) for a new address.
// Pages never open windows here: a new-window request goes to the system browser.
// A service page's view may offer the bridge of its own and hand the page the user's data
// through it, never by running script that holds the text.
WebEngineView {
    id: root

    property bool isShowBusyIndicator: true
    // Each page load covers the page shown, under the busy indicator, until the new one is in:
    // on a slow network the old page would stay, its links acting on what is no longer asked.
    property bool coverWhileLoading: false
    // The last link the pointer was over; for the owner's information only.
    property string externallyUrl: ""
    // How long the error page keeps its footer.
    property int errorFooterMs: 3000
    // Offer the service's bridge ("interactObj") of the view's own. Off for adverts; an owner
    // with a channel of its own sets webChannel instead. Set before the first address.
    property bool hasBridge: false
    // The user's data for the page, through the view's own bridge only: its sigUserInfo on each
    // change and its getUserInfo() for a page that connects later. A page reached over plain
    // http elsewhere than this machine gets neither.
    property string userInfo: ""
    readonly property alias bridgeObject: ownBridge

    signal refreshRequested()

    function showErrorPage() {
        url = WEB.errorPage(errorFooterMs);
        console.log("********loadfailed. url = " + WEB.forLog(url));
    }

    webChannel: hasBridge ? ownChannel : null
    settings.javascriptEnabled: true
    settings.fullScreenSupportEnabled: true
    settings.localStorageEnabled: true
    userScripts: [
        WebEngineScript {
            name: "orva-web-bridge-guard"
            sourceCode: uc_server.webBridgeGuardScript()
            injectionPoint: WebEngineScript.DocumentCreation
            worldId: WebEngineScript.MainWorld
            runOnSubframes: true
        }
    ]

    Component.onCompleted: uc_server.reqClearCookies()
    onLinkHovered: externallyUrl = hoveredUrl
    onNewViewRequested: {
        var address = String(request.requestedUrl);
        if (WEB.isWebAddress(address))
            uc_server.reqOpenUrlWithBrower(address);
    }
    onFullScreenRequested: request.accept()
    onCertificateError: error.rejectCertificate()
    onUrlChanged: {
        ownBridge.pageUrl = String(url);
        if (WEB.isRefreshRequest(url))
            refreshRequested();
    }
    onUserInfoChanged: {
        if (hasBridge && WEB.mayCarryLogin(url))
            ownBridge.sigUserInfo(userInfo);
    }
    onLoadingChanged: {
        // Markup loaded with a base address changes the address without a change notice.
        ownBridge.pageUrl = String(url);
        switch (loadRequest.status) {
        case WebEngineView.LoadStartedStatus:
            TOOLKIT.UTIL.qlog("Web page load start.url = " + WEB.forLog(loadRequest.url));
            if (coverWhileLoading) {
                loadCover.visible = true;
                isShowBusyIndicator = true;
            }
            break;
        case WebEngineView.LoadSucceededStatus:
            loadCover.visible = false;
            TOOLKIT.UTIL.qlog("Web page load success.url = " + WEB.forLog(loadRequest.url)
                              + " loadProgress = " + loadProgress);
            isShowBusyIndicator = false;
            break;
        case WebEngineView.LoadFailedStatus:
            loadCover.visible = false;
            isShowBusyIndicator = false;
            // The error page itself failing must not start a loop, and a load that another
            // navigation replaced does not cover the new one.
            if (!WEB.isErrorPage(loadRequest.url) && String(loadRequest.url) === String(url))
                showErrorPage();
            break;
        default:
            loadCover.visible = false;
            isShowBusyIndicator = false;
            break;
        }
    }

    WebChannel {
        id: ownChannel
        registeredObjects: [ownBridge]
    }
    WebCannelObject {
        id: ownBridge
        // The text stays with the view: a property of the bridge would be copied to every page.
        function getUserInfo() {
            return WEB.mayCarryLogin(pageUrl) ? root.userInfo : "";
        }
    }

    Rectangle {
        id: loadCover
        objectName: "webCover"
        anchors.fill: parent
        color: root.backgroundColor
        visible: false
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel.accepted = true
        }
    }
    ComBusyIndicator {
        objectName: "webBusy"
        anchors.centerIn: parent
        running: root.isShowBusyIndicator
        visible: running
    }
    // No context menu: the right button stops here, everything else reaches the page.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
    }
}
