import QtQuick 2.5

// The range pager over episode numbers: ranges of 20 as buttons, three in view.
Item {
    id: root

    // Elements {number, startNum, endNum}; number is the label.
    property var tabModel: []
    property int currTabStartNo: 1
    property alias currentIndex: list.currentIndex
    property alias contentX: list.contentX
    readonly property bool showArrows: tabModel.length > 3

    signal emitShowTabBar(int pageNo, int startNum, int endNum)

    width: 300
    height: 24

    function leftEdgeIndex() {
        var i = Math.floor((list.contentX + 1) / 80);
        return Math.max(0, Math.min(i, root.tabModel.length - 1));
    }
    function pickLeftEdge() {
        if (root.tabModel.length > 0)
            list.currentIndex = leftEdgeIndex();
    }
    function choose(index) {
        var range = root.tabModel[index];
        if (!range)
            return;
        list.currentIndex = index;
        root.emitShowTabBar(index + 1, range.startNum, range.endNum);
    }
    function scrollBack() {
        list.contentX = Math.max(0, list.contentX - 210);
        pickLeftEdge();
    }
    function scrollForward() {
        var count = root.tabModel.length;
        var target = list.contentX + 240;
        target = Math.min(target, 240 * Math.round((count - 1) / 3));
        target = Math.min(target, Math.max(0, count * 80 - 240));
        list.contentX = Math.max(0, target);
        pickLeftEdge();
    }
    function gotoPlayIndex(playingIndex) {
        for (var i = 0; i < root.tabModel.length; ++i) {
            var range = root.tabModel[i];
            if (range.startNum <= playingIndex && playingIndex <= range.endNum) {
                choose(i);
                return;
            }
        }
    }

    Text {
        objectName: "rangeLeftArrow"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 30
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 16
        color: leftArea.containsMouse ? "#0089FF" : "#A0A4AC"
        text: "‹"
        visible: root.showArrows
        MouseArea {
            id: leftArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: root.scrollBack()
        }
    }
    ListView {
        id: list
        objectName: "rangeList"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 240
        height: 24
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: root.tabModel
        highlightFollowsCurrentItem: false
        currentIndex: -1
        onMovementEnded: root.pickLeftEdge()
        delegate: Rectangle {
            readonly property bool selected: Math.floor(root.currTabStartNo / 20) === index
            objectName: "rangeButton" + index
            width: 80
            height: 24
            radius: 16
            color: selected ? "#0089FF" : "transparent"
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: parent.selected || rangeArea.containsMouse ? "white" : "#A0A4AC"
                text: modelData.number
            }
            MouseArea {
                id: rangeArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.choose(index)
            }
        }
    }
    Text {
        objectName: "rangeRightArrow"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 30
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 16
        color: rightArea.containsMouse ? "#0089FF" : "#A0A4AC"
        text: "›"
        visible: root.showArrows
        MouseArea {
            id: rightArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: root.scrollForward()
        }
    }
}
