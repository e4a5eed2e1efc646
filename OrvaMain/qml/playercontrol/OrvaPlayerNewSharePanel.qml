import QtQuick 2.5

// The share box: QR code and address of the current media, and a copy button.
Rectangle {
    id: root

    property string shareUrl: ""
    property string qrImage: ""

    function open(url) {
        shareUrl = url || "";
        copyBtn.text = "复制分享链接";
        visible = true;
    }

    objectName: "sharePanel"
    width: 390
    height: 203
    color: "#2B2C2E"
    radius: 4
    visible: false

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onExited: {
            if (!containsMouse)
                root.visible = false;
        }
    }
    Image {
        id: qr
        objectName: "shareQrCode"
        x: 20
        y: 20
        width: 110
        height: 110
        source: root.qrImage
    }
    Text {
        x: 20
        anchors.top: qr.bottom
        anchors.topMargin: 8
        text: "扫一扫\n手机进行分享"
        textFormat: Text.PlainText
        color: "#A0A4AC"
        font.pixelSize: 12
    }
    Column {
        x: 150
        y: 20
        width: root.width - 170
        spacing: 10
        Text { text: "视频地址"; textFormat: Text.PlainText; color: "#FFFFFF"; font.pixelSize: 12 }
        Rectangle {
            width: parent.width
            height: 28
            color: "#1B1B1B"
            clip: true
            TextInput {
                objectName: "shareAddress"
                anchors.fill: parent
                anchors.margins: 6
                readOnly: true
                selectByMouse: true
                text: root.shareUrl
                color: "#FFFFFF"
                font.pixelSize: 12
            }
        }
        OrvaPlayerBarButton {
            id: copyBtn
            objectName: "copyLinkButton"
            text: "复制分享链接"
            onClicked: {
                pa_server.setText(root.shareUrl);
                text = "复制成功，快去分享吧";
            }
        }
    }
}
