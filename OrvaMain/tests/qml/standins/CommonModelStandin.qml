import QtQuick 2.5

// Records the pages' calls of the common model, so that no test stores settings, switches the
// computer off or depends on the clock; tests set its answers (server time, pop-up focus,
// window state) and emit its signals. Tests that need it make one and name it cm_server in
// their own scope, which hides the real model.
RecordingStandin {
    signal sigGetSystemNormalSetting(bool isAutoStart, bool isMinToPanel, bool isCloseToPanel,
                                     bool enableHightDpiScaling, bool enableNotifyMsg)
    signal sigGetSystemShortCutSetting(string strCutPlay, string strCutStop, string strCutNext,
                                       string strCutSoundAdd, string strCutSoundSub,
                                       string strCutFullscreen, string strCutBossKey)
    signal sigGetSystemTimeShutDownData(bool isTrigger, var shutDownTime)
    signal sigShowShutDownComputerDialog()
    signal sigShutDownSettingWarnginDialog()
    signal sigCurrentNetWorkChanged(bool isConnected)
    signal sigShowShortcutPannel()
    signal sigCurrentTabChanged(int maintab, int type, string url)
    signal sigReqFreshPage()
    signal sigDataNoticesWaiting()

    property bool saveShutdownAnswer: true
    property string versionText: "1.2.3.4"
    property bool isFullScreen: false
    property bool isMiniMode: false
    property bool isResetFocus: false
    property bool isAppTop: false
    property bool inPopPannel: true
    property bool networkConnected: true
    property real serviceTime: 0
    property var exceptionTexts: ({})
    property string copyrightText: "no rights here"

    function reqGetSystemNormalSetting(isDefault) { record("reqGetSystemNormalSetting", [isDefault === undefined ? true : isDefault]); }
    function reqGetSystemShortCutSetting(isDefault) { record("reqGetSystemShortCutSetting", [isDefault === undefined ? true : isDefault]); }
    function reqSaveSystemNormalSetting(a, b, c, d, e) { record("reqSaveSystemNormalSetting", [a, b, c, d, e]); }
    function reqSaveSystemShortCutSetting(a, b, c, d, e, f, g) { record("reqSaveSystemShortCutSetting", [a, b, c, d, e, f, g]); }
    function slotShortcutWarning() { record("slotShortcutWarning", []); }
    function takeDataNotices() { return "[]"; }
    // Letters and a few named keys, as the model names them; other keys have no name.
    function translateKeyCode(key) {
        record("translateKeyCode", [key]);
        if (key >= Qt.Key_A && key <= Qt.Key_Z)
            return String.fromCharCode(key);
        var named = {};
        named[Qt.Key_Right] = "Right";
        named[Qt.Key_Space] = "Space";
        named[Qt.Key_Up] = "Up";
        return named[key] || "";
    }
    function reqGetSystemTimeShutDownData() { record("reqGetSystemTimeShutDownData", []); }
    function reqSaveSystemTimeShutDownData(isTrigger, seconds) {
        record("reqSaveSystemTimeShutDownData", [isTrigger, seconds]);
        return saveShutdownAnswer;
    }
    function shutDownComputer() { record("shutDownComputer", []); }
    function reqUpdateNewVersion() { record("reqUpdateNewVersion", []); }
    function reqWaitUpdateOrvaApp() { record("reqWaitUpdateOrvaApp", []); }
    function getOrvaVersionStr() { record("getOrvaVersionStr", []); return versionText; }
    function reqOpenWebKetu() { record("reqOpenWebKetu", []); }

    function setIsFullScreen(full) { record("setIsFullScreen", [full]); isFullScreen = full; }
    function setIsMiniMode(mini) { record("setIsMiniMode", [mini]); isMiniMode = mini; }
    function setInPopPannel(inPop) { record("setInPopPannel", [inPop]); }
    function isInPopPannel() { return inPopPannel; }
    function isNetworkConnected() { return networkConnected; }
    function reqGetServiceTime() { return serviceTime; }
    function setPlayerMouseActive() { record("setPlayerMouseActive", []); }
    function getExceptionInfo(code) { record("getExceptionInfo", [code]); return exceptionTexts[code] || ""; }
    function getCopyrightPublicInfo(type, channel) { record("getCopyrightPublicInfo", [type, channel]); return copyrightText; }
    function reqTopbarShareMedia() { record("reqTopbarShareMedia", []); }
    function reqSetMiniPlayerTop(top) { record("reqSetMiniPlayerTop", [top]); }
    function reqSetNormalPlayerTop(top) { record("reqSetNormalPlayerTop", [top]); }
    function reqShowNormalOrva() { record("reqShowNormalOrva", []); }
    function hidePlayerWin() { record("hidePlayerWin", []); sigHidePlayerWin(); }
    function reqMoveMiniPlayer(dx, dy) { record("reqMoveMiniPlayer", [dx, dy]); }
    function reqShowPlayer() { record("reqShowPlayer", []); }
    function reqShowMediaDetailTabPage() { record("reqShowMediaDetailTabPage", []); }
    function reqFreshPage() { record("reqFreshPage", []); }
    function reqChangeCurrentTab(mainTab, tab) { record("reqChangeCurrentTab", [mainTab, tab]); }
    function reqShowFeedBackDialog() { record("reqShowFeedBackDialog", []); }
    function reqShowHeader() { record("reqShowHeader", []); }

    // The player window and page; showPlayerWin and hidePlayerWin signal as the model does.
    signal sigShowPlayerWin()
    signal sigHidePlayerWin()
    signal sigQuitOrva()
    signal sigActiveMiniPlayer()
    signal sigShowPlayer()
    signal sigMoveMiniPlayer(int x, int y)
    signal sigSetMiniPlayerTop(bool isTop)
    signal sigPlayerMouseActive()
    signal sigBossKeyStatus()
    signal sigShowSharePanel(string strShareUrl)
    signal sigShowProgramInfoPage(bool bFromPlayer, string strChannelId)
    property bool isAppMax: false
    property bool logined: false
    property bool freeWebengine: false
    property string qrCodePath: ""
    function showPlayerWin() { record("showPlayerWin", []); sigShowPlayerWin(); }
    function setIsAppMax(max) { record("setIsAppMax", [max]); isAppMax = max; }
    function isLogined() { return logined; }
    function getIsUsedQuickView() { return true; }
    function getVideoUrlQRCode(text) { record("getVideoUrlQRCode", [text]); return qrCodePath; }
    function reqResizeEvent() { record("reqResizeEvent", []); }
    function bFreeWebengine() { record("bFreeWebengine", []); return freeWebengine; }
    signal sigPlayerAndType(bool bPlayer, int nType)
    function reqCloseBplayerAndType(bPlayer, nType) { record("reqCloseBplayerAndType", [bPlayer, nType]); sigPlayerAndType(bPlayer, nType); }

    function reqShowProgramInfoPage(channelId, fromPlayer) {
        record("reqShowProgramInfoPage", [channelId, fromPlayer === undefined ? false : fromPlayer]);
    }
}
