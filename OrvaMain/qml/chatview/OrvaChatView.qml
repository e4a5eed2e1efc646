import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../control"
import "ChatText.js" as CHAT

// The live comments of one video or channel, newest first, with posting, likes and replies.
Rectangle {
    id: root
    objectName: "chatView"

    property string strItemId: ""
    property bool isLoad: TOOLKIT.STYLE.chart_view_isLoad
    property string userName: "凯途网友"
    property bool isLoadComment: false
    // Tests shorten these and fix the clock; a negative nowSeconds reads the clock.
    property int labelRefreshInterval: 60000
    property int tipInterval: 2000
    property real nowSeconds: -1
    property int timeTick: 0
    property bool loading: false
    property bool moreAllowed: true
    property string openReplyKey: ""
    property string tipText: ""
    readonly property alias commentModel: comments
    readonly property int pageSize: 20
    property int __nextKey: 0

    function currentSeconds() {
        return nowSeconds >= 0 ? nowSeconds : Math.floor(Date.now() / 1000);
    }
    // The tick argument makes every label follow the refresh timer.
    function timeLabelOf(dateline, tick) {
        return CHAT.timeLabel(dateline, currentSeconds());
    }
    function str(value) {
        return value === undefined || value === null ? "" : String(value);
    }
    function record(c, isLocal) {
        var reply = c.reply;
        return { "key": "c" + (__nextKey++), "pid": str(c.pid), "tid": str(c.tid), "author": str(c.author),
                 "authorid": str(c.authorid), "message": str(c.message), "dateline": str(c.dateline),
                 "avatar": str(c.avatar), "agree": parseInt(c.agree, 10) || 0,
                 "replyText": Array.isArray(reply) ? JSON.stringify(reply) : "",
                 "isLocal": isLocal === true, "liked": false };
    }
    function request() {
        if (!TOOLKIT.STYLE.chart_view_isConnectService || strItemId === "")
            return;
        loading = true;
        po_server.reqLoadMoreChatComment(strItemId, 1, pageSize);
    }
    function reload() {
        comments.clear();
        openReplyKey = "";
        moreAllowed = true;
        request();
        list.positionViewAtBeginning();
    }
    function merge(strType, messageInfo) {
        loading = false;
        if (strType !== "1") {
            moreAllowed = false;
            return;
        }
        var reply;
        try {
            reply = JSON.parse(messageInfo);
        } catch (e) {
            moreAllowed = false;
            return;
        }
        if (!Array.isArray(reply)) {
            moreAllowed = false;
            return;
        }
        if (comments.count === 0) {
            for (var i = 0; i < reply.length; ++i)
                comments.append(record(reply[i] || {}));
            moreAllowed = true;
            return;
        }
        var newest = Number(comments.get(0).dateline);
        var added = 0;
        for (var j = reply.length - 1; j >= 0; --j) {
            var c = reply[j] || {};
            if (Number(c.dateline) > newest) {
                comments.insert(0, record(c));
                ++added;
            }
        }
        moreAllowed = added > 0;
    }
    function isOwn(row) {
        var c = comments.get(row);
        return isLoad && (c.isLocal || (c.authorid !== "" && c.authorid === String(data_server.userId())));
    }
    function showTip(message) {
        tipText = message;
        tipTimer.restart();
    }
    function post(typed) {
        if (!isLoad) {
            uc_server.reqNotAllowLoad(14);
            return;
        }
        var message = CHAT.trim(typed);
        if (message === "")
            return;
        comments.insert(0, record({ "author": userName, "message": message, "dateline": String(currentSeconds()),
                                    "agree": 0, "reply": null }, true));
        po_server.reqSendMessageToService(message);
        sender.clear();
        po_server.reqRunChartviewTimer(true);
        media_server.setSPACEKeyEnable(false);
        list.positionViewAtBeginning();
    }
    // True when the like counted, so the delegate floats its "+1".
    function like(row) {
        if (TOOLKIT.STYLE.chart_view_isDoSelf && isOwn(row)) {
            showTip("不能赞自己");
            return false;
        }
        var c = comments.get(row);
        if (c.liked) {
            showTip("您已经赞过");
            return false;
        }
        comments.setProperty(row, "agree", c.agree + 1);
        comments.setProperty(row, "liked", true);
        if (c.pid !== "" && c.tid !== "")
            po_server.reqSendAgreeToService(c.pid, c.tid);
        return true;
    }
    function openReply(row) {
        if (!isLoad) {
            uc_server.reqNotAllowLoad(1);
            return;
        }
        if (TOOLKIT.STYLE.chart_view_isDoSelf && isOwn(row)) {
            showTip("不能回复自己");
            return;
        }
        openReplyKey = comments.get(row).key;
    }
    function sendReply(row, typed) {
        var message = CHAT.trim(typed);
        if (message === "")
            return;
        var c = comments.get(row);
        if (c.pid !== "" && c.tid !== "")
            po_server.reqSendReplyMessageToService(c.pid, c.tid, message);
        var replies = [];
        try {
            replies = c.replyText === "" ? [] : JSON.parse(c.replyText);
        } catch (e) {
            replies = [];
        }
        replies.unshift({ "author": userName, "message": message, "dateline": String(currentSeconds()) });
        comments.setProperty(row, "replyText", JSON.stringify(replies));
        openReplyKey = "";
        media_server.setSPACEKeyEnable(false);
    }

    width: TOOLKIT.STYLE.chart_view_width
    color: TOOLKIT.STYLE.chart_view_color
    onStrItemIdChanged: reload()
    onIsLoadCommentChanged: {
        if (isLoadComment) {
            reload();
        } else {
            comments.clear();
            openReplyKey = "";
        }
    }
    Component.onCompleted: {
        isLoad = uc_server.reqIsLoad();
        if (isLoad)
            uc_server.reqGetAutoLogInfo();
        if (strItemId !== "" && comments.count === 0 && !loading)
            reload();
    }

    ListModel { id: comments }

    Connections {
        target: po_server
        ignoreUnknownSignals: true
        function onSigLiveTalkInfo(strType, messageInfo) {
            root.merge(strType, messageInfo);
        }
        function onSigRunChartviewTimer(isRun) {
            labelTimer.running = isRun;
        }
    }
    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigLogin(errMsgStr, errTypeStr, userNameStr, userNickNameStr) {
            if (errMsgStr !== "1")
                return;
            root.userName = userNickNameStr;
            root.isLoad = true;
        }
        function onSigLogout() {
            root.isLoad = false;
        }
    }
    Connections {
        target: data_server
        ignoreUnknownSignals: true
        function onUserNameChanged(userName) {
            root.userName = userName;
        }
    }

    Timer {
        id: labelTimer
        objectName: "chatLabelTimer"
        interval: root.labelRefreshInterval
        repeat: true
        triggeredOnStart: true
        onTriggered: root.timeTick++
    }
    Timer {
        id: tipTimer
        interval: root.tipInterval
        onTriggered: root.tipText = ""
    }

    ListView {
        id: list
        objectName: "chatList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: sender.top
        clip: true
        model: comments
        boundsBehavior: Flickable.StopAtBounds
        delegate: DelegateChatView {
            objectName: "comment_" + index
            chatView: root
            row: index
            commentKey: model.key
            pid: model.pid
            author: model.author
            message: model.message
            dateline: model.dateline
            avatar: model.avatar
            agree: model.agree
            replyText: model.replyText
        }
        footer: Item {
            width: list.width
            height: more.visible ? 40 : 0
            ComText {
                id: more
                objectName: "chatMoreButton"
                anchors.centerIn: parent
                visible: root.moreAllowed && !root.loading && comments.count >= root.pageSize
                size: TOOLKIT.STYLE.font_size_12
                color: TOOLKIT.STYLE.chart_view_login_text_normal
                normalColor: TOOLKIT.STYLE.chart_view_login_text_normal
                hoverColor: TOOLKIT.STYLE.chart_view_login_text_hover
                clickedColor: TOOLKIT.STYLE.chart_view_login_text_clicked
                cursorShape: Qt.PointingHandCursor
                text: "查看更多"
                onEmitClick: root.request()
            }
        }
    }

    ComBusyIndicator {
        objectName: "chatLoading"
        anchors.centerIn: list
        scale: 0.5
        running: root.loading
    }

    Rectangle {
        objectName: "chatTip"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: sender.top
        anchors.bottomMargin: 10
        visible: root.tipText !== ""
        width: tip.implicitWidth + 24
        height: 28
        radius: 14
        color: "#CC000000"
        ComText {
            id: tip
            anchors.centerIn: parent
            isMouseEnable: false
            size: TOOLKIT.STYLE.font_size_12
            color: TOOLKIT.STYLE.COLOR_BASE_WHITE
            text: root.tipText
        }
    }

    SendChatMessage {
        id: sender
        objectName: "chatSender"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        isLoad: root.isLoad
        onSend: root.post(text)
        onLoginClicked: uc_server.reqNotAllowLoad(15)
    }
}
