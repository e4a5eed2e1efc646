import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../javascript/UrlUtil.js" as URLUTIL
import "../control"

// The user's picture, or the default one; an address that is not a web address is never loaded.
ComImageButton2 {
    id: root

    property string nickName: ""
    property string avatarUrl: ""
    readonly property string tipText: nickName !== "" ? nickName : "用户中心"

    buttonImage: URLUTIL.isWebAddress(avatarUrl) ? avatarUrl : "qrc:/images/titlebar/usercenter_n.png"

    onClicked: cm_server.reqChangeCurrentTab(TOOLKIT.ENUM.ORVA_USERCENTER, TOOLKIT.ENUM.ORVA_HISTORY_TAB)
    // The title bar loads on its own; a login that came first is asked for again.
    Component.onCompleted: {
        if (uc_server.reqIsLoad())
            uc_server.reqGetAutoLogInfo();
    }

    ComToolTip {
        objectName: "userCenterTip"
        showtip: root.tipText
        tipPos: TOOLKIT.ENUM.TOOLTIP_LEFT_DOWN
        visible: root.hovered
    }

    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigLogin(errMsgStr, errTypeStr, userNameStr, userNickNameStr, userImgStr) {
            if (errMsgStr !== "1")
                return;
            root.nickName = userNickNameStr;
            root.avatarUrl = userImgStr;
        }
        function onSigLogout() {
            root.nickName = "";
            root.avatarUrl = "";
        }
    }
}
