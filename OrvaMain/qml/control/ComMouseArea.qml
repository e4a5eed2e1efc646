import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// Turns drags at the edges of a frameless window into resize requests. The zone is fixed
// where the pointer came in; how offsets move the window is the receiver's business.
MouseArea {
    id: root

    property int nMargins: 3
    property int nWidth: parent ? parent.width : 0
    property int nHeight: parent ? parent.height : 0
    property bool isEndableSetSize: false
    property int resizeFlg: -1
    property int tempClickedX: 0
    property int tempClickedY: 0

    signal resetAppSize(int offsetX, int offsetY, int offsetW, int offsetH, bool isPositiveX, bool isPositiveY)
    signal resetSizeEnd()

    function setCursorShape(mousex, mousey, wndx, wndy, wndw, wndh, wndborder) {
        if (isEndableSetSize)
            return;
        var b = wndborder;
        var x = mousex;
        var y = mousey;
        var left = x < wndx + b;
        var right = x > wndx + wndw - b;
        var top = y < wndy + b;
        var bottom = y > wndy + wndh - b;
        var midX = wndx + b < x && x < wndx + wndw - b;
        var midY = wndy + b < y && y < wndy + wndh - b;
        var E = TOOLKIT.ENUM;
        var zone;
        var shape;
        if (left && midY) { zone = E.RESIZE_FLAG_LEFT; shape = Qt.SizeHorCursor; }
        else if (right && midY) { zone = E.RESIZE_FLAG_RIGHT; shape = Qt.SizeHorCursor; }
        else if (midX && top) { zone = E.RESIZE_FLAG_UP; shape = Qt.SizeVerCursor; }
        else if (midX && bottom) { zone = E.RESIZE_FLAG_DOWN; shape = Qt.SizeVerCursor; }
        else if (left && top) { zone = E.RESIZE_FLAG_LEFTUP; shape = Qt.SizeFDiagCursor; }
        else if (right && bottom) { zone = E.RESIZE_FLAG_RIGHTDOWN; shape = Qt.SizeFDiagCursor; }
        else if (right && top) { zone = E.RESIZE_FLAG_RIGHTUP; shape = Qt.SizeBDiagCursor; }
        else if (left && bottom) { zone = E.RESIZE_FLAG_LEFTDOWN; shape = Qt.SizeBDiagCursor; }
        else { zone = E.RESIZE_FLAG_CENTER; shape = Qt.ArrowCursor; }
        resizeFlg = zone;
        cursorShape = shape;
    }

    // offsetX, offsetY, offsetW, offsetH, isPositiveX, isPositiveY for a drag by dx, dy.
    function offsetsFor(zone, dx, dy) {
        var E = TOOLKIT.ENUM;
        switch (zone) {
        case E.RESIZE_FLAG_LEFT: return [dx, 0, -dx, 0, false, false];
        case E.RESIZE_FLAG_RIGHT: return [0, 0, dx, 0, true, true];
        case E.RESIZE_FLAG_UP: return [0, dy, 0, -dy, false, false];
        case E.RESIZE_FLAG_DOWN: return [0, 0, 0, dy, true, true];
        case E.RESIZE_FLAG_LEFTUP: return [dx, dy, -dx, -dy, false, false];
        case E.RESIZE_FLAG_RIGHTDOWN: return [0, 0, dx, dy, true, true];
        case E.RESIZE_FLAG_RIGHTUP: return [dx, dy, dx, -dy, true, false];
        case E.RESIZE_FLAG_LEFTDOWN: return [dx, dy, -dx, dy, false, true];
        default: return null;
        }
    }

    anchors.fill: parent
    hoverEnabled: true
    acceptedButtons: Qt.LeftButton

    onEntered: setCursorShape(mouseX, mouseY, 0, 0, nWidth, nHeight, nMargins)
    onExited: {
        if (!isEndableSetSize)
            cursorShape = Qt.ArrowCursor;
    }
    onPressed: {
        tempClickedX = mouse.x;
        tempClickedY = mouse.y;
        isEndableSetSize = true;
    }
    onReleased: {
        isEndableSetSize = false;
        resetSizeEnd();
    }
    onPositionChanged: {
        if (!isEndableSetSize)
            return;
        var o = offsetsFor(resizeFlg, mouse.x - tempClickedX, mouse.y - tempClickedY);
        if (o)
            resetAppSize(o[0], o[1], o[2], o[3], o[4], o[5]);
    }
}
