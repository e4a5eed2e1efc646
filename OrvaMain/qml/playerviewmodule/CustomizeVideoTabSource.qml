import QtQuick 2.5

// The user-built set's list tab: its title and its videos.
TabSourceBase {
    id: root

    property string title: ""
    property alias videos: videoList

    Text {
        objectName: "sourceTitle"
        width: parent.width
        textFormat: Text.PlainText
        wrapMode: Text.WrapAnywhere
        font.pixelSize: 17
        lineHeight: 24
        lineHeightMode: Text.FixedHeight
        color: "white"
        text: root.title
    }
    ImageTextColumn {
        id: videoList
        itemName: "customizeItem"
    }
}
