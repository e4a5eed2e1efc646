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

    // Play requests of the programme guide and the payment dialogs' calls.
    signal sigReplyCancelCard(bool bSuccess, string strData)
    signal sigReplyPaymentStatus(bool bSuccess, string strData)
    property string playSessionId: "session-7"
    function reqPlayWebPageMedia(mediaInfo) { record("reqPlayWebPageMedia", [mediaInfo]); }
    function reqPlayEPGPageMedia(mediaInfo) { record("reqPlayEPGPageMedia", [mediaInfo]); }
    function changePlayerTabView(mediaInfo) { record("changePlayerTabView", [mediaInfo]); }
    function reqCanelCard(cardNo, cardPwd) { record("reqCanelCard", [cardNo, cardPwd]); }
    function reqCheckPaymentStatus(orderInfo) { record("reqCheckPaymentStatus", [orderInfo]); }
    function replyPaymentStatus(data) { record("replyPaymentStatus", [data]); }
    function getPlaySessionId() { record("getPlaySessionId", []); return playSessionId; }
}
