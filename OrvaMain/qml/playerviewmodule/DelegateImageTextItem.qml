import QtQuick 2.5
import "PanelUtil.js" as PANEL

// A list entry with a poster, its duration and membership badge, and the title beside it.
Item {
    id: root

    property string imageUrl: ""
    property string title: ""
    property string duration: ""
    property var vipFlag: ""
    property bool bPlaying: false
    readonly property bool lit: bPlaying || area.containsMouse
    default property alias extra: extras.data

    signal sigClicked()

    width: 264
    height: 72
    scale: area.containsMouse ? 1.05 : 1.0

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: "transparent"
        border.width: root.lit ? 1 : 0
        border.color: "#0089FF"
    }
    Item {
        id: poster
        x: 1
        y: 1
        width: 128
        height: 70
        Image {
            id: picture
            objectName: "poster"
            anchors.fill: parent
            fillMode: Image.PreserveAspectCrop
            clip: true
            asynchronous: true
            source: PANEL.picture(root.imageUrl)
            onStatusChanged: if (status === Image.Error) source = PANEL.DEFAULT_PICTURE
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 18
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#00000000" }
                GradientStop { position: 1.0; color: "#99000000" }
            }
            visible: root.duration !== ""
        }
        Text {
            objectName: "duration"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 4
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: "white"
            text: root.duration
        }
        Image {
            objectName: "vipBadge"
            anchors.top: parent.top
            anchors.right: parent.right
            width: 32
            height: 18
            source: PANEL.vipBadge(root.vipFlag)
            visible: source != ""
        }
    }
    Text {
        objectName: "title"
        anchors.left: poster.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 6
        y: 4
        textFormat: Text.PlainText
        wrapMode: Text.WrapAnywhere
        maximumLineCount: 3
        elide: Text.ElideRight
        font.pixelSize: 13
        lineHeight: 1.1
        color: root.lit ? "#0089FF" : "#D5D7DC"
        text: root.title
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.sigClicked()
    }
    // Buttons a list puts over the entry (the media account's like button) take their own clicks.
    Item {
        id: extras
        anchors.fill: parent
    }
}
