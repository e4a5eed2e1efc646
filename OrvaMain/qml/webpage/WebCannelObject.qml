import QtQuick 2.5
import QtWebChannel 1.0
import Orva.qmlplugin 1.0
import "../javascript/ToolKit.js" as TOOLKIT
import "WebAddress.js" as WEB

// What the general pages may call in the application, wired to the context objects. The
// user's login data goes only to a page reached over https or on this machine.
OrvaWebObject {
    id: root

    // The address of the page the channel serves.
    property string pageUrl: ""

    signal sigUserInfo(string userInfo)
    signal sigStartCheckPaymentStatus(string orderInfo)

    function reqUserLogin() {
        if (!WEB.mayCarryLogin(pageUrl))
            return;
        if (cm_server.isLogined())
            uc_server.getH5UserInfo();
        else
            uc_server.reqNotAllowLoad(16);
    }
    function getPaymentUserInfo() {
        return WEB.mayCarryLogin(pageUrl) ? uc_server.getPaymentUserInfo() : "";
    }
    function startCheckPaymentStatus(orderInfo) {
        sigStartCheckPaymentStatus(orderInfo);
    }

    WebChannel.id: "interactObj"

    onSigPlayWebPageMedia: pa_server.reqPlayWebPageMedia(mediaInfo)
    onSigPlayVideoFromWeb: pa_server.changePlayerTabView(mediaInfo)
    onSigChangeLivePlayTab: cm_server.reqChangeCurrentTab(TOOLKIT.ENUM.ORVA_MAINPAGE, TOOLKIT.ENUM.ORVA_LIVEPLAY_TAB)
    onSigAddOneBookMediaData: uc_server.reqAddOneBookMediaData(mediainfo)
    onSigDeleteOneBookMediaData: uc_server.reqDeleteOneBookMediaData(mediainfo)
    onSigIsBookProgram: setIsBookProgramInfo(uc_server.reqIsBookProgram(itemData))
    onSigFirstPageHistory: setFirstPageHistory(uc_server.reqFirstPage8History())
    onSigPlayWebHistoryPageMedia: pa_server.reqPlayUserCenterMedia(mediainfo)
    onSigOpenUsercenterHistoryPage: cm_server.reqChangeCurrentTab(TOOLKIT.ENUM.ORVA_USERCENTER, TOOLKIT.ENUM.ORVA_HISTORY_TAB)
    onSigFeedback: cm_server.reqShowFeedBackDialog()
    onSigFreshPage: cm_server.reqFreshPage()
}
