import QtQuick 2.5

// The event's title and summary; a summary longer than two lines folds, with a button to
// unfold it.
Rectangle {
    id: root

    property string title: ""
    property bool folded: false
    property bool foldable: false
    property alias summaryText: summary

    width: 264
    height: column.height + 16
    color: "#1B1C20"

    function initDetail(content) {
        summary.elide = Text.ElideNone;
        summary.maximumLineCount = 50;
        summary.text = content === undefined || content === null ? "" : String(content);
        root.foldable = summary.lineCount > 2;
        setFolded(root.foldable);
    }
    function setFolded(fold) {
        root.folded = fold;
        summary.maximumLineCount = fold ? 2 : 100;
        summary.elide = fold ? Text.ElideRight : Text.ElideNone;
    }

    Column {
        id: column
        y: 8
        width: parent.width
        spacing: 8
        Text {
            objectName: "angleEventTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            font.pixelSize: 18
            lineHeightMode: Text.FixedHeight
            lineHeight: 28
            color: "white"
            text: root.title
        }
        Text {
            id: summary
            objectName: "angleSummary"
            width: parent.width
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            font.pixelSize: 16
            lineHeightMode: Text.FixedHeight
            lineHeight: 22
            color: "#9D9EA2"
        }
        Text {
            objectName: "foldButton"
            height: 22
            anchors.right: parent.right
            font.pixelSize: 14
            color: "#0A84FF"
            visible: root.foldable
            text: root.folded ? "展开" : "收起"
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.setFolded(!root.folded)
            }
        }
    }
}
