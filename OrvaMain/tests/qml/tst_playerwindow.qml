import QtQuick 2.5
import QtQuick.Window 2.2
import QtTest 1.1
import "standins"
import "qrc:/qml/control"

Item {
    id: scene
    width: 400
    height: 300

    CommonModelStandin { id: cm_server }

    // Two pages, each with a dialog: the main window's and another window's.
    Item {
        id: mainPage
        width: 200
        height: 150
        OrvaDialog { id: mainDialog }
        OrvaDialog { id: guideDialog; startsPlays: true }
    }
    Item {
        id: otherPage
        width: 200
        height: 150
        OrvaDialog { id: otherDialog }
    }

    TestCase {
        name: "PlayerWindow"
        when: windowShown

        function init() {
            for (var i = 0, list = [pc_server, media_server, pa_server, uc_server, cm_server]; i < list.length; ++i)
                list[i].clearCalls();
            cm_server.isMiniMode = false;
            cm_server.isFullScreen = false;
            cm_server.isAppTop = false;
            cm_server.isAppMax = false;
            pc_server.playstate = -1;
        }
        function make() {
            var c = Qt.createComponent("qrc:/qml/player/OrvaMiniPlayer.qml");
            compare(c.status, Component.Ready, c.errorString());
            var w = createTemporaryObject(c, scene);
            verify(w);
            w.page.clickWait = 50;
            return w;
        }
        function argsOf(model, name) {
            return model.callsOf(name).map(function (c) { return c.args; });
        }

        function test_window() {
            var w = make();
            compare(w.title, "凯途影音播放器");
            compare(w.visible, false);
            compare(w.width, 1156);
            compare(w.height, 686);
            compare(w.borderWidth, 3);
            verify(w.flags & Qt.FramelessWindowHint);
            verify(w.flags & Qt.WindowMinMaxButtonsHint);
            verify(w.flags & Qt.WindowSystemMenuHint);
            compare(cm_server.callsOf("reqGetSystemNormalSetting").length, 1);
            compare(cm_server.callsOf("reqGetSystemShortCutSetting").length, 1);
        }

        function test_shownBy_data() {
            return [
                { tag: "loading", fire: function () { pc_server.playstate = 11; } },
                { tag: "advert model", fire: function () { pa_server.sigActiveWindow(); } },
                { tag: "activate", fire: function () { cm_server.sigActiveMiniPlayer(); } },
                { tag: "show player", fire: function () { cm_server.sigShowPlayer(); } },
                { tag: "match tab", fire: function () { media_server.sigVSourceTypeChanged(38, "", false); } }
            ];
        }
        function test_shownBy(data) {
            var w = make();
            data.fire();
            tryCompare(w, "visible", true, 2000);
            compare(cm_server.callsOf("showPlayerWin").length, 1);
            compare(argsOf(cm_server, "setIsAppMax"), [[false]]);
            compare(argsOf(cm_server, "reqSetMiniPlayerTop"), [[true], [false]]);
        }

        function test_notShownByOtherKinds() {
            var w = make();
            media_server.sigVSourceTypeChanged(8, "", false);
            pc_server.playstate = 12;
            compare(w.visible, false);
        }

        function test_hiddenBy_data() {
            return [
                { tag: "hide", fire: function () { cm_server.sigHidePlayerWin(); } },
                { tag: "quit", fire: function () { cm_server.sigQuitOrva(); } }
            ];
        }
        function test_hiddenBy(data) {
            var w = make();
            cm_server.sigShowPlayerWin();
            tryCompare(w, "visible", true, 2000);
            data.fire();
            tryCompare(w, "visible", false, 2000);
        }

        function test_closing_data() {
            return [
                { tag: "normal", top: false, mini: false, how: "button" },
                { tag: "on top", top: true, mini: false, how: "button" },
                { tag: "compact", top: false, mini: true, how: "button" },
                { tag: "system close on top, compact", top: true, mini: true, how: "system" }
            ];
        }
        function test_closing(data) {
            var w = make();
            cm_server.isMiniMode = data.mini;
            cm_server.sigShowPlayer();
            tryCompare(w, "visible", true, 2000);
            cm_server.isAppTop = data.top;
            cm_server.clearCalls();
            if (data.how === "button")
                mouseClick(findChild(w.page, "closeButton"));
            else
                w.close();
            compare(pc_server.callsOf("stop").length, 1);
            compare(argsOf(cm_server, "reqSetNormalPlayerTop"), data.top ? [[false]] : []);
            compare(cm_server.callsOf("hidePlayerWin").length, 1);
            tryCompare(w, "visible", false, 2000);
        }

        function test_compactModeSizes() {
            var w = make();
            cm_server.sigShowPlayer();
            tryCompare(w, "visible", true, 2000);
            cm_server.setIsMiniMode(true);
            tryCompare(w, "width", 650, 2000);
            tryCompare(w, "height", 420, 2000);
            cm_server.setIsMiniMode(false);
            tryCompare(w, "width", 1156, 2000);
            tryCompare(w, "height", 686, 2000);
        }

        function test_moveByOffset() {
            var w = make();
            w.x = 100;
            w.y = 50;
            cm_server.sigMoveMiniPlayer(15, -5);
            compare(w.x, 115);
            compare(w.y, 45);
        }

        function test_edgeResize_data() {
            var desk = { "width": 1920, "height": 1040 };
            var at = function (x, y, w, h) { return { "x": x, "y": y, "width": w, "height": h }; };
            return [
                { tag: "right grows", edge: "r", start: at(0, 0, 1200, 700), cur: at(0, 0, 1210, 700), dx: 50, dy: 0, desk: desk, out: at(0, 0, 1250, 700) },
                { tag: "right below minimum", edge: "r", start: at(0, 0, 1200, 700), cur: at(0, 0, 1200, 700), dx: -200, dy: 0, desk: desk, out: at(0, 0, 1156, 700) },
                { tag: "right beyond desktop", edge: "r", start: at(0, 0, 1800, 700), cur: at(0, 0, 1800, 700), dx: 400, dy: 0, desk: desk, out: at(0, 0, 1920, 700) },
                { tag: "left grows and moves", edge: "l", start: at(100, 0, 1200, 700), cur: at(100, 0, 1200, 700), dx: -30, dy: 0, desk: desk, out: at(70, 0, 1230, 700) },
                { tag: "left at minimum stays", edge: "l", start: at(100, 0, 1160, 700), cur: at(100, 0, 1160, 700), dx: 40, dy: 0, desk: desk, out: at(100, 0, 1156, 700) },
                { tag: "bottom", edge: "b", start: at(0, 0, 1200, 700), cur: at(0, 0, 1200, 700), dx: 0, dy: 25, desk: desk, out: at(0, 0, 1200, 725) },
                { tag: "top moves", edge: "t", start: at(0, 100, 1200, 700), cur: at(0, 100, 1200, 700), dx: 0, dy: -20, desk: desk, out: at(0, 80, 1200, 720) },
                { tag: "already beyond the desktop", edge: "r", start: at(0, 0, 2000, 700), cur: at(0, 0, 2000, 700), dx: 10, dy: 0, desk: desk, out: at(0, 0, 2000, 700) },
                { tag: "compact minimum", edge: "rb", mini: true, start: at(0, 0, 700, 450), cur: at(0, 0, 700, 450), dx: -100, dy: -100, desk: desk, out: at(0, 0, 650, 420) }
            ];
        }
        function test_edgeResize(data) {
            var w = make();
            cm_server.isMiniMode = data.mini === true;
            compare(w.resizedGeometry(data.edge, data.start, data.cur, data.dx, data.dy, data.desk), data.out);
        }

        // A play that comes to the front on its own leaves a dialog the user has open in the
        // main window in front of it: the main window is brought back above the player.
        function test_openDialogStaysInFront_data() {
            return [
                { tag: "no dialog", open: [], hidden: false, raised: 0 },
                { tag: "a dialog in the main window", open: [mainDialog], hidden: false, raised: 1 },
                { tag: "opened and closed again", open: [mainDialog], close: true, hidden: false, raised: 0 },
                { tag: "a dialog of another window", open: [otherDialog], hidden: false, raised: 0 },
                { tag: "on a page hidden now", open: [mainDialog], hidden: true, raised: 0 },
                { tag: "a dialog that started the play", open: [guideDialog], hidden: false, raised: 0 }
            ];
        }
        function test_openDialogStaysInFront(data) {
            var w = make();
            w.mainPage = mainPage;
            for (var i = 0; i < data.open.length; ++i)
                data.open[i].open();
            if (data.close)
                mainDialog.close();
            mainPage.visible = !data.hidden;
            cm_server.clearCalls();
            pc_server.playstate = 11;
            tryCompare(w, "visible", true, 2000);
            compare(cm_server.callsOf("reqShowNormalOrva").length, data.raised);
            // The player still came to the front first, as it does for every play.
            compare(argsOf(cm_server, "reqSetMiniPlayerTop"), [[true], [false]]);
            mainDialog.close();
            otherDialog.close();
            guideDialog.close();
            mainPage.visible = true;
        }
    }
}
