import QtQuick 2.5
import "../control"
import "../javascript/UrlUtil.js" as URLUTIL

// The QR-code view: while shown it polls the code's state and fetches a new code after the
// 59th poll, about two minutes after the last one.
LoginViewBase {
    id: root

    property string strQrCode: ""
    property alias pollInterval: pollTimer.interval
    property int pollCount: 0
    readonly property alias qrSource: qrImage.source

    onVisibleChanged: {
        pollCount = 0;
        if (visible) {
            uc_server.reqLoginQRCode();
            pollTimer.start();
        } else {
            pollTimer.stop();
        }
    }

    Text {
        objectName: "agreementText"
        x: (parent.width - width) / 2
        y: 10
        width: 342
        wrapMode: Text.WrapAnywhere
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.RichText
        font.pixelSize: 12
        color: "#B0B4BC"
        text: root.agreementText("打开凯途影音手机APP,扫描二维码登录，登录即代表同意")
        onLinkActivated: root.openAgreement(link)
    }
    Rectangle {
        id: square
        x: (parent.width - width) / 2
        y: 60
        width: 232
        height: 232
        color: "white"
        Image {
            id: qrImage
            objectName: "qrImage"
            anchors.centerIn: parent
            width: 190
            height: 190
        }
        ComImageButton {
            objectName: "qrRefreshButton"
            anchors.centerIn: parent
            width: 68
            height: 68
            visible: qrImage.status !== Image.Ready
            buttonImage: "images/dialog/refresh_big.png"
            onClicked: uc_server.reqLoginQRCode()
        }
    }
    ComText {
        objectName: "registerLink"
        anchors.right: square.right
        anchors.top: square.bottom
        anchors.topMargin: 10
        text: "注册账号"
        size: 12
        color: "#B0B4BC"
        cursorShape: Qt.PointingHandCursor
        onEmitClick: root.openRegistration()
    }

    Timer {
        id: pollTimer
        objectName: "qrPollTimer"
        interval: 2000
        repeat: true
        onTriggered: {
            uc_server.reqCheckQRStatus(root.strQrCode);
            root.pollCount += 1;
            if (root.pollCount > 58) {
                uc_server.reqLoginQRCode();
                root.pollCount = 0;
            }
        }
    }

    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigSetLoginQRCodeUrl(strPicUrl, strQrCode) {
            qrImage.source = typeof strPicUrl === "string" && strPicUrl !== "" ? URLUTIL.fileUrl(strPicUrl) : "";
            root.strQrCode = strQrCode;
        }
    }
}
