import QtQuick 2.5
import "../common"

// Stand-in until the login dialog is built.
StandInPage {
    standInName: "UserLoginDialog.qml"
    property bool bPlayer: false
}
