import QtQuick 2.5
import "../../control"
import "../../javascript/ToolKit.js" as TOOLKIT

// The frame of every user-center list page: a scrolling column of sections over the page's
// background, with the busy indicator while the first reply is awaited and the page's empty
// picture once nothing came back.
Item {
    id: root

    property color blackcolor: TOOLKIT.STYLE.color_user_page_back
    readonly property real contentY: scroll.flickableItem ? scroll.flickableItem.contentY : 0
    property alias contentWidth: column.width
    property alias colSpacing: column.spacing
    property string dataEmptyImage: "qrc:/images/usercenter/history_null.png"
    // The word under the empty picture, for a page whose picture says nothing itself.
    property string dataEmptyText: ""
    default property alias content: column.data
    property string userNickName: ""
    property string userName: ""
    property int pageWidth: parent ? parent.width - 10 : 0
    property Loader dlgLoader: null
    property bool isDataLoading: true
    property bool isDataEmpty: true
    property int currentPageIndex: 0

    signal emitShowLoginDialog()

    // Each page puts its first request here; called once, when the page has been made.
    function loadData() {
    }
    // A dialog in the page's dialog loader, in place of the one there; not opened yet.
    function loadDialog(file, properties) {
        if (!dlgLoader)
            return null;
        dlgLoader.setSource(file, properties || {});
        return dlgLoader.item;
    }
    // The shared confirmation in the page's dialog loader; `confirmed` runs on its confirm
    // button, then the dialog closes.
    function openDeleteDialog(title, confirmed) {
        var dialog = loadDialog("qrc:/qml/dialog/UserDeleteDialog.qml", { "dialogTitle": title });
        if (!dialog)
            return null;
        dialog.emitDeleteConfirm.connect(function () {
            confirmed();
            dialog.close();
        });
        dialog.open();
        return dialog;
    }

    implicitWidth: 1000
    implicitHeight: 600
    Component.onCompleted: loadData()

    Rectangle {
        anchors.fill: parent
        color: root.blackcolor
    }
    ComScrollView {
        id: scroll
        objectName: "pageScroll"
        anchors.fill: parent
        scrollbarwidth: 8
        Item {
            width: root.pageWidth
            height: column.height + 21
            Column {
                id: column
                objectName: "pageColumn"
                x: 10
                y: 21
                width: root.pageWidth - 20
                spacing: 12
            }
        }
    }
    Item {
        objectName: "pageOverlay"
        anchors.fill: parent
        visible: root.isDataLoading || root.isDataEmpty
        ComBusyIndicator {
            objectName: "pageBusy"
            anchors.centerIn: parent
            running: root.isDataLoading
            visible: root.isDataLoading
        }
        Image {
            id: emptyImage
            objectName: "pageEmptyImage"
            anchors.centerIn: parent
            visible: !root.isDataLoading && root.isDataEmpty
            source: root.dataEmptyImage
        }
        ComText {
            objectName: "pageEmptyText"
            isMouseEnable: false
            anchors.top: emptyImage.bottom
            anchors.topMargin: 12
            anchors.horizontalCenter: parent.horizontalCenter
            visible: emptyImage.visible && text !== ""
            text: root.dataEmptyText
            size: 14
            color: TOOLKIT.STYLE.app_mediaLib_item_left_line_hoverColor_gray
        }
    }
}
