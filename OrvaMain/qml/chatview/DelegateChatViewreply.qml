import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../control"

// One reply under a comment: who, what and when.
Column {
    id: root

    property var chatView
    property string author: ""
    property string message: ""
    property string dateline: ""

    width: TOOLKIT.STYLE.chart_view_comment_width - 40
    spacing: 2

    ChatMessage {
        objectName: "replyText"
        width: root.width
        color: TOOLKIT.STYLE.chart_view_msg_content_color
        text: root.author + "：" + root.message
    }
    ComText {
        objectName: "replyTime"
        isMouseEnable: false
        size: TOOLKIT.STYLE.font_size_12
        color: TOOLKIT.STYLE.chart_view_timeColor
        text: root.chatView ? root.chatView.timeLabelOf(root.dateline, root.chatView.timeTick) : ""
    }
}
