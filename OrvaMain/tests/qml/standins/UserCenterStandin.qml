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

    property bool logged: false
    property string searchAddress: "http://127.0.0.1:9/search"

    function reqGetAutoLogInfo() { record("reqGetAutoLogInfo", []); }
    function reqIsLoad() { record("reqIsLoad", []); return logged; }
    function reqNotAllowLoad(nType) { record("reqNotAllowLoad", [nType]); }
    function reqClearCookies() { record("reqClearCookies", []); }
    function reqSetFeedbackClick(clicked) { record("reqSetFeedbackClick", [clicked]); }
    function reqGetMainUrl(urlType) { record("reqGetMainUrl", [urlType]); return searchAddress; }
}
