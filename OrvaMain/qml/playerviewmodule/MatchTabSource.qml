import QtQuick 2.5
import "PanelUtil.js" as PANEL

// "比赛": the match's title and score, its live angles and the related videos.
TabSourceBase {
    id: root

    property string title: ""
    property string homePic: ""
    property string homeName: ""
    property string guestPic: ""
    property string guestName: ""
    property string scoreText: ""
    property string commentator: ""
    property string statusText: ""
    property string liveTitle: ""
    property var liveList: []
    property var videoList: []
    property int liveIndex: -1
    property int videoIndex: -1

    sourceType: 6

    function playLive(channel) {
        if (channel === "")
            return;
        pa_server.reqPlayWebPageMedia(JSON.stringify({
            "szItemId": channel, "title": root.liveTitle, "videoType": 0, "eventType": "FireEvent4", "sourceType": 6
        }));
    }
    function clickLive(index) {
        var entry = root.liveList[index];
        if (!entry)
            return;
        root.liveIndex = index;
        root.videoIndex = -1;
        playLive(PANEL.text(entry.channel));
    }
    function playVideo(index) {
        var entry = root.videoList[index];
        if (!entry)
            return;
        root.videoIndex = index;
        root.liveIndex = -1;
        pa_server.reqPlayWebPageMedia(JSON.stringify({
            "szItemId": PANEL.text(entry.originalId), "videoType": 2, "title": PANEL.text(entry.title),
            "eventType": "FirePlayEvent", "adid": root.strAdid, "sourceType": 6
        }));
        pc_server.hasPreOrNextVideo(false, root.videoList.length > 1);
        pa_server.reqClickEvent(PANEL.clickEvent(entry.title, "播放器-赛事页-"));
    }
    function playNextVideo() {
        if (root.videoIndex >= 0 && root.videoList.length > 0)
            playVideo((root.videoIndex + 1) % root.videoList.length);
    }
    function changeCurrentPlayingVideoStatus(id) {
        root.liveIndex = -1;
        root.videoIndex = -1;
        for (var i = 0; i < root.videoList.length; ++i) {
            if (PANEL.text(root.videoList[i].originalId) === id) {
                root.videoIndex = i;
                return;
            }
        }
    }

    Text {
        objectName: "matchTitle"
        width: parent.width
        textFormat: Text.PlainText
        wrapMode: Text.WrapAnywhere
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: 17
        font.bold: true
        color: "white"
        text: root.title
    }
    Item {
        objectName: "scoreBlock"
        width: parent.width
        height: 110
        Repeater {
            model: [{ "pic": root.homePic, "name": root.homeName, "side": "home" },
                    { "pic": root.guestPic, "name": root.guestName, "side": "guest" }]
            delegate: Column {
                x: index === 0 ? 0 : parent.width - width
                width: 70
                spacing: 6
                Image {
                    objectName: modelData.side + "Picture"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 50
                    height: 50
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    source: PANEL.picture(modelData.pic)
                    onStatusChanged: if (status === Image.Error) source = PANEL.DEFAULT_PICTURE
                }
                Text {
                    objectName: modelData.side + "Name"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    color: "#D5D7DC"
                    text: modelData.name
                }
            }
        }
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 150
            spacing: 4
            Text {
                objectName: "score"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                font.pixelSize: 24
                font.bold: true
                color: "white"
                text: root.scoreText
            }
            Text {
                objectName: "commentator"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                color: "#A0A4AC"
                text: root.commentator
            }
            Text {
                objectName: "status"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                color: "#0089FF"
                text: root.statusText
            }
        }
    }
    Text {
        textFormat: Text.PlainText
        font.pixelSize: 15
        color: "white"
        text: "多视角"
        visible: root.liveList.length > 0
    }
    Grid {
        objectName: "liveGrid"
        columns: 2
        spacing: 4
        Repeater {
            model: root.liveList
            delegate: Rectangle {
                objectName: "liveEntry" + index
                width: 140
                height: 80
                radius: 4
                color: "#282B33"
                border.width: index === root.liveIndex || liveArea.containsMouse ? 1 : 0
                border.color: "#0089FF"
                clip: true
                Image {
                    objectName: "livePicture"
                    anchors.fill: parent
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    source: PANEL.picture(modelData.img)
                    onStatusChanged: if (status === Image.Error) source = PANEL.DEFAULT_PICTURE
                }
                Text {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 4
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: index === root.liveIndex ? "#0089FF" : "white"
                    text: PANEL.text(modelData.title)
                }
                MouseArea {
                    id: liveArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.clickLive(index)
                }
            }
        }
    }
    ImageTextColumn {
        id: videos
        heading: "相关视频"
        itemName: "matchVideo"
        items: root.videoList
        currentIndex: root.videoIndex
        describe: function (entry) {
            return { "imageUrl": entry.img, "title": entry.title, "duration": "", "vipFlag": entry.vip_flag };
        }
        onItemClicked: root.playVideo(index)
    }
}
