#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/playrequestfixture.h"

#include <functional>

using playtest::PlayRequestTest;
using playtest::ScriptedAccount;

namespace {

const char kPaidVideo[] = R"({"videoType":2,"videoId":"V1","fc":"F","sc":"S","sharedUrl":"u","vipFlag":1})";

class DialogAnswers : public PlayRequestTest
{
};

} // namespace

TEST_F(DialogAnswers, AnswersRerunTheCurrentPlayOrAskAgain)
{
    struct Case
    {
        const char *name;
        std::function<void(ScriptedAccount &)> account;
        unsigned long long cmd;
        std::map<std::string, std::string> params;
        std::vector<unsigned long long> events;
        const char *firstData; // null: not checked
    };
    const auto authorised = [](ScriptedAccount &a) {
        a.logged = true;
        a.authorises = true;
    };
    const auto refusedButAuthenticated = [](ScriptedAccount &a) {
        a.logged = true;
        a.auth = true;
    };
    const auto refused = [](ScriptedAccount &a) { a.logged = true; };
    const Case cases[] = {
        {"login answer, refused but authenticated: payment again",
         refusedButAuthenticated,
         cmd::replyPaymentLoginStatus,
         {},
         {cmd::PaymentDialogNotice},
         nullptr},
        {"login answer, refused and unauthenticated",
         refused,
         cmd::replyPaymentLoginStatus,
         {},
         {cmd::UserAuthNotice},
         "s1"},
        {"login answer, authorised",
         authorised,
         cmd::replyPaymentLoginStatus,
         {},
         {cmd::PlayLoadingNotice, cmd::PlayMediaReply},
         nullptr},
        {"authentication answer without advert",
         authorised,
         cmd::replyUserAuthStatus,
         {{"data", ""}},
         {cmd::PlayLoadingNotice, cmd::PlayMediaReply},
         nullptr},
        {"authentication answer while an advert plays",
         authorised,
         cmd::replyUserAuthStatus,
         {{"data", R"({"bPlayingAd":true})"}},
         {cmd::SkipAdvertNotice},
         "s1"},
        {"advert flag as text counts as false",
         authorised,
         cmd::replyUserAuthStatus,
         {{"data", R"({"bPlayingAd":"true"})"}},
         {cmd::PlayLoadingNotice, cmd::PlayMediaReply},
         nullptr},
        {"authentication answer, refused",
         refused,
         cmd::replyUserAuthStatus,
         {{"data", R"({"bPlayingAd":false})"}},
         {cmd::PreparePaymentNotice},
         R"({"sessionId":"s1","bPlayingAd":false})"},
        {"authentication answer that does not parse",
         authorised,
         cmd::replyUserAuthStatus,
         {{"data", "{x"}},
         {},
         nullptr},
        {"authentication answer without data", authorised, cmd::replyUserAuthStatus, {}, {}, nullptr},
        {"payment answer for this play",
         authorised,
         cmd::replyPaymentStatus,
         {{"data", R"({"sessionId":"s1"})"}},
         {cmd::PlayLoadingNotice, cmd::PlayMediaReply},
         nullptr},
        {"payment answer for an earlier play",
         authorised,
         cmd::replyPaymentStatus,
         {{"data", R"({"sessionId":"s0"})"}},
         {},
         nullptr},
        {"payment answer with empty data", authorised, cmd::replyPaymentStatus, {{"data", ""}}, {}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scripted = ScriptedAccount();
        store.clear();
        play(kPaidVideo, "s1");
        ASSERT_EQ(store.ids(), (std::vector<unsigned long long>{cmd::PaymentDialogNotice}));
        store.clear();
        c.account(scripted);
        run(c.cmd, c.params);
        EXPECT_EQ(store.ids(), c.events);
        if (c.firstData) {
            EXPECT_EQ(store.events().front().text("data"), c.firstData);
        }
        if (!c.events.empty()) {
            EXPECT_EQ(store.last().success(), 1);
        }
    }
}

TEST_F(DialogAnswers, AnswersWithoutAPlayDoNothing)
{
    scripted.logged = true;
    scripted.authorises = true;
    run(cmd::replyPaymentLoginStatus);
    run(cmd::replyUserAuthStatus, {{"data", ""}});
    run(cmd::replyPaymentStatus, {{"data", R"({"sessionId":""})"}});
    EXPECT_TRUE(store.ids().empty());
}

TEST_F(DialogAnswers, FailedPlaysKeepOrDropTheRecordForTheAnswers)
{
    scripted.logged = true;
    scripted.authorises = true;
    play(kPaidVideo, "s1");
    // Media that does not parse leaves the record of the last play.
    play("{oops", "s2");
    store.clear();
    run(cmd::replyPaymentLoginStatus);
    EXPECT_EQ(store.ids(), (std::vector<unsigned long long>{cmd::PlayLoadingNotice, cmd::PlayMediaReply}));
    EXPECT_EQ(store.last().text("playSessionKey"), "s1");

    // A type out of range leaves none.
    play(R"({"videoType":3})", "s3");
    store.clear();
    run(cmd::replyPaymentLoginStatus);
    EXPECT_TRUE(store.ids().empty());
}

TEST_F(DialogAnswers, RerunThatThrowsIsAnsweredAsAFailedPlay)
{
    play(kPaidVideo, "s1");
    store.clear();
    scripted.logged = true;
    scripted.authorises = true;
    scripted.throws = true;
    run(cmd::replyPaymentLoginStatus);
    ASSERT_EQ(store.ids(), (std::vector<unsigned long long>{cmd::PlayMediaReply}));
    EXPECT_EQ(store.last().success(), 0);
    EXPECT_EQ(store.last().text("playSessionKey"), "s1");
    EXPECT_EQ(store.last().errCode(), "M-4008");
}
