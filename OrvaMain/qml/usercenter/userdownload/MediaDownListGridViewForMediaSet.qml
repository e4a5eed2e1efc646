import QtQuick 2.5

// The videos of a downloaded set.
GridView {
    id: root

    signal emitClickItem(int index)
    signal emitDeleteItem(int index)

    cellWidth: 183
    cellHeight: 143
    clip: true
    delegate: DelegateDownMediaItem {
        objectName: "entry_" + itemId
        itemId: model.itemId
        itemTitle: model.itemTitle
        itemPicture: model.itemPicture
        itemStatus: model.itemStatus
        itemPercent: model.itemPercent
        itemSpeed: model.itemSpeed
        itemFailReason: model.itemFailReason
        onEmitClick: root.emitClickItem(index)
        onEmitDeleteClick: root.emitDeleteItem(index)
    }
}
