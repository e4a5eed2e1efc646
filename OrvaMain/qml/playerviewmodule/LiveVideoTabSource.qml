import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "PanelUtil.js" as PANEL

// A live channel's programmes by day: the channel's name, a strip of seven days and the day's
// programme rows with their live, look-back, booking and share actions.
ViewBase {
    id: root

    property string channelId: ""
    property string channelName: ""
    property var vipFlag: ""
    property bool supportShift: true
    // The days of the strip: {time (seconds of the day's start), title}.
    property var days: []
    property int currentDay: 5
    property int currentRow: -1
    // A click on a row stops the list from following what plays.
    property bool autoScroll: true
    // The start of the programme to play once the next day's list arrives.
    property string pendingStart: ""
    property alias listModel: programmes
    property alias programmeList: list
    property alias dayList: strip

    // The past episodes of a programme's column are wanted (the view fetches them).
    signal vsetWanted(int index)

    sourceType: 4

    function serverNow() { return Number(cm_server.reqGetServiceTime()); }

    // Day i is today − 86400 × (5 − i), taken to its local start from noon, so that a 23- or
    // 25-hour day does not shift the strip off the day starts.
    function buildWeek(today) {
        var result = [];
        for (var i = 0; i < 7; ++i) {
            var time = Number(media_server.getOneDayZeroSecond(today - 86400 * (5 - i) + 43200));
            result.push({ "time": time, "title": i === 5 ? "今天" : media_server.getMonthAndDay(time) });
        }
        root.days = result;
        root.currentDay = 5;
        strip.positionViewAtEnd();
    }

    function clearProgrammes() {
        programmes.clear();
        root.currentRow = -1;
    }

    function labelFor(index, now) {
        var row = programmes.get(index);
        var start = Number(row.startTime), end = Number(row.endTime);
        if (start <= now && now <= end)
            return index === root.currentRow ? "分享" : "直播";
        if (end < now)
            return "回看";
        return row.isBook === "1" ? "已预约" : "预约";
    }
    function relabel() {
        var now = serverNow();
        for (var i = 0; i < programmes.count; ++i)
            programmes.setProperty(i, "btnTitleText", labelFor(i, now));
    }

    function oneDayProgram(arrayStr, strDate) {
        clearProgrammes();
        var entries = PANEL.parse(arrayStr);
        if (!Array.isArray(entries))
            entries = [];
        var dayStart = Number(strDate) || 0;
        for (var i = 0; i < entries.length; ++i) {
            var e = entries[i];
            if (e === null || typeof e !== "object")
                continue;
            programmes.append({
                "startTime": String(dayStart + (Number(e.programStartTime) || 0)),
                "endTime": String(dayStart + (Number(e.programEndTime) || 0)),
                "title": PANEL.text(e.programTitle),
                "bindVideoid": PANEL.text(e.vid),
                "bindVsetid": PANEL.text(e.vsid),
                "channelId": "",
                "isBook": PANEL.text(e.isBook) === "1" || e.isBook === true ? "1" : "0",
                "btnTitleText": ""
            });
        }
        relabel();
        media_server.reqCurrentEpgVideoStartTime();
        for (var d = 0; d < root.days.length; ++d) {
            if (String(root.days[d].time) === String(strDate))
                root.currentDay = d;
        }
    }

    // The day's programmes (the day's first second): shown at once when known, else asked for
    // and shown when they arrive.
    function showDay(time) {
        var data = pc_server.reqLiveProgram(String(time), root.channelId);
        if (data !== "" && data !== undefined && data !== null)
            oneDayProgram(data, String(time));
    }
    function selectDay(index) {
        if (index === root.currentDay || index < 0 || index >= root.days.length)
            return;
        root.currentDay = index;
        showDay(root.days[index].time);
    }

    function clickReport(prefix, title) {
        pa_server.reqClickEvent(PANEL.clickEvent(title, prefix + root.channelName));
    }

    function playVideo(index) {
        if (index < 0 || index >= programmes.count)
            return;
        var row = programmes.get(index);
        var start = row.startTime, end = row.endTime, title = row.title;
        var videoId = row.bindVideoid, vsetId = row.bindVsetid;
        if (index === programmes.count - 1)
            pc_server.reqLiveProgram(start, root.channelId, true);
        var now = serverNow();
        if (Number(start) <= now && now <= Number(end)) {
            media_server.setEpgVideoStartTime(start);
            pa_server.reqPlayWebPageMedia(JSON.stringify({
                "szItemId": root.channelId, "title": title, "videoType": 0, "vipFlag": root.vipFlag,
                "eventType": "FireEvent4", "sourceType": 4
            }));
            clickReport("播放器-直播-", title);
            root.vsetWanted(index);
        } else if (videoId === "") {
            media_server.setEpgVideoStartTime(start);
            pa_server.reqPlayEPGPageMedia(JSON.stringify({
                "channel": root.channelId, "videoType": 1, "vipFlag": root.vipFlag, "videoTitle": title,
                "startTime": start, "endTime": end, "channelTitle": title
            }));
            clickReport("播放器-回看-", title);
        } else {
            pa_server.reqPlayWebPageMedia(JSON.stringify({
                "szItemId": videoId, "title": title, "videoType": 2, "vipFlag": root.vipFlag,
                "eventType": "FirePlayEvent", "adid": root.strAdid, "sourceType": 1
            }));
            pa_server.changePlayerTabView(JSON.stringify({
                "vtype": "1", "title": title, "itemId": videoId, "videoSetId": vsetId
            }));
        }
    }

    function clickRow(index) {
        root.autoScroll = false;
        root.currentRow = index;
        relabel();
        playVideo(index);
    }

    function playRowStarting(start) {
        for (var i = 0; i < programmes.count; ++i) {
            if (programmes.get(i).startTime === start) {
                root.currentRow = i;
                relabel();
                playVideo(i);
                return true;
            }
        }
        return false;
    }

    function playNextVideo() {
        var count = programmes.count;
        if (count === 0)
            return;
        if (root.currentRow < count - 1) {
            root.currentRow = root.currentRow < 0 ? 0 : root.currentRow + 1;
            relabel();
            playVideo(root.currentRow);
            return;
        }
        var oldEnd = programmes.get(count - 1).endTime;
        var next = Number(oldEnd) + 100;
        var data = pc_server.reqLiveProgram(String(next), root.channelId);
        // Not known yet: the list arrives by signal and the programme plays then, rather than
        // the panel emptying and the channel stopping.
        if (data === "" || data === undefined || data === null) {
            root.pendingStart = oldEnd;
            return;
        }
        oneDayProgram(data, String(media_server.getOneDayZeroSecond(next)));
        playRowStarting(oldEnd);
    }

    function refreshStatus(startTime) {
        root.currentRow = -1;
        var t = Number(startTime) + 1;
        media_server.setEpgVideoStartTime(startTime);
        for (var i = 0; i < programmes.count; ++i) {
            var row = programmes.get(i);
            if (Number(row.startTime) < t && t < Number(row.endTime)) {
                root.currentRow = i;
                if (i === programmes.count - 1)
                    pc_server.reqLiveProgram(startTime, root.channelId, true);
                if (root.autoScroll)
                    list.positionViewAtIndex(i, ListView.Beginning);
                break;
            }
        }
        relabel();
        if (root.currentRow < 0)
            followIntoNewDay(startTime);
    }
    // A live play that runs past midnight while 今天 is shown: the strip and the list move on to
    // the new day, so that 今天 is today and the programme on air is marked.
    function followIntoNewDay(startTime) {
        if (root.currentDay !== 5 || root.days.length !== 7)
            return;
        var start = Number(startTime);
        var day = start > 0 ? Number(media_server.getOneDayZeroSecond(start)) : 0;
        // The day after the one shown as 今天, 23 to 25 hours on.
        var gap = day - Number(root.days[5].time);
        if (!(gap > 0 && gap <= 90000))
            return;
        buildWeek(day);
        clearProgrammes();
        showDay(day);
    }

    function showGuide() {
        if (root.channelName !== "")
            media_server.setEpgProgramTitle(root.channelName);
        cm_server.reqShowProgramInfoPage(root.channelId, true);
        po_server.reqShowEPGListByChannelInfo(JSON.stringify({
            "itemId": root.channelId, "itemUrl": "", "itemName": root.channelName
        }), -1);
    }

    Rectangle {
        anchors.fill: parent
        color: TOOLKIT.STYLE.video_list_back_color
    }
    Item {
        id: header
        x: 18
        y: 10
        width: parent.width - 36
        height: Math.max(nameText.height, 28)
        Text {
            id: nameText
            objectName: "channelName"
            width: 180
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 17
            font.bold: true
            color: "white"
            text: root.channelName
        }
        Rectangle {
            objectName: "guideButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 64
            height: 24
            radius: 12
            color: "transparent"
            border.width: 1
            border.color: guideArea.containsMouse ? "#0089FF" : "#55585F"
            Text {
                anchors.centerIn: parent
                font.pixelSize: 12
                color: guideArea.containsMouse ? "#0089FF" : "#D5D7DC"
                text: "节目单"
            }
            MouseArea {
                id: guideArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.showGuide()
            }
        }
    }
    Item {
        id: week
        objectName: "weekStrip"
        anchors.top: header.bottom
        anchors.topMargin: 10
        x: 0
        width: 300
        height: 30
        Text {
            objectName: "dayLeftArrow"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 18
            enabled: strip.contentX > 0
            color: enabled ? "#A0A4AC" : "#44474D"
            text: "‹"
            MouseArea {
                anchors.fill: parent
                onClicked: strip.contentX = Math.max(0, strip.contentX - 88)
            }
        }
        ListView {
            id: strip
            objectName: "dayList"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 263
            height: 30
            orientation: ListView.Horizontal
            spacing: 1
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: root.days
            delegate: Rectangle {
                objectName: "day" + index
                width: 87
                height: 30
                color: index === root.currentDay ? "#0089FF" : (dayArea.containsMouse ? "#33363D" : "#26282E")
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: "white"
                    text: modelData.title
                }
                MouseArea {
                    id: dayArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: root.selectDay(index)
                }
            }
        }
        Text {
            objectName: "dayRightArrow"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 18
            enabled: strip.contentWidth - (strip.contentX + 3 * 88) >= 3
            color: enabled ? "#A0A4AC" : "#44474D"
            text: "›"
            MouseArea {
                anchors.fill: parent
                onClicked: strip.contentX = Math.min(Math.max(0, strip.contentWidth - strip.width), strip.contentX + 88)
            }
        }
    }
    ListView {
        id: list
        objectName: "programmeList"
        anchors.top: week.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        width: 300
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: ListModel { id: programmes }
        delegate: DelegateEpgItem {
            objectName: "programme" + index
            _startTime: model.startTime
            _endTime: model.endTime
            _title: model.title
            channelName: root.channelName
            channelId: root.channelId
            vsetId: model.bindVsetid
            videoId: model.bindVideoid
            _isBook: model.isBook
            bPlaying: index === root.currentRow
            bShowLoockbackBtn: root.supportShift
            btnTitleText: model.btnTitleText
            onSigClicked: root.clickRow(index)
            onSigRowClicked: root.clickRow(index)
            // A booking confirmed by the user center changes the row itself: keep the list's
            // entry in step and the row bound to it again.
            readonly property string bookState: _isBook
            onBookStateChanged: if (model.isBook !== bookState) model.isBook = bookState
            onBtnTitleTextChanged: {
                if (model.btnTitleText !== btnTitleText) {
                    model.btnTitleText = btnTitleText;
                    btnTitleText = Qt.binding(function () { return model.btnTitleText; });
                }
            }
        }
    }

    Connections {
        target: pc_server
        ignoreUnknownSignals: true
        function onSigTimeShiftOneDayProgramByChannelInfo(arrayStr, strDate) {
            root.oneDayProgram(arrayStr, strDate);
            if (root.pendingStart !== "") {
                var start = root.pendingStart;
                root.pendingStart = "";
                root.playRowStarting(start);
            }
        }
    }
    Connections {
        target: media_server
        ignoreUnknownSignals: true
        function onSigRefreshProgramItemStatus(startTime, curChannel) { root.refreshStatus(startTime); }
    }
}
