import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// The player's top bar: title, window buttons, share, download, favourite, keep on top and
// compact mode. Dragging it moves the player window.
Rectangle {
    id: root

    property int tabViewType: 0
    readonly property int matchPageType: 38
    property int clickWait: 300
    property string suffix: ""
    // Set by the favourite replies and by each medium's own mark; not a binding, which the
    // first reply would break, leaving the mark on for every item after.
    property bool isSaved: false
    property bool onTop: cm_server.isAppTop
    // The medium has opened (and, for on demand, its video): compact mode left gives its buttons
    // back.
    property bool mediaOpened: false
    property bool vodOpened: false

    signal clickedPlayer()
    signal doubleClickedPlayer()
    signal sigClosePlayer()

    function setTabViewType(type) { tabViewType = type; }
    function setShareVisible(shown) { shareBtn.visible = shown; }
    function isLiveKind() {
        var type = media_server.mediaType;
        return type === TOOLKIT.ENUM.MEDIA_LIVE || type === TOOLKIT.ENUM.MEDIA_TIMESHIFT;
    }
    function updateTitle(sfx) {
        suffix = sfx;
        var media = media_server.mediaTitleInfo;
        var channel = media_server.getChannelTitle();
        if (isLiveKind() && channel !== media) {
            if (tabViewType === matchPageType)
                title.text = channel + sfx;
            else
                title.text = channel + " " + media + sfx;
        } else {
            title.text = media + sfx;
        }
    }
    // What the medium's opening and the on-demand opening showed, had compact mode been off.
    function showMediaButtons() {
        var local = media_server.getIsLocalVideo();
        var mini = cm_server.isMiniMode;
        var type = media_server.mediaType;
        if (mediaOpened) {
            var shows = (type === TOOLKIT.ENUM.MEDIA_LIVE || type === TOOLKIT.ENUM.MEDIA_VOD) && !mini && !local;
            favouriteBtn.visible = shows;
            shareBtn.visible = shows;
        }
        if (vodOpened)
            downloadBtn.visible = !mini && !local;
    }
    function updateTopbarState(playstate) {
        switch (playstate) {
        case TOOLKIT.ENUM.LOADING_DATA_ERROR_STATUS:
        case TOOLKIT.ENUM.UNKNOW_STATUS:
        case TOOLKIT.ENUM.PLAY_ERROR:
        case TOOLKIT.ENUM.LOADING_MEDIA_STATUS:
        case TOOLKIT.ENUM.PLAY_END:
            mediaOpened = false;
            vodOpened = false;
            shareBtn.checked = false;
            downloadBtn.visible = false;
            favouriteBtn.visible = false;
            if (playstate === TOOLKIT.ENUM.LOADING_MEDIA_STATUS)
                updateTitle(" ");
            else if (playstate === TOOLKIT.ENUM.PLAY_END)
                updateTitle(" 已结束");
            else
                updateTitle("");
            break;
        case TOOLKIT.ENUM.OPEN_MEDIA:
            mediaOpened = true;
            showMediaButtons();
            updateTitle(" 视频加载中");
            break;
        case TOOLKIT.ENUM.PLAY_MEDIA:
            updateTitle("");
            break;
        case TOOLKIT.ENUM.STOP_MEDIA:
            mediaOpened = false;
            vodOpened = false;
            favouriteBtn.visible = false;
            downloadBtn.visible = false;
            updateTitle(" 已停止");
            break;
        case TOOLKIT.ENUM.PAUSE_MEDIA:
            updateTitle(" 已暂停");
            break;
        case TOOLKIT.ENUM.OPEN_AD_MEDIA:
            shareBtn.checked = false;
            break;
        case TOOLKIT.ENUM.OPEN_VOD_MEDIA:
            vodOpened = true;
            showMediaButtons();
            break;
        }
    }
    function closePlayer() {
        pc_server.stop();
        // A play still being asked for (the next video after an end) no longer matches its
        // answer, so it does not start in the closed window.
        pa_server.cleanSessionId();
        if (cm_server.isAppTop)
            cm_server.reqSetNormalPlayerTop(false);
        cm_server.hidePlayerWin();
        sigClosePlayer();
    }

    objectName: "topBar"
    height: 56
    color: Qt.rgba(0, 0, 0, TOOLKIT.ENUM.CONTROL_CONTAINER_OPACITY)

    MouseArea {
        id: dragArea
        objectName: "topBarDragArea"
        property point last
        property int clicks: 0
        anchors.fill: parent
        onPressed: last = Qt.point(mouse.x, mouse.y)
        onPositionChanged: {
            if (pressed)
                cm_server.reqMoveMiniPlayer(mouse.x - last.x, mouse.y - last.y);
        }
        onClicked: {
            clicks += 1;
            if (clicks >= 2) {
                clickTimer.stop();
                clicks = 0;
                root.doubleClickedPlayer();
            } else {
                clickTimer.restart();
            }
        }
        Timer {
            id: clickTimer
            interval: root.clickWait
            onTriggered: {
                dragArea.clicks = 0;
                root.clickedPlayer();
            }
        }
    }
    Text {
        id: title
        objectName: "topBarTitle"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: buttons.left
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "#FFFFFF"
        font.pixelSize: 14
    }
    Connections {
        target: media_server
        function onMediaTitleInfoChanged() {
            var channel = media_server.getChannelTitle();
            if (channel === "")
                title.text = media_server.mediaTitleInfo;
            else if (root.tabViewType === root.matchPageType)
                title.text = title.text + " " + channel;
            else
                title.text = channel + " " + media_server.mediaTitleInfo;
        }
    }
    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        // The status is the first argument; the second is only the model's message.
        function onSigSetAddOneFavorInfo(errMsgStr) { if (String(errMsgStr) === "1") root.isSaved = true; }
        function onSigSetDelOneFavorInfo(errMsgStr) { if (String(errMsgStr) === "1") root.isSaved = false; }
    }
    Connections {
        target: media_server
        ignoreUnknownSignals: true
        function onIsMediaSavedChanged() { root.isSaved = media_server.isMediaSaved; }
    }
    Connections {
        target: cm_server
        ignoreUnknownSignals: true
        function onIsMiniModeChanged() {
            if (!cm_server.isMiniMode)
                root.showMediaButtons();
        }
    }
    Component.onCompleted: root.isSaved = media_server.isMediaSaved
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        OrvaPlayerBarButton {
            id: shareBtn
            objectName: "shareButton"
            text: "分享"
            visible: false
            onEntered: cm_server.setInPopPannel(true)
            onExited: cm_server.setInPopPannel(false)
            onClicked: cm_server.reqTopbarShareMedia()
        }
        OrvaPlayerBarButton {
            id: downloadBtn
            objectName: "downloadButton"
            text: "下载"
            visible: false
            onClicked: {
                if (cm_server.isFullScreen)
                    cm_server.setIsFullScreen(false);
                if (!uc_server.reqIsLoad())
                    uc_server.reqNotAllowLoad(13);
                else
                    pa_server.reqShowDownLoadPage();
            }
        }
        OrvaPlayerBarButton {
            id: favouriteBtn
            objectName: "favouriteButton"
            text: "收藏"
            checked: root.isSaved
            visible: false
            onClicked: uc_server.reqTopbarSaveMedia(!root.isSaved)
        }
        OrvaPlayerBarButton {
            objectName: "topButton"
            text: "置顶"
            checked: root.onTop
            onClicked: cm_server.reqSetMiniPlayerTop(!root.onTop)
        }
        OrvaPlayerBarButton {
            id: compactBtn
            objectName: "compactButton"
            text: "精简模式"
            visible: !cm_server.isMiniMode && !cm_server.isFullScreen
            onClicked: cm_server.setIsMiniMode(true)
        }
        OrvaPlayerBarButton {
            objectName: "leaveCompactButton"
            text: "退出精简模式"
            visible: cm_server.isMiniMode
            onClicked: cm_server.setIsMiniMode(false)
        }
        OrvaPlayerBarButton {
            objectName: "mainWindowButton"
            text: "打开主界面"
            visible: !cm_server.isMiniMode
            onClicked: cm_server.reqShowNormalOrva()
        }
        OrvaPlayerBarButton {
            objectName: "closeButton"
            text: "×"
            onClicked: root.closePlayer()
        }
    }
}
