import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// The player from the keyboard, keys typed through the X server: a video from the home page,
// its window given the keyboard as a window manager does on a click; Space pauses and Space
// plays on, Right steps forward; the full-screen button, then Escape leaves full screen; the boss
// key hides the windows and brings the main one back. Then the title bar's menu opens the
// settings at their hot keys.
JourneyDriver {
    id: driver

    property real positionBefore: 0

    function control(name) {
        var item = part(name);
        return item && Items.shown(item) ? item : null;
    }
    // Presses the key on the keyboard, noted as "key" with what it is for.
    function press(chord, what, next) {
        note({ "event": "key", "what": what, "sent": e2e.pressKey(chord) });
        go(next);
    }

    function act() {
        switch (step) {
        case "start":
            expectPlay();
            clickHome("set-VS01", "vod", "vodPicture");
            return;
        case "vodPicture":
            awaitPicture("vod", "focus");
            return;
        case "focus":
            e2e.focusWindow(player);
            go("space");
            return;
        case "space":
            if (!player.active)
                return;
            press("space", "pause", "paused");
            return;
        case "paused":
            if (pc_server.playstate !== 19)
                return;
            note({ "event": "paused" });
            press("space", "resume", "resumed");
            return;
        case "resumed":
            if (pc_server.playstate !== 25)
                return;
            note({ "event": "resumed" });
            positionBefore = pc_server.position;
            press("Right", "forward", "stepped");
            return;
        case "stepped":
            if (pc_server.position < positionBefore + 10000)
                return;
            note({ "event": "stepped", "from": positionBefore, "to": pc_server.position });
            hover(part("pictureArea"));
            var button = control("fullScreenButton");
            if (!button)
                return;
            click(button, "fullScreen");
            go("fullScreen");
            return;
        case "fullScreen":
            if (!cm_server.isFullScreen || player.visibility !== 5)
                return;
            note({ "event": "fullScreen" });
            press("Escape", "leaveFullScreen", "windowed");
            return;
        case "windowed":
            if (cm_server.isFullScreen || player.visibility === 5)
                return;
            note({ "event": "windowed" });
            go("bossFromPlayer");
            return;
        // The boss key with the player focused hides every window; pressed again, with none of
        // the program's windows focused, it brings the main window back.
        case "bossFromPlayer":
            press("Alt+L", "bossHide", "bossHidden");
            return;
        case "bossHidden":
            if (player.visible || mainRoot.visible)
                return;
            note({ "event": "bossHidden" });
            press("Alt+L", "bossShow", "bossShown");
            return;
        case "bossShown":
            if (!mainRoot.visible)
                return;
            note({ "event": "bossShown", "player": player.visible });
            go("menu");
            return;
        case "menu":
            var menu = Items.shownNamed(mainRoot, "titleBarMenu");
            if (!menu)
                return;
            click(menu, "menu");
            go("settings");
            return;
        case "settings":
            var entry = Items.shownNamed(mainRoot, "titleBarMenu_settings");
            if (!entry)
                return;
            click(entry, "settings");
            go("hotKeyTab");
            return;
        case "hotKeyTab":
            var tab = Items.shownNamed(mainRoot, "hotKeyTab");
            if (!tab)
                return;
            click(tab, "hotKeyTab");
            go("hotKeys");
            return;
        case "hotKeys":
            var page = Items.shownNamed(mainRoot, "hotKeyPage");
            if (!page)
                return;
            note({ "event": "hotKeys", "play": Items.named(page, "hotKey0").text,
                   "boss": Items.named(page, "hotKey6").text });
            click(Items.shownNamed(mainRoot, "settingCloseButton"), "closeSettings");
            go("typeSearch");
            return;
        case "typeSearch":
            // Space is a letter where one types: the play key does not take it.
            var input = Items.shownNamed(mainRoot, "searchInput");
            if (!input)
                return;
            e2e.focusWindow(mainRoot);
            click(input, "searchBox");
            go("typing");
            return;
        case "typing":
            if (!Items.shownNamed(mainRoot, "searchInput").activeFocus)
                return;
            note({ "event": "typed", "sent": e2e.pressKey("a") && e2e.pressKey("space") && e2e.pressKey("b") });
            go("typed");
            return;
        case "typed":
            var box = Items.shownNamed(mainRoot, "searchInput");
            if (box.text.length < 3 && e2e.now() - stepStart < 3000)
                return;
            note({ "event": "searchText", "text": box.text });
            press("Alt+L", "bossHideMain", "bossMainHidden");
            return;
        // From the main window, while its search box has the keyboard, the key hides that window
        // and types nothing.
        case "bossMainHidden":
            if (mainRoot.visible)
                return;
            note({ "event": "bossMainHidden" });
            press("Alt+L", "bossShowMain", "bossMainShown");
            return;
        case "bossMainShown":
            if (!mainRoot.visible)
                return;
            note({ "event": "bossMainShown", "text": Items.shownNamed(mainRoot, "searchInput").text });
            go("end");
            return;
        case "end":
            finish("done");
            return;
        }
    }
}
