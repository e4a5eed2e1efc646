import QtQuick 2.5
import UrlManager 1.0
import "../javascript/ToolKit.js" as TOOLKIT
import "../javascript/UrlUtil.js" as URLUTIL
import "../control"
import "../vipdialog"

// Buying without leaving the player: the service's payment page with the buyer's membership
// line and the order's payment polling, and the membership-card activation beside it.
Item {
    id: root
    objectName: "buyChargePackageDialog"

    // 2: membership (avatar, nick name and membership line shown), 1: one video.
    property int payKind: 2
    property bool isOpen: false
    property bool cardOpen: false
    property string orderNumber: ""
    property int pollInterval: 5000
    property int resultInterval: 2000
    property url webPageSource: "qrc:/qml/webpage/OrvaWebPage.qml"
    property string redeemText: "立即兑换"
    readonly property bool polling: pollTimer.running
    readonly property var userInfo: typeof rootApp !== "undefined" && rootApp ? rootApp.m_userInfoModel : null
    readonly property string vipLine: userInfo ? membershipLine(userInfo.m_vipOrderStatus, userInfo.m_vipValidTime,
                                                                userInfo.m_bIsAutoPay) : ""
    property var __closeCallback: null
    property var __okCallback: null

    signal closing()

    function membershipLine(status, validTime, autoPay) {
        var date = Qt.formatDate(new Date(Number(validTime)), "yyyy-MM-dd");
        if (status === 1)
            return "非星河卡用户";
        if (status === 3)
            return date + "星河卡已过期";
        if (status === 2)
            return date + (autoPay ? " 自动续费" : " 到期");
        return "";
    }
    function _Open(upperNode, iCloseCallback, iBuyOrActivateOkCallback, iOnUpperNodeChangedCallback, vipOrSinglePayFlag) {
        if (upperNode && root.parent !== upperNode) {
            root.parent = upperNode;
            if (iOnUpperNodeChangedCallback)
                iOnUpperNodeChangedCallback();
        }
        payKind = vipOrSinglePayFlag === 1 ? 1 : 2;
        __closeCallback = iCloseCallback ? iCloseCallback : null;
        __okCallback = iBuyOrActivateOkCallback ? iBuyOrActivateOkCallback : null;
        cardOpen = false;
        isOpen = true;
    }
    // Whoever closes the dialog, and however, ends the polling of its order.
    function close() {
        stopPolling();
        retention.close();
        var was = isOpen || cardOpen;
        isOpen = false;
        cardOpen = false;
        if (was)
            closing();
    }
    function startPolling(orderInfo) {
        if (orderInfo === undefined || orderInfo === null || String(orderInfo) === "" || !isOpen)
            return;
        orderNumber = String(orderInfo);
        pollTimer.restart();
    }
    function stopPolling() {
        pollTimer.stop();
        orderNumber = "";
    }
    function parsed(strData) {
        try {
            var data = JSON.parse(strData);
            return data !== null && typeof data === "object" ? data : {};
        } catch (e) {
            return {};
        }
    }
    function showResult(text, viceText, ok) {
        if (typeof rootApp !== "undefined" && rootApp && rootApp._ShowMessageBox)
            rootApp._ShowMessageBox(root.parent, text, viceText, ok, resultInterval);
    }
    function reportPaid() {
        pa_server.replyPaymentStatus(JSON.stringify({ "sessionId": pa_server.getPlaySessionId() }));
    }
    function paymentReplied(bSuccess, strData) {
        if (!pollTimer.running)
            return;
        var reply = parsed(strData);
        var status = reply.data && typeof reply.data === "object" ? reply.data.status : "";
        if (bSuccess !== true || Number(reply.code) !== 10000 || (status !== "SUCCESS" && status !== "success"))
            return;
        stopPolling();
        reportPaid();
        showResult("购买成功", null, true);
        if (__okCallback)
            __okCallback();
    }
    function openCardActivation() {
        stopPolling();
        isOpen = false;
        cardCode.text = "";
        cardVerify.text = "";
        agreement.checked = false;
        redeemText = "立即兑换";
        cardOpen = true;
    }
    function closeCardActivation() {
        cardOpen = false;
        isOpen = true;
    }
    // Why the card cannot be redeemed yet: both numbers first, then the agreement.
    function redeemMissing() {
        if (cardCode.text === "" || cardVerify.text === "")
            return "请输入服务码和验证码";
        return "请先阅读并接受服务协议";
    }
    function redeem() {
        if (redeemText !== "立即兑换")
            return;
        redeemText = "正在兑换, 请稍后..";
        pa_server.reqCanelCard(cardCode.text, cardVerify.text);
    }
    // The service's text between its first "===" and the next one (or the end).
    function failureText(message) {
        var text = message === undefined || message === null ? "" : String(message);
        var at = text.indexOf("===");
        if (at < 0)
            return text;
        var rest = text.substring(at + 3);
        var next = rest.indexOf("===");
        return next < 0 ? rest : rest.substring(0, next);
    }
    function cardReplied(bSuccess, strData) {
        if (redeemText === "立即兑换")
            return;
        redeemText = "立即兑换";
        var reply = parsed(strData);
        if (bSuccess !== true || Number(reply.code) !== 10000) {
            showResult("激活失败", failureText(reply.message), false);
            return;
        }
        showResult("激活成功", null, true);
        reportPaid();
        if (__okCallback)
            __okCallback();
    }
    function openAgreement(urlType) {
        var address = uc_server.reqGetMainUrl(urlType);
        if (URLUTIL.isWebAddress(address))
            uc_server.reqOpenUrlWithBrower(address);
    }

    anchors.fill: parent
    visible: isOpen || cardOpen || retention.isOpen
    z: 50
    onVisibleChanged: {
        if (!visible)
            stopPolling();
    }

    Timer {
        id: pollTimer
        objectName: "paymentPollTimer"
        interval: root.pollInterval
        repeat: true
        running: false
        onTriggered: pa_server.reqCheckPaymentStatus(root.orderNumber)
    }

    Connections {
        target: pa_server
        ignoreUnknownSignals: true
        function onSigReplyPaymentStatus(bSuccess, strData) {
            root.paymentReplied(bSuccess, strData);
        }
        function onSigReplyCancelCard(bSuccess, strData) {
            root.cardReplied(bSuccess, strData);
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onWheel: wheel.accepted = true
    }
    Rectangle {
        anchors.fill: parent
        color: "#66000000"
    }

    Rectangle {
        id: buyPanel
        objectName: "buyPanel"
        anchors.centerIn: parent
        width: 500
        height: 472
        radius: 6
        color: "#1F1F1F"
        visible: root.isOpen

        Item {
            id: top
            width: parent.width
            height: 64

            ComCircleImage {
                id: avatar
                objectName: "buyerAvatar"
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                width: 36
                height: 36
                visible: root.payKind === 2
                sourceImage: root.userInfo && URLUTIL.isWebAddress(root.userInfo.m_userAvatarImgUrl)
                             ? root.userInfo.m_userAvatarImgUrl : ""
            }
            Column {
                anchors.left: avatar.right
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                visible: root.payKind === 2
                spacing: 4
                ComText {
                    objectName: "buyerNickName"
                    width: 260
                    isMouseEnable: false
                    size: TOOLKIT.STYLE.font_size_14
                    color: TOOLKIT.STYLE.COLOR_BASE_WHITE
                    text: root.userInfo ? root.userInfo.m_userNickName : ""
                }
                ComText {
                    objectName: "vipStateText"
                    isMouseEnable: false
                    size: TOOLKIT.STYLE.font_size_12
                    color: TOOLKIT.STYLE.app_dialog_text_color
                    text: root.vipLine
                }
            }
            ComText {
                objectName: "activateLink"
                anchors.right: closeButton.left
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                size: TOOLKIT.STYLE.font_size_13
                color: "#0A84FF"
                normalColor: "#0A84FF"
                hoverColor: TOOLKIT.STYLE.COLOR_BASE_WHITE
                clickedColor: "#0A84FF"
                cursorShape: Qt.PointingHandCursor
                text: "星河卡激活"
                onEmitClick: root.openCardActivation()
            }
            CloseCross {
                id: closeButton
                objectName: "buyCloseButton"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                crossColor: root.payKind === 1 ? TOOLKIT.STYLE.app_dialog_text_color : TOOLKIT.STYLE.COLOR_BASE_WHITE
                onClicked: retention._Open(function () {
                    var leave = root.__closeCallback;
                    root.close();
                    if (leave)
                        leave();
                })
            }
        }

        Rectangle {
            anchors.top: top.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 12
            color: TOOLKIT.STYLE.color_web_page_background

            Loader {
                id: webLoader
                objectName: "paymentWebLoader"
                anchors.fill: parent
                active: root.isOpen
                source: root.webPageSource
                onLoaded: {
                    if (item.url !== undefined)
                        item.url = uc_server.reqGetMainUrl(UrlManager.USER_PAYMENT_URL);
                    if (item.sigStartCheckPaymentStatus)
                        item.sigStartCheckPaymentStatus.connect(root.startPolling);
                }
            }
        }
    }

    Rectangle {
        id: cardPanel
        objectName: "cardActivationDialog"
        anchors.centerIn: parent
        width: 500
        height: 326
        radius: 6
        color: "#1F1F1F"
        visible: root.cardOpen

        ComText {
            objectName: "cardTitle"
            x: 24
            y: 20
            isMouseEnable: false
            size: TOOLKIT.STYLE.font_size_16
            color: TOOLKIT.STYLE.COLOR_BASE_WHITE
            text: "星河卡激活"
        }
        CloseCross {
            objectName: "cardCloseButton"
            anchors.right: parent.right
            anchors.rightMargin: 16
            y: 20
            crossColor: TOOLKIT.STYLE.COLOR_BASE_WHITE
            onClicked: root.closeCardActivation()
        }

        Column {
            x: 50
            y: 70
            width: 400
            spacing: 16

            LineEditEx {
                id: cardCode
                objectName: "cardCodeInput"
                width: parent.width
                height: 36
                placeholderText: "请输入服务码"
                inputMethodHints: Qt.ImhDigitsOnly
                validator: RegExpValidator { regExp: /[0-9]*/ }
            }
            LineEditEx {
                id: cardVerify
                objectName: "cardVerifyInput"
                width: parent.width
                height: 36
                placeholderText: "请输入验证码"
                inputMethodHints: Qt.ImhDigitsOnly
                validator: RegExpValidator { regExp: /[0-9]*/ }
            }
            Row {
                spacing: 6
                Rectangle {
                    id: agreement
                    objectName: "agreementCheck"
                    property bool checked: false
                    width: 14
                    height: 14
                    radius: 2
                    anchors.verticalCenter: parent.verticalCenter
                    color: checked ? "#0A84FF" : "transparent"
                    border.color: checked ? "#0A84FF" : TOOLKIT.STYLE.app_dialog_text_color
                    Text {
                        anchors.centerIn: parent
                        visible: agreement.checked
                        color: "white"
                        font.pixelSize: 11
                        text: "✓"
                    }
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -4
                        cursorShape: Qt.PointingHandCursor
                        onClicked: agreement.checked = !agreement.checked
                    }
                }
                ComText {
                    isMouseEnable: false
                    size: TOOLKIT.STYLE.font_size_12
                    color: TOOLKIT.STYLE.app_dialog_text_color
                    text: "已阅读并接受"
                }
                ComText {
                    objectName: "monthlyAgreementLink"
                    size: TOOLKIT.STYLE.font_size_12
                    color: "#0A84FF"
                    normalColor: "#0A84FF"
                    hoverColor: TOOLKIT.STYLE.COLOR_BASE_WHITE
                    clickedColor: "#0A84FF"
                    cursorShape: Qt.PointingHandCursor
                    text: "《连续包月协议》"
                    onEmitClick: root.openAgreement(UrlManager.USER_CONTINUOUS_MONTHLY_CONTRACT)
                }
                ComText {
                    objectName: "serviceAgreementLink"
                    size: TOOLKIT.STYLE.font_size_12
                    color: "#0A84FF"
                    normalColor: "#0A84FF"
                    hoverColor: TOOLKIT.STYLE.COLOR_BASE_WHITE
                    clickedColor: "#0A84FF"
                    cursorShape: Qt.PointingHandCursor
                    text: "《凯途网星河卡服务协议》"
                    onEmitClick: root.openAgreement(UrlManager.KETU_MEMBER_SERVICE_ARGREEMENT)
                }
            }
        }

        MessageBoxButton {
            id: redeemButton
            objectName: "redeemButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 36
            width: 200
            height: 36
            radius: 18
            highlighted: enabled
            enabled: agreement.checked && cardCode.text !== "" && cardVerify.text !== ""
            label: root.redeemText
            onClicked: root.redeem()
        }
        // The greyed button still answers a click: it says what is missing.
        MouseArea {
            objectName: "redeemHint"
            anchors.fill: redeemButton
            enabled: !redeemButton.enabled
            onClicked: root.showResult(root.redeemMissing(), null, false)
        }
    }

    RecoveryPaymentDialog {
        id: retention
    }
}
