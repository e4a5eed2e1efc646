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
    signal sigVideoItemIdChanged(string strItemId)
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
    // Recorded, with an answer that shows where it came from.
    function stringTimeToSecsSinceEpoch(time, format) {
        record("stringTimeToSecsSinceEpoch", [time, format]);
        return "secs(" + time + "," + format + ")";
    }

    // The play-list banner's markup.
    property string playListBannerData: ""
    function getPlayListBannerData() { record("getPlayListBannerData", []); return playListBannerData; }

    // The download picker's header.
    property string downLoadTitle: ""
    function getDownLoadTitle() { record("getDownLoadTitle", []); return downLoadTitle; }

    // The player page and the start page.
    signal sigChangeNewMediaState()
    signal sigVSourceTypeChanged(int nVSourceType, string param, bool bDelOldSource)
    signal sigCurrentAdTimeChanged(int pos)
    property string pasterClickUrl: ""
    property int adDuration: 15
    property string videoVsId: "vs-1"
    property string videoUrl: "http://127.0.0.1:9/v.m3u8"
    property int vodVideoType: 1
    property string vSetImageUrl: "http://127.0.0.1:9/v.jpg"
    property string vSetTitle: "Set"
    property int favoriteObjectType: 2
    property string vodVideoCId: "c-1"
    property string startPageAdData: ""
    property string cmsAdUrl: ""
    property var monitorUrls: ({})
    property string monitorEventType: ""
    property string startPageDetail: ""
    function getPasterClickUrl() { record("getPasterClickUrl", []); return pasterClickUrl; }
    function getAdDuration() { return adDuration; }
    function getVideoVsId() { return videoVsId; }
    function getVideoUrl() { return videoUrl; }
    function getVodVideoType() { return vodVideoType; }
    function getVSetImageUrl() { return vSetImageUrl; }
    function getVSetTitle() { return vSetTitle; }
    function getFavoriteObjectType() { return favoriteObjectType; }
    function getVodVideoCId() { return vodVideoCId; }
    function getStartPageAdData() { record("getStartPageAdData", []); return startPageAdData; }
    function getCmsAdUrl() { record("getCmsAdUrl", []); return cmsAdUrl; }
    function getMonitorUrl(second) { return monitorUrls[second] !== undefined ? monitorUrls[second] : ""; }
    function getMonitorEventType() { return monitorEventType; }
    function getStartPageDetail() { record("getStartPageDetail", []); return startPageDetail; }
    // The programme guide's channel, kept as the model keeps it.
    property string epgProgramTitle: ""
    property string epgProgramID: ""
    property string epgChannelURL: ""
    property string epgVideoStartTime: ""
    function setEpgProgramTitle(title) { record("setEpgProgramTitle", [title]); epgProgramTitle = title; }
    function setEpgProgramID(id) { record("setEpgProgramID", [id]); epgProgramID = id; }
    function setEpgChannelURL(url) { record("setEpgChannelURL", [url]); epgChannelURL = url; }
    function getEpgProgramTitle() { return epgProgramTitle; }
    function getEpgProgramID() { return epgProgramID; }
    function getEpgChannelURL() { return epgChannelURL; }
    function setEpgVideoStartTime(startTime) { record("setEpgVideoStartTime", [startTime]); epgVideoStartTime = startTime; }

    // The pause advert's display data; a text that is not empty is announced, as in the model.
    signal sigPauseDataChanged(string pauseData)
    property string pauseData: ""
    function getPauseData() { return pauseData; }
    function setPauseData(data) {
        pauseData = data;
        if (data !== "")
            sigPauseDataChanged(data);
    }

    // The pop-up advert's display data.
    property string popData: ""
    function getPopData() { record("getPopData", []); return popData; }

    // The banner and corner state the player's advert manager reads; no banner is asked for
    // until a test allows it, as in the model.
    signal sigBannerDataChanged(string bannerData)
    signal sigCornerDataChanged(string cornerData)
    property string bannerData: ""
    property string cornerData: ""
    property bool canRequestBanner: false
    property bool popRedPacket: false
    function getBannerData() { return bannerData; }
    function getCornerData() { return cornerData; }
    function canReqBannerAd() { return canRequestBanner; }
    function setCanReqBannerAd(value) { record("setCanReqBannerAd", [value]); canRequestBanner = value; }
    function isPopRedPacket() { return popRedPacket; }
}
