import QtQuick 2.5
import "../../control"

// The episodes of a column, newest first, paged on demand with "load more".
Item {
    id: root

    property string mediaSetId: ""
    property int mediaSaveType: 1
    property int pagesLoaded: 0
    property bool pending: false
    property alias listModel: episodes

    signal emitPlay(var episode)

    function append(list) {
        for (var i = 0; i < list.length; ++i)
            episodes.append({ "episode": JSON.stringify(list[i]),
                              "videoTitle": list[i] && list[i].videoTitle !== undefined ? String(list[i].videoTitle) : "" });
        pagesLoaded += 1;
        pending = false;
    }
    function loadMore() {
        if (pending)
            return;
        pending = true;
        pa_server.reqSavePageMediaSetList(mediaSetId, mediaSaveType, pagesLoaded + 1, 25);
    }
    function reset() {
        episodes.clear();
        pagesLoaded = 0;
        pending = false;
    }

    width: 760
    height: 300

    ListModel { id: episodes }

    ComScrollView {
        anchors.fill: parent
        scrollbarwidth: 8
        Column {
            width: root.width - 10
            spacing: 8
            Grid {
                objectName: "episodeGrid"
                columns: 3
                width: 756
                height: Math.max(Math.ceil(episodes.count / 3) * 42, 200)
                Repeater {
                    model: episodes
                    Item {
                        width: 252
                        height: 42
                        EpsiodeButton {
                            title: videoTitle
                            onClicked: root.emitPlay(episode)
                        }
                    }
                }
            }
            ComText {
                objectName: "loadMore"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "加载更多"
                size: 13
                color: "#0A84FF"
                cursorShape: Qt.PointingHandCursor
                onEmitClick: root.loadMore()
            }
        }
    }
}
