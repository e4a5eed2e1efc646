import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../control"
import "../dialog"

// Notices and pop-ups that may show side by side; each but the advert starts fresh per request.
Item {
    id: root

    // The windows of its own that the boss key hid with the main scene, to be shown again.
    property var bossHidden: []

    function reload(loader, file) {
        loader.source = "";
        loader.source = Qt.resolvedUrl(file);
    }

    Loader {
        id: popAdLoader
        objectName: "popAdLoader"
        anchors.fill: parent
    }
    // The reminder and download notices watch their models for the whole run; they sit beside
    // the advert so that closing the advert never hides them.
    DialogBookMsg {
        id: bookNotice
        objectName: "bookNotice"
    }
    DialogDownMsg {
        id: downMsg
        objectName: "downloadNotice"
    }
    Loader {
        id: shutdownNoticeLoader
        objectName: "shutdownNoticeLoader"
        anchors.fill: parent
    }
    Loader {
        id: shortcutWarningLoader
        objectName: "shortcutWarningLoader"
        anchors.fill: parent
    }
    Loader {
        id: shutdownSettingWarningLoader
        objectName: "shutdownSettingWarningLoader"
        anchors.fill: parent
    }
    Loader {
        id: captureNoticeLoader
        objectName: "captureNoticeLoader"
        anchors.fill: parent
    }
    // What the program found wrong with the files it keeps for the user, one notice after
    // another until each has been confirmed.
    MessageBox {
        id: dataNotice
        objectName: "dataNotice"

        property var waiting: []

        function take() {
            var taken = [];
            try {
                taken = JSON.parse(cm_server.takeDataNotices());
            } catch (e) {
                TOOLKIT.UTIL.qlog("data notice: " + e);
            }
            waiting = waiting.concat(taken);
            showNext();
        }
        function showNext() {
            if (visible || waiting.length === 0)
                return;
            title = waiting[0].title;
            information = waiting[0].text;
            waiting = waiting.slice(1);
            show();
        }

        onEmitOk: showNext()
        Component.onCompleted: take()
    }
    Loader {
        id: downloadFailLoader
        objectName: "downloadFailLoader"

        property string reason: ""

        anchors.fill: parent
        active: false
        sourceComponent: MessageBox {
            title: "下载失败"
            information: downloadFailLoader.reason
        }
        onLoaded: item.show()
    }

    // The boss key hides the main scene, and this manager with it; the pop-up advert and the
    // notices are windows of their own, so they are hidden with it and come back with it.
    onVisibleChanged: {
        if (visible) {
            var shown = bossHidden;
            bossHidden = [];
            for (var i = 0; i < shown.length; ++i)
                shown[i].visible = true;
            return;
        }
        var windows = [popAdLoader.item, bookNotice, downMsg];
        var hidden = [];
        for (var j = 0; j < windows.length; ++j) {
            if (windows[j] && windows[j].visible) {
                windows[j].visible = false;
                hidden.push(windows[j]);
            }
        }
        bossHidden = hidden;
    }

    Connections {
        target: media_server
        ignoreUnknownSignals: true
        function onSigPopDataChanged() {
            if (cm_server.isFullScreen)
                return;
            popAdLoader.source = Qt.resolvedUrl("../ad/OrvaAdPop.qml");
            popAdLoader.visible = true;
        }
    }
    Connections {
        target: pa_server
        ignoreUnknownSignals: true
        function onSigCloseAd(adType) {
            if (adType !== TOOLKIT.ENUM.AD_POP)
                return;
            if (cm_server.bFreeWebengine())
                popAdLoader.source = "";
            else
                popAdLoader.visible = false;
        }
    }
    Connections {
        target: cm_server
        ignoreUnknownSignals: true
        function onSigShowShutDownComputerDialog() {
            root.reload(shutdownNoticeLoader, "../dialog/DialogShutDownComputerMsg.qml");
        }
        function onSigShowShotcutWarningDialog() {
            root.reload(shortcutWarningLoader, "../dialog/DialogShorcutWarningMsg.qml");
        }
        function onSigShutDownSettingWarnginDialog() {
            root.reload(shutdownSettingWarningLoader, "../dialog/DialogShutDownWarning.qml");
        }
        function onSigDataNoticesWaiting() {
            dataNotice.take();
        }
    }
    Connections {
        target: pc_server
        ignoreUnknownSignals: true
        function onSigCaptureSaved() {
            root.reload(captureNoticeLoader, "../dialog/DialogCaptureImage.qml");
        }
    }
    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigDownMediaLoadedSuccess(errTypeStr, errMsgStr, mediaId, mediaInfo) {
            if (errTypeStr !== "1")
                return;
            var info = null;
            try {
                info = JSON.parse(mediaInfo);
            } catch (e) {
                TOOLKIT.UTIL.qlog("download notice: " + e);
                return;
            }
            if (info)
                downMsg.showNotice(info.itemTitle === undefined ? "" : String(info.itemTitle),
                                   info.itemId === undefined ? "" : String(info.itemId));
        }
        function onSigDownloadfail(errMsgStr) {
            downloadFailLoader.reason = errMsgStr === "103" ? "磁盘空间已满" : uc_server.downloadFailureText(Number(errMsgStr));
            downloadFailLoader.active = false;
            downloadFailLoader.active = true;
        }
    }
}
