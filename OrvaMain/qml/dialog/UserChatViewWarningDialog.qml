import QtQuick 2.5
import "../common"

// Stand-in until the comment notice is built.
StandInPage {
    standInName: "UserChatViewWarningDialog.qml"
    property string title: ""
}
