import QtQuick 2.5
import UrlManager 1.0
import "../control"
import "../webpage"
import "../javascript/ToolKit.js" as TOOLKIT

// The outside-account login (QQ, Weibo, WeChat) and the web registration, in a web view of the
// private profile. Every address the view reaches is shown to the service's return-page check.
OrvaDialog {
    id: root

    property int dialogType: TOOLKIT.ENUM.DIALOG_REGISTER
    property string dialogTitle: "注册"
    property string linkUrl: uc_server.reqGetMainUrl(UrlManager.THIRD_REGIST_URL)
    property int urlType: 0
    property string strUrl: ""
    property bool bPlayer: false
    readonly property alias webView: webPage
    // The type's table applies to changes by the opener, not to the type's first value.
    property bool __ready: false

    function applyType() {
        switch (dialogType) {
        case TOOLKIT.ENUM.DIALOG_REGISTER:
            dialogWidth = 640;
            dialogHeight = 638;
            dialogTitle = "注册";
            linkUrl = uc_server.reqGetMainUrl(UrlManager.THIRD_REGIST_URL);
            break;
        case TOOLKIT.ENUM.DIALOG_LOGIN_QQ:
            dialogWidth = 750;
            dialogHeight = 440;
            dialogTitle = "QQ登录";
            linkUrl = uc_server.reqGetQQLoginUrl();
            break;
        case TOOLKIT.ENUM.DIALOG_LOGIN_WEIBO:
            dialogWidth = 600;
            dialogHeight = 445;
            dialogTitle = "微博登录";
            linkUrl = uc_server.reqGetWeiBoLoginUrl();
            break;
        case TOOLKIT.ENUM.DIALOG_LOGIN_WEIXIN:
            dialogWidth = 500;
            dialogHeight = 600;
            dialogTitle = "微信登录";
            linkUrl = uc_server.reqGetWeiXinLoginUrl();
            break;
        default:
            TOOLKIT.UTIL.qlog("register or third log in type error");
            break;
        }
    }
    function showLink() {
        if (String(webPage.url) !== linkUrl)
            webPage.url = linkUrl;
    }
    function reportAddress(address) {
        switch (dialogType) {
        case TOOLKIT.ENUM.DIALOG_LOGIN_QQ:
            uc_server.reqQQLoginFunction(address);
            break;
        case TOOLKIT.ENUM.DIALOG_LOGIN_WEIBO:
            uc_server.reqWeiBoLoginFunction(address);
            break;
        case TOOLKIT.ENUM.DIALOG_LOGIN_WEIXIN:
            uc_server.reqWeiXinLoginFunction(address);
            break;
        default:
            break;
        }
    }

    dialogWidth: 640
    dialogHeight: 586
    backColor: TOOLKIT.STYLE.app_dialog_background_color
    Component.onCompleted: {
        uc_server.reqInitCookie();
        __ready = true;
        // An opener that gives the type at creation gets its table here.
        if (dialogType !== TOOLKIT.ENUM.DIALOG_REGISTER)
            applyType();
        showLink();
    }
    onDialogTypeChanged: {
        if (__ready)
            applyType();
    }
    // Set, not bound: the view moves on by itself (redirects, retries, the error page).
    onLinkUrlChanged: {
        if (__ready)
            showLink();
    }

    Rectangle {
        width: root.dialogWidth
        height: root.dialogHeight
        radius: 4
        color: "transparent"
        border.color: "#3A3E4A"
        border.width: 1
        OrvaDialogHeader {
            id: header
            objectName: "dialogHeader"
            width: parent.width
            height: 40
            headerTitle: root.dialogTitle
            titbleColor: TOOLKIT.STYLE.color_usercenter_login_register_title
            onEmitClose: root.close()
        }
        OrvaLoadWebPage {
            id: webPage
            objectName: "loadWebPage"
            anchors.top: header.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 1
            onUrlChanged: root.reportAddress(String(url))
            onNewViewRequested: {
                // The registration page's verify step opens in the browser as well.
                if (root.linkUrl === uc_server.reqGetMainUrl(UrlManager.THIRD_REGIST_URL))
                    uc_server.reqOpenUrlWithBrower(uc_server.reqGetMainUrl(UrlManager.THIRD_REFISTER_VERIFY_URL));
            }
            onEmitRegisterSuccess: {
                messageBox.information = msg;
                messageBox.show();
            }
        }
        MessageBox {
            id: messageBox
            objectName: "messageBox"
            title: "提示"
            onEmitOk: root.close()
            onEmitClose: root.close()
        }
    }
    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigCancelThirdLogin() {
            root.close();
        }
    }
}
