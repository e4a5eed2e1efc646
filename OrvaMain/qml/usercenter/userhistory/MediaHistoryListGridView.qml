import QtQuick 2.5
import "../../common"
import "../../javascript/ToolKit.js" as TOOLKIT
import "../usercommon/UserRecords.js" as RECORDS

// One day group of the history ("today", "yesterday", "earlier"). A long list is laid out ten
// entries per step so that the page stays responsive while it fills.
GridViewAbstract {
    id: root

    property int dataType: 0
    property int fillInterval: 200
    property int fillStep: 10
    property var pendingItems: []

    function clearAll() {
        fillTimer.stop();
        pendingItems = [];
        listModel.clear();
    }
    function startLoading() {
        clearAll();
        isDataLoading = true;
    }
    function fill(json) {
        clearAll();
        pendingItems = RECORDS.parseList(json).map(RECORDS.historyEntry);
        if (pendingItems.length > 0)
            fillTimer.start();
    }
    function indexOf(matches) {
        for (var i = 0; i < listModel.count; ++i) {
            if (matches(listModel.get(i)))
                return i;
        }
        return -1;
    }
    function removeVid(vid) {
        var i = indexOf(function (e) { return e.vid === vid; });
        if (i >= 0)
            listModel.remove(i);
        for (var k = 0; k < pendingItems.length; ++k) {
            if (pendingItems[k].vid === vid) {
                pendingItems.splice(k, 1);
                break;
            }
        }
    }

    virtualItemWidth: 183
    virtualItemHight: 173
    interactive: false

    delegate: Item {
        width: root.cellWidth
        height: root.cellHeight
        DelegateHistoryMediaItem {
            anchors.fill: parent
            anchors.margins: 5
            modelData: model
            indexNum: index
            onEmitRemoved: root.listModel.remove(index)
        }
    }

    Timer {
        id: fillTimer
        interval: root.fillInterval
        repeat: true
        triggeredOnStart: true
        onTriggered: {
            var step = root.pendingItems.splice(0, root.fillStep);
            for (var i = 0; i < step.length; ++i)
                root.listModel.append(step[i]);
            if (root.pendingItems.length === 0)
                stop();
        }
    }

    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigSetHistoryInfo(errMsgStr, errTypeStr, dataType, jsonHistoryInfo) {
            root.isDataLoading = false;
            if (dataType !== root.dataType)
                return;
            fillTimer.stop();
            if (errMsgStr !== "1") {
                console.debug("[QML]history group " + root.dataType + " not loaded: " + errTypeStr);
                return;
            }
            root.fill(jsonHistoryInfo);
        }
        function onSigSetUpdateHistoryInfo(errMsgStr, errTypeStr, mediaIdStr, mediaTimeStr, isSucess) {
            if (errMsgStr !== "1" || root.dataType !== 0 || mediaIdStr === "")
                return;
            var i = root.indexOf(function (e) { return e.vsId === mediaIdStr || e.vid === mediaIdStr; });
            if (i >= 0)
                root.listModel.setProperty(i, "position", TOOLKIT.UTIL.msec2string(Number(mediaTimeStr)));
        }
        function onSigSetAddHistoryInfo(errMsgStr, errTypeStr, jsonMediaInfo, isSucess) {
            if (errMsgStr !== "1")
                return;
            var entry = RECORDS.parseObject(jsonMediaInfo);
            if (!entry)
                return;
            entry = RECORDS.historyEntry(entry);
            root.removeVid(entry.vid);
            if (root.dataType === 0)
                root.listModel.insert(0, entry);
        }
    }
}
