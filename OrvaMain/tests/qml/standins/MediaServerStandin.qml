import QtQuick 2.5

// Records every call the pages make of the media data model; tests emit its signals.
RecordingStandin {
    signal sigSetFullScreen(bool isFull)
    signal sigPlayerAction(var action)
    signal sigHaveNoNetworkOnReqData()
    signal sigPlayerStatusChanged(int nStatus, string strParameter)
    signal sigSegmentsChanged(string segmentsInfo, int totalLength)
    signal sigLoginStatusChanged(bool isLogined)
    signal sigPopDataChanged(string popData)

    property bool hasCmsAd: false
    property bool hasStartPageAd: false
    property bool useRedBtn: false

    function setSPACEKeyEnable(isEnable) { record("setSPACEKeyEnable", [isEnable]); }
    function isUseRedBtn() { record("isUseRedBtn", []); return useRedBtn; }
    function getHasCmsAd() { record("getHasCmsAd", []); return hasCmsAd; }
    function setHasCmsAd(value) { record("setHasCmsAd", [value]); hasCmsAd = value; }
    function getHasStartPageAd() { record("getHasStartPageAd", []); return hasStartPageAd; }
    function getSharedUrls() { record("getSharedUrls", []); return ""; }
    function getChannelVipFlag(channel) { record("getChannelVipFlag", [channel]); return 0; }
    function setLastLiveBitrate(bitrate) { record("setLastLiveBitrate", [bitrate]); }
    function setChannelVipFlat(strChannel, nVipFlag) { record("setChannelVipFlat", [strChannel, nVipFlag]); }
    function setEpgProgramTitle(title) { record("setEpgProgramTitle", [title]); }
}
