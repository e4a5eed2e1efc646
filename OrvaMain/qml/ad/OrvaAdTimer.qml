import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// The advert countdown box: remaining seconds and a sound switch.
Rectangle {
    id: root

    property var m_invokedLoader
    property int m_toastInterval: -1
    property string soundState: "sound"
    readonly property alias text: countdown.text
    readonly property alias soundButton: soundBtn

    signal closeAdTimer()

    width: TOOLKIT.STYLE.AD_TIME_WIDTH
    height: TOOLKIT.STYLE.AD_TIME_HEIGHT
    color: "#222222"
    opacity: 0.6
    radius: 6

    function _Open(toastInterval, bShowToastIntervalText, midWhiteText, rightBtnText, iRightBtnTextClickedCallback) {
        m_toastInterval = toastInterval;
        visible = true;
    }

    Image {
        id: soundBtn
        objectName: "advertSoundButton"
        z: 99
        x: 5
        anchors.verticalCenter: parent.verticalCenter
        width: 17
        height: 17
        visible: countdown.text !== ""
        source: TOOLKIT.qrcFlg + "images/ad/adver_" + root.soundState
                + (soundArea.containsMouse ? "_hover.png" : "_normal.png")
        MouseArea {
            id: soundArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                root.soundState = root.soundState === "sound" ? "nosound" : "sound";
                pc_server.setAdMuted(root.soundState === "nosound");
            }
        }
    }

    Text {
        id: countdown
        objectName: "advertCountdown"
        anchors.left: soundBtn.right
        anchors.leftMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        color: "white"
        font.pixelSize: 12
        font.bold: true
        font.family: TOOLKIT.OS_STYLE.ORVA_FONT_FAMILY
        text: "广告剩余 " + root.m_toastInterval + " 秒"
        onTextChanged: root.width = 2 * 5 + 17 + 5 + contentWidth
        onContentWidthChanged: root.width = 2 * 5 + 17 + 5 + contentWidth
    }
}
