import QtQuick 2.5
import UrlManager 1.0
import "../../control"
import "../../javascript/ToolKit.js" as TOOLKIT
import "../../javascript/UrlUtil.js" as URLUTIL

// The top of the user centre: the account with its membership, the account buttons and the
// four list tabs. It keeps no password: whether one may be changed is the account type's call.
Rectangle {
    id: root

    property string userLogo: ""
    property string expiredTime: ""
    property string userName: ""
    property string userNickName: ""
    property string userType: ""
    property string periodValidity: ""
    property bool isAutoPay: false
    property int vipStatus: 1
    readonly property int pageHistory: TOOLKIT.ENUM.ORVA_HISTORY_TAB
    readonly property int pageSave: TOOLKIT.ENUM.ORVA_SAVE_TAB
    readonly property int pageBook: TOOLKIT.ENUM.ORVA_BOOK_TAB
    readonly property int pageDown: TOOLKIT.ENUM.ORVA_DOWNLOAD_TAB
    property int currentPageName: pageHistory
    property bool isLogin: false
    property bool isVip: false
    // Which tab is lit; only a click or a switch from outside moves it.
    property int highlightedTab: pageHistory
    readonly property string renewImage: {
        if (vipStatus === 2)
            return isAutoPay ? "images/usercenter/management_renew.png" : "images/usercenter/renew.png";
        if (vipStatus === 3)
            return "images/usercenter/renew_member.png";
        return "images/usercenter/open_member.png";
    }
    readonly property bool paymentEnabled: uc_server.getVipPaymentStatus()
    readonly property bool canChangePassword: userType === "1"

    signal emitShowLoginDialog()
    signal emitLogined()
    signal emitLogouted()
    signal emitChangePwd(string userId, string userPassword)
    signal emitChangeLogo(string userId, string userNickName, string userLogoUrl)
    signal emitNavToPage(int pageName)

    function resetToFirstPage() {
        navigate(pageHistory);
    }
    function navigate(tab) {
        highlightedTab = tab;
        if (tab === pageSave)
            uc_server.reqSavePageClearSaveNum();
        emitNavToPage(tab);
    }
    function clearAccount() {
        userName = "";
        userNickName = "";
        userLogo = "";
        userType = "";
        isLogin = false;
    }
    function applyVipInfo(text) {
        var info;
        try {
            info = JSON.parse(text);
        } catch (e) {
            console.warn("membership information unreadable");
            return;
        }
        if (!info || info.code !== 10000) {
            console.warn("membership information refused: " + text);
            return;
        }
        var status = 1;
        var list = info.data && Array.isArray(info.data.memberPayCardsRelationRespList)
                ? info.data.memberPayCardsRelationRespList : [];
        for (var i = 0; i < list.length; ++i) {
            var card = list[i];
            if (card && card.type === 2 && (card.orderStatus === 2 || card.orderStatus === 3)) {
                isAutoPay = card.isAutoPay === true;
                periodValidity = Qt.formatDate(new Date(Number(card.expiredTime)), "yyyy-MM-dd");
                status = card.orderStatus;
                break;
            }
        }
        vipStatus = status;
        isVip = status === 2;
        if (status === 2)
            expiredTime = isAutoPay ? "将于 " + periodValidity + " 自动续费" : "有效期至: " + periodValidity;
        else if (status === 3)
            expiredTime = "已过期  " + periodValidity;
        else
            expiredTime = "";
    }
    function renew() {
        uc_server.setPaymentUserInfo(JSON.stringify({ "vipFlag": "0" }));
        if (uc_server.bUserAuth()) {
            openPurchase();
            return;
        }
        if (typeof rootApp !== "undefined" && rootApp && rootApp.showAuthDialog)
            rootApp.showAuthDialog(openPurchase);
    }
    function openPurchase() {
        purchaseLoader.source = "qrc:/qml/player/KtBuyChargePackagePopupDialog.qml";
        var dialog = purchaseLoader.item;
        if (!dialog || !dialog._Open)
            return;
        var unload = function () { purchaseLoader.source = ""; };
        dialog._Open(root.parent, unload, unload, null);
    }

    color: "#1F2023"
    onCurrentPageNameChanged: {
        if (currentPageName === pageDown || currentPageName === pageHistory)
            highlightedTab = currentPageName;
    }
    Component.onCompleted: uc_server.reqGetRemPswUserInfo()

    ComRectButton {
        objectName: "loginButton"
        visible: !root.isLogin
        x: 40
        y: 40
        width: 150
        height: 40
        rectRadius: 20
        fontSize: 16
        text: "登录/注册"
        buttonNormalColor: "#0A84FF"
        textNormalColor: "white"
        onClicked: {
            uc_server.reqLoginDialogShow(true);
            root.emitShowLoginDialog();
        }
    }
    Item {
        objectName: "accountArea"
        visible: root.isLogin
        x: 40
        y: 20
        width: parent.width - 80
        height: 100
        ComCircleImage {
            id: picture
            objectName: "userPicture"
            width: 100
            height: 100
            // Only a web address is fetched; anything else shows the default figure.
            sourceImage: URLUTIL.isWebAddress(root.userLogo) ? root.userLogo : ""
        }
        Column {
            anchors.left: picture.right
            anchors.leftMargin: 20
            anchors.verticalCenter: picture.verticalCenter
            spacing: 10
            Row {
                spacing: 8
                ComText {
                    objectName: "nickName"
                    isMouseEnable: false
                    textFormat: Text.PlainText
                    text: root.userNickName
                    size: 18
                    color: root.isVip && root.paymentEnabled ? "#FFB48B" : "white"
                }
                ComImage {
                    objectName: "memberBadge"
                    visible: root.paymentEnabled
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    sourceImage: root.isVip ? "images/usercenter/vip.png" : "images/usercenter/novip.png"
                }
                ComIcon {
                    objectName: "editButton"
                    useAwesomeFont: true
                    anchors.verticalCenter: parent.verticalCenter
                    text: "\uf044"
                    size: 16
                    color: "white"
                    cursorShape: Qt.PointingHandCursor
                    onEmitClick: root.emitChangeLogo(root.userName, root.userNickName, root.userLogo)
                }
            }
            Row {
                spacing: 12
                visible: root.paymentEnabled
                ComText {
                    objectName: "membershipLine"
                    isMouseEnable: false
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.expiredTime
                    size: 12
                    color: "#A0A0A0"
                }
                ComText {
                    objectName: "cardCentreLink"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "卡片中心>"
                    size: 12
                    color: "#0A84FF"
                    cursorShape: Qt.PointingHandCursor
                    onEmitClick: {
                        var url = uc_server.reqGetMainUrl(UrlManager.USER_VIP_MEMBER_CENTER);
                        if (URLUTIL.isWebAddress(url))
                            uc_server.reqOpenUrlWithBrower(url);
                    }
                }
                ComImageButton {
                    objectName: "renewButton"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 88
                    height: 28
                    buttonImage: root.renewImage
                    onClicked: root.renew()
                    ComText {
                        isMouseEnable: false
                        anchors.centerIn: parent
                        text: root.vipStatus === 2 ? (root.isAutoPay ? "管理续费" : "立即续费")
                                                   : (root.vipStatus === 3 ? "续费会员" : "开通会员")
                        size: 12
                        color: "white"
                    }
                }
            }
        }
        Column {
            anchors.right: parent.right
            anchors.verticalCenter: picture.verticalCenter
            spacing: 12
            ComRectButton {
                objectName: "passwordButton"
                visible: root.canChangePassword
                width: 100
                height: 30
                rectRadius: 15
                fontSize: 14
                text: "修改密码"
                buttonNormalColor: "#3A3E4A"
                textNormalColor: "white"
                onClicked: root.emitChangePwd(root.userName, "")
            }
            // Stands first in the column when the password button is hidden.
            ComRectButton {
                objectName: "logoutButton"
                width: 100
                height: 30
                rectRadius: 15
                fontSize: 14
                text: "退出登录"
                buttonNormalColor: "#3A3E4A"
                textNormalColor: "white"
                onClicked: uc_server.reqLogout("")
            }
        }
    }
    Row {
        objectName: "tabBar"
        anchors.bottom: parent.bottom
        x: 40
        height: 50
        spacing: 40
        Repeater {
            model: [
                { "tab": root.pageHistory, "text": "观看历史", "icon": "\uf1da", "name": "historyTab" },
                { "tab": root.pageSave, "text": "我的收藏", "icon": "\uf004", "name": "saveTab" },
                { "tab": root.pageBook, "text": "我的预约", "icon": "\uf073", "name": "bookTab" },
                { "tab": root.pageDown, "text": "我的下载", "icon": "\uf019", "name": "downloadTab" }
            ]
            UserCenterTabButton {
                objectName: modelData.name
                anchors.verticalCenter: parent.verticalCenter
                visible: modelData.tab !== root.pageDown || TOOLKIT.UTIL.isShowDownLoad()
                text: modelData.text
                iconText: modelData.icon
                barColor: root.color
                bAlawys: root.highlightedTab === modelData.tab
                onClicked: root.navigate(modelData.tab)
            }
        }
    }
    Loader {
        id: purchaseLoader
        objectName: "purchaseLoader"
    }
    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigLogin(errMsgStr, errTypeStr, userNameStr, userNickNameStr, userImgStr, userType, userPasswordStr) {
            if (errMsgStr !== "1") {
                root.clearAccount();
                return;
            }
            root.userName = userNameStr;
            root.userNickName = userNickNameStr;
            root.userLogo = userImgStr;
            root.userType = userType;
            root.isLogin = true;
            // A login changes no page (the user centre asks for it whenever it is created, on
            // whatever tab): the lit tab stays the one shown.
            root.emitLogined();
        }
        function onSigLogout(errMsgStr, errTypeStr, userId) {
            root.clearAccount();
            root.emitLogouted();
        }
        function onSigVipUserInfo(strVipUserInfo) {
            if (strVipUserInfo === "")
                return;
            root.applyVipInfo(strVipUserInfo);
        }
    }
}
