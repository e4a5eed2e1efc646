import QtQuick 2.5
import "../common"

// The window's root until the real frame arrives: the signals the main window listens to.
ComItem {
    id: rootApp
    width: 1277
    height: 810

    signal showNormal()
    signal changeWindowSize()
    signal showMinimized()
    signal showMaximized()
    signal hideWindow()
    signal closeWindow()
    signal moveWindow(int x, int y)
    signal showMainWin()
}
