import QtQuick 2.5
import "../common"

// Stand-in until the start page is built.
StandInPage {
    standInName: "OrvaStartPage.qml"
    anchors.fill: parent

    signal showMainPage()
    signal endStartPage()
}
