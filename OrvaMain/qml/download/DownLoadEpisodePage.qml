import QtQuick 2.5
import QtQuick.Controls 1.4
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// The picker for a series: episode numbers.
DownLoadBase {
    id: root

    downloadType: TOOLKIT.ENUM.DL_Episode

    Item {
        anchors.fill: parent

        ScrollView {
            anchors.top: parent.top
            anchors.topMargin: 10
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.bottom: bottomBar.top
            GridView {
                objectName: "rowGrid"
                model: root.rows
                cellWidth: 40 + 2
                cellHeight: 52
                delegate: DownLoadEpisodeItemDelegate {
                    objectName: "row_" + videoId
                    number: videoIndex
                    title: videoTitle
                    ticked: isSelected === 1
                    downloaded: isDownload === 1
                    onClicked: root.clickRow(index)
                }
            }
        }
        Item {
            id: bottomBar
            anchors.bottom: parent.bottom
            width: parent.width
            height: 54
            SelectAllBox {
                objectName: "selectAll"
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: startButton.verticalCenter
                ticked: root.allTicked
                onClicked: root.selectAll(!root.allTicked)
            }
            DownLoadButton {
                id: startButton
                objectName: "startButton"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                enabled: root.selectedCount > 0
                onClicked: root.startDownload()
            }
        }
    }

    Connections {
        target: pa_server
        ignoreUnknownSignals: true
        function onSigGetDownloadEpisodeInfo(errMsgStr, episodeData) {
            var list = errMsgStr === "1" ? root.parseRows(episodeData) : null;
            root.isLoadFinshed = true;
            root.isLoadError = list === null;
            if (list !== null)
                root.setRows(list, false);
            root.programtitle = media_server.getDownLoadTitle();
        }
        function onSigGetDownloadError() {
            root.isLoadFinshed = true;
            root.isLoadError = true;
        }
    }
}
