import QtQuick 2.5
import "../../common"
import "../usercommon/UserRecords.js" as RECORDS

// One kind of favourites, paged by two rows of whatever fits the width: a wider window asks
// the service for longer pages.
GridViewAbstract {
    id: root

    property int dataType: 0
    property int pageCurrent: 1
    property int pageTotal: 1
    property int requestedRowCount: 0
    // Read from rowCount at each request: a handler of its change may run before a binding on it.
    property int pageSize: 0

    signal emitOpenDetail(string vsId, string title)

    function clearAll() {
        listModel.clear();
    }
    // The first page, for the current width.
    function reload() {
        requestedRowCount = rowCount;
        pageSize = rowCount * 2;
        isDataLoading = true;
        pageCurrent = 1;
        pageTotal = 1;
        clearAll();
        uc_server.reqGetFavData(dataType, 1, pageSize);
    }
    function showPage(page) {
        if (page === pageCurrent)
            return;
        pageCurrent = page;
        clearAll();
        uc_server.reqGetFavData(dataType, page, pageSize);
    }
    function forePage() {
        showPage(Math.max(1, pageCurrent - 1));
    }
    function nextPage() {
        showPage(Math.min(pageTotal, pageCurrent + 1));
    }
    function accept(json) {
        var items = RECORDS.parseList(json);
        for (var i = 0; i < items.length; ++i) {
            var item = RECORDS.favouriteItem(items[i]);
            if (dataType === 2) {
                console.debug("[QML]favourite programme " + item.vid + " set " + item.vsId);
                // A programme of a set shows under its column or series, not here.
                if (item.vsId !== "")
                    continue;
            }
            listModel.append(item);
        }
    }

    virtualItemWidth: 183
    delegate: Item {
        id: cell
        property var record: model
        property int recordIndex: index
        width: root.cellWidth
        height: root.cellHeight
        Loader {
            anchors.fill: parent
            anchors.margins: 5
            sourceComponent: root.dataType === 0 ? liveItem : (root.dataType === 2 ? singleItem : setItem)
        }
        Component {
            id: liveItem
            DelegateSaveMediaItemForLive {
                modelData: cell.record
                onEmitRemoved: root.listModel.remove(cell.recordIndex)
            }
        }
        Component {
            id: singleItem
            DelegateSaveMediaItem {
                modelData: cell.record
                onEmitRemoved: root.listModel.remove(cell.recordIndex)
            }
        }
        Component {
            id: setItem
            DelegateSaveMediaSetItem {
                dataType: root.dataType
                snapshotHeight: root.dataType === 3 ? 220 : 103
                modelData: cell.record
                onEmitRemoved: root.listModel.remove(cell.recordIndex)
                onEmitOpenDetail: root.emitOpenDetail(vsId, title)
            }
        }
    }
    virtualItemHight: 143
    interactive: false
    // The page follows the cells per row; a grid that has not been laid out asks for nothing.
    onRowCountChanged: if (width > 0 && rowCount !== requestedRowCount) reload()
    onWidthChanged: {
        refreshLayout();
        if (width > 0 && rowCount !== requestedRowCount)
            reload();
    }

    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigSetFavorInfo(errMsgStr, errTypeStr, nDataType, pageCurrentNum, pageTotalNum, jsonMedia) {
            root.isDataLoading = false;
            if (errMsgStr !== "1" || nDataType !== root.dataType)
                return;
            root.clearAll();
            root.pageCurrent = pageCurrentNum;
            root.pageTotal = pageTotalNum;
            root.accept(jsonMedia);
        }
        function onSigSetAddOneFavorInfo(errMsgStr, errTypeStr, dataType) {
            if (errMsgStr === "1" && dataType === root.dataType)
                root.reload();
        }
        function onSigSetDelOneFavorInfo(errMsgStr, errTypeStr, mediaIdStr, dataType) {
            if (errMsgStr === "1" && dataType === root.dataType)
                root.reload();
        }
    }
}
