.pragma library

// The pages' dialogs that are open now, in every window: a window that comes to the front
// asks whether the user is busy with one elsewhere.

var open = [];

function opened(popup) {
    if (open.indexOf(popup) < 0)
        open.push(popup);
}

function closed(popup) {
    var at = open.indexOf(popup);
    if (at >= 0)
        open.splice(at, 1);
}

// Whether a dialog shows inside the item (a window's root page); one on a page that is hidden,
// or one the viewer starts plays from, does not count.
function anyOpenIn(root) {
    for (var i = 0; i < open.length; ++i) {
        if (!open[i].visible || open[i].startsPlays)
            continue;
        for (var item = open[i]; item; item = item.parent) {
            if (item === root)
                return true;
        }
    }
    return false;
}
