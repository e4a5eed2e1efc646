import QtQuick 2.5
import QtQuick.Window 2.2
import "../javascript/ToolKit.js" as TOOLKIT
import "../playercontrol"
import "../control/OpenPopups.js" as OPEN

// The player window: made once, hidden, by the main page; shown when a medium starts loading.
// Closing it stops playback and only hides it.
Window {
    id: root

    property string m_curPlayingVideoSessionId: ""
    property int m_curPlayingVideoVipFlag: -1
    property int tabViewType: 0
    property string matchTitle: ""
    // The main page, whose user model tells members apart.
    property var mainPage: null
    readonly property int borderWidth: 3
    readonly property int normalWidth: TOOLKIT.STYLE.PLAYER_MAIN_WIDTH
    readonly property int normalHeight: TOOLKIT.STYLE.PLAYER_MAIN_HEIGHT
    readonly property int miniWidth: TOOLKIT.STYLE.PLAYER_SEPARATE_WIDTH
    readonly property int miniHeight: TOOLKIT.STYLE.PLAYER_SEPARATE_HEIGHT
    readonly property alias page: playerPage

    function closeVipMessageBox() { playerPage.closeVipMessageBox(); }
    function closeChargePackageDialog() { playerPage.closeChargePackageDialog(); }

    function showWindowed() {
        if (cm_server.isAppMax) {
            root.showMaximized();
            return;
        }
        root.showNormal();
        cm_server.setIsAppMax(false);
        if (!cm_server.isAppTop) {
            // Up and down again: the window comes to the front without staying there.
            cm_server.reqSetMiniPlayerTop(true);
            cm_server.reqSetMiniPlayerTop(false);
        }
    }
    function showPlayer() {
        cm_server.showPlayerWin();
        root.visible = true;
        if (cm_server.isFullScreen)
            return;
        showWindowed();
        // Activation alone leaves an open window under the main window here: X11 raises only
        // on request (window managers refuse to let activation steal the front).
        root.raise();
        root.requestActivate();
        // A dialog the user has open in the main window stays in front: a play that (re)starts
        // on its own (a login, the end of a video) must not bury what the user is answering.
        if (root.mainPage && OPEN.anyOpenIn(root.mainPage))
            cm_server.reqShowNormalOrva();
    }
    function closePlayer() {
        playerPage.topBar.closePlayer();
    }
    function minimumSize() {
        return cm_server.isMiniMode ? Qt.size(miniWidth, miniHeight) : Qt.size(normalWidth, normalHeight);
    }
    // The window's geometry after an edge drag. edge holds "l", "r", "t" and/or "b"; start is
    // the geometry when the drag began, offset the mouse's movement; right and bottom edges
    // grow from the size at the start, left and top ones from the current size, moving the
    // window with them unless it sits at its minimum. Once beyond the desktop nothing changes.
    function resizedGeometry(edge, start, current, dx, dy, available) {
        var min = minimumSize();
        var r = { "x": current.x, "y": current.y, "width": current.width, "height": current.height };
        if (current.width > available.width || current.height > available.height)
            return r;
        if (edge.indexOf("r") >= 0)
            r.width = Math.min(available.width, Math.max(min.width, start.width + dx));
        if (edge.indexOf("l") >= 0) {
            r.width = Math.min(available.width, Math.max(min.width, current.width - dx));
            if (r.width !== min.width)
                r.x = current.x + dx;
        }
        if (edge.indexOf("b") >= 0)
            r.height = Math.min(available.height, Math.max(min.height, start.height + dy));
        if (edge.indexOf("t") >= 0) {
            r.height = Math.min(available.height, Math.max(min.height, current.height - dy));
            if (r.height !== min.height)
                r.y = current.y + dy;
        }
        return r;
    }
    function applyGeometry(g) {
        root.x = g.x;
        root.y = g.y;
        root.width = g.width;
        root.height = g.height;
    }

    objectName: "playerWindow"
    title: "凯途影音播放器"
    flags: Qt.platform.os === "osx"
           ? (Qt.Window | Qt.WindowFullscreenButtonHint)
           : (Qt.Window | Qt.FramelessWindowHint | Qt.WindowMinMaxButtonsHint | Qt.WindowSystemMenuHint)
    width: normalWidth
    height: normalHeight
    minimumWidth: cm_server.isMiniMode ? miniWidth : normalWidth
    minimumHeight: cm_server.isMiniMode ? miniHeight : normalHeight
    visible: false
    color: "#000000"

    onClosing: {
        close.accepted = false;
        root.closePlayer();
    }
    onVisibilityChanged: {
        if (visibility === Window.Windowed && cm_server.isAppMax && !cm_server.isFullScreen)
            root.showMaximized();
    }

    Component.onCompleted: {
        cm_server.reqGetSystemNormalSetting();
        // The keys the user saved, not the defaults: those come with the settings' "默认".
        cm_server.reqGetSystemShortCutSetting(false);
    }

    Rectangle {
        id: frame
        objectName: "playerBorder"
        // Sized by the window itself: the content item follows only once the platform reports it.
        width: root.width
        height: root.height
        color: "transparent"
        border.width: root.borderWidth
        border.color: playerPage.borderColor
        z: 1000
    }
    // The page lies inside the keys' scope: a key that no item of the page takes (everything
    // but a field's own typing) comes up to them.
    OrvaPlayerShortCut {
        id: keys
        width: root.width
        height: root.height
        focus: true

        OrvaPlayer {
            id: playerPage
            x: root.borderWidth
            y: root.borderWidth
            width: root.width - root.borderWidth * 2
            height: root.height - root.borderWidth * 2
            playerWindow: root
            mainPage: root.mainPage
        }
    }

    // Edge grips; the window is frameless outside macOS.
    Repeater {
        model: [
            { "edge": "l", "shape": Qt.SizeHorCursor }, { "edge": "r", "shape": Qt.SizeHorCursor },
            { "edge": "t", "shape": Qt.SizeVerCursor }, { "edge": "b", "shape": Qt.SizeVerCursor },
            { "edge": "rb", "shape": Qt.SizeFDiagCursor }
        ]
        delegate: MouseArea {
            property var start
            property point press
            objectName: "resizeGrip_" + modelData.edge
            z: 1001
            enabled: !cm_server.isFullScreen && root.visibility !== Window.Maximized
            cursorShape: modelData.shape
            x: modelData.edge === "r" || modelData.edge === "rb" ? root.width - root.borderWidth * 2 : 0
            y: modelData.edge === "b" || modelData.edge === "rb" ? root.height - root.borderWidth * 2 : 0
            width: modelData.edge === "t" || modelData.edge === "b" ? root.width : root.borderWidth * 2
            height: modelData.edge === "l" || modelData.edge === "r" ? root.height : root.borderWidth * 2
            onPressed: {
                start = { "width": root.width, "height": root.height };
                press = Qt.point(mouse.x, mouse.y);
            }
            onPositionChanged: {
                if (!pressed)
                    return;
                var screenSize = { "width": Screen.desktopAvailableWidth, "height": Screen.desktopAvailableHeight };
                root.applyGeometry(root.resizedGeometry(modelData.edge, start,
                                                        { "x": root.x, "y": root.y, "width": root.width, "height": root.height },
                                                        mouse.x - press.x, mouse.y - press.y, screenSize));
            }
        }
    }

    Connections {
        target: cm_server
        ignoreUnknownSignals: true
        function onSigShowPlayerWin() { root.visible = true; }
        function onSigHidePlayerWin() { root.visible = false; }
        function onSigQuitOrva() { root.visible = false; }
        function onSigActiveMiniPlayer() { root.showPlayer(); }
        function onSigShowPlayer() { root.showPlayer(); }
        function onSigMoveMiniPlayer(x, y) {
            root.x += x;
            root.y += y;
        }
        function onSigSetMiniPlayerTop() {
            if (cm_server.isAppTop)
                root.flags = root.flags | Qt.WindowStaysOnTopHint;
            else
                root.flags = root.flags & ~Qt.WindowStaysOnTopHint;
        }
        function onIsMiniModeChanged() {
            if (cm_server.isMiniMode) {
                root.showNormal();
                root.width = root.miniWidth;
                root.height = root.miniHeight;
            } else {
                root.width = root.normalWidth;
                root.height = root.normalHeight;
            }
        }
        function onIsFullScreenChanged() {
            if (cm_server.isFullScreen) {
                if (Qt.platform.os === "osx" && cm_server.isAppTop)
                    cm_server.reqSetMiniPlayerTop(false);
                root.showFullScreen();
            } else {
                root.showWindowed();
            }
        }
    }
    Connections {
        target: pc_server
        ignoreUnknownSignals: true
        function onPlaystateChanged() {
            if (pc_server.playstate === TOOLKIT.ENUM.LOADING_MEDIA_STATUS)
                root.showPlayer();
        }
    }
    Connections {
        target: pa_server
        ignoreUnknownSignals: true
        function onSigActiveWindow() { root.showPlayer(); }
    }
    Connections {
        target: media_server
        ignoreUnknownSignals: true
        function onSigVSourceTypeChanged(nVSourceType) {
            if (nVSourceType === TOOLKIT.ENUM.VST_MATCH_WEB)
                root.showPlayer();
        }
    }
}
