import QtQuick 2.5

// The column's list tab: the title, its past items with "显示更多", highlights and
// recommendations.
TabSourceBase {
    id: root

    property string title: ""
    property var items: []
    property int currentItem: -1
    property alias aspect: aspectView
    property alias recommend: recommendView

    signal itemClicked(int index)
    signal moreClicked()

    Text {
        objectName: "sourceTitle"
        width: parent.width
        textFormat: Text.PlainText
        wrapMode: Text.WrapAnywhere
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: 17
        font.bold: true
        color: "white"
        text: root.title
    }
    Text {
        objectName: "columnHeading"
        textFormat: Text.PlainText
        font.pixelSize: 15
        color: "white"
        text: "往期"
        visible: root.items.length > 0
    }
    Column {
        objectName: "columnList"
        visible: root.items.length > 0
        Repeater {
            model: root.items
            delegate: DelegateColumnItem {
                objectName: "columnItem" + index
                width: 264
                title: modelData.title === undefined || modelData.title === null ? "" : String(modelData.title)
                vipFlag: modelData.vip_flag === undefined ? "" : modelData.vip_flag
                bPlaying: index === root.currentItem
                onSigClicked: root.itemClicked(index)
            }
        }
    }
    Rectangle {
        objectName: "moreButton"
        width: 264
        height: 30
        radius: 4
        color: moreArea.containsMouse ? "#3A3B40" : "#2B2C30"
        visible: root.items.length > 0
        Text {
            anchors.centerIn: parent
            font.pixelSize: 13
            color: "#D5D7DC"
            text: "显示更多"
        }
        MouseArea {
            id: moreArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: root.moreClicked()
        }
    }
    AspectView {
        id: aspectView
        sourceType: root.sourceType
        strAdid: root.strAdid
    }
    RecommendView {
        id: recommendView
        sourceType: root.sourceType
    }
}
