import QtQuick 2.8
import "../javascript/ToolKit.js" as TOOLKIT
import "../control"

// The programme guide of one channel: seven days to choose from and the chosen day's
// programmes, which book, unbook or start a live or look-back play.
OrvaDialog {
    id: root
    objectName: "programInfoPage"
    startsPlays: true

    property int vipFlag: -1
    property int nType: 0
    property bool bPlayer: false
    readonly property alias programModel: programs
    readonly property alias titleText: header.title
    property bool loading: true
    property string message: ""

    function refreshTitle() {
        header.title = media_server.getEpgProgramTitle();
    }
    function field(record, name) {
        var v = record[name];
        return v === undefined || v === null ? "" : String(v);
    }
    function fill(list) {
        programs.clear();
        for (var i = 0; i < list.length; ++i) {
            var p = list[i] || {};
            programs.append({
                "programId": field(p, "programId"), "programName": field(p, "programName"),
                "programStatTime": field(p, "programStatTime"), "programEndTime": field(p, "programEndTime"),
                "programShowTime": field(p, "programShowTime"), "programIsBook": field(p, "programIsBook"),
                "programStatus": field(p, "programStatus"), "programLastLookBack": field(p, "programLastLookBack"),
                "vid": field(p, "vid"), "mid": field(p, "mid"), "vsid": field(p, "vsid")
            });
        }
    }
    function showGuide(text) {
        loading = false;
        refreshTitle();
        if (text === "") {
            message = "获取节目单信息失败";
            return;
        }
        var list = null;
        if (text !== "[]") {
            try {
                list = JSON.parse(text);
            } catch (e) {
                list = null;
            }
            if (!Array.isArray(list)) {
                message = "获取节目单信息失败";
                return;
            }
        }
        // Without the day row a user could not leave an empty day, so it is asked for either way.
        if (!header.datesShown)
            po_server.reqEPGDataInfo();
        if (list === null || list.length === 0) {
            programs.clear();
            message = "无节目单";
            return;
        }
        fill(list);
        message = "";
        grid.positionViewAtBeginning();
    }
    function showDates(text) {
        var list = [];
        try {
            list = JSON.parse(text);
        } catch (e) {
            list = [];
        }
        header.dates = Array.isArray(list) ? list : [];
    }
    function requestDay(reqDate) {
        // The day shown goes while the chosen one loads: its cells, booked or played, would act
        // on the wrong day.
        programs.clear();
        message = "";
        loading = true;
        po_server.reqShowEPGListByChannelInfo(JSON.stringify({
            "itemId": media_server.getEpgProgramID(), "itemUrl": media_server.getEpgChannelURL(),
            "itemName": header.title }), parseInt(reqDate, 10));
    }
    function toggleBook(index) {
        var p = programs.get(index);
        if (p.programStatus === "预约") {
            programs.setProperty(index, "programStatus", "已预约");
            uc_server.reqAddOneBookMediaData(JSON.stringify({
                "id": p.programId, "channel": media_server.getEpgProgramID(), "program": p.programName,
                "st": p.programStatTime, "et": p.programEndTime, "title": header.title,
                "url": media_server.getEpgChannelURL() }));
        } else if (p.programStatus === "已预约") {
            programs.setProperty(index, "programStatus", "预约");
            uc_server.reqDeleteOneBookMediaData(p.programId);
        }
    }
    function playAt(index) {
        var status = programs.get(index).programStatus;
        if (status === "回看") {
            programs.setProperty(index, "programStatus", "正在回看");
            play(index, true);
        } else if (status === "正在回看") {
            play(index, true);
        } else if (status === "直播") {
            programs.setProperty(index, "programStatus", "正在直播");
            play(index, false);
        } else if (status === "正在直播") {
            play(index, false);
        }
    }
    function play(index, lookBack) {
        var p = programs.get(index);
        var channelTitle = header.title;
        var channelId = media_server.getEpgProgramID();
        media_server.setEpgVideoStartTime(p.programStatTime);
        if (lookBack && p.vid !== "") {
            pa_server.reqPlayWebPageMedia(JSON.stringify({
                "szItemId": p.vid, "title": p.programName, "videoType": 2, "videoSetId": p.vsid,
                "vipFlag": -1, "sourceType": 1 }));
            pa_server.changePlayerTabView(JSON.stringify({
                "vtype": "1", "itemId": p.vid, "title": p.programName, "vipFlag": -1 }));
        } else {
            pa_server.changePlayerTabView(JSON.stringify({
                "vtype": "8", "title": channelTitle, "chId": channelId, "vipFlag": root.vipFlag }));
            pa_server.reqPlayEPGPageMedia(JSON.stringify({
                "channel": channelId, "videoType": lookBack ? 1 : 0, "videoTitle": p.programName,
                "startTime": p.programStatTime, "endTime": p.programEndTime,
                "channelTitle": channelTitle, "vipFlag": root.vipFlag }));
        }
        pa_server.reqClickEvent(JSON.stringify({
            "item": p.programName,
            "path": (lookBack ? "播放列表-回看-" : "播放列表-直播-") + channelTitle + p.programName }));
        root.close();
    }

    dialogWidth: TOOLKIT.STYLE.EPG_WIDTH
    dialogHeight: TOOLKIT.STYLE.EPG_HEIGHT
    backColor: TOOLKIT.STYLE.app_dialog_epg_background_color
    onOpening: refreshTitle()
    onBackgroundClicked: root.close()

    ListModel { id: programs }

    Connections {
        target: po_server
        ignoreUnknownSignals: true
        function onSigEPGInfo(epgInfo) {
            root.showGuide(epgInfo);
        }
        function onSigEPGDataInfo(dataInfo) {
            root.showDates(dataInfo);
        }
    }
    Connections {
        target: cm_server
        ignoreUnknownSignals: true
        function onSigPlayerAndType(bPlayer, nType) {
            if (bPlayer === root.bPlayer && nType === root.nType)
                root.close();
        }
    }

    ProgramEPGHeader {
        id: header
        objectName: "programEPGHeader"
        width: parent.width
        onEmitClose: root.close()
        onDateClicked: root.requestDay(reqDate)
    }

    Item {
        width: parent.width
        height: root.dialogHeight - header.height

        GridView {
            id: grid
            objectName: "epgProgramGrid"
            anchors.fill: parent
            anchors.leftMargin: 30
            anchors.rightMargin: 30
            anchors.bottomMargin: 12
            clip: true
            cellWidth: TOOLKIT.STYLE.EPG_ITEM_WIDTH + 20
            cellHeight: TOOLKIT.STYLE.EPG_ITEM_HEIGHT + 8
            model: programs
            boundsBehavior: Flickable.StopAtBounds
            delegate: ProgramEPGDelegate {
                objectName: "epgProgramCell_" + index
                showTime: programShowTime
                programName: model.programName
                status: programStatus
                onPlayClicked: root.playAt(index)
                onBookClicked: root.toggleBook(index)
            }
        }

        ComText {
            objectName: "epgMessage"
            anchors.centerIn: parent
            visible: !root.loading && root.message !== ""
            isMouseEnable: false
            size: TOOLKIT.STYLE.font_size_16
            color: TOOLKIT.STYLE.color_videolib_epg_header_text_normal
            text: root.message
        }

        ComBusyIndicator {
            objectName: "epgBusy"
            anchors.centerIn: parent
            running: root.loading
        }
    }
}
