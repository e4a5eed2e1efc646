import QtQuick 2.5
import "../../control"
import "../../dialog"
import "../../javascript/ToolKit.js" as TOOLKIT
import "DownloadItem.js" as ITEM

// The downloaded videos of one set. Its entries answer only for themselves: the dialog keeps
// which entry asked whether its file is there, which one is being deleted, and acts only on
// the answers for those.
OrvaDialog {
    id: root
    startsPlays: true

    property string setId: ""
    property string setTitle: ""
    property int setKind: 0
    // Ids this dialog asked about, by question.
    property var askedExist: ({})
    property var askedPlaying: ({})
    property string confirmId: ""

    function openSet(id, title, kind) {
        setId = id;
        setTitle = title;
        setKind = kind;
        entries.clear();
        open();
        body.busy = true;
        uc_server.reqGetDownMediaListByMediaSetId(id);
    }
    function indexOf(id) {
        for (var i = 0; i < entries.count; ++i) {
            if (entries.get(i).itemId === id)
                return i;
        }
        return -1;
    }
    function clickEntry(index) {
        var e = entries.get(index);
        var action = ITEM.clickAction(e.itemStatus);
        if (action === "play") {
            askedExist[e.itemId] = true;
            uc_server.reqDownloadVideoIsExist(e.itemId);
            return;
        }
        if (action === "pause")
            uc_server.reqPauseDownMediaItem(e.itemId);
        else if (action === "resume")
            uc_server.reqStartDownMediaItem(e.itemId);
        else
            return;
        entries.setProperty(index, "itemStatus", ITEM.stateAfterClick(e.itemStatus));
    }
    function deleteEntry(index) {
        var e = entries.get(index);
        if (e.itemStatus === 3) {
            entries.setProperty(index, "deleting", true);
            askedPlaying[e.itemId] = true;
            uc_server.reqDownMediaIsPlaying(e.itemId);
        } else {
            askConfirm(e.itemId);
        }
    }
    function askConfirm(id) {
        confirmId = id;
        confirm.open();
    }
    function confirmed() {
        var i = indexOf(confirmId);
        confirm.close();
        if (i < 0)
            return;
        entries.setProperty(i, "deleting", true);
        uc_server.reqDeleteOneDownMedia(confirmId, root.setId);
    }
    function clearMarks() {
        for (var i = 0; i < entries.count; ++i)
            entries.setProperty(i, "deleting", false);
    }
    function play(id, title) {
        pa_server.reqPlayUserCenterMedia(ITEM.playRequest(id, title), true);
        cm_server.reqShowMediaDetailTabPage();
        root.close();
    }

    dialogWidth: 980
    dialogHeight: 600

    onClosing: {
        setId = "";
        setTitle = "";
        entries.clear();
        askedExist = {};
        askedPlaying = {};
        confirm.close();
        info.close();
        missing.close();
    }

    ListModel { id: entries }

    Item {
        width: root.dialogWidth
        height: root.dialogHeight

        OrvaDialogHeader {
            id: header
            height: 30
            headerTitle: "凯途影音下载-" + root.setTitle
            onEmitClose: root.close()
        }
        UserDownFilePageMultiDetail {
            id: body
            anchors.top: header.bottom
            width: parent.width
            height: parent.height - header.height
            model: entries
        }
        UserDeleteDialog {
            id: confirm
            objectName: "setDeleteConfirm"
            z: 30
            dialogTitle: "您确认删除任务吗？"
            onEmitDeleteConfirm: root.confirmed()
        }
        DialogInfoMessage {
            id: info
            objectName: "setPlayingInfo"
            z: 30
            dialogHeaderTitle: "提示"
            dialogTitle: "该视频正在播放中..."
            leftButtonName: "确定"
            onEmitLeftClick: info.close()
        }
        UserDownMediaMissDialog {
            id: missing
            objectName: "setMissingFile"
            z: 30
        }
    }

    Connections {
        target: body.grid
        function onEmitClickItem(index) { root.clickEntry(index); }
        function onEmitDeleteItem(index) { root.deleteEntry(index); }
    }
    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigGetDownMediaListByMediaSetId(errTypeStr, errMsgStr, serverMediaSetId, serverMediaListJsonStr) {
            body.busy = false;
            if (!root.active || errTypeStr !== "1" || serverMediaSetId !== root.setId)
                return;
            var list = ITEM.parse(serverMediaListJsonStr);
            if (!Array.isArray(list))
                return;
            entries.clear();
            for (var i = 0; i < list.length; ++i) {
                if (list[i] === null || typeof list[i] !== "object")
                    continue;
                var r = ITEM.roles(list[i]);
                r.itemTitle = r.itemTitle.replace(/[\r\n ]/g, "");
                r.deleting = false;
                entries.append(r);
            }
        }
        function onSigDownMediaUpdate(errMsgStr, errTypeStr, mediaId, jsStrMediaInfo) {
            var i = root.indexOf(mediaId);
            if (errMsgStr !== "1" || i < 0 || entries.get(i).itemStatus === 3)
                return;
            var record = ITEM.parse(jsStrMediaInfo);
            if (record === null || typeof record !== "object")
                return;
            entries.setProperty(i, "itemPercent", ITEM.text(record.itemPercent));
            entries.setProperty(i, "itemSpeed", ITEM.text(record.itemSpeed));
            entries.setProperty(i, "itemStatus", ITEM.status(record));
            entries.setProperty(i, "itemFailReason", ITEM.text(record.itemFailReason));
        }
        function onSigDownloadVideoIsExist(errTypeStr, mediaId, isExist) {
            if (!root.askedExist[mediaId])
                return;
            delete root.askedExist[mediaId];
            var i = root.indexOf(mediaId);
            if (errTypeStr === "1" && isExist === "1")
                root.play(mediaId, i < 0 ? "" : entries.get(i).itemTitle);
            else
                missing.open();
        }
        function onSigRosDownMediaIsPlaying(mediaId, isPlaying) {
            if (!root.askedPlaying[mediaId]) {
                root.clearMarks();
                return;
            }
            delete root.askedPlaying[mediaId];
            var i = root.indexOf(mediaId);
            if (i < 0)
                return;
            entries.setProperty(i, "deleting", false);
            if (isPlaying && pc_server.getPlayerStatus() !== 9)
                info.open();
            else
                root.askConfirm(mediaId);
        }
        function onSigDeleteDownMedia(errMsgStr, errTypeStr, mediaId, mediaSetId) {
            var i = root.indexOf(mediaId);
            var wasMarked = i >= 0 && entries.get(i).deleting;
            root.clearMarks();
            if (!wasMarked || errMsgStr !== "1")
                return;
            entries.remove(i);
            if (entries.count === 0)
                uc_server.reqDeleteOneDownMediaSet("1", "OK", root.setId);
        }
        function onSigReqDeleteOneDownMediaSet(errTypeStr, errMsgStr, mediaSetId, isforce) {
            if (root.active && errTypeStr === "1" && mediaSetId === root.setId)
                root.close();
        }
    }
    Connections {
        target: cm_server
        ignoreUnknownSignals: true
        function onSigCurrentTabChanged(maintab, type, url) {
            if (maintab !== TOOLKIT.ENUM.ORVA_USERCENTER)
                root.close();
        }
    }
}
