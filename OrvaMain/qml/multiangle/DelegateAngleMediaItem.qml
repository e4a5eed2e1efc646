import QtQuick 2.5
import "../playerviewmodule/PanelUtil.js" as PANEL

// An angle tile: its picture, title and membership badge; a click plays the angle.
DelegateAngleAbstract {
    id: root

    property var angle: ({})
    readonly property string guid: PANEL.text(angle.guid)
    readonly property string showImage: PANEL.textOnly(angle.showImage)
    readonly property string subscriptImage: PANEL.textOnly(angle.subscriptImage)
    readonly property string title: angle.title === undefined || angle.title === null ? "Title" : PANEL.text(angle.title)
    readonly property var type: angle.type === undefined || angle.type === null ? 0 : angle.type
    readonly property var sort: angle.sort
    readonly property int vipFlag: {
        var n = parseInt(PANEL.text(angle.vip_flag), 10);
        return isNaN(n) ? -1 : n;
    }
    readonly property string badge: {
        var fixed = PANEL.vipBadge(root.vipFlag);
        return fixed !== "" ? fixed : PANEL.picture(root.subscriptImage, "");
    }

    width: 128
    height: 72
    clip: true

    function play() {
        pa_server.reqMultiVideo(JSON.stringify({
            "userPageType": 2, "guid": root.guid, "title": root.title, "type": root.type,
            "vipFlag": root.vipFlag, "sourceType": 5
        }));
    }

    onEmitClick: play()

    Image {
        objectName: "fallbackPicture"
        anchors.fill: parent
        source: "qrc:/images/multiangle/defaultbg.png"
        visible: picture.status !== Image.Ready
    }
    Image {
        id: picture
        objectName: "anglePicture"
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        source: PANEL.picture(root.showImage, "")
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 34
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#00000000" }
            GradientStop { position: 1.0; color: "#AA000000" }
        }
    }
    Text {
        objectName: "angleTitle"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 4
        textFormat: Text.PlainText
        wrapMode: Text.WrapAnywhere
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: 12
        color: "white"
        text: root.title
    }
    Image {
        objectName: "angleBadge"
        anchors.top: parent.top
        anchors.right: parent.right
        width: 40
        height: 18
        source: root.badge
        visible: root.badge !== ""
    }
}
