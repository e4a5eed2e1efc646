import QtQuick 2.5
import "../../common"

// The subscriptions, in the order the service keeps them.
GridViewAbstract {
    id: root

    function indexOfId(scheduleId) {
        for (var i = 0; i < listModel.count; ++i) {
            if (listModel.get(i).scheduleId === scheduleId)
                return i;
        }
        return -1;
    }

    virtualItemWidth: 183
    virtualItemHight: 134
    rowCount: 5
    interactive: false

    delegate: Item {
        width: root.cellWidth
        height: root.cellHeight
        DelegateBookMediaItem {
            anchors.fill: parent
            anchors.margins: 5
            modelData: model
            indexNum: index
        }
    }
}
