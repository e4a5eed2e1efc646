/*
 * Exercises the comment commands of the player side information: loading comments, posting,
 * liking, replying and listing replies. A load sets the current item, and the later commands take
 * their item id from it, so most cases load first and act afterwards. Comments and reply lists
 * share one route, which is why its answer is often replaced between two commands. The cases check
 * the exact requests, the shape of the posted results, and which commands post no result at all.
 * The last case tests the rules for the login cookie directly.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/playerinfo/logincookie.h"
#include "OrvaBusinessData/tests/sideinfotest.h"

namespace {

// The page is a number and the count is text on purpose; both forms are accepted and end up as
// page=2 and prepage=20.
Poco::DynamicStruct loadComments(const std::string &item)
{
    Poco::DynamicStruct out;
    out["livetalkitemid"] = item;
    out["livetalkpage"] = 2;
    out["livetalkcommnets"] = std::string("20");
    return out;
}

// The datamsg value does not appear in the body that is sent.
Poco::DynamicStruct post(const std::string &channel, const std::string &message)
{
    Poco::DynamicStruct out;
    out["liveposttalkchannel"] = channel;
    out["liveposttalkmessage"] = message;
    out["liveposttalkdatamsg"] = std::string("dWlkPTE=");
    return out;
}

// The blank in the pid shows whether it is encoded: it must arrive as p%201. The tag is a
// parameter because its encoding depends on its content.
Poco::DynamicStruct like(const std::string &tag)
{
    Poco::DynamicStruct out;
    out["liveagreetalkchannel"] = std::string("c1");
    out["liveagreetalkpid"] = std::string("p 1");
    out["liveagreetalktid"] = std::string("t1");
    out["liveagreetalkdata"] = tag;
    return out;
}

Poco::DynamicStruct answerTo(const std::string &channel, const std::string &message)
{
    Poco::DynamicStruct out;
    out["livereqgettalkchannel"] = channel;
    out["livereqgettalkpid"] = std::string("p1");
    out["livereqgettalktid"] = std::string("t1");
    out["livereqgettalkmessage"] = message;
    out["livereqreqgettalkdata"] = std::string("x");
    return out;
}

// The keys are renamed on the way out: the pid becomes replyid, the page becomes subpage and the
// reply count becomes prepage.
Poco::DynamicStruct replies(const std::string &channel)
{
    Poco::DynamicStruct out;
    out["livegetreqtalkchannel"] = channel;
    out["livegetreqtalkinfopid"] = std::string("p1");
    out["livegetreqtalkinfopage"] = 3;
    out["livegetreqtalkinforeplycount"] = 10;
    return out;
}

const QByteArray kOneComment = R"({"data":{"content":[{"pid":"p1","tid":"t1","message":"m"}]}})";

} // namespace

TEST_F(SideInfoTest, CommentRequestsCarryTheirFieldsInOrder)
{
    logIn();
    answerJson(kCommentList, kOneComment);
    answerJson(kCommentPost, R"({"code":"0"})");
    answerJson(kCommentAgree, "ok");
    // The load must come first. None of the commands after it names an item, yet their requests
    // all carry itemid=item%201 from here.
    run(cmd::GetLiveTalkInfo, loadComments("item 1"));
    run(cmd::SendLiveTalkInfo, post("c1", "hi"));
    run(cmd::SendAgreeTalkInfo, like("dWlkPTE%3D"));
    run(cmd::GetAndReqTalkInfo, answerTo("c1", "yo"));
    // The comment answer has no reply array, so the shared route needs a new answer before the
    // reply list is asked for.
    answerJson(kCommentList, R"({"data":{"reply":[]}})");
    run(cmd::ReqreqTalkInfo, replies("c1"));

    const auto lists = requestsTo(kCommentList);
    ASSERT_EQ(lists.size(), 2);
    // Queries are sorted by name, while the two form bodies below keep their own differing orders,
    // so these comparisons fix the order as well as the values.
    EXPECT_EQ(lists[0].rawQuery, "app=orva&avatar=1&itemid=item%201&nature=1&page=2&prepage=20");
    EXPECT_EQ(lists[1].rawQuery, "app=orva&itemid=item%201&nature=1&prepage=10&replyid=p1&subpage=3");
    const auto posts = requestsTo(kCommentPost);
    ASSERT_EQ(posts.size(), 2);
    EXPECT_EQ(posts[0].body, "itemid=item%201&message=hi&authorid=U7&author=Ann&app=orva&itemtype=3");
    EXPECT_EQ(posts[1].body, "app=orva&itemid=item%201&tid=t1&replyid=p1&message=yo&authorid=U7&author=Ann");
    for (const auto &request : posts) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.header("Cookie"), "verifycode=VC1;userSeqId=U7");
        EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    }
    const auto likes = requestsTo(kCommentAgree);
    ASSERT_EQ(likes.size(), 1);
    // The tag was handed over already encoded and is sent as it is; encoding it again would give
    // %253D. Unlike the two posts, a like carries the account only in its query and sends no
    // cookie.
    EXPECT_EQ(likes[0].rawQuery, "app=orva&author=Ann&authorid=U7&data=dWlkPTE%3D&itemid=item%201&itemtype=3&pid=p%201&tid=t1");
    EXPECT_FALSE(likes[0].headers.contains("Cookie"));
}

TEST_F(SideInfoTest, ValuesReachTheServiceAsTyped)
{
    logIn();
    account.nickName = "A&n=n+%2\xE4\xB8\xAD";
    account.userId = "U%1";
    // The texts hold characters that would split a form (& and =), a plus sign that form decoding
    // may read as a blank, UTF-8 bytes, and %1 and %2, which chained QString::arg calls would take
    // for placeholders and replace.
    const std::string message = "%2&x=%1 a+b=c \xE4\xB8\xAD%";
    answerJson(kCommentList, kOneComment);
    answerJson(kCommentPost, R"({"code":0})");
    answerJson(kCommentAgree, "ok");
    run(cmd::GetLiveTalkInfo, loadComments("i&d=1"));
    run(cmd::SendLiveTalkInfo, post("c1", message));
    run(cmd::GetAndReqTalkInfo, answerTo("c1", message));
    run(cmd::SendAgreeTalkInfo, like("uid=1&x"));

    const auto posts = requestsTo(kCommentPost);
    ASSERT_EQ(posts.size(), 2);
    for (const auto &request : posts) {
        const QMap<QString, QString> form = formFields(request.body);
        EXPECT_EQ(form.value("itemid"), "i&d=1");
        EXPECT_EQ(form.value("message").toStdString(), message);
        EXPECT_EQ(form.value("author").toStdString(), account.nickName);
        EXPECT_EQ(form.value("authorid"), "U%1");
        EXPECT_EQ(form.value("app"), "orva");
    }
    const auto likes = requestsTo(kCommentAgree);
    ASSERT_EQ(likes.size(), 1);
    const QMap<QString, QString> query = formFields(likes[0].rawQuery);
    EXPECT_EQ(query.value("author").toStdString(), account.nickName);
    EXPECT_EQ(query.value("itemid"), "i&d=1");
    // A tag text that is not already encoded is encoded like the rest.
    EXPECT_EQ(query.value("data"), "uid=1&x");
    EXPECT_EQ(requestsTo(kCommentList)[0].queryValue("itemid"), "i&d=1");
}

TEST_F(SideInfoTest, TagTextIsKeptOnlyWhenAlreadyEncoded)
{
    // The first two texts hold nothing but letters, digits, -._~ and complete %XX escapes, in
    // either hex case, so they stay. A bare = or & leads to encoding, and so does a broken escape:
    // "%zz" and "%4" have their percent sign turned into %25.
    const std::pair<std::string, std::string> cases[] = {
        {"dWlkPTE%3D", "dWlkPTE%3D"},
        {"aZ09-._~%2b", "aZ09-._~%2b"},
        {"dWlkPTE=", "dWlkPTE%3D"},
        {"a+b/c", "a%2Bb%2Fc"},
        {"%zz", "%25zz"},
        {"%4", "%254"},
        {"x&y", "x%26y"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(playerinfo::tagValue(c.first), c.second) << c.first;
}

TEST_F(SideInfoTest, RequestsFollowTheLastLoadedItem)
{
    answerJson(kCommentList, kOneComment);
    answerJson(kCommentPost, R"({"code":"0"})");
    answerJson(kCommentAgree, "ok");
    const struct
    {
        const char *name;
        // Null skips the load altogether, while "" runs a load that fails; both must leave the
        // later commands without an item.
        const char *item;       // loaded before the requests; null: nothing loaded
        int loadSuccess;
        // The four are one post, the like, the reply and one reply list. The post and the reply
        // list with an empty channel add nothing.
        int sent;               // requests that reach the post, like and reply-list routes
        int replySuccess;       // GetAndReqTalkInfo
        int replyListSuccess;   // ReqreqTalkInfo
    } cases[] = {
        {"nothing loaded", nullptr, 0, 0, 0, 0},
        {"empty item", "", 0, 0, 0, 0},
        {"loaded item", "i1", 1, 4, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The current item outlives the command that loaded it, so it is dropped here to keep a
        // row from depending on the rows before it.
        forgetCurrentItem();
        server.clearRequests();
        if (c.item) {
            const CommandResult loaded = runOne(cmd::GetLiveTalkInfo, loadComments(c.item));
            EXPECT_EQ(loaded->getValue<int>("SUCCESS"), c.loadSuccess);
            EXPECT_EQ(loaded->has("responselivetalkdata"), true);
            // The load sends a request of its own, which must not count towards the expected
            // number.
            server.clearRequests();
        }
        // The channel "another" was never loaded, and the request still goes out for item i1: the
        // channel has to be filled in but does not select the item.
        EXPECT_TRUE(run(cmd::SendLiveTalkInfo, post("another", "m")).empty());
        EXPECT_TRUE(run(cmd::SendLiveTalkInfo, post("", "m")).empty());
        EXPECT_TRUE(run(cmd::SendAgreeTalkInfo, like("t")).empty());
        EXPECT_EQ(runOne(cmd::GetAndReqTalkInfo, answerTo("another", "m"))->getValue<int>("SUCCESS"), c.replySuccess);
        // The reply list answers {"data":{"content":...}}: no "reply", a failure.
        EXPECT_EQ(runOne(cmd::ReqreqTalkInfo, replies("another"))->getValue<int>("SUCCESS"), c.replyListSuccess);
        EXPECT_EQ(runOne(cmd::ReqreqTalkInfo, replies(""))->getValue<int>("SUCCESS"), 0);
        EXPECT_EQ(server.requestCount(), c.sent);
        // Posts carry the item in the body and the other requests in the query, hence the two
        // places. Rows that send nothing skip this loop.
        for (const auto &request : server.requests())
            EXPECT_TRUE(request.body.contains("itemid=i1") || request.rawQuery.contains("itemid=i1"));
    }
}

// Each comment gets a reply array looked up by its pid, and an empty one when there is no match.
// Numeric pids match text keys, so pid 2 finds "2", and a reply member already in the comment
// ("old") is replaced. One malformed comment or reply entry fails the whole load rather than being
// left out. The large pid is 2^53 + 1, which a double would round to 9007199254740992.
TEST_F(SideInfoTest, RepliesAreMergedIntoTheirComments)
{
    const struct
    {
        const char *name;
        const char *body;
        const char *result; // "" for a failure
    } cases[] = {
        {"no reply object", R"({"data":{"content":[{"pid":"1","m":"a"},{"pid":2}]}})",
         R"([{"pid":"1","m":"a","reply":[]},{"pid":2,"reply":[]}])"},
        {"replies by pid", R"({"data":{"content":[{"m":"a","pid":"1","reply":"old"},{"pid":2},{"pid":3}],"reply":{"1":[{"message":"r1"}],"2":[]}}})",
         R"([{"m":"a","pid":"1","reply":[{"message":"r1"}]},{"pid":2,"reply":[]},{"pid":3,"reply":[]}])"},
        {"large pid kept whole", R"({"data":{"content":[{"pid":9007199254740993}],"reply":{"9007199254740993":[1]}}})",
         R"([{"pid":9007199254740993,"reply":[1]}])"},
        {"empty content", R"({"data":{"content":[]}})", "[]"},
        {"reply as an array", R"({"data":{"content":[{"pid":"1"}],"reply":[]}})", ""},
        {"reply member not an array", R"({"data":{"content":[{"pid":"1"}],"reply":{"1":{}}}})", ""},
        {"comment without pid", R"({"data":{"content":[{"m":"a"}],"reply":{}}})", ""},
        {"comment not an object", R"({"data":{"content":[1]}})", ""},
        {"no content", R"({"data":{}})", ""},
        {"no data", R"({"content":[]})", ""},
        {"not JSON", "<", ""},
        {"empty body", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answerJson(kCommentList, c.body);
        const CommandResult result = runOne(cmd::GetLiveTalkInfo, loadComments("i1"));
        EXPECT_EQ(result->getValue<std::string>("responselivetalkdata"), c.result);
        // An empty expected text stands for failure. "[]" is not empty, so a list without comments
        // counts as success.
        EXPECT_EQ(result->getValue<int>("SUCCESS"), *c.result ? 1 : 0);
    }
}

TEST_F(SideInfoTest, ReplyListsAreTheReplyArray)
{
    const struct
    {
        const char *body;
        const char *result;
    } cases[] = {
        {R"({"data":{"reply":[{"author":"a","message":"m"}]}})", R"([{"author":"a","message":"m"}])"},
        {R"({"data":{"reply":[]}})", "[]"},
        {R"({"data":{}})", ""},
        {R"({"data":{"reply":{}}})", ""},
        {"[]", ""},
    };
    // A reply list needs a current item, so one is loaded before the route is switched to the
    // answers under test.
    answerJson(kCommentList, kOneComment);
    runOne(cmd::GetLiveTalkInfo, loadComments("i1"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        answerJson(kCommentList, c.body);
        const CommandResult result = runOne(cmd::ReqreqTalkInfo, replies("c1"));
        EXPECT_EQ(result->getValue<int>("SUCCESS"), *c.result ? 1 : 0);
        if (*c.result) {
            EXPECT_EQ(result->getValue<std::string>("livegetreqtalkinfomessage"), c.result);
            EXPECT_EQ(result->getValue<std::string>("livegetreqtalkinfopid"), "p1");
        } else {
            // A failed reply list leaves the pid out, whereas a failed comment load above still
            // carries its data key with an empty text.
            EXPECT_FALSE(result->has("livegetreqtalkinfopid"));
        }
    }
}

// There is no login here, and the requests are sent all the same, with the account fields present
// but empty. The reply fails because the service answers 500, and its result then has no message
// key.
TEST_F(SideInfoTest, LoggedOutLikeAndPostsGoWithEmptyAccountValues)
{
    answerJson(kCommentList, kOneComment);
    answerJson(kCommentAgree, "ok");
    answer(kCommentPost, testkit::FixtureReply::json(500, "{}"));
    runOne(cmd::GetLiveTalkInfo, loadComments("i1"));
    run(cmd::SendAgreeTalkInfo, like("t"));
    const CommandResult replied = runOne(cmd::GetAndReqTalkInfo, answerTo("c1", "m"));
    EXPECT_EQ(replied->getValue<int>("SUCCESS"), 0);
    EXPECT_FALSE(replied->has("livegetreqtalkinfomessage"));

    const auto likes = requestsTo(kCommentAgree);
    ASSERT_EQ(likes.size(), 1);
    EXPECT_TRUE(likes[0].hasQueryItem("author"));
    EXPECT_EQ(likes[0].queryValue("author", "x"), "");
    EXPECT_EQ(likes[0].queryValue("authorid", "x"), "");
    const auto posts = requestsTo(kCommentPost);
    ASSERT_EQ(posts.size(), 1);
    // Empty values do not suppress the cookie; both names are still sent.
    EXPECT_EQ(posts[0].header("Cookie"), "verifycode=;userSeqId=");
}

TEST_F(SideInfoTest, OnlyCommentLoadsAndRepliesAreAnswered)
{
    logIn();
    answerJson(kCommentList, kOneComment);
    answerJson(kCommentPost, R"({"code":"0"})");
    answerJson(kCommentAgree, "ok");
    const struct
    {
        const char *name;
        unsigned long long cmd;
        Poco::DynamicStruct params;
        // Posts and likes never answer, whether or not they are complete. A reply without a
        // channel is silent too, but one that has a channel and lacks its message answers SUCCESS
        // 0. A reply list answers even when its channel is missing.
        const char *answer; // null: none
    } cases[] = {
        {"load", cmd::GetLiveTalkInfo, loadComments("i1"),
         R"({"SUCCESS":1,"responselivetalkdata":"[{\"pid\":\"p1\",\"tid\":\"t1\",\"message\":\"m\",\"reply\":[]}]"})"},
        {"load without page", cmd::GetLiveTalkInfo,
         params({{"livetalkitemid", std::string("i1")}, {"livetalkcommnets", 1}}), R"({"SUCCESS":0})"},
        {"load with a page that is no number", cmd::GetLiveTalkInfo,
         params({{"livetalkitemid", std::string("i1")}, {"livetalkcommnets", 1}, {"livetalkpage", std::string("x")}}),
         R"({"SUCCESS":0})"},
        {"post", cmd::SendLiveTalkInfo, post("c1", "m"), nullptr},
        {"post without channel", cmd::SendLiveTalkInfo, params({{"liveposttalkmessage", std::string("m")}}), nullptr},
        {"like", cmd::SendAgreeTalkInfo, like("t"), nullptr},
        {"reply", cmd::GetAndReqTalkInfo, answerTo("c1", "m"), R"({"SUCCESS":1,"livegetreqtalkinfomessage":true})"},
        {"reply without channel", cmd::GetAndReqTalkInfo, params({{"livereqgettalkpid", std::string("p1")}}), nullptr},
        {"reply with an unreadable pid", cmd::GetAndReqTalkInfo,
         params({{"livereqgettalkchannel", std::string("c1")},
                 {"livereqgettalkpid", Poco::Dynamic::Var()},
                 {"livereqgettalktid", std::string("t1")},
                 {"livereqgettalkmessage", std::string("m")}}),
         R"({"SUCCESS":0})"},
        {"reply without message", cmd::GetAndReqTalkInfo, params({{"livereqgettalkchannel", std::string("c1")}}),
         R"({"SUCCESS":0})"},
        {"reply list without channel", cmd::ReqreqTalkInfo, {}, R"({"SUCCESS":0})"},
        {"reply list with a count that is no number", cmd::ReqreqTalkInfo,
         params({{"livegetreqtalkchannel", std::string("c1")},
                 {"livegetreqtalkinfopid", std::string("p1")},
                 {"livegetreqtalkinfopage", 1},
                 {"livegetreqtalkinforeplycount", std::string("many")}}),
         R"({"SUCCESS":0})"},
    };
    // The rows run in order on one object: the first loads i1, and the later reply succeeds
    // because that item is still current, even after the two loads with bad parameters.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto posted = run(c.cmd, c.params);
        if (!c.answer) {
            EXPECT_TRUE(posted.empty());
            continue;
        }
        // Asserted rather than expected, since the next line reads the first entry.
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(text(posted[0].result), c.answer);
    }
    // Missing keys besides the channel send nothing.
    server.clearRequests();
    run(cmd::SendLiveTalkInfo, params({{"liveposttalkchannel", std::string("c1")}}));
    run(cmd::SendAgreeTalkInfo,
        params({{"liveagreetalkchannel", std::string("c1")}, {"liveagreetalkpid", std::string("p1")}}));
    run(cmd::GetAndReqTalkInfo, params({{"livereqgettalkchannel", std::string("c1")}}));
    run(cmd::ReqreqTalkInfo,
        params({{"livegetreqtalkchannel", std::string("c1")}, {"livegetreqtalkinfopid", std::string("p1")}}));
    EXPECT_EQ(server.requestCount(), 0);
}

// The cookie goes to https addresses on any host, with the scheme in either case, and to plain
// http only when the host is loopback. The whole host counts: 127.0.0.1.example merely begins like
// a loopback address and gets an empty header. So do ftp to loopback and text without a proper
// scheme.
TEST_F(SideInfoTest, LoginCookieGoesOnlyToSecureOrLoopbackAddresses)
{
    const std::vector<std::pair<std::string, std::string>> cookie = {{"verifycode", "VC1"}, {"userSeqId", "U7"}};
    const struct
    {
        const char *url;
        const char *header;
    } cases[] = {
        {"https://comments.example/comment/post", "verifycode=VC1;userSeqId=U7"},
        {"HTTPS://comments.example/comment/post", "verifycode=VC1;userSeqId=U7"},
        {"http://127.0.0.1:8080/comment/post", "verifycode=VC1;userSeqId=U7"},
        {"http://[::1]:8080/comment/post", "verifycode=VC1;userSeqId=U7"},
        {"http://localhost/comment/post", "verifycode=VC1;userSeqId=U7"},
        {"http://comments.example/comment/post", ""},
        {"http://127.0.0.1.example/comment/post", ""},
        {"ftp://127.0.0.1/comment/post", ""},
        {"http//127.0.0.1/comment/post", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(playerinfo::loginCookieHeader(c.url, cookie, "test"), c.header) << c.url;

    // Blanks, semicolons, commas, line breaks, double quotes, backslashes and non-ASCII bytes are
    // refused, since they could end the value or start another header. An empty value is allowed,
    // which the logged-out posts rely on.
    const std::pair<std::string, bool> values[] = {
        {"", true}, {"abc-._~!#$%&'()*+/:<=>?@[]^`{|}", true}, {"a b", false}, {"a;b", false},
        {"a,b", false}, {"a\r\nSet: x", false}, {"\"a\"", false}, {"a\\b", false}, {"\xE4\xB8\xAD", false},
    };
    for (const auto &v : values)
        EXPECT_EQ(playerinfo::isCookieValue(v.first), v.second) << v.first;
    // A refused value removes only its own pair; the other is still sent, with no separator left
    // in front.
    EXPECT_EQ(playerinfo::loginCookieHeader("https://a.example/", {{"verifycode", "x;y"}, {"userSeqId", "U7"}}, "test"),
              "userSeqId=U7");
}
