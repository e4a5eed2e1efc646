import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../usercenter/usernavgation"
import "../usercenter/userhistory"
import "../usercenter/usersave"
import "../usercenter/userbook"
import "../usercenter/userdownload"

// The user centre: its navigation bar over four pages, each loaded the first time it shows.
FocusScope {
    id: root

    property bool isFirstShow: true
    property int currentTab: TOOLKIT.ENUM.ORVA_HISTORY_TAB
    property bool isUserClearTab: false
    property int currentPage: TOOLKIT.ENUM.ORVA_HISTORY_TAB
    readonly property var __pageNames: {
        var names = {};
        names[TOOLKIT.ENUM.ORVA_HISTORY_TAB] = "history";
        names[TOOLKIT.ENUM.ORVA_SAVE_TAB] = "save";
        names[TOOLKIT.ENUM.ORVA_BOOK_TAB] = "book";
        names[TOOLKIT.ENUM.ORVA_DOWNLOAD_TAB] = "download";
        return names;
    }

    function switchPage(tab) {
        if (__pageNames[tab] === undefined)
            return;
        currentPage = tab;
        navigation.currentPageName = tab;
        var loaders = [historyLoader, saveLoader, bookLoader, downloadLoader];
        for (var i = 0; i < loaders.length; ++i)
            loaders[i].showPage(tab);
    }
    function requestLogin() {
        uc_server.sigLoginDialogShow(true);
    }
    function openDialog(loader, file, properties) {
        loader.setSource(Qt.resolvedUrl(file), properties);
        if (loader.item)
            loader.item.open();
    }
    function hiddenDialog() {
        media_server.setSPACEKeyEnable(false);
        if (passwordDialogLoader.item)
            passwordDialogLoader.item.close();
        if (profileDialogLoader.item)
            profileDialogLoader.item.close();
        navigation.resetToFirstPage();
        sharedDialogLoader.source = "";
    }

    implicitWidth: 1300
    implicitHeight: 700

    onCurrentTabChanged: switchPage(currentTab)
    Component.onCompleted: {
        uc_server.reqGetAutoLogInfo();
        switchPage(currentTab);
    }

    UserTaskManagerCom {
        id: navigation
        objectName: "userNavigation"
        width: parent.width
        height: 187
        onEmitNavToPage: root.switchPage(pageName)
        // The dialog asks for the current password itself; none is kept to hand on.
        onEmitChangePwd: root.openDialog(passwordDialogLoader, "../dialog/DialogModifyUserPassword.qml",
                                         { "userId": data_server.userId() })
        onEmitChangeLogo: root.openDialog(profileDialogLoader, "../dialog/DialogModifyUserData.qml",
                                          { "userId": data_server.userId(), "userNickName": userNickName,
                                            "userLogoUrl": userLogoUrl })
    }

    Item {
        id: pages
        anchors.top: navigation.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        // A page once loaded stays loaded; only the current one shows.
        component PageLoader: Loader {
            property int page: 0
            function showPage(tab) {
                if (tab === page)
                    active = true;
                visible = tab === page;
            }
            anchors.fill: parent
            active: false
            visible: false
        }

        PageLoader {
            id: historyLoader
            objectName: "userHistoryLoader"
            page: TOOLKIT.ENUM.ORVA_HISTORY_TAB
            active: true
            sourceComponent: UserHistoryPage {
                dlgLoader: sharedDialogLoader
                pageWidth: root.width - 10
                userName: navigation.userName
                userNickName: navigation.userNickName
                onEmitShowLoginDialog: root.requestLogin()
            }
        }
        PageLoader {
            id: saveLoader
            objectName: "userSaveLoader"
            page: TOOLKIT.ENUM.ORVA_SAVE_TAB
            sourceComponent: UserSavePage {
                dlgLoader: sharedDialogLoader
                pageWidth: root.width - 10
                userName: navigation.userName
                userNickName: navigation.userNickName
                onEmitShowLoginDialog: root.requestLogin()
            }
        }
        PageLoader {
            id: bookLoader
            objectName: "userBookLoader"
            page: TOOLKIT.ENUM.ORVA_BOOK_TAB
            sourceComponent: UserBookPage {
                dlgLoader: sharedDialogLoader
                pageWidth: root.width - 10
                userName: navigation.userName
                userNickName: navigation.userNickName
                onEmitShowLoginDialog: root.requestLogin()
            }
        }
        PageLoader {
            id: downloadLoader
            objectName: "userDownloadLoader"
            page: TOOLKIT.ENUM.ORVA_DOWNLOAD_TAB
            sourceComponent: KtUserCenterUserDownloadTabPage {
                dlgLoader: sharedDialogLoader
                pageWidth: root.width - 10
                userName: navigation.userName
                userNickName: navigation.userNickName
            }
        }
    }

    Loader {
        id: sharedDialogLoader
        objectName: "userCenterDialogLoader"
        anchors.fill: parent
        z: 10
    }
    Loader {
        id: passwordDialogLoader
        objectName: "passwordDialogLoader"
        anchors.fill: parent
        z: 11
    }
    Loader {
        id: profileDialogLoader
        objectName: "profileDialogLoader"
        anchors.fill: parent
        z: 11
    }

    Connections {
        target: cm_server
        ignoreUnknownSignals: true
        function onSigCurrentTabChanged(maintab, type) {
            if (maintab === TOOLKIT.ENUM.ORVA_USERCENTER)
                root.switchPage(type);
        }
    }
}
