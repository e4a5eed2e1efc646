import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../javascript/UrlUtil.js" as URLUTIL
import "../control"

// One comment: avatar, author, words, age, likes, the reply box and up to three replies
// until unfolded.
Item {
    id: root

    property var chatView
    property int row: -1
    property string commentKey: ""
    property string pid: ""
    property string author: ""
    property string message: ""
    property string dateline: ""
    property string avatar: ""
    property int agree: 0
    property string replyText: ""
    property bool unfolded: false
    readonly property alias shownReplies: shown
    readonly property alias foldedReplies: folded

    // The service's reply list, split into the three shown and the folded rest.
    function fillReplies() {
        var list = [];
        try {
            list = replyText === "" ? [] : JSON.parse(replyText);
        } catch (e) {
            list = [];
        }
        if (!Array.isArray(list))
            list = [];
        shown.clear();
        folded.clear();
        for (var i = 0; i < list.length; ++i) {
            var r = list[i] || {};
            var entry = { "author": r.author === undefined || r.author === null ? "" : String(r.author),
                          "message": r.message === undefined || r.message === null ? "" : String(r.message),
                          "dateline": r.dateline === undefined || r.dateline === null ? "" : String(r.dateline) };
            if (i < 3)
                shown.append(entry);
            else
                folded.append(entry);
        }
        if (unfolded)
            unfold();
    }
    function unfold() {
        unfolded = true;
        for (var i = 0; i < folded.count; ++i) {
            var r = folded.get(i);
            shown.append({ "author": r.author, "message": r.message, "dateline": r.dateline });
        }
    }
    function fold() {
        unfolded = false;
        while (shown.count > 3)
            shown.remove(shown.count - 1);
    }

    width: TOOLKIT.STYLE.chart_view_width
    height: body.height + 20
    onReplyTextChanged: fillReplies()
    Component.onCompleted: fillReplies()

    ListModel { id: shown }
    ListModel { id: folded }

    // Holds the whole comment, so the pointer over a button still counts as over the comment.
    MouseArea {
        id: hover
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton

        ComCircleImage {
            id: avatarImage
            objectName: "commentAvatar"
            x: 10
            y: 10
            width: 24
            height: 24
            sourceImage: URLUTIL.isWebAddress(root.avatar) ? root.avatar : ""
        }

        Column {
            id: body
            x: 40
            y: 10
            width: TOOLKIT.STYLE.chart_view_comment_width - 10
            spacing: 6

            Item {
                width: parent.width
                height: 20
                ComText {
                    objectName: "commentAuthor"
                    anchors.left: parent.left
                    anchors.right: actions.left
                    anchors.verticalCenter: parent.verticalCenter
                    isMouseEnable: false
                    size: TOOLKIT.STYLE.font_size_12
                    color: TOOLKIT.STYLE.chart_view_friendNameColor
                    text: root.author
                }
                Row {
                    id: actions
                    objectName: "commentActions"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    // Created hidden: they show while the pointer is over the comment.
                    visible: hover.containsMouse

                    Item {
                        objectName: "likeButton"
                        width: likeText.implicitWidth
                        height: 20
                        ComText {
                            id: likeText
                            anchors.verticalCenter: parent.verticalCenter
                            isMouseEnable: false
                            size: TOOLKIT.STYLE.font_size_12
                            color: TOOLKIT.STYLE.chart_view_timeColor
                            text: "赞(" + root.agree + ")"
                        }
                        MouseArea {
                            id: likeArea
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: {
                                if (root.chatView.like(root.row))
                                    plusOne.start();
                            }
                        }
                        Text {
                            id: plusOneText
                            objectName: "plusOne"
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: 0
                            opacity: 0
                            color: TOOLKIT.STYLE.COLOR_BASE_RED
                            font.pixelSize: TOOLKIT.STYLE.font_size_12
                            text: "+1"
                        }
                        ParallelAnimation {
                            id: plusOne
                            NumberAnimation { target: plusOneText; property: "y"; from: 0; to: -28; duration: 800 }
                            NumberAnimation { target: plusOneText; property: "opacity"; from: 1; to: 0; duration: 800 }
                        }
                    }
                    Item {
                        objectName: "replyButton"
                        width: replyLabel.implicitWidth
                        height: 20
                        ComText {
                            id: replyLabel
                            anchors.verticalCenter: parent.verticalCenter
                            isMouseEnable: false
                            size: TOOLKIT.STYLE.font_size_12
                            color: TOOLKIT.STYLE.chart_view_timeColor
                            text: "回复"
                        }
                        MouseArea {
                            id: replyArea
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.chatView.openReply(root.row)
                        }
                    }
                }
            }

            ChatMessage {
                objectName: "commentMessage"
                width: parent.width
                text: root.message
            }

            ComText {
                objectName: "commentTime"
                isMouseEnable: false
                size: TOOLKIT.STYLE.font_size_12
                color: TOOLKIT.STYLE.chart_view_timeColor
                text: root.chatView ? root.chatView.timeLabelOf(root.dateline, root.chatView.timeTick) : ""
            }

            ReplyMessage {
                objectName: "replyBox"
                width: parent.width
                opened: root.chatView !== undefined && root.chatView.openReplyKey === root.commentKey
                onSend: root.chatView.sendReply(root.row, text)
            }

            Column {
                objectName: "replyList"
                spacing: 6
                Repeater {
                    model: shown
                    delegate: DelegateChatViewreply {
                        objectName: "reply_" + index
                        chatView: root.chatView
                        author: model.author
                        message: model.message
                        dateline: model.dateline
                    }
                }
            }

            ComText {
                objectName: "replyUnfoldButton"
                visible: folded.count > 0
                size: TOOLKIT.STYLE.font_size_12
                color: TOOLKIT.STYLE.chart_view_loadNameColor
                normalColor: TOOLKIT.STYLE.chart_view_loadNameColor
                hoverColor: TOOLKIT.STYLE.chart_view_login_text_hover
                clickedColor: TOOLKIT.STYLE.chart_view_loadNameColor
                cursorShape: Qt.PointingHandCursor
                text: root.unfolded ? "收起回复" : "展开更多回复(" + folded.count + ")"
                onEmitClick: root.unfolded ? root.fold() : root.unfold()
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        x: 10
        width: parent.width - 20
        height: 1
        color: TOOLKIT.STYLE.chart_view_lineColor
    }
}
