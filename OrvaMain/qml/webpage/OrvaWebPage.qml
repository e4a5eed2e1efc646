import QtQuick 2.5
import "../common"

// Stand-in until the embedded web page is built.
StandInPage {
    standInName: "OrvaWebPage.qml"
    property string url: ""
}
