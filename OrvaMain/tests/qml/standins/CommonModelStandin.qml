import QtQuick 2.5

// The common model's window state and calls, for pages whose tests fix the server time and
// the pop-up focus. A test declares it under the id cm_server to stand in for the real one.
RecordingStandin {
    signal sigCurrentNetWorkChanged(bool isConnected)
    signal sigGetSystemShortCutSetting(string strCutPlay, string strCutStop, string strCutNext,
                                       string strCutSoundAdd, string strCutSoundSub, string strCutFullscreen,
                                       string strCutBossKey)
    signal sigShowShortcutPannel()

    property bool isFullScreen: false
    property bool isMiniMode: false
    property bool isResetFocus: false
    property bool isAppTop: false
    property bool inPopPannel: true
    property bool networkConnected: true
    property real serviceTime: 0
    property var exceptionTexts: ({})
    property string copyrightText: "no rights here"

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
    function hidePlayerWin() { record("hidePlayerWin", []); }
    function reqMoveMiniPlayer(dx, dy) { record("reqMoveMiniPlayer", [dx, dy]); }
}
