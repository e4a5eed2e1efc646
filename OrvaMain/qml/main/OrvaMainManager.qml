import QtQuick 2.5
import QtQuick.Controls 1.4
import UrlManager 1.0
import "../javascript/ToolKit.js" as TOOLKIT
import "../webpage"

// The two main pages, switched by the common model: the home web page and the user centre.
TabView {
    id: root

    property string webUrl: cm_server.reqWebMainAddress()
    property bool bHadShow: false
    property int userCenterTab: TOOLKIT.ENUM.ORVA_HISTORY_TAB
    property bool isUserClearTab: false
    // Asked at every switch until one finds a user logged in.
    property bool isAutoLoginSettled: false
    readonly property var webPage: mainTab.item
    readonly property var userCenter: usersTab.item

    frameVisible: false
    tabsVisible: false
    currentIndex: 0

    onVisibleChanged: {
        if (visible)
            bHadShow = true;
    }
    Component.onCompleted: {
        if (visible)
            bHadShow = true;
    }

    Tab {
        id: mainTab
        title: "mainpage"
        active: true
        OrvaWebPage {
            objectName: "homeWebPage"
            url: root.webUrl
        }
    }
    Tab {
        id: usersTab
        title: "usercenter"
        OrvaUserCenter {
            objectName: "userCenter"
            currentTab: root.userCenterTab
            isUserClearTab: root.isUserClearTab
        }
    }

    Connections {
        target: cm_server
        ignoreUnknownSignals: true
        function onSigCurrentTabChanged(maintab, type, url) {
            if (!root.isAutoLoginSettled) {
                if (uc_server.reqIsLoad())
                    root.isAutoLoginSettled = true;
                else
                    uc_server.reqGetAutoLogInfo();
            }
            if (maintab === TOOLKIT.ENUM.ORVA_MAINPAGE) {
                root.currentIndex = 0;
                // A switch without an address (the search button's) keeps the page shown.
                if (url !== "" && root.webPage)
                    root.webPage.url = url;
            } else if (maintab === TOOLKIT.ENUM.ORVA_USERCENTER) {
                root.userCenterTab = type;
                root.currentIndex = 1;
            }
            if (maintab !== TOOLKIT.ENUM.ORVA_USERCENTER)
                root.isUserClearTab = !root.isUserClearTab;
        }
        function onSigReqFreshPage() {
            if (!root.webPage)
                return;
            root.webPage.url = "";
            root.webPage.url = cm_server.reqWebMainAddress();
        }
        function onSigSearchInfo(strInfo) {
            if (strInfo === "" || !root.webPage)
                return;
            // The words are one encoded value, so "&", "#", "=" or "+" stay part of the search.
            var address = uc_server.reqGetMainUrl(UrlManager.SEARCH_WEB_URL) + "?keys=" + encodeURIComponent(strInfo);
            root.webPage.url = address;
            TOOLKIT.UTIL.qlog("search address " + address);
        }
    }
}
