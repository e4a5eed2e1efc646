import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// The least page the window frame loads until the real page is built: it says that it is a
// stand-in, opens and closes, and has the signals the frame connects.
Item {
    id: root

    property string standInName: ""
    property bool isOpen: false

    signal closing()
    signal sigClose()

    function open() {
        isOpen = true;
    }
    function close() {
        if (!isOpen)
            return;
        isOpen = false;
        closing();
    }

    Component.onCompleted: TOOLKIT.UTIL.qlog("stand-in " + standInName)
}
