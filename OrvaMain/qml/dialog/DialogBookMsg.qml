import QtQuick 2.5
import QtQuick.Window 2.2
import Orva.windows 1.0
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT
import "../usercenter/usercommon/UserRecords.js" as RECORDS

// The reminder of a booked programme, at the bottom right of the screen, in front of the
// program's other windows (a pop-up advert sits in the same corner). It stays until the viewer
// answers it or the programme has begun, and at least closeInterval. One window serves the
// whole run; a new reminder replaces the one shown.
Window {
    id: root

    property int closeInterval: 10000
    property string channelName: ""
    // The programme's start in service seconds; 0 when the reminder did not say.
    property real startTime: 0
    property string programmeTitle: ""
    property string scheduleId: ""

    function announce(mediaInfo) {
        var info = RECORDS.parseObject(mediaInfo);
        if (!info)
            return;
        channelName = RECORDS.text(info.scheduleChannel);
        programmeTitle = RECORDS.text(info.scheduleTitle);
        scheduleId = RECORDS.text(info.scheduleId);
        startTime = Number(RECORDS.text(info.scheduleStartTime)) || 0;
        x = pa_server.getScreenWidth() - width;
        y = pa_server.getScreenHeight() - height;
        show();
        raise();
        uc_server.reqIsRunBookTimer();
        closeTimer.interval = Math.max(closeInterval, untilStart());
        closeTimer.restart();
    }
    // Milliseconds until the programme begins by the service's clock, 0 once it has.
    function untilStart() {
        var now = Number(cm_server.reqGetServiceTime()) || 0;
        return startTime > 0 && now > 0 ? Math.max(0, (startTime - now) * 1000) : 0;
    }
    function watch() {
        cm_server.reqShowPlayer();
        // The channel plays live under its own name: the player names the programme on air.
        pa_server.reqPlayUserCenterMedia(RECORDS.reminderRequest(scheduleId, channelName));
        cm_server.reqShowMediaDetailTabPage();
        hideNotice();
    }
    function hideNotice() {
        closeTimer.stop();
        close();
    }

    width: 255
    height: 145
    flags: Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.Tool
    color: TOOLKIT.STYLE.app_dialog_background_color
    visible: false

    WindowAbove {
        window: root
    }
    Timer {
        id: closeTimer
        objectName: "closeTimer"
        interval: root.closeInterval
        onTriggered: root.close()
    }

    Item {
        id: header
        width: parent.width
        height: 30
        Image {
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            height: 18
            fillMode: Image.PreserveAspectFit
            source: "qrc:/images/common/mf_logo_small.png"
        }
        ComIcon {
            objectName: "closeButton"
            useAwesomeFont: true
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: "\uf00d"
            size: 12
            color: "white"
            cursorShape: Qt.PointingHandCursor
            onEmitClick: root.hideNotice()
        }
    }
    Column {
        x: 8
        anchors.top: header.bottom
        anchors.topMargin: 4
        width: 239
        spacing: 6
        ComText {
            isMouseEnable: false
            text: "订阅提示:"
            size: 13
            color: "white"
        }
        ComText {
            objectName: "channelLine"
            isMouseEnable: false
            width: 239
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            text: "您订阅的" + root.channelName + "即将播出:"
            size: 12
            color: "#A0A0A0"
        }
        ComText {
            objectName: "titleLink"
            width: 239
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: root.programmeTitle
            font.underline: true
            size: 13
            color: "#0A84FF"
            cursorShape: Qt.PointingHandCursor
            onEmitClick: root.watch()
        }
    }
    ComText {
        objectName: "watchLink"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        text: "收看"
        font.underline: true
        size: 13
        color: "#0A84FF"
        cursorShape: Qt.PointingHandCursor
        onEmitClick: root.watch()
    }

    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigBookMediaPlayUpdate(errMsgStr, errTypeStr, mediaId, mediaInfo) {
            if (errMsgStr === "1")
                root.announce(mediaInfo);
        }
    }
}
