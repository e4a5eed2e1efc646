import QtQuick 2.5
import QtQuick.Controls 1.4
import "../javascript/ToolKit.js" as TOOLKIT
import "../control"

GridView {
    id: root

    property ListModel listModel: ListModel {}
    property int virtualItemWidth: 240
    property int virtualItemHight: 170
    property int rowCount: 4
    property bool scaleType: false
    property int cellPadding: 3
    property int selectedItemId: -1
    property var selectedItemList: []
    property ExclusiveGroup exclusiveGroup: ownGroup
    property Loader dlgLoader: null
    property bool isDataLoading: false
    property alias infoLogo: emptyIcon.text
    property alias infoImg: emptyImage.source

    signal emitDeleteItem(int itemIndex, int itemId)
    signal emitDetailItem(int itemIndex, int itemId)
    signal emitClickItem(int itemIndex, int itemId)

    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.leftMargin: -10
    anchors.rightMargin: -10
    cacheBuffer: 20
    height: 200
    currentIndex: -1
    cellWidth: virtualItemWidth
    cellHeight: virtualItemHight
    focus: true
    snapMode: GridView.SnapToRow
    highlightFollowsCurrentItem: false
    visible: listModel.count > 0
    model: listModel

    delegate: Item {
        width: root.cellWidth
        height: root.cellHeight
        Rectangle {
            anchors.fill: parent
            anchors.margins: 4
            Text {
                anchors.centerIn: parent
                text: index
            }
        }
    }

    ExclusiveGroup { id: ownGroup }

    ComIcon {
        id: emptyIcon
        anchors.centerIn: parent
        color: TOOLKIT.STYLE.COLOR_BASE_GREEN_GRAY
        size: 80
        opacity: 0.1
        visible: root.listModel.count === 0
    }
    ComImage {
        id: emptyImage
        anchors.top: parent.top
        anchors.topMargin: 200
        anchors.horizontalCenter: parent.horizontalCenter
        sourceImage: "images/usercenter/download_null.png"
        visible: root.listModel.count === 0
    }

    function loadData() {
    }

    function changeItem(id) {
        listModel.clear();
        if (id > -1) {
            listModel.append({ "itemId": id });
            selectedItemId = id;
        }
    }

    function refreshLayout() {
        // A grid narrower than one cell still lays its items out one per row.
        rowCount = virtualItemWidth > 0 ? Math.max(1, Math.floor(width / virtualItemWidth)) : 1;
        var rows = Math.ceil(listModel.count / rowCount);
        height = Math.max(1, rows) * virtualItemHight;
    }

    Connections {
        target: root.listModel
        function onCountChanged() { root.refreshLayout(); }
    }
    onWidthChanged: {
        // A zero width (a hidden parent) would leave a cell width no later width could recover from.
        if (scaleType && width > 0 && virtualItemWidth > 0) {
            var n = Math.floor(width / virtualItemWidth);
            virtualItemWidth = n >= 1 ? Math.floor(width / n) : width;
        }
        refreshLayout();
    }
}
