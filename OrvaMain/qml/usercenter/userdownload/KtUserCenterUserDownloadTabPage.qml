import QtQuick 2.5
import QtQuick.Controls 1.4
import "../../control"
import "../../javascript/ToolKit.js" as TOOLKIT
import "../usercommon"
import "DownloadItem.js" as ITEM

// The user's downloads under a state filter, in three sections: single videos, series, and
// columns or video sets. A click changes an entry's shown state at once; the model's next
// update or list sets the real one. The tab acts only on answers to its own questions: the set
// dialog shares the dialog loader and answers its own.
UserBasePage {
    id: root

    // 0 all, 1 finished, 2 unfinished.
    property int downState: 0
    property bool listWasEmpty: false
    property bool columnsAreSets: false
    property var askedExist: ({})
    property var askedPlaying: ({})
    property var askedSetPlaying: ({})
    readonly property var grids: ({ "single": singleSection.grid, "series": seriesSection.grid,
                                    "columns": columnsSection.grid })

    function loadData() {
        isDataLoading = true;
        uc_server.reqDownMediaList(downState);
        uc_server.reqGetDownTaskCompletedCloseComputer();
    }
    function chooseState(state) {
        if (state === downState)
            return;
        downState = state;
        isDataLoading = true;
        uc_server.reqDownMediaList(state);
    }
    function clearGrids() {
        for (var name in grids)
            grids[name].listModel.clear();
        columnsAreSets = false;
    }
    function addRecord(record) {
        if (record === null || typeof record !== "object" || Array.isArray(record))
            return;
        var section = ITEM.section(record);
        if (section === "")
            return;
        if (section === "columns" && ITEM.text(record.cs) === "")
            columnsAreSets = true;
        grids[section].addRecord(record);
    }
    function clickEntry(section, index) {
        var e = grids[section].listModel.get(index);
        if (section !== "single") {
            openSetDialog(e.itemId, e.itemTitle, section === "series" ? 2 : 1);
            return;
        }
        var action = ITEM.clickAction(e.itemStatus);
        if (action === "play") {
            askedExist[e.itemId] = true;
            uc_server.reqDownloadVideoIsExist(e.itemId);
            return;
        }
        if (action === "pause")
            uc_server.reqPauseDownMediaItem(e.itemId);
        else if (action === "resume")
            uc_server.reqStartDownMediaItem(e.itemId);
        else
            return;
        grids[section].listModel.setProperty(index, "itemStatus", ITEM.stateAfterClick(e.itemStatus));
    }
    function deleteEntry(section, index) {
        var e = grids[section].listModel.get(index);
        var isSet = section !== "single";
        if (e.itemStatus !== 3) {
            confirmDelete(e.itemId, isSet);
        } else if (isSet) {
            askedSetPlaying[e.itemId] = true;
            uc_server.reqDownMediaSetIsPlaying(e.itemId);
        } else {
            askedPlaying[e.itemId] = true;
            uc_server.reqDownMediaIsPlaying(e.itemId);
        }
    }
    function confirmDelete(id, isSet) {
        openDeleteDialog("您确认删除任务吗？", function () {
            if (isSet)
                uc_server.reqDeleteOneDownMediaSet(id);
            else
                uc_server.reqDeleteOneDownMedia(id, "");
        });
    }
    function answerPlaying(id, isSet, isPlaying) {
        if (isPlaying && pc_server.getPlayerStatus() !== 9)
            openInfo(isSet ? "该视频集中的视频正在播放中..." : "该视频正在播放中...");
        else
            confirmDelete(id, isSet);
    }
    function openInfo(text) {
        var dialog = loadDialog("qrc:/qml/dialog/DialogInfoMessage.qml",
                                { "dialogHeaderTitle": "提示", "dialogTitle": text, "leftButtonName": "确定" });
        if (!dialog)
            return;
        dialog.emitLeftClick.connect(dialog.close);
        dialog.open();
    }
    function openMissingFile() {
        var dialog = loadDialog("qrc:/qml/dialog/UserDownMediaMissDialog.qml");
        if (dialog)
            dialog.open();
    }
    function openSettings() {
        var dialog = loadDialog("qrc:/qml/dialog/UserDownSettingDialog.qml");
        if (dialog)
            dialog.open();
    }
    function openSetDialog(id, title, kind) {
        var dialog = loadDialog("qrc:/qml/usercenter/userdownload/UserDownDetialListDialog.qml");
        if (dialog)
            dialog.openSet(id, title, kind);
    }
    function play(id) {
        pa_server.reqPlayUserCenterMedia(ITEM.playRequest(id, ""), true);
        cm_server.reqShowMediaDetailTabPage();
    }

    dataEmptyImage: "qrc:/images/usercenter/download_null.png"
    dataEmptyText: "暂无下载任务"
    isDataEmpty: listWasEmpty && singleSection.grid.listModel.count === 0
                 && seriesSection.grid.listModel.count === 0 && columnsSection.grid.listModel.count === 0

    Item {
        objectName: "stateBar"
        width: parent ? parent.width : 0
        height: 37

        Row {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            ExclusiveGroup { id: stateGroup }
            Repeater {
                model: [ { "text": "全部", "state": 0 }, { "text": "已完成", "state": 1 }, { "text": "未完成", "state": 2 } ]
                ComButton {
                    objectName: "stateButton" + modelData.state
                    width: 72
                    height: 32
                    radius: 16
                    isShowBackgroud: true
                    normalColor: "#33353B"
                    hoverColor: "#45474F"
                    selectColor: "#0A84FF"
                    titleText: modelData.text
                    titleSize: 14
                    titleNormalColor: "#C8C8C8"
                    titleHoverColor: "white"
                    titleSelectColor: "white"
                    exclusiveGroup: stateGroup
                    checked: root.downState === modelData.state
                    onClicked: root.chooseState(modelData.state)
                }
            }
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16
            // The download manager switches no computer off here: the box stays hidden.
            ComImageCheckBox {
                id: shutdownBox
                objectName: "shutdownBox"
                anchors.verticalCenter: parent.verticalCenter
                visible: false
                text: "完成后自动关机"
                onCheckedChanged: uc_server.reqSetDownTaskCompletedCloseComputer(checked)
            }
            ComRectButton {
                objectName: "settingsButton"
                anchors.verticalCenter: parent.verticalCenter
                width: 60
                height: 28
                text: "设置"
                buttonNormalColor: "#33353B"
                buttonHoverColor: "#45474F"
                textNormalColor: "white"
                onClicked: root.openSettings()
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: "#33FFFFFF"
        }
    }

    component Section: Column {
        property alias title: header.title
        property alias grid: sectionGrid
        property alias cellHeight: sectionGrid.virtualItemHight
        property string sectionName: ""
        width: parent ? parent.width : 0
        spacing: 12
        visible: sectionGrid.listModel.count > 0
        UserGridViewHeader {
            id: header
            objectName: "sectionHeader"
            titleIcon: "\uf019"
            // Every entry of a section is on its one page.
            OrvaMiniPager {
                objectName: "sectionPager"
                pageNumCurrent: 1
                pageNumTotal: 1
            }
        }
        KtDownloadMediaGridView {
            id: sectionGrid
            objectName: "sectionGrid"
            dlgLoader: root.dlgLoader
            onEmitEntryClick: root.clickEntry(sectionName, index)
            onEmitEntryDelete: root.deleteEntry(sectionName, index)
        }
    }

    Section {
        id: singleSection
        objectName: "singleSection"
        sectionName: "single"
        title: "单视频"
        cellHeight: 173
    }
    Section {
        id: seriesSection
        objectName: "seriesSection"
        sectionName: "series"
        title: "剧集"
        cellHeight: 300
    }
    Section {
        id: columnsSection
        objectName: "columnsSection"
        sectionName: "columns"
        title: root.columnsAreSets ? "视频集" : "栏目"
        cellHeight: 173
    }

    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigReqDownInfo() {
            root.isDataLoading = true;
            uc_server.reqDownMediaList(root.downState);
        }
        function onSigDownMediaList(errMsgStr, errTypeStr, downState, jsStrMediaList) {
            root.isDataLoading = false;
            root.listWasEmpty = jsStrMediaList === "[]";
            root.clearGrids();
            // A reply for a state no longer chosen only empties the grids.
            if (errMsgStr !== "1" || downState !== root.downState)
                return;
            var list = ITEM.parse(jsStrMediaList);
            if (!Array.isArray(list))
                return;
            for (var i = 0; i < list.length; ++i)
                root.addRecord(list[i]);
        }
        function onSigAddDownMediaOk(errMsgStr, errTypeStr, meidaId, jsStrMediaInfo) {
            if (errMsgStr === "1")
                root.addRecord(ITEM.parse(jsStrMediaInfo));
        }
        function onSigGetDownTaskCompletedCloseComputer(errMsgStr, errTypeStr, isChecked) {
            if (errMsgStr === "1")
                shutdownBox.checked = isChecked;
        }
        function onSigDeleteDownMedia(errMsgStr, errTypeStr, mediaId, mediaSetId) {
            root.grids.single.removeId(mediaId);
        }
        function onSigDownMediaUpdate(errMsgStr, errTypeStr, mediaId, jsStrMediaInfo) {
            root.grids.single.updateEntry(mediaId, ITEM.parse(jsStrMediaInfo));
        }
        function onSigReqDownMediaSetUpdate(errTypeStr, errMsgStr, mediaSetId, mediaSetInfoJsonStr) {
            var record = ITEM.parse(mediaSetInfoJsonStr);
            if (!root.grids.columns.updateEntry(mediaSetId, record))
                root.grids.series.updateEntry(mediaSetId, record);
        }
        function onSigReqDeleteOneDownMediaSet(errTypeStr, errMsgStr, mediaSetId, isforce) {
            if (mediaSetId !== "" && !root.grids.columns.removeId(mediaSetId))
                root.grids.series.removeId(mediaSetId);
        }
        function onSigRosDownMediaIsPlaying(mediaId, isPlaying) {
            if (!root.askedPlaying[mediaId])
                return;
            delete root.askedPlaying[mediaId];
            root.answerPlaying(mediaId, false, isPlaying);
        }
        function onSigRosDownMediaSetIsPlaying(mediaSetId, isPlaying) {
            if (!root.askedSetPlaying[mediaSetId])
                return;
            delete root.askedSetPlaying[mediaSetId];
            root.answerPlaying(mediaSetId, true, isPlaying);
        }
        function onSigDownloadVideoIsExist(errTypeStr, mediaId, isExist) {
            if (!root.askedExist[mediaId])
                return;
            delete root.askedExist[mediaId];
            if (isExist === "1")
                root.play(mediaId);
            else if (root.grids.single.indexOfId(mediaId) >= 0)
                root.openMissingFile();
        }
    }
}
