import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../control"
import "ChatText.js" as CHAT

// The reply editor under a comment: grows open, at most 200 characters.
Item {
    id: root

    property bool opened: false
    property alias text: input.text

    signal send(string text)

    height: opened ? 90 : 0
    visible: height > 0
    clip: true
    onOpenedChanged: {
        if (!opened)
            input.text = "";
    }

    Behavior on height { NumberAnimation { duration: 200 } }

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: TOOLKIT.STYLE.chart_view_msg_content_background

        TextEditEx {
            id: input
            objectName: "replyInput"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 4
            height: 50
            backGroundColor: "transparent"
            textColor: TOOLKIT.STYLE.chart_view_msg_content_color
            property string __kept: ""
            onTextChanged: {
                var allowed = CHAT.limited(__kept, text);
                if (allowed !== text) {
                    text = allowed;
                    cursorPosition = text.length;
                    return;
                }
                __kept = text;
            }
            onActiveFocusChanged: {
                if (activeFocus && TOOLKIT.STYLE.chart_view_isConnectService)
                    media_server.setSPACEKeyEnable(true);
            }
        }
        ComText {
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: 8
            visible: !input.activeFocus && input.text === ""
            isMouseEnable: false
            size: TOOLKIT.STYLE.font_size_12
            color: TOOLKIT.STYLE.chart_view_charcountColor
            text: "回复内容"
        }
        ComText {
            objectName: "replyCounter"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: sendButton.verticalCenter
            isMouseEnable: false
            size: TOOLKIT.STYLE.font_size_12
            color: TOOLKIT.STYLE.chart_view_charcountColor
            text: CHAT.counterText(input.text)
        }
        Rectangle {
            id: sendButton
            objectName: "replySendButton"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 6
            width: 52
            height: 24
            radius: 12
            color: TOOLKIT.STYLE.COLOR_BASE_BLUE
            ComText {
                anchors.centerIn: parent
                isMouseEnable: false
                size: TOOLKIT.STYLE.font_size_12
                color: TOOLKIT.STYLE.chart_view_publish_text
                text: "回复"
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.send(input.text)
            }
        }
    }
}
