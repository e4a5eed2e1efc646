import QtQuick 2.5

// Black behind the picture: the logo, or the play error with its code and a refresh button.
Rectangle {
    id: root

    readonly property var serviceCodes: ["V-4012", "V-4033", "V-4014", "V-4020", "V-4022"]
    property string errorCode: ""

    signal mouseActived()

    function setErrorCode(code) {
        errorCode = code || "";
        if (errorCode === "")
            return;
        var fromService = serviceCodes.indexOf(errorCode) >= 0;
        message.text = fromService ? cm_server.getExceptionInfo(errorCode) : "播放错误，请刷新重试";
        codeLine.text = fromService ? "" : "错误码:" + errorCode;
        codeLine.visible = !fromService;
        refresh.visible = !fromService;
    }

    objectName: "playerBackground"
    color: "black"

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onPositionChanged: root.mouseActived()
    }
    // The product's logo: nothing is loading here.
    Image {
        objectName: "backgroundLogo"
        anchors.centerIn: parent
        source: "qrc:/images/common/mf_logo.png"
        width: 200
        height: 40
        smooth: true
        opacity: 0.5
        visible: root.errorCode === ""
    }
    Column {
        anchors.centerIn: parent
        spacing: 12
        visible: root.errorCode !== ""
        Text { id: message; objectName: "errorMessage"; textFormat: Text.PlainText; color: "#FFFFFF"; font.pixelSize: 16; anchors.horizontalCenter: parent.horizontalCenter }
        Text { id: codeLine; objectName: "errorCode"; textFormat: Text.PlainText; color: "#A0A4AC"; font.pixelSize: 12; anchors.horizontalCenter: parent.horizontalCenter }
        OrvaPlayerBarButton {
            id: refresh
            objectName: "refreshButton"
            width: 116
            height: 36
            text: "刷 新"
            anchors.horizontalCenter: parent.horizontalCenter
            onClicked: pc_server.play()
        }
    }
}
