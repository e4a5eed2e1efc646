import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// The no-broadcast-rights message, shown exactly while the media has no rights.
Rectangle {
    id: root

    signal haveNoConpyright()

    objectName: "copyrightPanel"
    width: 700
    height: 200
    color: "black"
    visible: false

    Text {
        id: message
        objectName: "copyrightMessage"
        anchors.fill: parent
        anchors.margins: 20
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        color: "#FFFFFF"
        font.pixelSize: 16
        text: "当前节目没有版权"
    }
    Connections {
        target: media_server
        function onIsHaveCopyRightChanged() {
            if (media_server.isHaveCopyRight) {
                root.visible = false;
                return;
            }
            pc_server.stopNoReturn();
            message.text = cm_server.getCopyrightPublicInfo(media_server.mediaType, media_server.getCurrentChannel());
            root.visible = true;
            root.haveNoConpyright();
        }
        function onSigPlayerStatusChanged(nStatus) {
            if (nStatus === TOOLKIT.ENUM.OPEN_MEDIA)
                root.visible = false;
        }
    }
}
