import QtQuick 2.5
import "../../control"
import "../usercommon"
import "../usercommon/UserRecords.js" as RECORDS

// A favourite single programme: snapshot, title and a delete button. A click plays it; the
// live and set items build on this one.
DelegateMarkAbstract {
    id: root

    property int dataType: 2
    property bool deleting: false
    property int snapshotHeight: 103
    property int snapshotFill: Image.PreserveAspectCrop
    // A live channel shows its logo and only its name while the logo is missing.
    property bool titleOnlyWithoutPicture: false
    readonly property bool isSet: dataType === 1 || dataType === 3
    readonly property bool pictureShown: snapshot.status === Image.Ready

    signal emitRemoved()
    signal emitOpenDetail(string vsId, string title)

    function activate() {
        if (isSet) {
            emitOpenDetail(modelData.vsId, modelData.title);
            return;
        }
        pa_server.reqPlayUserCenterMedia(RECORDS.favouriteRequest(modelData, dataType));
        cm_server.reqShowMediaDetailTabPage();
    }
    function remove() {
        deleting = true;
        if (isSet)
            uc_server.reqDeleteOneFavData(modelData.vid, dataType, modelData.vsId);
        else
            uc_server.reqDeleteOneFavData(modelData.vid, dataType);
    }

    height: snapshotHeight + (titleOnlyWithoutPicture ? 0 : 40)
    onEmitClick: activate()

    Item {
        id: snapshotArea
        width: parent.width
        height: root.snapshotHeight
        clip: true
        ComBaseImage {
            id: snapshot
            objectName: "snapshot"
            anchors.centerIn: parent
            width: parent.width
            height: parent.height
            scale: root.isHovered ? 1.05 : 1
            fillMode: root.snapshotFill
            source: RECORDS.pictureOf(root.modelData ? root.modelData.imgUrl : "")
            visible: status === Image.Ready
        }
        Image {
            objectName: "defaultSnapshot"
            anchors.fill: parent
            source: "qrc:/images/usercenter/default_img.png"
            visible: !snapshot.visible && !root.titleOnlyWithoutPicture
        }
    }
    ComText {
        objectName: "itemTitle"
        isMouseEnable: false
        visible: !root.titleOnlyWithoutPicture || !root.pictureShown
        x: 10
        width: parent.width - 20
        // Centred in what the cell leaves under the picture, which may be less than asked for.
        y: root.titleOnlyWithoutPicture ? (root.snapshotHeight - height) / 2
                                        : root.snapshotHeight + Math.max(0, (root.height - root.snapshotHeight - height) / 2)
        horizontalAlignment: root.titleOnlyWithoutPicture ? Text.AlignHCenter : Text.AlignLeft
        textFormat: Text.PlainText
        elide: Text.ElideRight
        text: root.modelData ? root.modelData.title : ""
        size: 14
        color: "white"
    }
    ComImageButton {
        objectName: "deleteButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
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
        function onSigSetDelOneFavorInfo(errMsgStr, errTypeStr, mediaIdStr, dataType) {
            if (!root.deleting)
                return;
            root.deleting = false;
            if (errMsgStr === "1")
                root.emitRemoved();
        }
    }
}
