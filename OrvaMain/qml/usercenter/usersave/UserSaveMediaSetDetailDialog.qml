import QtQuick 2.5
import "../../control"
import "../../javascript/ToolKit.js" as TOOLKIT
import "../usercommon/UserRecords.js" as RECORDS

// The episodes of a favourite column or drama series, with the set's description and "play
// the newest".
OrvaDialog {
    id: root
    startsPlays: true

    property string dialogTitle: ""
    property string mediaSetId: ""
    property int mediaSaveType: 1
    property string setTitle: ""
    property string setDesc: ""
    property string setTime: ""
    property int setCount: 0
    property string setImage: ""
    // The newest episode's JSON text; empty until known.
    property string newest: ""
    // "" (waiting), "column" or "series".
    property string listKind: ""
    readonly property bool isColumn: mediaSaveType === 1

    signal emitCloseDialog()

    function play(episodeJson) {
        root.emitCloseDialog();
        pa_server.reqPlayDetailPageMedia(episodeJson);
        cm_server.reqShowMediaDetailTabPage();
    }
    function reset() {
        setTitle = "";
        setDesc = "";
        setTime = "";
        setCount = 0;
        setImage = "";
        newest = "";
        listKind = "";
        columnList.reset();
        seriesList.reset();
    }
    function accept(jsonMediaSetData, jsonMediaListData) {
        var set = RECORDS.parseObject(jsonMediaSetData);
        var list;
        try {
            list = JSON.parse(jsonMediaListData);
        } catch (e) {
            list = null;
        }
        if (!set || !Array.isArray(list)) {
            console.error("用户中心->收藏页面->剧集详情->数据解析错误");
            return;
        }
        setTitle = RECORDS.text(set.videVsTitle);
        setDesc = RECORDS.text(set.videoVsDesc);
        setTime = RECORDS.text(set.videoVsPlayTime);
        setCount = Number(set.videoVsCount) || 0;
        setImage = RECORDS.pictureOf(RECORDS.text(set.videoVsImg));
        if (mediaSaveType === 1) {
            if (newest === "" && list.length > 0)
                newest = JSON.stringify(list[0]);
            listKind = "column";
            columnList.append(list);
        } else if (mediaSaveType === 3 && list.length > 0) {
            newest = JSON.stringify(list[list.length - 1]);
            listKind = "series";
            seriesList.replace(list);
        }
    }

    dialogWidth: 820
    dialogHeight: isColumn ? 538 : 468
    onOpening: pa_server.reqSavePageMediaSetList(mediaSetId, mediaSaveType, 1, 25)
    onClosing: reset()

    Item {
        width: parent.width
        height: 30
        ComText {
            objectName: "dialogTitle"
            isMouseEnable: false
            anchors.verticalCenter: parent.verticalCenter
            x: 30
            width: parent.width - 80
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: root.dialogTitle
            size: 14
            color: "white"
        }
        ComIcon {
            objectName: "closeButton"
            useAwesomeFont: true
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: "\uf00d"
            size: 14
            color: "white"
            cursorShape: Qt.PointingHandCursor
            onEmitClick: {
                root.close();
                root.emitCloseDialog();
            }
        }
    }
    Item {
        objectName: "detailBlock"
        width: parent.width
        height: (root.isColumn ? 136 : 150) + 30
        ComBaseImage {
            id: setPicture
            objectName: "setImage"
            x: 30
            y: 15
            width: root.isColumn ? 240 : 120
            height: parent.height - 30
            fillMode: Image.PreserveAspectCrop
            source: root.setImage
        }
        Column {
            anchors.left: setPicture.right
            anchors.leftMargin: 20
            anchors.right: parent.right
            anchors.rightMargin: 30
            y: 15
            spacing: 8
            Row {
                spacing: 10
                ComText {
                    objectName: "setTitle"
                    isMouseEnable: false
                    textFormat: Text.PlainText
                    text: root.setTitle
                    size: 16
                    color: "white"
                }
                ComText {
                    objectName: "setCount"
                    isMouseEnable: false
                    visible: root.setCount > 0
                    textFormat: Text.PlainText
                    text: "共" + root.setCount + "集"
                    size: 12
                    color: "#A0A0A0"
                }
            }
            ComText {
                objectName: "setTime"
                isMouseEnable: false
                textFormat: Text.PlainText
                text: "更新时间：" + root.setTime
                size: 12
                color: "#A0A0A0"
            }
            ComText {
                objectName: "setDesc"
                isMouseEnable: false
                width: parent.width
                height: 40
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                elide: Text.ElideRight
                maximumLineCount: 2
                text: "简介：" + root.setDesc
                size: 12
                color: "#A0A0A0"
            }
            ComRectButton {
                objectName: "playNewest"
                width: 96
                height: 32
                text: "播放最新"
                fontSize: 13
                buttonNormalColor: "#0A84FF"
                textNormalColor: "white"
                enabled: root.newest !== ""
                onClicked: root.play(root.newest)
            }
        }
    }
    Item {
        objectName: "listArea"
        width: parent.width
        height: root.dialogHeight - 30 - (root.isColumn ? 136 : 150) - 30
        ComBusyIndicator {
            objectName: "listBusy"
            anchors.centerIn: parent
            running: root.listKind === ""
            visible: running
        }
        UserSaveColumnMediaSetCom {
            id: columnList
            objectName: "columnList"
            x: 30
            visible: root.listKind === "column"
            mediaSetId: root.mediaSetId
            mediaSaveType: root.mediaSaveType
            onEmitPlay: root.play(episode)
        }
        UserSaveListMediaSetCom {
            id: seriesList
            objectName: "seriesList"
            x: 30
            visible: root.listKind === "series"
            onEmitPlay: root.play(episode)
        }
    }

    Connections {
        target: pa_server
        ignoreUnknownSignals: true
        function onSigSavePageMediaSetList(errMsgStr, errTypeStr, strSetId, nSaveType, jsonMediaSetData,
                                           jsonMediaListData) {
            if (!root.active)
                return;
            if (errMsgStr !== "1") {
                console.error("用户中心->收藏页面->剧集详情->数据获取错误");
                columnList.pending = false;
                return;
            }
            root.accept(jsonMediaSetData, jsonMediaListData);
        }
    }
    Connections {
        target: cm_server
        ignoreUnknownSignals: true
        function onSigCurrentTabChanged(maintab, type) {
            if (maintab === TOOLKIT.ENUM.ORVA_USERCENTER || !root.active)
                return;
            root.close();
            root.emitCloseDialog();
        }
    }
}
