import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../dialog"
import "PanelUtil.js" as PANEL

// The side panel of a media account: the account with follow, and its videos with likes.
// Follows and likes show at once and are undone when the service refuses them.
VodViewBase {
    id: root

    property string mediaId: ""

    sourceType: 8

    function flag(value) { return value === true || value === 1 || value === "1" || value === "true"; }
    function logged() { return cm_server.isLogined(); }
    function toast(text) { toastBox.showMessage(text); }
    function okReply(strData, answers) {
        var reply = PANEL.parse(strData);
        return reply !== null && Number(reply.code) === 200 && reply.msg === "Sucess" && reply.status === "Sucess"
               && answers.indexOf(reply.data) >= 0;
    }

    function loadData(param1, param2, param3) {
        var account = PANEL.member(PANEL.parse(param2), "data") || {};
        source.avatar = PANEL.text(account.logoImg);
        source.followers = parseInt(PANEL.text(account.besubscribed), 10) || 0;
        source.works = PANEL.text(account.vtotal);
        source.accountName = PANEL.text(account.mediaName);
        source.followed = flag(account.isSubed);
        root.mediaId = PANEL.text(account.mediaId);
        root.detail.title = source.accountName;
        if (typeof param2 === "string" && param2.indexOf("biref") >= 0)
            root.detail.brief = PANEL.text(account.biref);

        var videos = [];
        var entries = PANEL.list(PANEL.parse(param1), "data");
        for (var i = 0; i < entries.length; ++i) {
            var e = entries[i];
            if (e === null || typeof e !== "object")
                continue;
            videos.push({
                "image": PANEL.text(e.image1),
                "likeCount": parseInt(PANEL.text(e.likeCount), 10) || 0,
                "duration": PANEL.duration(e.vduration),
                "title": PANEL.text(e.title),
                "brief": PANEL.text(e.vbrief),
                "vipFlag": PANEL.text(e.vip_flag),
                "guid": PANEL.text(e.guid),
                "fc": PANEL.textOnly(e.fc),
                "sc": PANEL.textOnly(e.sc),
                "adid": PANEL.text(e.allowAd),
                "sourceType": 8,
                "liked": false
            });
        }
        source.currentVideo = -1;
        source.videos.clear();
        for (var k = 0; k < videos.length; ++k)
            source.videos.append(videos[k]);
        if (logged())
            askLikes();
    }
    function askLikes() {
        if (source.videos.count === 0)
            return;
        var guids = [];
        for (var i = 0; i < source.videos.count; ++i)
            guids.push(source.videos.get(i).guid);
        pa_server.reqMediaVideoLikedInfos(JSON.stringify({
            "VideoNumberId": root.mediaId,
            "VideoNumberVideoGuIds": guids.join(",")
        }));
    }
    // Changes one video's like state and count, and shows the change.
    function setLike(guid, liked, delta, count) {
        for (var i = 0; i < source.videos.count; ++i) {
            var v = source.videos.get(i);
            if (v.guid !== guid)
                continue;
            source.videos.setProperty(i, "liked", liked);
            source.videos.setProperty(i, "likeCount", count === undefined ? Math.max(0, v.likeCount + delta) : count);
        }
    }
    function askLogin(text) {
        loginPrompt.dialogContent = text;
        loginPrompt.open();
    }
    function follow() {
        if (!logged()) {
            askLogin("亲，登录后才能关注！");
            return;
        }
        if (source.followed) {
            unfollowConfirm.open();
            return;
        }
        source.followed = true;
        source.followers += 1;
        pa_server.reqAddSubscription(JSON.stringify({ "mid": root.mediaId }));
    }
    function unfollow() {
        unfollowConfirm.close();
        source.followed = false;
        source.followers = Math.max(0, source.followers - 1);
        pa_server.reqDelSubscription(JSON.stringify({ "mid": root.mediaId }));
    }
    function like(index) {
        if (index < 0 || index >= source.videos.count)
            return;
        var v = source.videos.get(index);
        if (!logged()) {
            askLogin("亲，登录后才能点赞！");
            return;
        }
        if (v.liked) {
            setLike(v.guid, false, -1);
            pa_server.reqDelLikeVideo(JSON.stringify({ "itemId": v.guid }));
        } else {
            setLike(v.guid, true, 1);
            pa_server.reqAddLikeVideo(JSON.stringify({ "itemId": v.guid }));
        }
    }
    function playVideo(index) {
        if (index < 0 || index >= source.videos.count)
            return;
        var v = source.videos.get(index);
        pa_server.reqClickEvent(PANEL.clickEvent(v.title, "播放器-媒体号-"));
        pa_server.reqPlayWebPageMedia(JSON.stringify({
            "szItemId": v.guid,
            "title": v.title,
            "length": v.duration,
            "vSourceType": 1,
            "videoType": 2,
            "vipFlag": v.vipFlag,
            "eventType": "FirePlayEvent",
            "sourceType": 8,
            "adid": v.adid,
            "fc": v.fc,
            "sc": v.sc
        }));
    }
    function playNextVideo() {
        var count = source.videos.count;
        if (count > 0)
            playVideo((source.currentVideo + 1) % count);
    }
    function changeCurrentPlayingVideoStatus(id) {
        source.currentVideo = -1;
        for (var i = 0; i < source.videos.count; ++i) {
            if (source.videos.get(i).guid === id) {
                source.currentVideo = i;
                announceNext(source.videos.count);
                return;
            }
        }
    }

    MediumVideoTabSource {
        id: source
        objectName: "tabSource"
        anchors.fill: parent
        sourceType: root.sourceType
        onFollowClicked: root.follow()
        onLikeClicked: root.like(index)
        onVideoClicked: root.playVideo(index)
    }

    Connections {
        target: pa_server
        ignoreUnknownSignals: true
        function onSigReplyAddScription(bSuccess, strData) {
            if (root.okReply(strData, ["Subed", "OK"])) {
                root.toast("关注成功");
            } else {
                root.toast("关注失败");
                source.followed = false;
                source.followers = Math.max(0, source.followers - 1);
            }
        }
        function onSigReplyDelScription(bSuccess, strData) {
            if (root.okReply(strData, ["OK"])) {
                root.toast("取消关注成功");
            } else {
                root.toast("取消关注失败");
                source.followed = true;
                source.followers += 1;
            }
        }
        function onSigMediaSubcriptionInfo(bSuccess, strData) {
            var reply = PANEL.parse(strData);
            var subed = PANEL.member(reply, "data.isSubed");
            if (subed !== undefined)
                source.followed = root.flag(subed);
        }
        function onSigReplyAddLikeVideo(bSuccess, strData, videoGuId) {
            var reply = PANEL.parse(strData);
            if (reply !== null && Number(reply.errcode) === 0 && reply.errcode !== null && reply.errcode !== "") {
                root.toast("点赞成功");
            } else {
                root.toast("点赞失败");
                root.setLike(videoGuId, false, -1);
            }
        }
        function onSigReplyDelLikeVideo(bSuccess, strData, videoGuId) {
            var reply = PANEL.parse(strData);
            if (reply !== null && Number(reply.errcode) === 0 && reply.errcode !== null && reply.errcode !== "") {
                root.toast("取消点赞成功");
            } else {
                root.toast("取消点赞失败");
                root.setLike(videoGuId, true, 1);
            }
        }
        function onSigReplyMediaVideosLikedInfo(bSuccess, videoNumberId, strData) {
            if (videoNumberId !== root.mediaId)
                return;
            var likes = PANEL.list(PANEL.parse(strData), "likelist");
            for (var i = 0; i < likes.length; ++i) {
                var entry = likes[i];
                if (i >= source.videos.count) {
                    console.log("[PlayerView] more likes than videos:", JSON.stringify(entry));
                    continue;
                }
                if (entry === null || typeof entry !== "object")
                    continue;
                root.setLike(PANEL.text(entry.guid), (parseInt(PANEL.text(entry.already), 10) || 0) !== 0, 0,
                             parseInt(PANEL.text(entry.like), 10) || 0);
            }
        }
    }
    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigLogin(errMsgStr) { root.refreshAccount(errMsgStr); }
        function onSigLogout(errMsgStr) { root.refreshAccount(errMsgStr); }
    }
    Connections {
        target: pc_server
        ignoreUnknownSignals: true
        function onPlaystateChanged() {
            var s = pc_server.playstate;
            var E = TOOLKIT.ENUM;
            if (s === E.STOP_MEDIA || s === E.OPEN_MEDIA || s === E.PLAY_END || s === E.PLAY_ERROR
                    || s === E.LOADING_MEDIA_STATUS) {
                unfollowConfirm.close();
                loginPrompt.close();
            }
        }
    }
    function refreshAccount(status) {
        if (status !== "1" || source.videos.count === 0)
            return;
        pa_server.reqSubscriptionInfo(JSON.stringify({ "mid": root.mediaId }));
        askLikes();
    }

    UserLoginPromptDialog {
        id: loginPrompt
        objectName: "loginPrompt"
        parent: root
        onSigConfirmed: uc_server.reqLoginDialogShow(true)
    }
    UnfollowConfirm {
        id: unfollowConfirm
        objectName: "unfollowConfirm"
        parent: root
        onConfirmed: root.unfollow()
    }
    PromptMessage {
        id: toastBox
        objectName: "toast"
        parent: root
        anchors.centerIn: parent
        z: 200
    }
}
