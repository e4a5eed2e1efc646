import QtQuick 2.5
import "../common"

// Stand-in until the player's message box is built.
StandInPage {
    standInName: "KtMessageBox.qml"
    property string text: ""
    property string secondText: ""
    property var isSuccess: null
    property int toastInterval: 0

    function open(message) {
        text = message === undefined || message === null ? "" : message;
        isOpen = true;
    }
}
