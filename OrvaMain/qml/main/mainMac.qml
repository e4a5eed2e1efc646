import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../common"
import "../control"

// The window's scene: its layers, the window signals the main window handles, and the user's
// display state the player pages read.
ComItem {
    id: rootApp
    objectName: "rootApp"

    signal showNormal()
    signal showMinimized()
    signal showMaximized()
    signal hideWindow()
    signal closeWindow()
    signal moveWindow(int x, int y)
    signal changeWindowSize()
    signal showMainWin()

    property int loginStatus: 0
    property QtObject m_userInfoModel: QtObject {
        property string m_userNickName: ""
        property string m_userAvatarImgUrl: ""
        property int m_vipOrderStatus: -1
        property bool m_bIsAutoPay: false
        property real m_vipValidTime: -1
    }
    property var m_orvaMiniPlayerItem: null

    property QtObject d_ptr: QtObject {
        // Read once at load: the start page runs only with a network and a start advert.
        readonly property bool isRunStartPage: wantsStartPage(cm_server.isNetworkConnected(),
                                                              media_server.getHasCmsAd(),
                                                              media_server.getHasStartPageAd())
        property bool isInitDone: false
        property var pendingMessage: null
        property var pendingAuthCallback: null
        // Held until the player window is built: an incubator nobody holds is collected.
        property var playerIncubator: null

        function wantsStartPage(isConnected, hasCmsAd, hasStartPageAd) {
            return isConnected === true && (hasCmsAd === true || hasStartPageAd === true);
        }
        function showAppNormal() {
            rootApp.showNormal();
        }
        function showAppMax() {
            rootApp.showMaximized();
            cm_server.reqResizeEvent();
        }
        function endStartPage() {
            // The start page reads the advert state again when it starts, and ends at once when
            // it has none by then (the main configuration can come in between on a first start):
            // the main pages and the player window are built at the latest now.
            rootApp.init();
            finishPlayer();
            titleBarLoader.visible = true;
            cm_server.logShowMainWin();
            if (isRunStartPage)
                po_server.sigHasLaunch();
        }
        function setNoMembership() {
            rootApp.m_userInfoModel.m_vipOrderStatus = 1;
            rootApp.m_userInfoModel.m_vipValidTime = -1;
            rootApp.m_userInfoModel.m_bIsAutoPay = false;
        }
        function applyVipInfo(text) {
            if (text === "") {
                setNoMembership();
                return;
            }
            var reply = null;
            try {
                reply = JSON.parse(text);
            } catch (e) {
                reply = null;
            }
            if (!reply || String(reply.code) !== "10000") {
                console.error("vipUserInfo = " + text);
                return;
            }
            setNoMembership();
            var list = reply.data && Array.isArray(reply.data.memberPayCardsRelationRespList)
                ? reply.data.memberPayCardsRelationRespList : [];
            for (var i = 0; i < list.length; ++i) {
                var entry = list[i];
                if (!entry || entry.type !== 2 || (entry.orderStatus !== 3 && entry.orderStatus !== 2))
                    continue;
                var info = rootApp.m_userInfoModel;
                info.m_vipOrderStatus = entry.orderStatus;
                info.m_vipValidTime = Number(entry.expiredTime);
                info.m_bIsAutoPay = entry.orderStatus === 2 && entry.isAutoPay === true;
                if (entry.orderStatus === 2 && rootApp.m_orvaMiniPlayerItem) {
                    rootApp.m_orvaMiniPlayerItem.closeVipMessageBox();
                    rootApp.m_orvaMiniPlayerItem.closeChargePackageDialog();
                }
                return;
            }
        }
        readonly property string playerUrl: "qrc:/qml/player/OrvaMiniPlayer.qml"
        function playerError(component) {
            console.debug("mainWin.qml, Init(), playerCom::ErrorString() : " + component.errorString());
        }
        // Starts the one build of the window from a loaded component; its incubator is kept until
        // the window is there.
        function incubatePlayer(component) {
            if (component.status === Component.Loading || rootApp.m_orvaMiniPlayerItem || playerIncubator)
                return;
            if (component.status === Component.Error) {
                playerError(component);
                return;
            }
            var incubator = component.incubateObject(rootApp, { "mainPage": rootApp });
            var adopt = function () {
                if (!rootApp)
                    return;
                if (incubator.status === Component.Ready)
                    rootApp.m_orvaMiniPlayerItem = incubator.object;
                else if (incubator.status === Component.Error)
                    rootApp.d_ptr.playerError(component);
                if (incubator.status !== Component.Loading)
                    rootApp.d_ptr.playerIncubator = null;
            };
            playerIncubator = incubator;
            if (incubator.status === Component.Loading)
                incubator.onStatusChanged = adopt;
            else
                adopt();
        }
        // Built in the background, in slices between frames: built in one piece it held the
        // GUI thread, and with it the main window's first frame, for the whole of its build.
        function buildPlayer() {
            var component = Qt.createComponent(playerUrl, Component.Asynchronous);
            // The scene may be gone by the time the files come: a quit right after the start.
            if (component.status === Component.Loading)
                component.statusChanged.connect(function () {
                    if (rootApp)
                        rootApp.d_ptr.incubatePlayer(component);
                });
            else
                incubatePlayer(component);
        }
        // Once the main page can be used, a play can be asked for at any moment: the player
        // window has to be there to show it. What is left of its build is done now.
        function finishPlayer() {
            if (!isInitDone || rootApp.m_orvaMiniPlayerItem)
                return;
            // Its files still loading: the synchronous component waits for them.
            if (!playerIncubator)
                incubatePlayer(Qt.createComponent(playerUrl));
            if (playerIncubator)
                playerIncubator.forceCompletion();
        }
        function mainPageUsable() {
            return mainPageLoader.status === Loader.Ready && !isRunStartPage;
        }
        function openMessageBox() {
            var box = messageBoxLoader.item;
            var m = pendingMessage;
            if (!box || !m)
                return;
            pendingMessage = null;
            box.parent = m.parentItem ? m.parentItem : rootApp;
            box.toastInterval = m.interval === null || m.interval === undefined ? 0 : m.interval;
            if (m.secondText !== null && m.secondText !== undefined)
                box.secondText = m.secondText;
            box.isSuccess = m.isSuccess === undefined ? null : m.isSuccess;
            box.open(m.text);
        }
        function connectAuth() {
            var dialog = userAuthLoader.item;
            var callback = pendingAuthCallback;
            pendingAuthCallback = null;
            if (dialog && callback)
                dialog.sigMobileBindingSuccess.connect(callback);
        }
    }

    // The player window is made once per run, whichever of the start page and the common
    // model asks first, and asks again. It is in m_orvaMiniPlayerItem once built: a few frames
    // later, and at the latest when the main page can be used.
    function init() {
        if (d_ptr.isInitDone)
            return;
        d_ptr.isInitDone = true;
        titleBarLoader.visible = false;
        d_ptr.buildPlayer();
        if (d_ptr.mainPageUsable())
            d_ptr.finishPlayer();
        console.debug("loader_dialog_manager init");
        po_server.reqOrvaIsNeedUpdate();
    }
    function showAuthDialog(callback) {
        d_ptr.pendingAuthCallback = callback ? callback : null;
        if (userAuthLoader.status === Loader.Ready)
            d_ptr.connectAuth();
        userAuthLoader.active = true;
    }
    function closeUserAuthDialog() {
        userAuthLoader.active = false;
    }
    function _ShowMessageBox(parentItem, text, secondText, isSuccess, interval) {
        d_ptr.pendingMessage = { "parentItem": parentItem, "text": text, "secondText": secondText,
                                 "isSuccess": isSuccess, "interval": interval };
        if (messageBoxLoader.status === Loader.Ready)
            d_ptr.openMessageBox();
        messageBoxLoader.active = true;
    }

    width: TOOLKIT.STYLE.ORVA_MAIN_SIZE_WIDTH
    height: TOOLKIT.STYLE.ORVA_MAIN_SIZE_HEIGHT
    color: TOOLKIT.OS_STYLE.MAIN_BACKGROUND_COLOR

    Loader {
        id: busyLoader
        objectName: "busyLayer"
        anchors.centerIn: parent
        z: 0
        active: mainPageLoader.status !== Loader.Ready && !rootApp.d_ptr.isRunStartPage
        sourceComponent: ComBusyIndicator { running: true }
    }

    Loader {
        id: messageBoxLoader
        objectName: "messageBoxLayer"
        z: status === Loader.Ready ? 100 : 0
        active: false
        asynchronous: true
        source: "qrc:/qml/player/KtMessageBox.qml"
        onLoaded: {
            item.closing.connect(function () { messageBoxLoader.active = false; });
            rootApp.d_ptr.openMessageBox();
        }
    }

    Loader {
        id: titleBarLoader
        objectName: "titleBarLayer"
        z: 10
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: TOOLKIT.STYLE.ORVA_TITLEBAR_HEIGHT
        asynchronous: true
        source: "qrc:/qml/titlebar/OrvaTitleBarMac.qml"
        visible: status === Loader.Ready && !rootApp.d_ptr.isRunStartPage
        onLoaded: {
            item.minWindow.connect(rootApp.showMinimized);
            item.closeWindow.connect(rootApp.closeWindow);
            item.maxWindow.connect(rootApp.d_ptr.showAppMax);
            item.normalWindow.connect(rootApp.d_ptr.showAppNormal);
            item.moveWindow.connect(function (x, y) { rootApp.moveWindow(x, y); });
            item.changeWindowSize.connect(rootApp.changeWindowSize);
        }
    }

    Loader {
        id: dialogManagerLoader
        objectName: "dialogManagerLayer"
        z: 20
        anchors.fill: parent
        asynchronous: true
        source: "qrc:/qml/main/OrvaDialogManager.qml"
        visible: status === Loader.Ready
    }

    Loader {
        id: mainPageLoader
        objectName: "mainPageLayer"
        z: 0
        anchors.fill: parent
        anchors.topMargin: TOOLKIT.STYLE.ORVA_TITLEBAR_HEIGHT
        asynchronous: true
        source: "qrc:/qml/main/OrvaMainPage.qml"
        onLoaded: {
            if (rootApp.d_ptr.mainPageUsable())
                rootApp.d_ptr.finishPlayer();
        }
    }

    Loader {
        id: popDialogManagerLoader
        objectName: "popDialogManagerLayer"
        z: 10
        anchors.fill: parent
        asynchronous: true
        source: "qrc:/qml/main/OrvaPopDialogManager.qml"
    }

    Loader {
        id: startPageLoader
        objectName: "startPageLayer"
        z: 99
        anchors.fill: parent
        asynchronous: true
        source: rootApp.d_ptr.isRunStartPage ? "qrc:/qml/startpage/OrvaStartPage.qml" : ""
        visible: status === Loader.Ready && rootApp.d_ptr.isRunStartPage
        onLoaded: {
            item.showMainPage.connect(rootApp.init);
            item.endStartPage.connect(rootApp.d_ptr.endStartPage);
        }
    }

    Loader {
        id: userAuthLoader
        objectName: "userAuthLayer"
        z: 30
        anchors.centerIn: parent
        active: false
        asynchronous: true
        source: "qrc:/qml/dialog/UserAuth.qml"
        onLoaded: {
            item.sigClose.connect(function () { userAuthLoader.active = false; });
            rootApp.d_ptr.connectAuth();
            item.open();
        }
    }

    Connections {
        target: cm_server
        ignoreUnknownSignals: true
        function onSigShowMainView() {
            if (!rootApp.d_ptr.isRunStartPage) {
                rootApp.init();
                titleBarLoader.visible = true;
            }
            pc_server.initP2p();
        }
        function onSigShowMainWin() {
            rootApp.visible = true;
            rootApp.showMainWin();
        }
        function onSigBossKeyStatus() {
            if (rootApp.visible) {
                rootApp.visible = false;
                rootApp.hideWindow();
            } else {
                rootApp.visible = true;
                rootApp.showMainWin();
            }
        }
        function onSigShowFeedBackDialog() {
            if (uc_server.reqIsLoad())
                po_server.reqMenuShowFeedbackDialog();
            else
                uc_server.reqNotAllowLoad(2);
        }
    }

    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigLogin(errMsgStr, errTypeStr, userNameStr, userNickNameStr, userImgStr) {
            if (errMsgStr !== "1")
                return;
            rootApp.m_userInfoModel.m_userNickName = userNickNameStr;
            rootApp.m_userInfoModel.m_userAvatarImgUrl = userImgStr;
            media_server.sigLoginStatusChanged(true);
            if (rootApp.loginStatus !== 1) {
                rootApp.loginStatus = 1;
                pc_server.replayCurrentMedia();
            }
            uc_server.reqClearCookies();
        }
        function onSigLogout(errMsgStr) {
            var info = rootApp.m_userInfoModel;
            info.m_userNickName = "";
            info.m_userAvatarImgUrl = "";
            info.m_vipOrderStatus = -1;
            info.m_bIsAutoPay = false;
            info.m_vipValidTime = -1;
            media_server.sigLoginStatusChanged(false);
            if (errMsgStr === "1" && rootApp.loginStatus !== 0) {
                rootApp.loginStatus = 0;
                media_server.setLastLiveBitrate("AD");
                pc_server.replayCurrentMedia();
            }
        }
        function onSigVipUserInfo(strVipUserInfo) {
            rootApp.d_ptr.applyVipInfo(strVipUserInfo);
        }
    }
}
