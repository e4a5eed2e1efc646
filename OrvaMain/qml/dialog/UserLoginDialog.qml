import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// The login dialog: the account view or the QR-code view, and the outside accounts below.
OrvaDialog {
    id: root

    property bool bPlayer: false
    // The switch shows the view the user can go to; the other one is on screen.
    property bool showAccountView: true
    readonly property alias accountView: accountView
    readonly property alias qrcodeView: qrcodeView

    signal emitLoginOk()
    signal sigClose()

    function showInfo(text) {
        busyLayer.visible = false;
        infoBox.dialogTitle = text;
        infoBox.open();
    }
    function outsideLogin(method, type) {
        var inPlayer = root.bPlayer;
        root.close();
        uc_server[method](type, inPlayer);
    }

    dialogWidth: 422
    dialogHeight: 520
    Component.onCompleted: showAccountView = uc_server.getDefaultLoginType() === "1"
    onOpening: {
        infoBox.close();
        busyLayer.visible = false;
        uc_server.reqGetRemPswUserInfo();
    }
    onClosing: busyLayer.visible = false

    Item {
        id: page
        width: root.dialogWidth
        height: root.dialogHeight

        AccoutLoginView {
            id: accountView
            objectName: "accountView"
            x: (parent.width - width) / 2
            y: 30
            height: parent.height - 30 - 120
            visible: root.showAccountView
            bPlayer: root.bPlayer
            puzzleHost: page
            onSigShowInfo: root.showInfo(text)
            onSigBusy: busyLayer.visible = on
            onSigCloseDialog: root.close()
        }
        QrcodeView {
            id: qrcodeView
            objectName: "qrcodeView"
            y: 30
            height: parent.height - 30 - 120
            visible: !root.showAccountView
            bPlayer: root.bPlayer
            onSigCloseDialog: root.close()
        }

        OrvaDialogHeader {
            id: header
            color: "transparent"
            onEmitClose: {
                root.close();
                root.sigClose();
            }
        }
        // Opposite the header's close button.
        ComImageButton {
            objectName: "viewSwitch"
            x: TOOLKIT.UTIL.isMac() ? parent.width - width : 0
            y: 0
            width: 46
            height: 46
            buttonImage: root.showAccountView ? "images/dialog/login_qrcode.png" : "images/dialog/login_account.png"
            onClicked: root.showAccountView = !root.showAccountView
        }

        Item {
            id: outside
            anchors.bottom: parent.bottom
            width: parent.width
            height: 120
            ComText {
                id: outsideTitle
                objectName: "outsideTitle"
                isMouseEnable: false
                anchors.horizontalCenter: parent.horizontalCenter
                y: 16
                text: "合作账户登录"
                size: 14
                color: "#B0B4BC"
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: outsideTitle.bottom
                anchors.topMargin: 16
                spacing: 34
                ComImageButton {
                    objectName: "qqButton"
                    width: 36
                    height: 36
                    buttonImage: "images/dialog/login_qq.png"
                    onClicked: root.outsideLogin("reqLoginFromQQ", TOOLKIT.ENUM.DIALOG_LOGIN_QQ)
                }
                ComImageButton {
                    objectName: "weiboButton"
                    width: 36
                    height: 36
                    buttonImage: "images/dialog/login_weibo.png"
                    onClicked: root.outsideLogin("reqLoginFromWeiBo", TOOLKIT.ENUM.DIALOG_LOGIN_WEIBO)
                }
                ComImageButton {
                    objectName: "weixinButton"
                    width: 36
                    height: 36
                    buttonImage: "images/dialog/login_weixin.png"
                    onClicked: root.outsideLogin("reqLoginFromWeiXin", TOOLKIT.ENUM.DIALOG_LOGIN_WEIXIN)
                }
            }
        }

        Rectangle {
            id: busyLayer
            objectName: "busyLayer"
            anchors.fill: parent
            z: 10
            visible: false
            color: "#80000000"
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onWheel: wheel.accepted = true
            }
            ComBusyIndicator {
                anchors.centerIn: parent
                running: busyLayer.visible
            }
        }

        UserDeleteDialog {
            id: infoBox
            objectName: "loginInfoBox"
            z: 30
            isInfoDialog: true
            dialogHeaderTitle: "登录"
            dialogTitle: ""
            onEmitDeleteConfirm: close()
        }
    }

    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigLogin(errMsgStr) {
            if (errMsgStr === "1")
                root.emitLoginOk();
        }
    }
}
