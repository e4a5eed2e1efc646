import QtQuick 2.5
import "../javascript/UrlUtil.js" as URLUTIL

// The floating icon advert: a picture that opens its address in the browser, and a close
// button that hides it until the next advert.
Item {
    id: root

    property string imageUrl: ""
    property string clickUrl: ""

    // Shows an advert; one without a web picture stays hidden.
    function showAdvert(image, click) {
        root.imageUrl = URLUTIL.isWebAddress(image) ? image : "";
        root.clickUrl = typeof click === "string" ? click : "";
        root.visible = root.imageUrl !== "";
    }

    width: 102
    height: 108
    visible: false

    Image {
        id: picture
        objectName: "iconAdPicture"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: 90
        height: 90
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        source: root.imageUrl
        MouseArea {
            objectName: "iconAdArea"
            anchors.fill: parent
            cursorShape: URLUTIL.isWebAddress(root.clickUrl) ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: {
                if (URLUTIL.isWebAddress(root.clickUrl))
                    uc_server.reqOpenUrlWithBrower(root.clickUrl);
            }
        }
        Rectangle {
            objectName: "iconAdFlag"
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            width: 26
            height: 14
            color: "#80000000"
            Text {
                anchors.centerIn: parent
                font.pixelSize: 9
                color: "white"
                text: "广告"
            }
        }
    }
    Image {
        objectName: "iconAdClose"
        anchors.top: parent.top
        anchors.right: parent.right
        width: 26
        height: 26
        source: closeArea.containsMouse ? "qrc:/images/controls/mf_close_hover.png"
                                        : "qrc:/images/controls/mf_close_normal.png"
        MouseArea {
            id: closeArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: root.visible = false
        }
    }
}
