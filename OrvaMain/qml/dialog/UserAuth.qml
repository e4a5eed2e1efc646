import QtQuick 2.5
import "../common"

// Stand-in until the verification dialog is built.
StandInPage {
    standInName: "UserAuth.qml"
    signal sigMobileBindingSuccess()
}
