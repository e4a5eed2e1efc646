import QtQuick 2.5

// The single video's list tab: its title and the recommendations.
TabSourceBase {
    id: root

    property string title: ""
    property alias recommend: recommendView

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
    RecommendView {
        id: recommendView
        sourceType: root.sourceType
    }
}
