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

    signal sigLoadingDataState(int nLoadedDataState, string errCode)
    signal sigClosePlayerWarmTip()
    signal sigTextOneClickUrlChanged(string text, string url)
    signal sigTextTwoClickUrlChanged(string text, string url)

    property int mediaType: 2
    property bool isMediaSaved: false
    property bool isSupportShifttime: false
    property bool isHaveCopyRight: true
    property string mediaCurrentBitrate: ""
    property string mediaListBitrates: ""
    property string mediaTitleInfo: ""
    property string channelTitle: ""
    property bool playingAd: false
    property bool localVideo: false
    property real programBegin: 0
    property var loginBitrates: []
    property string textOneUrl: ""
    property string textTwoUrl: ""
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
    function setLastVodBitrate(bitrate) { record("setLastVodBitrate", [bitrate]); }
    function bLoginBitrate(bit) { return loginBitrates.indexOf(bit) >= 0; }
    function isPlayingAd() { return playingAd; }
    function isPlayLocalVideo() { return localVideo; }
    function getIsLocalVideo() { return localVideo; }
    function getChannelTitle() { return channelTitle; }
    function getCurrentChannel() { return "cctv1"; }
    function getCurrentProgramBeginTime() { return programBegin; }
    function getTextOneClickUrl() { return textOneUrl; }
    function getTextTwoClickUrl() { return textTwoUrl; }
    function reqLiveStartTime() { record("reqLiveStartTime", []); }
    function setChannelVipFlat(strChannel, nVipFlag) { record("setChannelVipFlat", [strChannel, nVipFlag]); }
    function setEpgProgramTitle(title) { record("setEpgProgramTitle", [title]); }

    // The download picker's header and the set of the medium playing.
    property string downLoadTitle: ""
    property string videoVsId: ""
    function getDownLoadTitle() { record("getDownLoadTitle", []); return downLoadTitle; }
    function getVideoVsId() { record("getVideoVsId", []); return videoVsId; }
}
