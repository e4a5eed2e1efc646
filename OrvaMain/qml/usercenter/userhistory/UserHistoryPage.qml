import QtQuick 2.5
import "../usercommon"

// The play history in three day groups. One delete-all button serves the page: on the first
// group that has entries.
UserBasePage {
    id: root

    property bool deleting: false
    property alias fillInterval: today.fillInterval
    readonly property var grids: [today, yesterday, earlier]

    function loadData() {
        for (var i = 0; i < grids.length; ++i)
            grids[i].startLoading();
        uc_server.reqGetHistoryData(-1);
    }
    function deleteAll() {
        openDeleteDialog("您确认删除全部任务吗？", function () {
            root.deleting = true;
            uc_server.reqDeleteAllHistoryData();
        });
    }

    isDataLoading: today.isDataLoading && yesterday.isDataLoading && earlier.isDataLoading
    isDataEmpty: today.listModel.count === 0 && yesterday.listModel.count === 0 && earlier.listModel.count === 0

    UserGridViewHeader {
        objectName: "todayHeader"
        title: "今天"
        visible: today.listModel.count > 0
        DeleteAllButton {
            objectName: "todayDeleteAll"
            visible: today.listModel.count > 0
            onClicked: root.deleteAll()
        }
    }
    MediaHistoryListGridView {
        id: today
        objectName: "todayGrid"
        dataType: 0
        dlgLoader: root.dlgLoader
    }
    UserGridViewHeader {
        objectName: "yesterdayHeader"
        title: "昨天"
        visible: yesterday.listModel.count > 0
        DeleteAllButton {
            objectName: "yesterdayDeleteAll"
            visible: today.listModel.count === 0 && yesterday.listModel.count > 0
            onClicked: root.deleteAll()
        }
    }
    MediaHistoryListGridView {
        id: yesterday
        objectName: "yesterdayGrid"
        dataType: 1
        fillInterval: today.fillInterval
        dlgLoader: root.dlgLoader
    }
    UserGridViewHeader {
        objectName: "earlierHeader"
        title: "更早"
        visible: earlier.listModel.count > 0
        DeleteAllButton {
            objectName: "earlierDeleteAll"
            visible: today.listModel.count === 0 && yesterday.listModel.count === 0 && earlier.listModel.count > 0
            onClicked: root.deleteAll()
        }
    }
    MediaHistoryListGridView {
        id: earlier
        objectName: "earlierGrid"
        dataType: 2
        fillInterval: today.fillInterval
        dlgLoader: root.dlgLoader
    }

    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigSetDeleteAllHistoryInfo(errMsgStr, errTypeStr, isSucess) {
            if (!root.deleting)
                return;
            root.deleting = false;
            if (errMsgStr !== "1")
                return;
            for (var i = 0; i < root.grids.length; ++i)
                root.grids[i].clearAll();
        }
    }
}
