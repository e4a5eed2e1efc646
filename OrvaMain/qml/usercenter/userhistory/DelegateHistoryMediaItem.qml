import QtQuick 2.5
import "../../control"
import "../usercommon"
import "../usercommon/UserRecords.js" as RECORDS
import "../../javascript/ToolKit.js" as TOOLKIT

// One history entry: snapshot, title and where the user stopped. A click plays it again;
// the delete button removes it without asking.
DelegateMarkAbstract {
    id: root

    property bool deleting: false
    readonly property string picture: RECORDS.pictureOf(modelData ? modelData.imgUrl : "")

    signal emitRemoved()

    function play() {
        pa_server.reqPlayUserCenterMedia(RECORDS.historyRequest(modelData, media_server.stringTimeToSecsSinceEpoch));
        cm_server.reqShowMediaDetailTabPage();
    }
    function remove() {
        deleting = true;
        uc_server.reqDeleteHistoryData(modelData.vid);
    }

    onEmitClick: play()

    Item {
        id: snapshotArea
        x: 0
        y: 0
        width: parent.width
        height: 103
        clip: true
        ComBaseImage {
            id: snapshot
            objectName: "snapshot"
            anchors.centerIn: parent
            width: parent.width
            height: parent.height
            scale: root.isHovered ? 1.05 : 1
            fillMode: Image.PreserveAspectCrop
            source: root.picture
            visible: status === Image.Ready
        }
        Image {
            objectName: "defaultSnapshot"
            anchors.fill: parent
            source: "qrc:/images/usercenter/default_img.png"
            visible: !snapshot.visible
        }
    }
    ComText {
        objectName: "itemTitle"
        isMouseEnable: false
        anchors.top: snapshotArea.bottom
        anchors.topMargin: 10
        x: 10
        width: parent.width - 20
        textFormat: Text.PlainText
        elide: Text.ElideRight
        text: root.modelData && root.modelData.title !== "" ? root.modelData.title : "Title"
        size: 14
        color: "white"
    }
    ComText {
        objectName: "itemPosition"
        isMouseEnable: false
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        x: 10
        textFormat: Text.PlainText
        visible: root.modelData !== null && root.modelData.type !== 0 && root.modelData.position !== ""
        text: root.modelData && root.modelData.position !== "" ? TOOLKIT.UTIL.clockText(root.modelData.position) : "00:00:00"
        size: 12
        color: "#A0A0A0"
    }
    ComImageButton {
        objectName: "deleteButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        width: 16
        height: 16
        visible: root.isHovered
        tooltip: "删除"
        buttonImage: "images/usercenter/delete_item.png"
        onClicked: root.remove()
    }

    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigSetDeleteHistoryInfo(errMsgStr, errTypeStr, mediaId, isSucess) {
            if (!root.deleting)
                return;
            root.deleting = false;
            if (errMsgStr === "1")
                root.emitRemoved();
        }
    }
}
