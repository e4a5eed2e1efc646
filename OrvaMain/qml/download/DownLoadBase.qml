import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// The frame of the download picker's pages, and the ticking that the two list pages share.
// Ticks go into the user-center model's selection as they happen, so the start button only
// has to hand the selection over.
OrvaDialog {
    id: root

    property int downloadType: TOOLKIT.ENUM.DL_List
    property string programtitle: ""
    property bool isLoadFinshed: false
    property bool isLoadError: false
    property string loadErrorInfo: "无法获取节目信息"
    property int noticeInterval: 1000
    // The list pages add "videoInfo" to the chosen video.
    property bool chosenWithInfo: false
    property int selectedCount: 0
    property bool allTicked: false
    property alias rows: rowModel
    property bool noticeShown: false
    property alias headerHeight: header.height
    default property alias pageChildren: contentArea.data

    function styleSize(kind) {
        var s = TOOLKIT.OS_STYLE;
        if (kind === TOOLKIT.ENUM.DL_Single)
            return [s.DOWNLOAD_DL_SINGLE_WIDTH, s.DOWNLOAD_DL_SINGLE_HEIGHT];
        if (kind === TOOLKIT.ENUM.DL_Episode)
            return [s.DOWNLOAD_DL_EPISODE_WIDTH, s.DOWNLOAD_DL_EPISODE_HEIGHT];
        if (kind === TOOLKIT.ENUM.DL_Column)
            return [s.DOWNLOAD_DL_COLUMN_WIDTH, s.DOWNLOAD_DL_COLUMN_HEIGHT];
        return [s.DOWNLOAD_DL_LIST_WIDTH, s.DOWNLOAD_DL_LIST_HEIGHT];
    }
    function showNotice(text) {
        notice.text = text;
        noticeShown = true;
        noticeTimer.restart();
    }
    function textOf(value) {
        return value === undefined || value === null ? "" : String(value);
    }
    function parseRows(text) {
        try {
            var list = JSON.parse(text);
            return Array.isArray(list) ? list : null;
        } catch (e) {
            TOOLKIT.UTIL.qlog("download list: " + e);
            return null;
        }
    }
    // Replaces (or, with append, extends) the rows; a video already listed is not listed twice.
    function setRows(list, append) {
        if (!append) {
            rowModel.clear();
            selectedCount = 0;
        }
        var seen = {};
        for (var i = 0; i < rowModel.count; ++i)
            seen[rowModel.get(i).videoId] = true;
        for (var j = 0; j < list.length; ++j) {
            var o = list[j];
            if (o === null || typeof o !== "object")
                continue;
            var id = textOf(o.videoId);
            if (id === "" || seen[id])
                continue;
            seen[id] = true;
            rowModel.append({
                "videoId": id,
                "videoTitle": textOf(o.videoTitle),
                "videoIndex": textOf(o.videoIndex),
                "isDownload": Number(o.isDownload) === 1 ? 1 : 0,
                "isSelected": 0,
                "raw": JSON.stringify(o)
            });
        }
        updateAllTicked();
    }
    function chosenJson(row) {
        var o = JSON.parse(row.raw);
        var chosen = {
            "videoCid": textOf(o.videoCid), "videoId": textOf(o.videoId), "videoSnapImg": textOf(o.videoSnapImg),
            "videoTitle": textOf(o.videoTitle), "videoVsid": textOf(o.videoVsid), "videoOrder": textOf(o.videoOrder),
            "videoSetImg": textOf(o.videoSetImg), "videoSetTitle": textOf(o.videoSetTitle)
        };
        if (chosenWithInfo)
            chosen.videoInfo = textOf(o.videoInfo);
        return JSON.stringify(chosen);
    }
    function setSelected(index, flag) {
        var row = rowModel.get(index);
        if (row.isSelected === flag)
            return;
        rowModel.setProperty(index, "isSelected", flag);
        if (flag === 1) {
            uc_server.reqSaveSelectDownVideoInfo(row.videoId, chosenJson(row));
            ++selectedCount;
        } else {
            uc_server.reqDeleteSelectDownVideoInfo(row.videoId);
            --selectedCount;
        }
    }
    function clickRow(index) {
        var row = rowModel.get(index);
        if (row.isDownload === 1) {
            showNotice("视频正在下载");
            return;
        }
        setSelected(index, row.isSelected === 1 ? 0 : 1);
        updateAllTicked();
    }
    function selectAll(flag) {
        for (var i = 0; i < rowModel.count; ++i) {
            if (rowModel.get(i).isDownload !== 1)
                setSelected(i, flag ? 1 : 0);
        }
        updateAllTicked();
    }
    function updateAllTicked() {
        var all = rowModel.count > 0;
        for (var i = 0; i < rowModel.count && all; ++i) {
            var row = rowModel.get(i);
            if (row.isDownload !== 1 && row.isSelected !== 1)
                all = false;
        }
        allTicked = all;
    }
    function startDownload() {
        uc_server.reqStartDownLoadVideos();
        started();
        root.close();
    }

    signal started()

    dialogWidth: styleSize(downloadType)[0]
    dialogHeight: styleSize(downloadType)[1]

    ListModel { id: rowModel }
    Timer {
        id: noticeTimer
        interval: root.noticeInterval
        onTriggered: root.noticeShown = false
    }

    Item {
        width: root.dialogWidth
        height: root.dialogHeight

        OrvaDialogHeader {
            id: header
            height: 36
            headerTitle: "凯途影音下载 " + root.programtitle
            onEmitClose: root.close()
        }
        Rectangle {
            id: contentArea
            objectName: "pickerContent"
            anchors.top: header.bottom
            width: parent.width
            height: parent.height - header.height
            color: TOOLKIT.OS_STYLE.DOWNLOAD_CONTENT_BACKGROUND_COLOR
        }
        ComBusyIndicator {
            objectName: "pickerBusy"
            anchors.centerIn: contentArea
            running: !root.isLoadFinshed && !root.isLoadError
            z: 10
        }
        ComText {
            objectName: "pickerError"
            isMouseEnable: false
            anchors.centerIn: contentArea
            visible: root.isLoadError
            text: root.loadErrorInfo
            size: 14
            color: TOOLKIT.STYLE.COLOR_BASE_GRAY_LIGHT
            z: 10
        }
        Rectangle {
            anchors.centerIn: contentArea
            width: notice.width + 24
            height: notice.height + 12
            radius: 4
            color: "#CC000000"
            visible: root.noticeShown
            z: 20
            ComText {
                id: notice
                objectName: "pickerNotice"
                isMouseEnable: false
                anchors.centerIn: parent
                size: 14
                color: "white"
            }
        }
    }
}
