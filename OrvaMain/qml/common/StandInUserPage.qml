import QtQuick 2.5

// A user-centre page stand-in: what the user centre hands every page.
StandInPage {
    property var dialogLoader: null
    property int pageWidth: 0
    property string userName: ""
    property var showLoginDialog: null
}
