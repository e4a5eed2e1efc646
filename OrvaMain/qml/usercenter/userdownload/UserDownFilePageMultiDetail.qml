import QtQuick 2.5
import "../../control"

// The body of the set dialog: its videos, with the busy picture while they load.
Item {
    id: root

    property alias model: grid.model
    property alias busy: busyIndicator.running
    property alias grid: grid

    MediaDownListGridViewForMediaSet {
        id: grid
        objectName: "setGrid"
        anchors.fill: parent
        anchors.margins: 10
    }
    ComBusyIndicator {
        id: busyIndicator
        objectName: "setBusy"
        anchors.centerIn: parent
    }
}
