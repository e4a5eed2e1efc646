import QtQuick 2.5
import "../common"

// Stand-in until the profile dialog is built.
StandInPage {
    standInName: "DialogModifyUserData.qml"
    property string userId: ""
    property string userNickName: ""
    property string userLogoUrl: ""
}
