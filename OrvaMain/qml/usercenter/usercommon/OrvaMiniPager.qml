import QtQuick 2.5
import "../../control"

// Previous / "page of total" / next, at the right of a section header. It only reports the
// steps; the owner moves the page and asks for it.
Row {
    id: root

    property int pageNumCurrent: 1
    property int pageNumTotal: 10

    signal emitForeStep()
    signal emitNextStep()

    spacing: 6
    visible: pageNumTotal > 1

    ComIcon {
        objectName: "pagerPrevious"
        anchors.verticalCenter: parent.verticalCenter
        useAwesomeFont: true
        width: 12
        height: 12
        size: 12
        text: "\uf053"
        tooltip: "上一页"
        cursorShape: Qt.PointingHandCursor
        enabled: root.pageNumCurrent > 1
        color: enabled ? "white" : "#505560"
        onEmitClick: root.emitForeStep()
    }
    ComText {
        objectName: "pagerText"
        isMouseEnable: false
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        text: root.pageNumCurrent + "/" + root.pageNumTotal
        size: 12
        color: "#A0A0A0"
    }
    ComIcon {
        objectName: "pagerNext"
        anchors.verticalCenter: parent.verticalCenter
        useAwesomeFont: true
        width: 12
        height: 12
        size: 12
        text: "\uf054"
        tooltip: "下一页"
        cursorShape: Qt.PointingHandCursor
        enabled: root.pageNumCurrent < root.pageNumTotal
        color: enabled ? "white" : "#505560"
        onEmitClick: root.emitNextStep()
    }
}
