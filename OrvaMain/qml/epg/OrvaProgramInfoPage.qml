import QtQuick 2.5
import "../common"

// Stand-in until the programme page is built.
StandInPage {
    standInName: "OrvaProgramInfoPage.qml"
    property int vipFlag: 0
    property bool bPlayer: false
    property int nType: 0
}
