import QtQuick 2.5
import "../../control"
import "../usercommon"
import "../usercommon/UserRecords.js" as RECORDS

// Booked programmes. A programme leaves the list once its reminder has been shown.
UserBasePage {
    id: root

    property bool deleting: false
    readonly property alias listModel: grid.listModel

    function loadData() {
        grid.isDataLoading = true;
        grid.listModel.clear();
        uc_server.reqBookMediaData();
    }
    function deleteAll() {
        openDeleteDialog("您确认删除全部预约吗？", function () {
            root.deleting = true;
            uc_server.reqDeleteAllBookMediaData();
        });
    }

    dataEmptyImage: "qrc:/images/usercenter/book_null.png"
    isDataLoading: grid.isDataLoading
    isDataEmpty: grid.listModel.count === 0

    Item {
        objectName: "bookBar"
        width: parent ? parent.width : 0
        height: 44
        visible: grid.listModel.count > 0
        Image {
            id: notice
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            source: "qrc:/images/usercenter/book_notice.png"
        }
        ComText {
            isMouseEnable: false
            anchors.left: notice.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: "预约中，开始前一分钟通知。"
            size: 14
            color: "white"
        }
        DeleteAllButton {
            objectName: "bookDeleteAll"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            onClicked: root.deleteAll()
        }
    }
    MediaBookListGridView {
        id: grid
        objectName: "bookGrid"
        dlgLoader: root.dlgLoader
    }

    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigBookMediaData(errMsgStr, errTypeStr, jsonMediaData) {
            grid.isDataLoading = false;
            if (errMsgStr !== "1") {
                console.debug("[QML]subscriptions not loaded: " + errTypeStr);
                return;
            }
            grid.listModel.clear();
            var list = RECORDS.parseList(jsonMediaData);
            for (var i = 0; i < list.length; ++i)
                grid.listModel.append(RECORDS.subscription(list[i]));
        }
        function onSigAddOneBookMediaData(errMsgStr, errTypeStr, jsonMediaData) {
            if (errMsgStr !== "1")
                return;
            var item = RECORDS.parseObject(jsonMediaData);
            if (!item)
                return;
            item = RECORDS.subscription(item);
            if (grid.indexOfId(item.scheduleId) < 0)
                grid.listModel.append(item);
        }
        function onSigDeleteOneBookMediaData(errMsgStr, errTypeStr, mediaId) {
            if (errMsgStr !== "1")
                return;
            var i = grid.indexOfId(mediaId);
            if (i >= 0)
                grid.listModel.remove(i);
        }
        function onSigBookMediaPlayUpdate(errMsgStr, errTypeStr, mediaId, mediaInfo) {
            if (errMsgStr !== "1")
                return;
            var info = RECORDS.parseObject(mediaInfo);
            if (info && RECORDS.text(info.scheduleId) !== "")
                uc_server.reqDeleteOneBookMediaData(RECORDS.text(info.scheduleId));
        }
        function onSigDeleteAllBookMediaData(errMsgStr, errTypeStr) {
            if (!root.deleting)
                return;
            root.deleting = false;
            if (errMsgStr === "1")
                grid.listModel.clear();
        }
    }
}
