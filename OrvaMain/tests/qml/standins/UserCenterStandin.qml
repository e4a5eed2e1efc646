import QtQuick 2.5

// Records the pages' calls of the user-center model; tests emit its signals.
RecordingStandin {
    signal sigLogin(string errMsgStr, string errTypeStr, string userNameStr, string userNickNameStr,
                    string userImgStr, string userType, string userPasswordStr)
    signal sigLogout(string errMsgStr, string errTypeStr, string userId)
    signal sigVipUserInfo(string strVipUserInfo)
    signal sigLoginDialogShow(bool isModal)
    signal sigLoadWarning(int type)
    signal sigRegisterThirdLoginShow(int nType, bool bPlayer)
    signal sigDownMediaLoadedSuccess(string errTypeStr, string errMsgStr, string mediaId, string mediaInfo)
    signal sigDownloadfail(string errMsgStr)
    signal sigSetRemPswInfo(string errMsgStr, string errTypeStr, bool isRemPsw, string jsonUserInfo)
    signal sigSetLoginPicCodeUrl(string strPicUrl)
    signal sigSetLoginQRCodeUrl(string strPicUrl, string strQrCode)
    signal sigSetLoginPicPuzzle(string strData)
    signal sigGetSmsCode(bool bSuccess, string strMessage)
    signal sigCheckPuzzle(bool bResult, string data)
    signal sigReplyMobileBinding(bool bSuccess, string strData)
    signal sigUserDataChangePwd(string errMsgStr, string errTypeStr, string userId, string newPassword)
    signal sigUserDataChangeInfo(string errMsgStr, string errTypeStr, string userId, string userNickName,
                                 string logoLocalUrl)
    signal sigUserDataCropLogo(string logoImage)
    signal sigRegisterResult(bool bSuccess, string strMsg)
    signal sigShowSavePannel(string strText)
    signal sigSetAddOneFavorInfo(string errMsgStr, string errTypeStr, int dataType, int includedItemPageNum,
                                 int pageTotalNum, string jsonMediaInfo, bool isSucess)
    signal sigSetDelOneFavorInfo(string errMsgStr, string errTypeStr, string mediaIdStr, int dataType,
                                 bool isSucess, string vsetId)
    // The user-center lists.
    signal sigSetHistoryInfo(string errMsgStr, string errTypeStr, int dataType, string jsonHistoryInfo)
    signal sigSetAddHistoryInfo(string errMsgStr, string errTypeStr, string jsonMediaInfo, bool isSucess)
    signal sigSetDeleteHistoryInfo(string errMsgStr, string errTypeStr, string mediaId, bool isSucess)
    signal sigSetDeleteAllHistoryInfo(string errMsgStr, string errTypeStr, bool isSucess)
    signal sigSetUpdateHistoryInfo(string errMsgStr, string errTypeStr, string mediaIdStr, string mediaTimeStr,
                                   bool isSucess)
    signal sigSetFavorInfo(string errMsgStr, string errTypeStr, int nDataType, int pageCurrentNum, int pageTotalNum,
                           string jsonMedia)
    signal sigSetDelAllInfo(string errMsgStr, string errTypeStr, bool isSucess)
    signal sigBookMediaData(string errMsgStr, string errTypeStr, string jsonMediaData)
    signal sigAddOneBookMediaData(string errMsgStr, string errTypeStr, string jsonMediaData)
    signal sigDeleteOneBookMediaData(string errMsgStr, string errTypeStr, string mediaId)
    signal sigDeleteAllBookMediaData(string errMsgStr, string errTypeStr)
    signal sigUserInfo(string strUserInfo)
    signal sigCancelThirdLogin()
    signal sigBookMediaPlayUpdate(string errMsgStr, string errTypeStr, string mediaId, string mediaInfo)

    property bool logged: false
    property string searchAddress: "http://127.0.0.1:9/search"
    // Addresses by URL type; a type without one gets searchAddress.
    property var mainUrls: ({})
    property string defaultLoginType: "1"
    property bool paymentEnabled: true
    property bool userAuthenticated: true
    // The web views' answers: the runner of the web cases sets the guard and the profile.
    property string guardSource: ""
    property var privateProfile: null
    property string firstPage8: "[]"
    property string paymentInfo: ""
    property string bookProgramAnswer: ""
    property var socialUrls: ({})

    function reqGetAutoLogInfo() { record("reqGetAutoLogInfo", []); }
    function downloadFailureText(code) { return "reason " + code; }
    function reqIsLoad() { record("reqIsLoad", []); return logged; }
    function reqNotAllowLoad(nType) { record("reqNotAllowLoad", [nType]); }
    function reqClearCookies() { record("reqClearCookies", []); }
    function reqSetFeedbackClick(clicked) { record("reqSetFeedbackClick", [clicked]); }
    function reqGetMainUrl(urlType) {
        record("reqGetMainUrl", [urlType]);
        return mainUrls[urlType] !== undefined ? mainUrls[urlType] : searchAddress;
    }
    function reqLoginDialogShow(isModal) { record("reqLoginDialogShow", [isModal]); }
    function getDefaultLoginType() { record("getDefaultLoginType", []); return defaultLoginType; }
    function reqGetRemPswUserInfo() { record("reqGetRemPswUserInfo", []); }
    function reqLogin(userName, psw, isRePsw, isAutoLogin, userPicCode) {
        record("reqLogin", [userName, psw, isRePsw, isAutoLogin, userPicCode]);
    }
    function reqLoginPicCode() { record("reqLoginPicCode", []); }
    function reqLoginQRCode() { record("reqLoginQRCode", []); }
    function reqCheckQRStatus(data) { record("reqCheckQRStatus", [data]); }
    function reqLoginPicVerifition() { record("reqLoginPicVerifition", []); }
    function reqLoginCheckPuzzle(data) { record("reqLoginCheckPuzzle", [data]); }
    function reqLoginSmsCode(data) { record("reqLoginSmsCode", [data]); }
    function reqLoginQuickSms(data) { record("reqLoginQuickSms", [data]); }
    function reqMobileBinding(data) { record("reqMobileBinding", [data]); }
    function reqLoginFromQQ(nType, bPlayer) { record("reqLoginFromQQ", [nType, bPlayer]); }
    function reqLoginFromWeiBo(nType, bPlayer) { record("reqLoginFromWeiBo", [nType, bPlayer]); }
    function reqLoginFromWeiXin(nType, bPlayer) { record("reqLoginFromWeiXin", [nType, bPlayer]); }
    function reqRegisterWidget(nType, bPlayer) { record("reqRegisterWidget", [nType, bPlayer]); }
    function reqUserCenterForgetPwd() { record("reqUserCenterForgetPwd", []); }
    function reqOpenUrlWithBrower(url) { record("reqOpenUrlWithBrower", [url]); }
    function reqTopbarSaveMedia(save) { record("reqTopbarSaveMedia", [save]); }
    function getVipPaymentStatus() { record("getVipPaymentStatus", []); return paymentEnabled; }
    function bUserAuth() { record("bUserAuth", []); return userAuthenticated; }
    function setPaymentUserInfo(json) { record("setPaymentUserInfo", [json]); }
    function reqLogout(userId) { record("reqLogout", [userId]); }
    function reqSavePageClearSaveNum() { record("reqSavePageClearSaveNum", []); }
    function reqUserDataChangePwd(userId, newPwd, oldPwd) { record("reqUserDataChangePwd", [userId, newPwd, oldPwd]); }
    function reqGetHistoryData(dataType) { record("reqGetHistoryData", [dataType]); }
    function reqDeleteHistoryData(mediaId) { record("reqDeleteHistoryData", [mediaId]); }
    function reqDeleteAllHistoryData() { record("reqDeleteAllHistoryData", []); }
    function reqGetFavData(dataType, page, pageSize) { record("reqGetFavData", [dataType, page, pageSize]); }
    function reqDeleteOneFavData(mediaId, dataType, vsetId) {
        record("reqDeleteOneFavData", vsetId === undefined ? [mediaId, dataType] : [mediaId, dataType, vsetId]);
    }
    function reqDeleteAllFavDate() { record("reqDeleteAllFavDate", []); }
    function reqBookMediaData() { record("reqBookMediaData", []); }
    function reqDeleteAllBookMediaData() { record("reqDeleteAllBookMediaData", []); }
    function reqIsRunBookTimer() { record("reqIsRunBookTimer", []); }
    function webBridgeGuardScript() { return guardSource; }
    function privateWebProfile() { record("privateWebProfile", []); return privateProfile; }
    function reqFirstPage8History() { record("reqFirstPage8History", []); return firstPage8; }
    function reqIsBookProgram(item) { record("reqIsBookProgram", [item]); return bookProgramAnswer; }
    function getH5UserInfo() { record("getH5UserInfo", []); }
    function getPaymentUserInfo() { record("getPaymentUserInfo", []); return paymentInfo; }
    function reqInitCookie() { record("reqInitCookie", []); }
    function reqGetQQLoginUrl() { record("reqGetQQLoginUrl", []); return socialUrls.qq || ""; }
    function reqGetWeiBoLoginUrl() { record("reqGetWeiBoLoginUrl", []); return socialUrls.weibo || ""; }
    function reqGetWeiXinLoginUrl() { record("reqGetWeiXinLoginUrl", []); return socialUrls.weixin || ""; }
    function reqQQLoginFunction(url) { record("reqQQLoginFunction", [url]); }
    function reqWeiBoLoginFunction(url) { record("reqWeiBoLoginFunction", [url]); }
    function reqWeiXinLoginFunction(url) { record("reqWeiXinLoginFunction", [url]); }

    // The player page.
    signal sigThirdLoginSuccess()
    function reqAddHistoryData(record_) { record("reqAddHistoryData", [record_]); }
    function reqAddCurrentMediaInfo(id, time, length) { record("reqAddCurrentMediaInfo", [id, time, length]); }
    function reqClearSelectDownVideoInfo() { record("reqClearSelectDownVideoInfo", []); }

    // Programme bookings of the side panel.

    function reqUserDataChangeInfo(userId, nickName, logoUrl) { record("reqUserDataChangeInfo", [userId, nickName, logoUrl]); }
    // The model writes the crop and answers inside the call; empty: the crop fails silently.
    property string cropAnswerPath: ""
    function reqUserDataCropLogo(source, imgW, imgH, cx, cy, cropW, cropH) {
        record("reqUserDataCropLogo", [source, imgW, imgH, cx, cy, cropW, cropH]);
        if (cropAnswerPath !== "")
            sigUserDataCropLogo(cropAnswerPath);
    }
    function reqRegisterSmsCode(data) { record("reqRegisterSmsCode", [data]); }
    function regRegisterByPhoneNumber(data) { record("regRegisterByPhoneNumber", [data]); }
    function regRegisterByEmail(data) { record("regRegisterByEmail", [data]); }

    function reqAddOneBookMediaData(record_) { record("reqAddOneBookMediaData", [record_]); }
    function reqDeleteOneBookMediaData(id) { record("reqDeleteOneBookMediaData", [id]); }
}
