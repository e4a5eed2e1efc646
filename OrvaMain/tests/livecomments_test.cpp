// Live comments through the side-information model: what each request sends, the poster's
// proof, and what the comment replies turn into.
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/sideinfofixture.h"
#include "TestKit/logcapture.h"

namespace {

using namespace sideinfotest;
using Sent = std::map<std::string, std::string>;

class LiveComments : public SideInfoTest
{
protected:
    void SetUp() override
    {
        SideInfoTest::SetUp();
        media.setCurrentChannel("ketu1");
        media.setCurrentItemID("item-7");
        user.setUserId("10001");
    }
};

TEST_F(LiveComments, RequestsSendTheirExactKeys)
{
    model->reqLoadMoreChatComment(2);
    model->reqLoadMoreChatComment("item-9", 3);
    model->reqLoadMoreReplyMessage("p1", "t1", 4, 20);
    const auto loads = hub.sentOf(cmd::GetLiveTalkInfo);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(describe(loads[0].params),
              (Sent{{"livetalkitemid", "str:item-7"}, {"livetalkcommnets", "int:50"}, {"livetalkpage", "int:2"}}));
    EXPECT_EQ(describe(loads[1].params),
              (Sent{{"livetalkitemid", "str:item-9"}, {"livetalkcommnets", "int:50"}, {"livetalkpage", "int:3"}}));
    EXPECT_EQ(onlySent(cmd::ReqreqTalkInfo), (Sent{{"livegetreqtalkinfopid", "str:p1"},
                                                   {"livegetreqtalkinfotid", "str:t1"},
                                                   {"livegetreqtalkinforeplycount", "int:20"},
                                                   {"livegetreqtalkchannel", "str:ketu1"},
                                                   {"livegetreqtalkinfopage", "int:4"}}));
}

struct ProofCase
{
    const char *name;
    const char *uid;
    std::string plain;   // the Base64 proof
    std::string encoded; // the same, percent-encoded
};

class Proof : public LiveComments, public ::testing::WithParamInterface<ProofCase>
{
};

TEST_P(Proof, PostSendsBase64AndLikeAndReplySendItEncoded)
{
    const ProofCase &c = GetParam();
    user.setUserId(QString::fromUtf8(c.uid));
    LogCapture log;
    model->reqSendMessageToService("hello &#20013;");
    model->reqSendAgreeToService("p1", "t1");
    model->reqSendReplyMessageToService("p2", "t2", "me too");
    EXPECT_EQ(onlySent(cmd::SendLiveTalkInfo), (Sent{{"liveposttalkchannel", "str:ketu1"},
                                                     {"liveposttalkmessage", "str:hello &#20013;"},
                                                     {"liveposttalkdatamsg", "str:" + c.plain}}));
    EXPECT_EQ(onlySent(cmd::SendAgreeTalkInfo), (Sent{{"liveagreetalkpid", "str:p1"},
                                                      {"liveagreetalktid", "str:t1"},
                                                      {"liveagreetalkchannel", "str:ketu1"},
                                                      {"liveagreetalkdata", "str:" + c.encoded}}));
    EXPECT_EQ(onlySent(cmd::GetAndReqTalkInfo), (Sent{{"livereqgettalkpid", "str:p2"},
                                                      {"livereqgettalktid", "str:t2"},
                                                      {"livereqgettalkchannel", "str:ketu1"},
                                                      {"livereqgettalkmessage", "str:me too"},
                                                      {"livereqreqgettalkdata", "str:" + c.encoded}}));
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains(QString::fromStdString(c.plain).left(12))) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Users, Proof,
    ::testing::Values(ProofCase{"Plain", "10001", "dWlkPTEwMDAxJnRpbWU9MTcwMDAwMDAwMA==",
                                "dWlkPTEwMDAxJnRpbWU9MTcwMDAwMDAwMA%3D%3D"},
                      ProofCase{"PlusSlashAndPad", "?\xc3\xbf\xe4\xb8\xad", "dWlkPT/Dv+S4rSZ0aW1lPTE3MDAwMDAwMDA=",
                                "dWlkPT%2FDv%2BS4rSZ0aW1lPTE3MDAwMDAwMDA%3D"}),
    [](const auto &info) { return std::string(info.param.name); });

struct CommentReplyCase
{
    const char *name;
    bool null;
    int success; // -1 absent
    const char *text;
    QString expected;
};

class CommentReplies : public LiveComments, public ::testing::WithParamInterface<CommentReplyCase>
{
};

TEST_P(CommentReplies, FollowTheReplyRule)
{
    const CommentReplyCase &c = GetParam();
    reply(cmd::GetLiveTalkInfo,
          c.null ? CommandResult() : result(c.success, {{"responselivetalkdata", std::string(c.text)}}));
    EXPECT_EQ(recorder.emissions, QStringList{c.expected});
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommentReplies,
    ::testing::Values(CommentReplyCase{"Null", true, -1, "", "sigLiveTalkInfo(0,)"},
                      CommentReplyCase{"Failed", false, 0, "[{\"pid\":\"1\"}]", "sigLiveTalkInfo(0,)"},
                      CommentReplyCase{"AbsentWithText", false, -1, "[{\"message\":\"&#20013;\"}]",
                                       QString::fromUtf8("sigLiveTalkInfo(1,[{\"message\":\"中\"}])")},
                      CommentReplyCase{"EmptyText", false, 1, "", "sigLiveTalkInfo(0,)"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LiveComments, RepliesOfACommentCarryThePid)
{
    reply(cmd::ReqreqTalkInfo, result(1, {{"livegetreqtalkinfopid", std::string("p9")},
                                          {"livegetreqtalkinfomessage", std::string("[\"&#22909;\"]")}}));
    reply(cmd::ReqreqTalkInfo, result(0, {{"livegetreqtalkinfopid", std::string("p9")}}));
    reply(cmd::ReqreqTalkInfo, CommandResult());
    EXPECT_EQ(recorder.emissions, (QStringList{QString::fromUtf8("sigReplyChatInfo(1,p9,[\"好\"])"),
                                               "sigReplyChatInfo(0,,)", "sigReplyChatInfo(0,,)"}));
}

TEST_F(LiveComments, PostLikeAndReplyResultsGiveNoSignal)
{
    for (unsigned long cmd : {2737ul, 2738ul, 2739ul})
        reply(cmd, result(1, {{"data", std::string("ok")}}));
    EXPECT_TRUE(recorder.emissions.isEmpty());
    model->reqRunChartviewTimer(true);
    EXPECT_EQ(recorder.emissions, QStringList{"sigRunChartviewTimer(true)"});
}

} // namespace
