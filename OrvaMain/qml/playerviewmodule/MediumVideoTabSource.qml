import QtQuick 2.5
import "PanelUtil.js" as PANEL

// The media account's list tab: the account with its follow button, and its videos with likes.
TabSourceBase {
    id: root

    property string avatar: ""
    property int followers: 0
    property string works: ""
    property string accountName: ""
    property bool followed: false
    // Entries as the view stores them; changed in place, so a like does not rebuild the list.
    property alias videos: videoModel
    property int currentVideo: -1

    signal followClicked()
    signal likeClicked(int index)
    signal videoClicked(int index)

    ListModel { id: videoModel }

    Row {
        spacing: 12
        Image {
            objectName: "avatar"
            width: 60
            height: 60
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            source: PANEL.picture(root.avatar)
            onStatusChanged: if (status === Image.Error) source = PANEL.DEFAULT_PICTURE
            layer.enabled: false
            Rectangle {
                // A ring in the panel's colour rounds the picture off.
                anchors.centerIn: parent
                width: 84
                height: 84
                radius: 42
                color: "transparent"
                border.width: 12
                border.color: "#1B1C20"
            }
        }
        Column {
            spacing: 6
            anchors.verticalCenter: parent.verticalCenter
            Text {
                objectName: "accountName"
                width: 180
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 15
                color: "white"
                text: root.accountName
            }
            Row {
                spacing: 18
                Column {
                    Text { objectName: "followerCount"; font.pixelSize: 14; color: "white"; text: String(root.followers) }
                    Text { font.pixelSize: 12; color: "#A0A4AC"; text: "粉丝" }
                }
                Column {
                    Text { objectName: "worksCount"; textFormat: Text.PlainText; font.pixelSize: 14; color: "white"; text: root.works }
                    Text { font.pixelSize: 12; color: "#A0A4AC"; text: "作品" }
                }
                Rectangle {
                    objectName: "followButton"
                    width: 64
                    height: 26
                    radius: 13
                    anchors.verticalCenter: parent.verticalCenter
                    color: root.followed ? "#3A3B40" : "#0089FF"
                    Text {
                        objectName: "followText"
                        anchors.centerIn: parent
                        font.pixelSize: 13
                        color: "white"
                        text: root.followed ? "已关注" : "关注"
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.followClicked()
                    }
                }
            }
        }
    }
    Text {
        objectName: "videosHeading"
        textFormat: Text.PlainText
        font.pixelSize: 15
        color: "white"
        text: "Ta的视频"
        visible: videoModel.count > 0
    }
    Column {
        spacing: 8
        Repeater {
            model: videoModel
            delegate: DelegateImageTextItem {
                objectName: "mediumVideo" + index
                imageUrl: model.image
                title: model.title
                duration: model.duration
                vipFlag: model.vipFlag
                bPlaying: index === root.currentVideo
                onSigClicked: root.videoClicked(index)

                Row {
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 4
                    spacing: 4
                    Text {
                        objectName: "likeButton" + index
                        property string tooltip: model.liked ? "已点赞" : "点赞"
                        font.pixelSize: 14
                        color: model.liked ? "#0089FF" : "#A0A4AC"
                        text: model.liked ? "♥" : "♡"
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.likeClicked(index)
                        }
                    }
                    Text {
                        objectName: "likeCount" + index
                        font.pixelSize: 12
                        color: "#A0A4AC"
                        text: String(model.likeCount)
                        visible: text !== "0"
                    }
                }
            }
        }
    }
}
