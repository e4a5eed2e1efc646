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

    // The player page, the match view and the start page.
    signal sigRefreshMatchData(int nTabViewType, string param)
    signal sigPaymentInfo(string strPaymentInfo)
    signal sigPaymentLogin()
    signal sigReqUserAuth()
    signal sigShowPreparePaymentDialog(string strPaymentInfo)
    signal sigShowDownLoadPage(int type)
    signal sigSkipPlayAd()
    property real serviceTime: 0
    function startPasterMonitor() { record("startPasterMonitor", []); }
    function reqAfterAdInfo() { record("reqAfterAdInfo", []); }
    function replyPaymentLoginStatus(data) { record("replyPaymentLoginStatus", [data]); }
    function replyUserAuthStatus(data) { record("replyUserAuthStatus", [data]); }
    function reqDownloadlistInfo() { record("reqDownloadlistInfo", []); }
    function getServiceTime() { return serviceTime; }
    // "yyyy-MM-dd hh:mm:ss" at UTC+8, as the service writes its times.
    function getUnixTime(text) {
        var m = /^(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2})$/.exec(text);
        if (!m)
            return 0;
        return Date.UTC(+m[1], +m[2] - 1, +m[3], +m[4] - 8, +m[5], +m[6]) / 1000;
    }
    function reqAdMasterAdInfo(report) { record("reqAdMasterAdInfo", [report]); }
    function reqMonitorAdInfo(report) { record("reqMonitorAdInfo", [report]); }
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
    function cleanSessionId() { record("cleanSessionId", []); }

    // The side panel's tab views, set pages, highlights, icon advert and media account.
    signal sigSetPlayerTabViewData(int nTabViewType, string param1, string param2, string param3, string strAdid)
    signal sigSetIconAdData(string strData)
    signal sigMoreVSetList(string validTimestamp, string strJsonData)
    signal sigInterestList(string param)
    signal sigReplyAddScription(bool bSuccess, string strData)
    signal sigReplyDelScription(bool bSuccess, string strData)
    signal sigMediaSubcriptionInfo(bool bSuccess, string strData)
    signal sigReplyAddLikeVideo(bool bSuccess, string strData, string videoGuId)
    signal sigReplyDelLikeVideo(bool bSuccess, string strData, string videoGuId)
    signal sigReplyMediaVideosLikedInfo(bool bSuccess, string videoNumberId, string strData)
    function reqMoreVsetList(data) { record("reqMoreVsetList", [data]); }
    function reqInterestListByItemId(itemId) { record("reqInterestListByItemId", [itemId]); }
    function reqAddSubscription(data) { record("reqAddSubscription", [data]); }
    function reqDelSubscription(data) { record("reqDelSubscription", [data]); }
    function reqSubscriptionInfo(data) { record("reqSubscriptionInfo", [data]); }
    function reqAddLikeVideo(data) { record("reqAddLikeVideo", [data]); }
    function reqDelLikeVideo(data) { record("reqDelLikeVideo", [data]); }
    function reqMediaVideoLikedInfos(data) { record("reqMediaVideoLikedInfos", [data]); }

    // The live, multi-angle and match side panels.
    property var shiftChannels: []
    property string playParams: ""
    function isSupportShift(channel) { record("isSupportShift", [channel]); return shiftChannels.indexOf(channel) >= 0; }
    function reqMultiVideo(data) { record("reqMultiVideo", [data]); }
    function reqMatchDetail(mediaInfo) { record("reqMatchDetail", [mediaInfo]); }
    function reqGetParams() { return playParams; }

    // The advert views.
    function showAdvert(adType) { record("showAdvert", [adType]); }
    function closeAdvert(adType) { record("closeAdvert", [adType]); }
}
