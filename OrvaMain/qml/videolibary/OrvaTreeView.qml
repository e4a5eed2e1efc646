import QtQuick 2.5
import QtQuick.Controls 1.4
import "../javascript/ToolKit.js" as TOOLKIT
import "../control"

// The scrolling tree and the state its rows share: the row under the pointer or last clicked,
// the folder whose children are awaited, and the one row marked as playing.
ComScrollView {
    id: treeView

    property ListModel listModel
    property var currentNode: null
    property var currentItem: null
    property bool isLoading: false
    property string currentPlayingItemId: ""
    // Bumped on every change of the playing id, so rows re-check even when the id repeats.
    property int playingSerial: 0
    property var markedRow: null

    function setPlayingId(id) {
        markedRow = null;
        currentPlayingItemId = id;
        playingSerial += 1;
    }

    scrollbarwidth: 8
    handerColor: "#474952"
    handerSelectColor: "#474952"
    backGroundColor: "transparent"
    handerLineColor: "#474952"
    handerLineSelectColor: "#474952"
    handerRadius: 4

    Item {
        width: TOOLKIT.STYLE.ORVA_VIDEOLIST_WIDTH
        height: rootLoader.item ? rootLoader.item.height : 0

        Loader {
            id: rootLoader
            width: parent.width
            sourceComponent: OrvaTreeViewCompont {
                tree: treeView
                listModel: treeView.listModel
                level: 0
                parentNode: null
                parentLabel: ""
            }
        }

        Connections {
            target: pa_server
            ignoreUnknownSignals: true
            function onSigPlayVideoHumanChange(mediaInfo) {
                var info = null;
                try {
                    info = JSON.parse(mediaInfo);
                } catch (e) {
                    info = null;
                }
                if (info === null || typeof info !== "object" || Array.isArray(info)) {
                    console.debug("onSigPlayVideoHumanChange parse error.");
                    return;
                }
                treeView.setPlayingId(info.videoId === undefined ? "" : String(info.videoId));
            }
        }
    }
}
