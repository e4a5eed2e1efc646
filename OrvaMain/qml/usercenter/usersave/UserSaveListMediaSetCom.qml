import QtQuick 2.5
import "../../control"

// The episodes of a drama series; each arrival replaces the list.
Item {
    id: root

    property alias listModel: episodes

    signal emitPlay(var episode)

    function replace(list) {
        episodes.clear();
        for (var i = 0; i < list.length; ++i)
            episodes.append({ "episode": JSON.stringify(list[i]),
                              "videoTitle": list[i] && list[i].videoTitle !== undefined ? String(list[i].videoTitle) : "" });
    }
    function reset() {
        episodes.clear();
    }

    width: 760
    height: 262

    ListModel { id: episodes }

    ComScrollView {
        anchors.fill: parent
        scrollbarwidth: 8
        Grid {
            objectName: "episodeGrid"
            columns: 3
            width: 756
            height: Math.max(Math.ceil(episodes.count / 3) * 50, 200)
            Repeater {
                model: episodes
                Item {
                    width: 252
                    height: 50
                    EpsiodeButton {
                        title: videoTitle
                        onClicked: root.emitPlay(episode)
                    }
                }
            }
        }
    }
}
