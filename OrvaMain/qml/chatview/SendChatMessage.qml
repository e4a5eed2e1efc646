import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../control"
import "ChatText.js" as CHAT

// The comment editor under the list: at most 200 characters, a counter, the login link for a
// visitor and the send button.
Rectangle {
    id: root

    property bool isLoad: false
    property alias text: input.text
    property alias input: input

    signal send(string text)
    signal loginClicked()

    function clear() {
        input.text = "";
    }

    height: TOOLKIT.STYLE.chart_view_sendmessage_height
    color: TOOLKIT.STYLE.chart_view_color

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: TOOLKIT.STYLE.chart_view_lineColor
    }

    Rectangle {
        id: box
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        height: 90
        radius: 4
        color: TOOLKIT.STYLE.chart_view_msg_content_background

        TextEditEx {
            id: input
            objectName: "chatInput"
            anchors.fill: parent
            anchors.margins: 4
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
            // The space key types a blank here instead of pausing the picture.
            onActiveFocusChanged: {
                if (activeFocus && TOOLKIT.STYLE.chart_view_isConnectService)
                    media_server.setSPACEKeyEnable(true);
            }
        }
        ComText {
            objectName: "chatHint"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: 8
            visible: !input.activeFocus && input.text === ""
            isMouseEnable: false
            size: TOOLKIT.STYLE.font_size_12
            color: TOOLKIT.STYLE.chart_view_charcountColor
            text: "在此输入内容"
        }
    }

    ComText {
        objectName: "chatLoginLink"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: sendButton.verticalCenter
        visible: !root.isLoad
        size: TOOLKIT.STYLE.font_size_12
        color: TOOLKIT.STYLE.chart_view_login_text_normal
        normalColor: TOOLKIT.STYLE.chart_view_login_text_normal
        hoverColor: TOOLKIT.STYLE.chart_view_login_text_hover
        clickedColor: TOOLKIT.STYLE.chart_view_login_text_clicked
        cursorShape: Qt.PointingHandCursor
        text: "登录/注册"
        onEmitClick: root.loginClicked()
    }

    ComText {
        objectName: "chatCounter"
        anchors.right: sendButton.left
        anchors.rightMargin: 10
        anchors.verticalCenter: sendButton.verticalCenter
        isMouseEnable: false
        size: TOOLKIT.STYLE.font_size_12
        color: TOOLKIT.STYLE.chart_view_charcountColor
        text: CHAT.counterText(input.text)
    }

    Rectangle {
        id: sendButton
        objectName: "chatSendButton"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.top: box.bottom
        anchors.topMargin: 12
        width: 64
        height: 28
        radius: 14
        enabled: input.text !== ""
        color: enabled ? TOOLKIT.STYLE.COLOR_BASE_BLUE : TOOLKIT.STYLE.chart_view_lineColor
        ComText {
            anchors.centerIn: parent
            isMouseEnable: false
            size: TOOLKIT.STYLE.font_size_13
            color: TOOLKIT.STYLE.chart_view_publish_text
            text: "发布"
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.send(input.text)
        }
    }
}
