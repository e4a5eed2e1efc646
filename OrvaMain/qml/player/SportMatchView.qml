import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// A sports match that has not started or is followed in text: the teams with the countdown or
// the score. It steps aside whenever a live picture of the match can be shown.
Rectangle {
    id: root

    // Seconds before the start from which the live picture takes over.
    readonly property int liveLeadSeconds: 900
    property string matchTitle: ""
    property int gameStatus: 0
    property real startTime: 0
    property alias countdownInterval: countdown.interval

    function two(n) { return n < 10 ? "0" + n : "" + n; }
    // Hours are not wrapped: a match in two days shows 48 and more.
    function formatCountdown(seconds) {
        var s = Math.max(0, Math.floor(seconds));
        return two(Math.floor(s / 3600)) + ":" + two(Math.floor(s / 60) % 60) + ":" + two(s % 60);
    }
    function text(value, fallback) {
        return value === undefined || value === null ? fallback : String(value);
    }
    function refresh(param) {
        var match = null;
        try {
            match = typeof param === "string" ? JSON.parse(param) : param;
        } catch (e) {
            match = null;
        }
        if (!match || typeof match !== "object") {
            root.visible = false;
            return;
        }
        gameStatus = Number(match.gameStatus) || 0;
        matchTitle = text(match.leagueName, "") + text(match.gameRound, "") + text(match.gameName, "");
        if (gameStatus > 2) {
            countdown.stop();
            root.visible = false;
            return;
        }
        homeName.text = text(match.homeName, "");
        guestName.text = text(match.guestName, "");
        homePic.source = safePicture(match.homePicUrl);
        guestPic.source = safePicture(match.guestPicUrl);
        startTime = pa_server.getUnixTime(text(match.startTime, ""));
        var now = pa_server.getServiceTime();
        var live = Array.isArray(match.liveList) && match.liveList.length > 0 && match.liveList[0]
                   && text(match.liveList[0].channel, "") !== "";
        if (live && (gameStatus === 2 || startTime - now <= liveLeadSeconds)) {
            countdown.stop();
            root.visible = false;
            return;
        }
        statusText.text = "";
        scoreText.text = "";
        countdownText.text = "";
        if (gameStatus === 1 && startTime > now) {
            countdownText.text = formatCountdown(startTime - now);
            statusText.text = "距直播还有";
            countdown.restart();
        } else {
            countdown.stop();
            if (gameStatus === 2 && !live) {
                scoreText.text = text(match.homeFullScore, "0") + " - " + text(match.guestFullScore, "0");
                statusText.text = text(match.appStatusDesc, "");
            }
        }
        bookBtn.visible = false;
        root.visible = true;
    }
    function safePicture(url) {
        return /^https?:\/\//i.test(text(url, "")) ? String(url) : "";
    }

    objectName: "sportMatchView"
    color: "#1B1C20"
    visible: false

    Timer {
        id: countdown
        objectName: "matchCountdownTimer"
        interval: 1000
        repeat: true
        onTriggered: {
            var left = root.startTime - pa_server.getServiceTime();
            if (left <= 0) {
                stop();
                countdownText.text = root.formatCountdown(0);
                return;
            }
            countdownText.text = root.formatCountdown(left);
        }
    }

    Row {
        anchors.centerIn: parent
        spacing: 60
        Column {
            spacing: 10
            Image { id: homePic; objectName: "matchHomePicture"; width: 80; height: 80; anchors.horizontalCenter: parent.horizontalCenter }
            Text { id: homeName; objectName: "matchHomeName"; textFormat: Text.PlainText; color: "#FFFFFF"; font.pixelSize: 16; anchors.horizontalCenter: parent.horizontalCenter }
        }
        Column {
            spacing: 8
            anchors.verticalCenter: parent.verticalCenter
            Text { id: statusText; objectName: "matchStatus"; textFormat: Text.PlainText; color: "#A0A4AC"; font.pixelSize: 14; anchors.horizontalCenter: parent.horizontalCenter }
            Text { id: countdownText; objectName: "matchCountdown"; textFormat: Text.PlainText; color: "#FFFFFF"; font.pixelSize: 28; anchors.horizontalCenter: parent.horizontalCenter; visible: text !== "" }
            Text { id: scoreText; objectName: "matchScore"; textFormat: Text.PlainText; color: "#FFFFFF"; font.pixelSize: 28; anchors.horizontalCenter: parent.horizontalCenter; visible: text !== "" }
            Rectangle {
                id: bookBtn
                objectName: "matchBookButton"
                width: 100; height: 30; radius: 2; color: "#177DDC"
                visible: false
                anchors.horizontalCenter: parent.horizontalCenter
                Text { anchors.centerIn: parent; text: "立即预约"; color: "#FFFFFF"; font.pixelSize: 13 }
            }
        }
        Column {
            spacing: 10
            Image { id: guestPic; objectName: "matchGuestPicture"; width: 80; height: 80; anchors.horizontalCenter: parent.horizontalCenter }
            Text { id: guestName; objectName: "matchGuestName"; textFormat: Text.PlainText; color: "#FFFFFF"; font.pixelSize: 16; anchors.horizontalCenter: parent.horizontalCenter }
        }
    }
}
