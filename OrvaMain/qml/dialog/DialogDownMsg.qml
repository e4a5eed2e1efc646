import QtQuick 2.5
import "../common"

// Stand-in until the download notice is built.
StandInPage {
    standInName: "DialogDownMsg.qml"
    property string itemTitle: ""
    property string itemId: ""

    function showNotice(title, id) {
        itemTitle = title;
        itemId = id;
        open();
    }
}
