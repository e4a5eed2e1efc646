import QtQuick 2.5
import "../common"

// Stand-in until the password dialog is built; it asks the user for the old password itself.
StandInPage {
    standInName: "DialogModifyUserPassword.qml"
    property string userId: ""
}
