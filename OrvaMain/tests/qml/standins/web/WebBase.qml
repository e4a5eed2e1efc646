import QtQuick 2.5

// The web view of the service's pages, as far as the side panel's web tabs use it: the address
// and the user information it is handed.
Item {
    property url url: ""
    property string userInfo: ""
    property bool hasBridge: false
    property bool isShowBusyIndicator: true
}
