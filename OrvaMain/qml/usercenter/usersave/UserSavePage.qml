import QtQuick 2.5
import "../usercommon"

// Favourites in four sections, each paged on its own; a column or series opens its episodes
// in the shared dialog loader.
UserBasePage {
    id: root

    property bool deleting: false
    readonly property var grids: [liveSection.grid, columnSection.grid, seriesSection.grid, singleSection.grid]

    function deleteAll() {
        openDeleteDialog("您确认删除全部任务吗？", function () {
            root.deleting = true;
            uc_server.reqDeleteAllFavDate();
        });
    }
    function openDetail(vsId, title, kind) {
        var dialog = loadDialog("qrc:/qml/usercenter/usersave/UserSaveMediaSetDetailDialog.qml",
                                { "dialogTitle": title, "mediaSetId": vsId, "mediaSaveType": kind,
                                  "dialogHeight": kind === 1 ? 538 : 468 });
        if (!dialog)
            return;
        var loader = dlgLoader;
        // Emptied after the dialog's own handler has returned.
        dialog.emitCloseDialog.connect(function () {
            Qt.callLater(function () {
                if (loader.item === dialog)
                    loader.source = "";
            });
        });
        dialog.open();
    }

    dataEmptyImage: "qrc:/images/usercenter/save_null.png"
    isDataLoading: liveSection.grid.isDataLoading
    isDataEmpty: liveSection.grid.listModel.count === 0 && columnSection.grid.listModel.count === 0
                 && seriesSection.grid.listModel.count === 0 && singleSection.grid.listModel.count === 0

    UserGridViewHeader {
        objectName: "saveHeader"
        isShowTitle: false
        DeleteAllButton {
            objectName: "saveDeleteAll"
            visible: !root.isDataEmpty
            onClicked: root.deleteAll()
        }
    }

    component Section: Column {
        id: section
        property alias title: header.title
        property alias grid: sectionGrid
        property alias dataType: sectionGrid.dataType
        property alias cellHeight: sectionGrid.virtualItemHight
        width: parent ? parent.width : 0
        spacing: 12
        visible: sectionGrid.listModel.count > 0
        UserGridViewHeader {
            id: header
            objectName: "sectionHeader"
            OrvaMiniPager {
                objectName: "sectionPager"
                pageNumCurrent: sectionGrid.pageCurrent
                pageNumTotal: sectionGrid.pageTotal
                onEmitForeStep: sectionGrid.forePage()
                onEmitNextStep: sectionGrid.nextPage()
            }
        }
        MediaSaveListGridView {
            id: sectionGrid
            objectName: "sectionGrid"
            dlgLoader: root.dlgLoader
            onEmitOpenDetail: root.openDetail(vsId, title, dataType)
        }
    }

    Section {
        id: liveSection
        objectName: "liveSection"
        title: "直播"
        dataType: 0
        cellHeight: 103
    }
    Section {
        id: columnSection
        objectName: "columnSection"
        title: "栏目"
        dataType: 1
        cellHeight: 143
    }
    Section {
        id: seriesSection
        objectName: "seriesSection"
        title: "剧集"
        dataType: 3
        cellHeight: 270
    }
    Section {
        id: singleSection
        objectName: "singleSection"
        title: "节目"
        dataType: 2
        cellHeight: 143
    }

    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigSetDelAllInfo(errMsgStr, errTypeStr, isSucess) {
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
