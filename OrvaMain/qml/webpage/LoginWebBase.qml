import QtQuick 2.5
import QtWebEngine 1.10
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT
import "WebAddress.js" as WEB

// The web view of the login and registration pages, in the private profile so that nothing of
// them reaches the disk or the general pages. A failed load is tried again after growing
// pauses, then the error page shows; its refresh starts over.
WebEngineView {
    id: root

    property bool isShowBusyIndicator: true
    property string externallyUrl: ""
    property var retryDelays: [1000, 2000, 4000, 8000, 16000]
    property int errorFooterMs: 3000
    // The address being tried and how many retries it has had.
    property string currentAddress: ""
    property int retries: 0

    function startOver() {
        retryTimer.stop();
        retries = 0;
        if (currentAddress !== "")
            url = currentAddress;
    }

    profile: uc_server.privateWebProfile()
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

    onLinkHovered: externallyUrl = hoveredUrl
    onNewViewRequested: {
        var address = String(request.requestedUrl);
        if (WEB.isWebAddress(address))
            uc_server.reqOpenUrlWithBrower(address);
    }
    onFullScreenRequested: request.accept()
    onCertificateError: error.rejectCertificate()
    onUrlChanged: {
        if (WEB.isRefreshRequest(url))
            startOver();
    }
    onLoadingChanged: {
        var address = String(loadRequest.url);
        switch (loadRequest.status) {
        case WebEngineView.LoadStartedStatus:
            isShowBusyIndicator = true;
            if (!WEB.isErrorPage(address) && address !== currentAddress) {
                // A new address from the owner or the page: its own count of retries.
                retryTimer.stop();
                currentAddress = address;
                retries = 0;
            }
            TOOLKIT.UTIL.qlog("LoginWeb page load start.url = " + WEB.forLog(address));
            break;
        case WebEngineView.LoadSucceededStatus:
            isShowBusyIndicator = false;
            if (!WEB.isErrorPage(address))
                retries = 0;
            TOOLKIT.UTIL.qlog("Web page load success.url = " + WEB.forLog(address) + " loadProgress = " + loadProgress);
            break;
        case WebEngineView.LoadFailedStatus:
            // A load that another navigation replaced reports late; only the current one counts.
            if (address !== currentAddress && !WEB.isErrorPage(address))
                break;
            if (WEB.isErrorPage(address)) {
                isShowBusyIndicator = false;
                break;
            }
            if (retries < retryDelays.length) {
                isShowBusyIndicator = true;
                retryTimer.interval = retryDelays[retries];
                retries += 1;
                retryTimer.restart();
                TOOLKIT.UTIL.qlog("Web page load failed and try reloading.url = " + WEB.forLog(address));
            } else {
                isShowBusyIndicator = false;
                url = WEB.errorPage(errorFooterMs);
                console.log("********loadfailed. url = " + WEB.forLog(url));
            }
            break;
        default:
            // Another navigation replaced this one: nothing failed.
            isShowBusyIndicator = false;
            break;
        }
    }

    Timer {
        id: retryTimer
        objectName: "retryTimer"
        onTriggered: {
            if (String(root.url) === root.currentAddress)
                root.reload();
            else
                root.url = root.currentAddress;
        }
    }
    ComBusyIndicator {
        objectName: "webBusy"
        anchors.centerIn: parent
        running: root.isShowBusyIndicator
        visible: running
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
    }
}
