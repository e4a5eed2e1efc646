import QtQuick 2.5

// Records the pages' calls of the play-list and advert model.
RecordingStandin {
    signal sigActiveWindow()
    signal sigCloseAd(int adType)
    signal sigPlayVideoHumanChange(string mediaInfo)
    signal sigSavePageMediaSetList(string errMsgStr, string errTypeStr, string strSetId, int nSaveType,
                                   string jsonMediaSetData, string jsonMediaListData,
                                   string jsonMediaColumnYearAndMonth)

    property int screenWidth: 1920
    property int screenHeight: 1080

    function getScreenWidth() { record("getScreenWidth", []); return screenWidth; }
    function getScreenHeight() { record("getScreenHeight", []); return screenHeight; }
    function userClickNextVideo() { record("userClickNextVideo", []); }
    function setText(text) { record("setText", [text]); }
    function reqShowDownLoadPage() { record("reqShowDownLoadPage", []); }
    function reqPlayVideoLibraryMedia(mediaInfo) { record("reqPlayVideoLibraryMedia", [mediaInfo]); }
    function reqClickEvent(data) { record("reqClickEvent", [data]); }
    function reqPlayUserCenterMedia(mediaInfo) { record("reqPlayUserCenterMedia", [mediaInfo]); }
    function reqPlayDetailPageMedia(mediaInfo) { record("reqPlayDetailPageMedia", [mediaInfo]); }
    function reqSavePageMediaSetList(setId, kind, page, pageSize) {
        record("reqSavePageMediaSetList", [setId, kind, page, pageSize]);
    }
    function reqPlayWebPageMedia(mediaInfo) { record("reqPlayWebPageMedia", [mediaInfo]); }
    function changePlayerTabView(mediaInfo) { record("changePlayerTabView", [mediaInfo]); }
}
