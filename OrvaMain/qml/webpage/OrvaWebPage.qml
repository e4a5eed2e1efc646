import QtQuick 2.5
import QtWebChannel 1.0
import QtWebEngine 1.10
import "../javascript/ToolKit.js" as TOOLKIT
import "WebAddress.js" as WEB

// A general page of the service with its web channel. Its view is made again after its render
// process died, and let go when the window closes.
Loader {
    id: root

    property string url: ""
    property bool bSaveCookieToDisk: true
    property int nSearch: -1
    property int nHistory: -1
    property string strSearchInfo: ""
    property int pageType: 0
    property int errorFooterMs: 3000
    readonly property alias channelObject: channelObject

    signal sigUserInfo(string strUserInfo)
    signal sigStartCheckPaymentStatus(string orderInfo)

    function createWebEngineView() {
        active = false;
        active = true;
    }
    function goSearch(strInfo) {
        strSearchInfo = strInfo;
        nSearch += 1;
    }
    function updateHistory() {
        nHistory += 1;
    }

    onUrlChanged: {
        // An empty address keeps what is shown.
        if (url !== "" && item)
            item.url = url;
    }
    onNSearchChanged: channelObject.goSearchToHtml(strSearchInfo)
    onNHistoryChanged: channelObject.updateUserHistory()
    onSigUserInfo: {
        if (item && WEB.mayCarryLogin(item.url))
            channelObject.sigUserInfo(strUserInfo);
    }

    sourceComponent: WebBase {
        objectName: "webView"
        profile: root.bSaveCookieToDisk ? WebEngine.defaultProfile : uc_server.privateWebProfile()
        backgroundColor: TOOLKIT.STYLE.color_web_page_background
        coverWhileLoading: true
        webChannel: channel
        errorFooterMs: root.errorFooterMs
        Component.onCompleted: {
            if (root.url !== "")
                url = root.url;
        }
        onRefreshRequested: channelObject.freshPage()
        onRenderProcessTerminated: {
            if (terminationStatus !== WebEngineView.NormalTerminationStatus)
                Qt.callLater(root.createWebEngineView);
        }
    }

    WebChannel {
        id: channel
        registeredObjects: [channelObject]
    }
    WebCannelObject {
        id: channelObject
        pageUrl: root.item ? String(root.item.url) : ""
        onSigStartCheckPaymentStatus: root.sigStartCheckPaymentStatus(orderInfo)
    }
    Connections {
        target: pc_server
        ignoreUnknownSignals: true
        function onSigCloseWindow() {
            root.active = false;
        }
    }
}
