import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// One modal dialog at a time: a new request replaces the open one, and a dialog that closes
// leaves the loader empty.
Loader {
    id: root

    property bool isPlayerWinVisible: false

    function show(file, properties) {
        root.source = "";
        root.setSource(Qt.resolvedUrl(file), properties ? properties : {});
        if (root.item)
            root.item.open();
    }
    function empty() {
        root.source = "";
    }

    onLoaded: {
        var loaded = item;
        var drop = function () {
            if (root.item === loaded)
                root.empty();
        };
        if (loaded.closing)
            loaded.closing.connect(drop);
        // Windows of their own report their closing with this one.
        if (loaded.sigClose)
            loaded.sigClose.connect(drop);
    }

    Connections {
        target: po_server
        ignoreUnknownSignals: true
        function onSigMenuShowVersionCheckDialog() {
            root.show("../dialog/DialogSystemVersionCheck.qml");
        }
        function onSigMenuShowFeedbackDialog() {
            // A window of its own: it opens over the main page.
            root.show("../dialog/DialogFeedback.qml", { "overItem": root.parent });
        }
    }

    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigLoginDialogShow(isModal) {
            if (isModal)
                uc_server.reqSetFeedbackClick(false);
            root.show("../dialog/UserLoginDialog.qml", { "bPlayer": false });
            var dialog = root.item;
            if (dialog)
                dialog.sigClose.connect(function () {
                    if (root.item === dialog)
                        root.empty();
                });
        }
        function onSigLogin(errMsgStr) {
            if (errMsgStr === "1")
                root.empty();
        }
        function onSigLoadWarning(type) {
            if (type >= 13 && type <= 18)
                return;
            if (type === 2)
                root.show("../dialog/UserFeedbackWarningDialog.qml");
            else if (type === 11)
                root.show("../dialog/UserChatViewWarningDialog.qml", { "dialogTitle": "发布成功，通过审核之后才能显示！" });
            else if (type === 12)
                root.show("../dialog/UserChatViewWarningDialog.qml", { "dialogTitle": "回复成功，通过审核之后才能显示！" });
            else
                root.show("../dialog/UserLoadWarningDialog.qml");
        }
        function onSigRegisterThirdLoginShow(nType, bPlayer) {
            if (bPlayer)
                return;
            root.empty();
            if (nType === TOOLKIT.ENUM.DIALOG_REGISTER)
                root.show("../dialog/DialogRegister.qml");
            else
                root.show("../dialog/DialogRegisterThirdLogin.qml", { "dialogType": nType });
        }
    }

    Connections {
        target: cm_server
        ignoreUnknownSignals: true
        function onSigMenuShowSystemSettingDialog() {
            root.show("../dialog/DialogSystemSetting.qml");
        }
        function onSigMenuShowSystemAboutDialog() {
            root.show("../dialog/DialogSystemAbout.qml");
        }
        function onSigMenuShowSystemShutDownDialog() {
            root.show("../dialog/DialogSystemTimerShutDown.qml");
        }
        function onSigShowProgramInfoPage(bFromPlayer, strChannelId) {
            if (bFromPlayer)
                return;
            root.show("../epg/OrvaProgramInfoPage.qml", {
                "vipFlag": media_server.getChannelVipFlag(strChannelId), "bPlayer": false, "nType": 1 });
            cm_server.reqCloseBplayerAndType(true, 1);
        }
        function onSigHidePlayerWin() {
            root.isPlayerWinVisible = false;
        }
        function onSigShowPlayerWin() {
            root.isPlayerWinVisible = true;
        }
    }

    Connections {
        target: media_server
        ignoreUnknownSignals: true
        function onSigHaveNoNetworkOnReqData() {
            if (!root.isPlayerWinVisible)
                root.show("../dialog/DialogHaveNoNetworkTip.qml");
        }
    }

    Connections {
        target: pc_server
        ignoreUnknownSignals: true
        function onSigCloseWindow() {
            root.empty();
        }
    }
}
