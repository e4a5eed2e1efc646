import QtQuick 2.5
import "../../common"
import "DownloadItem.js" as ITEM

// One section of the download tab. The grid finds its entries by "itemId"; the page acts on
// their clicks.
GridViewAbstract {
    id: root

    signal emitEntryClick(int index)
    signal emitEntryDelete(int index)

    function indexOfId(id) {
        for (var i = 0; i < listModel.count; ++i) {
            if (listModel.get(i).itemId === id)
                return i;
        }
        return -1;
    }
    // A listed id takes the record's values instead of being listed twice.
    function addRecord(record) {
        var r = ITEM.roles(record);
        if (r.itemId === "")
            return;
        var i = indexOfId(r.itemId);
        if (i < 0)
            listModel.append(r);
        else
            listModel.set(i, r);
    }
    function updateEntry(id, record) {
        var i = indexOfId(id);
        if (i < 0 || record === null || typeof record !== "object")
            return false;
        listModel.setProperty(i, "itemPercent", ITEM.text(record.itemPercent));
        listModel.setProperty(i, "itemSpeed", ITEM.text(record.itemSpeed));
        listModel.setProperty(i, "itemStatus", ITEM.status(record));
        listModel.setProperty(i, "itemFailReason", ITEM.text(record.itemFailReason));
        return true;
    }
    function removeId(id) {
        var i = indexOfId(id);
        if (i < 0)
            return false;
        listModel.remove(i);
        return true;
    }

    virtualItemWidth: 183
    virtualItemHight: 173
    rowCount: 5
    interactive: false

    delegate: Item {
        width: root.cellWidth
        height: root.cellHeight
        KtDownloadMediaGridViewItem {
            objectName: "entry_" + model.itemId
            anchors.fill: parent
            anchors.margins: 5
            modelData: model
            indexNum: index
            onEmitClick: root.emitEntryClick(index)
            onEmitDeleteClick: root.emitEntryDelete(index)
        }
    }
}
