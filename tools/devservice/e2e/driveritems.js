.pragma library
.import QtQuick 2.5 as Quick

// Finding and looking at the program's items from an end-to-end driver.

// Depth first over the visual tree; windows are entered through their content item.
function find(item, test) {
    if (!item)
        return null;
    if (test(item))
        return item;
    var kids = item.contentItem && item.children === undefined ? [item.contentItem] : item.children;
    if (!kids)
        return null;
    for (var i = 0; i < kids.length; ++i) {
        var hit = find(kids[i], test);
        if (hit)
            return hit;
    }
    return null;
}

// Every item under `item` that passes the test, depth first.
function findAll(item, test) {
    var out = [];
    find(item, function (i) {
        if (test(i))
            out.push(i);
        return false;
    });
    return out;
}

// Of items laid out in one view, the first down its columns (the left column top to bottom,
// then the next), as the programme guide lists its day: a view's delegates are children in the
// order they were made, not as they read.
function firstDownColumns(items, view) {
    var best = null, bestAt = null;
    for (var i = 0; i < items.length; ++i) {
        var at = items[i].mapToItem(view.contentItem, 0, 0);
        if (!best || at.x < bestAt.x || (at.x === bestAt.x && at.y < bestAt.y)) {
            best = items[i];
            bestAt = at;
        }
    }
    return best;
}

function named(root, name) {
    return find(root, function (i) { return i.objectName === name; });
}

// Shown on screen: it and every parent visible.
function shown(item) {
    for (var i = item; i; i = i.parent) {
        if (!i.visible)
            return false;
    }
    return true;
}

// The item named so that is on screen, or null.
function shownNamed(root, name) {
    return find(root, function (i) { return i.objectName === name && shown(i); });
}

// A cell of a scrolled list may lie outside what the list shows: scroll it in first.
function inView(item) {
    for (var f = item.parent; f; f = f.parent) {
        if (f.contentY === undefined || f.height === undefined || f.contentItem === undefined)
            continue;
        var top = item.mapToItem(f, 0, 0).y;
        if (top >= 0 && top + item.height <= f.height)
            return true;
        f.contentY = Math.max(0, f.contentY + top - f.height / 2);
        return false;
    }
    return true;
}

// The main page is up: the dialog layer loaded and the start page gone.
function mainPageUp(root) {
    var dialogs = named(root, "dialogManagerLayer");
    var start = named(root, "startPageLayer");
    return dialogs !== null && dialogs.status === Quick.Loader.Ready && !(start && start.item && !start.item.finished);
}

// Asks the emulator (its origin) where the hole of the slide puzzle with the token is, then
// calls done with its x, or with -1 when the emulator does not know the puzzle.
function askPuzzleHole(origin, token, done) {
    var request = new XMLHttpRequest();
    request.onreadystatechange = function () {
        if (request.readyState !== XMLHttpRequest.DONE)
            return;
        var answer = null;
        try {
            answer = JSON.parse(request.responseText);
        } catch (e) {
        }
        done(request.status === 200 && answer && typeof answer.x === "number" ? answer.x : -1);
    };
    request.open("GET", origin + "/_dev/puzzle?token=" + encodeURIComponent(token));
    request.send();
}

// Presses the puzzle's grip, moves it in steps over the slider to `to` and releases it there;
// returns where the grip stood before the release. The first pixel only starts the drag: the
// grip follows from where the drag began.
function dragGrip(events, slider, to) {
    var grip = named(slider, "sliderGrip");
    var y = grip.height / 2;
    var from = grip.width / 2;
    events.mousePress(slider, from, y, Qt.LeftButton, Qt.NoModifier, -1);
    events.mouseMove(slider, from + 1, y, -1, Qt.LeftButton);
    var steps = 8;
    for (var i = 1; i <= steps; ++i)
        events.mouseMove(slider, from + 1 + to * i / steps, y, -1, Qt.LeftButton);
    var at = grip.x;
    events.mouseRelease(slider, from + 1 + to, y, Qt.LeftButton, Qt.NoModifier, -1);
    return at;
}
