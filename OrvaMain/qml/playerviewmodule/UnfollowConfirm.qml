import QtQuick 2.5
import "../control"

// Asks before the user stops following an account.
OrvaDialog {
    id: root

    signal confirmed()

    dialogWidth: 480
    dialogHeight: 132

    Item {
        width: parent.width
        height: 72
        Text {
            objectName: "unfollowText"
            anchors.centerIn: parent
            font.pixelSize: 16
            color: "white"
            text: "确定取消关注？"
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 20
        Repeater {
            model: [{ "name": "unfollowCancel", "text": "取消" }, { "name": "unfollowOk", "text": "确定" }]
            delegate: Rectangle {
                objectName: modelData.name
                width: 96
                height: 32
                radius: 16
                color: index === 1 ? "#0089FF" : "#3A3B40"
                Text {
                    anchors.centerIn: parent
                    font.pixelSize: 14
                    color: "white"
                    text: modelData.text
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (index === 1)
                            root.confirmed();
                        else
                            root.close();
                    }
                }
            }
        }
    }
}
