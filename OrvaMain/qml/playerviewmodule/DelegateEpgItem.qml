import QtQuick 2.5
import "PanelUtil.js" as PANEL

// A programme row of a live channel's day, with its action button (look back, live, share,
// book or booked). The live view sets the button's text; bookings change it only when the user
// center confirms them.
Item {
    id: root

    property string _startTime: ""
    property string _endTime: ""
    property string _title: ""
    property string channelName: ""
    property string channelId: ""
    property string vsetId: ""
    property string videoId: ""
    property string _isBook: "0"
    property var vipFlag: ""
    property bool bPlaying: false
    property bool bShowLoockbackBtn: true
    property string btnTitleText: ""
    readonly property string bookingId: startSeconds() > 0
        ? Qt.formatDateTime(new Date(startSeconds() * 1000), "yyyyMMddhhmm") + channelId : ""

    signal sigClicked(string _startTime)

    width: 300
    height: 46

    function startSeconds() { return parseInt(root._startTime, 10) || 0; }
    function endSeconds() { return parseInt(root._endTime, 10) || 0; }
    function clock(seconds) { return Qt.formatDateTime(new Date(seconds * 1000), "hh:mm"); }

    function book() {
        uc_server.reqAddOneBookMediaData(JSON.stringify({
            "id": root.bookingId,
            "channel": root.channelId,
            "program": root._title,
            "st": root._startTime,
            "et": root._endTime,
            "title": root.channelName,
            "url": ""
        }));
        media_server.refreshLiveBookStatus(root._startTime, root.channelId, true);
    }
    function cancelBooking() {
        root.btnTitleText = "预约";
        uc_server.reqDeleteOneBookMediaData(root.bookingId);
        media_server.refreshLiveBookStatus(root._startTime, root.channelId, false);
    }
    function act() {
        if (root.bPlaying && root.btnTitleText !== "分享")
            return;
        var now = Number(cm_server.reqGetServiceTime());
        var start = startSeconds();
        if (start > now) {
            if (root.btnTitleText === "预约")
                book();
            else if (root.btnTitleText === "已预约")
                cancelBooking();
            return;
        }
        if (now <= endSeconds() && root.btnTitleText === "分享") {
            cm_server.reqTopbarShareMedia();
            return;
        }
        root.sigClicked(root._startTime);
    }

    Rectangle {
        anchors.fill: parent
        color: area.containsMouse || root.bPlaying ? "#26282E" : "transparent"
    }
    Text {
        id: times
        objectName: "times"
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: root.bPlaying ? "#0089FF" : "#A0A4AC"
        text: clock(startSeconds()) + "-" + clock(endSeconds())
    }
    Rectangle {
        id: playingTag
        objectName: "playingTag"
        anchors.left: times.right
        anchors.leftMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        width: visible ? 44 : 0
        height: 18
        radius: 2
        color: "#E8403A"
        visible: root.bPlaying
        Text {
            anchors.centerIn: parent
            font.pixelSize: 11
            color: "white"
            text: "播放中"
        }
    }
    Image {
        id: chargeTag
        objectName: "chargeTag"
        anchors.left: playingTag.right
        anchors.leftMargin: visible ? 4 : 0
        anchors.verticalCenter: parent.verticalCenter
        width: visible ? 30 : 0
        height: 16
        source: PANEL.vipBadge(root.vipFlag)
        visible: source != ""
    }
    Text {
        objectName: "title"
        anchors.left: chargeTag.right
        anchors.leftMargin: 6
        anchors.right: action.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: root.bPlaying || area.containsMouse ? 18 : 14
        color: root.bPlaying ? "#0089FF" : "#D5D7DC"
        text: root._title
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
    }
    Rectangle {
        id: action
        objectName: "epgActionButton"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 64
        height: 24
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: actionArea.containsMouse ? "#0089FF" : "#55585F"
        visible: root.btnTitleText !== "" && (root.btnTitleText !== "回看" || root.bShowLoockbackBtn)
        Text {
            objectName: "epgActionText"
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: actionArea.containsMouse ? "#0089FF" : "#D5D7DC"
            text: root.btnTitleText
        }
        MouseArea {
            id: actionArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: root.act()
        }
    }

    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigAddOneBookMediaData(errMsgStr, errTypeStr, jsonMediaData) {
            if (errMsgStr !== "1" || root.bookingId === "")
                return;
            var data = typeof jsonMediaData === "string" ? PANEL.parse(jsonMediaData) : jsonMediaData;
            if (data && String(data.scheduleId) === root.bookingId) {
                root._isBook = "1";
                root.btnTitleText = "已预约";
            }
        }
        function onSigDeleteOneBookMediaData(errMsgStr, errTypeStr, mediaId) {
            if (errMsgStr === "1" && root.bookingId !== "" && mediaId === root.bookingId) {
                root._isBook = "0";
                root.btnTitleText = "预约";
            }
        }
        function onSigDeleteAllBookMediaData(errMsgStr, errTypeStr) {
            if (errMsgStr === "1" && root.btnTitleText === "已预约") {
                root._isBook = "0";
                root.btnTitleText = "预约";
            }
        }
    }
}
