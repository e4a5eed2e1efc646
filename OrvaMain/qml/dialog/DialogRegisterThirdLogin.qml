import QtQuick 2.5
import "../common"

// Stand-in until the registration dialog is built.
StandInPage {
    standInName: "DialogRegisterThirdLogin.qml"
    property int dialogType: 0
}
