import QtQuick 2.5
import QtQuick.Controls 1.4
import "../playerviewmodule/PanelUtil.js" as PANEL

// A picture tab: the picture at the tab's address, 300 wide with its aspect kept, scrolling.
Item {
    id: root

    property alias picture: image

    function initData(data) {
        var address = data && typeof data === "object" ? data.url : "";
        image.source = PANEL.picture(address, "");
    }

    ScrollView {
        anchors.fill: parent
        Image {
            id: image
            objectName: "tabImage"
            width: 300
            height: sourceSize.width > 0 ? sourceSize.height * width / sourceSize.width : 0
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
    }
}
