import QtQuick 2.5
import QtQuick.Controls 1.4
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// The picker for a list or a column: titles, more of them page by page.
DownLoadBase {
    id: root

    property int page: 1
    property int listTotal: 0
    property bool showMore: false
    property bool moreEnabled: true
    property bool isLoadingMore: false
    property int moreInterval: 5000
    readonly property int morePageSize: 30

    function loadMore() {
        if (isLoadingMore)
            return;
        isLoadingMore = true;
        isLoadFinshed = false;
        page += 1;
        pa_server.reqGetPlaylistTableInfo(media_server.getVideoVsId(), page, morePageSize);
        moreEnabled = false;
        moreTimer.restart();
    }

    chosenWithInfo: true
    downloadType: TOOLKIT.ENUM.DL_List
    onStarted: page = 1
    Component.onCompleted: programtitle = media_server.getDownLoadTitle()

    Timer {
        id: moreTimer
        interval: root.moreInterval
        // The page never came: the request counts as lost.
        onTriggered: {
            root.isLoadingMore = false;
            root.isLoadFinshed = true;
            root.moreEnabled = true;
            root.page -= 1;
        }
    }

    Item {
        anchors.fill: parent

        ScrollView {
            id: scroll
            anchors.top: parent.top
            anchors.topMargin: 10
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.bottom: more.top
            GridView {
                id: grid
                objectName: "rowGrid"
                model: root.rows
                cellWidth: TOOLKIT.OS_STYLE.DOWNLOAD_ITEM_WIDTH + 10
                cellHeight: TOOLKIT.OS_STYLE.DOWNLOAD_ITEM_HEIGHT + 10
                delegate: DowmLoadItemDelegate {
                    objectName: "row_" + videoId
                    title: videoTitle
                    ticked: isSelected === 1
                    downloaded: isDownload === 1
                    onClicked: root.clickRow(index)
                }
            }
        }
        ComText {
            id: more
            objectName: "loadMore"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: bottomBar.top
            height: root.showMore ? 24 : 0
            visible: root.showMore
            enabled: root.moreEnabled
            text: "加载更多..."
            size: 12
            color: enabled ? TOOLKIT.STYLE.COLOR_BASE_BLUE : TOOLKIT.STYLE.COLOR_BASE_GRAY_BASE
            onEmitClick: root.loadMore()
        }
        Item {
            id: bottomBar
            anchors.bottom: parent.bottom
            width: parent.width
            height: 54
            SelectAllBox {
                objectName: "selectAll"
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: startButton.verticalCenter
                ticked: root.allTicked
                onClicked: root.selectAll(!root.allTicked)
            }
            DownLoadButton {
                id: startButton
                objectName: "startButton"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                enabled: root.selectedCount > 0
                onClicked: root.startDownload()
            }
        }
    }

    Connections {
        target: pa_server
        ignoreUnknownSignals: true
        function onSigGetDownloadListInfo(errMsgStr, listData, nListTotal) {
            root.allTicked = false;
            var list = errMsgStr === "1" ? root.parseRows(listData) : null;
            root.isLoadFinshed = true;
            if (list === null) {
                root.isLoadError = true;
                root.loadErrorInfo = "无法获取节目信息";
                return;
            }
            root.listTotal = nListTotal;
            root.setRows(list, false);
            root.showMore = root.rows.count < root.listTotal;
            root.isLoadError = false;
        }
        function onSigPlaylistExpandInfo(errMsgStr, playlist) {
            moreTimer.stop();
            root.moreEnabled = true;
            if (!root.isLoadingMore)
                return;
            root.isLoadingMore = false;
            root.isLoadFinshed = true;
            var list = errMsgStr === "1" && playlist !== "" ? root.parseRows(playlist) : null;
            if (list === null) {
                root.page -= 1;
                root.showMore = false;
                return;
            }
            root.setRows(list, true);
            root.showMore = root.rows.count < root.listTotal;
        }
        function onSigGetDownloadError() {
            root.isLoadFinshed = true;
            root.isLoadError = true;
            root.loadErrorInfo = "无法获取节目信息";
        }
    }
}
