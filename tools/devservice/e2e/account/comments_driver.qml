import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// Live comments of an episode: the logged-in demo user plays the home page's series 归途, opens
// the side panel's 评论, reads the emulator's comments, posts one, likes the first of the
// emulator's and replies to it. Written: the comments listed ("comments"), the own one seen
// ("posted"), the like count before and after ("liked") and the reply seen ("replied").
// ORVA_E2E_PHASE "single": the single video 山川 instead, whose comment is posted and the run
// ends once the service has it. "next": after the series' comments are listed, 下一集, and the
// run ends once the service is asked for the next episode's comments.
AccountDriver {
    id: driver

    readonly property string message: "great show e2e"
    readonly property string answer: "agreed e2e"
    readonly property string phase: e2e.argument("PHASE")
    property var view: null

    function comments() {
        var out = [];
        for (var i = 0; i < 50; ++i) {
            var c = Items.named(view, "comment_" + i);
            if (!c)
                break;
            out.push(c);
        }
        return out;
    }
    // The first comment whose message is the text, or null.
    function commentSaying(text) {
        var all = comments();
        for (var i = 0; i < all.length; ++i) {
            if (Items.named(all[i], "commentMessage").text === text)
                return all[i];
        }
        return null;
    }

    function journey() {
        switch (step) {
        case "start":
            if (!loggedIn())
                return;
            expectPlay();
            if (phase === "single")
                clickHome("vod-V1001", "playSeries", "seriesShown");
            else
                clickHome("set-VS01", "playSeries", "seriesShown");
            return;
        case "seriesShown":
            awaitPicture("playSeries", "tab");
            return;
        case "tab":
            var side = part("sidePanelLayer");
            var tab = side ? Items.shownNamed(side, "tabButton2") : null;
            if (!tab)
                return;
            click(tab, "commentsTab");
            go("listed");
            return;
        case "listed":
            view = part("chatView");
            if (!view || !Items.shown(view) || comments().length < 3)
                return;
            note({ "event": "comments", "messages": comments().map(function (c) {
                return Items.named(c, "commentMessage").text;
            }) });
            if (phase === "next") {
                markLog();
                go("next");
                return;
            }
            typeInto(Items.named(view, "chatInput"), message);
            click(Items.named(view, "chatSendButton"), "post");
            go("posted");
            return;
        case "next":
            hover(part("pictureArea"));
            var next = part("nextButton");
            if (!controlled || !next || !Items.shown(next))
                return;
            click(next, "next");
            awaitRequest("/comment/list", "GET", "nextListed");
            return;
        case "nextListed":
            finish("done");
            return;
        case "told":
            finish("done");
            return;
        case "posted":
            if (!commentSaying(message))
                return;
            note({ "event": "posted" });
            if (phase === "single")
                awaitRequest("/comment/post", "POST", "told");
            else
                go("like");
            return;
        case "like":
            var first = commentSaying("节目真好看");
            hover(first);
            var like = Items.named(first, "likeButton");
            if (!Items.shown(like))
                return;
            note({ "event": "liked", "what": "before", "agree": first.agree });
            click(like, "like");
            go("liked");
            return;
        case "liked":
            var liked = commentSaying("节目真好看");
            note({ "event": "liked", "what": "after", "agree": liked.agree });
            hover(liked);
            click(Items.named(liked, "replyButton"), "reply");
            go("replying");
            return;
        case "replying":
            // The editor grows open under the comment first.
            var box = Items.shownNamed(view, "replyBox");
            if (!box || box.height < 90)
                return;
            typeInto(Items.named(box, "replyInput"), answer);
            click(Items.named(box, "replySendButton"), "sendReply");
            go("replied");
            return;
        case "replied":
            var reply = Items.find(commentSaying("节目真好看"), function (i) {
                return i.objectName === "replyText" && String(i.text).indexOf(answer) >= 0 && Items.shown(i);
            });
            if (!reply)
                return;
            note({ "event": "replied", "text": reply.text });
            finish("done");
            return;
        }
    }
}
