/*
 * Tests the user state in ComModelBufferData: its starting values, which setters send signals, and
 * what it takes from JSON texts. Each test, and each case in a table, builds its own object, so
 * nothing carries over between them. The two JSON setters differ on text they cannot parse:
 * membership values survive it, payment information is cleared.
 */
#include "OrvaMain/qmlmodel/commodelbufferdata.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(SharedUserState, StartsAnonymous)
{
    ComModelBufferData state;
    EXPECT_EQ(state.userName(), "anonymous");
    EXPECT_EQ(state.userId(), "123456");
    EXPECT_FALSE(state.isLogined());
    EXPECT_FALSE(state.bUserAuth());
    EXPECT_FALSE(state.isAutoPay());
    EXPECT_EQ(state.getPayCardRuleId(), 0);
    EXPECT_TRUE(state.getPaymentInfo().isEmpty());
}

TEST(SharedUserState, SettersThatCompareEmitOncePerChange)
{
    ComModelBufferData state;
    QSignalSpy name(&state, &ComModelBufferData::userNameChanged);
    QSignalSpy id(&state, &ComModelBufferData::userIdChanged);
    QSignalSpy logined(&state, &ComModelBufferData::isLoginedChanged);
    QSignalSpy code(&state, &ComModelBufferData::userVerifyCodeChanged);
    // The second pass sets the same values again, so a count of 1 shows that the setters compare
    // before they emit.
    for (int i = 0; i < 2; ++i) {
        state.setUserName("li");
        state.setUserId("42");
        state.setIsLogined(true);
        state.setUserVerifyCode("v");
    }
    EXPECT_EQ(name.count(), 1);
    EXPECT_EQ(name.at(0).at(0).toString(), "li");
    EXPECT_EQ(id.count(), 1);
    EXPECT_EQ(logined.count(), 1);
    EXPECT_EQ(code.count(), 1);
    // Going back to the starting name is a change like any other and emits again.
    state.setUserName("anonymous");
    EXPECT_EQ(name.count(), 2);

    state.setUserNameNum("138");
    state.setUserImage("https://img.example/a.png");
    state.setUserType("2");
    EXPECT_EQ(state.userNameNum(), "138");
    EXPECT_EQ(state.userImage(), "https://img.example/a.png");
    EXPECT_EQ(state.userType(), "2");
}

TEST(SharedUserState, AuthenticationIsAssignedWithoutSignal)
{
    ComModelBufferData state;
    // Watches the login signal: being authenticated is separate from being logged in and must not
    // announce a login.
    QSignalSpy any(&state, &ComModelBufferData::isLoginedChanged);
    state.setUserIsAuth(true);
    state.setUserIsAuth(true);
    EXPECT_TRUE(state.bUserAuth());
    state.setUserIsAuth(false);
    EXPECT_FALSE(state.bUserAuth());
    EXPECT_EQ(any.count(), 0);
}

TEST(SharedUserState, MembershipValuesComeFromTheFirstCardOfType2)
{
    struct Case
    {
        const char *name;
        const char *text;
        bool autoPay;
        int ruleId;
    };
    // The first card whose type is the number 2 decides: of the rule ids 5, 7 and 9 the result is
    // 7, and the later card's isAutoPay of false is ignored. With no such card, or with the type
    // given as the text "2", the values are false and 0.
    const Case cases[] = {
        {"types 1 and 2",
         R"({"data":{"memberPayCardsRelationRespList":[{"type":1,"isAutoPay":true,"payCardRuleId":5},)"
         R"({"type":2,"isAutoPay":true,"payCardRuleId":7},{"type":2,"isAutoPay":false,"payCardRuleId":9}]}})",
         true, 7},
        {"no type 2", R"({"data":{"memberPayCardsRelationRespList":[{"type":1,"isAutoPay":true,"payCardRuleId":5}]}})",
         false, 0},
        {"type as text", R"({"data":{"memberPayCardsRelationRespList":[{"type":"2","isAutoPay":true,"payCardRuleId":5}]}})",
         false, 0},
        {"no data", R"({"code":0})", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ComModelBufferData state;
        // Values left by an earlier reply must not leak into this one.
        state.setVipUserInfo(R"({"data":{"memberPayCardsRelationRespList":[{"type":2,"isAutoPay":true,"payCardRuleId":3}]}})");
        state.setVipUserInfo(c.text);
        EXPECT_EQ(state.getVipUserInfo(), c.text);
        EXPECT_EQ(state.isAutoPay(), c.autoPay);
        EXPECT_EQ(state.getPayCardRuleId(), c.ruleId);
    }
}

TEST(SharedUserState, TextThatIsNotJsonKeepsTheMembershipValuesAndNoTextClearsThem)
{
    // A logout stores no text: the next user must not inherit the renewal state.
    for (const auto &[text, kept] : {std::pair<const char *, bool>{"", false}, {"not json", true}}) {
        ComModelBufferData state;
        state.setVipUserInfo(R"({"data":{"memberPayCardsRelationRespList":[{"type":2,"isAutoPay":true,"payCardRuleId":3}]}})");
        // The raw text is replaced in both cases, but the derived values differ: no text resets
        // them to false and 0, while text that cannot be parsed leaves true and 3 from the first
        // call.
        state.setVipUserInfo(text);
        EXPECT_EQ(state.getVipUserInfo(), text);
        EXPECT_EQ(state.isAutoPay(), kept) << text;
        EXPECT_EQ(state.getPayCardRuleId(), kept ? 3 : 0) << text;
    }
}

TEST(SharedUserState, PaymentInfoIsReplacedByEachText)
{
    ComModelBufferData state;
    state.setPaymentInfo(R"({"orderId":"A1","status":1})");
    EXPECT_EQ(state.getPaymentInfo().value("orderId").toString(), "A1");
    state.setPaymentInfo("not json");
    EXPECT_TRUE(state.getPaymentInfo().isEmpty());
    // Filled again first, because the map is already empty at this point and the next check would
    // otherwise prove nothing.
    state.setPaymentInfo(R"({"orderId":"A1"})");
    // Valid JSON, but an array has no named values, so it clears the map just as unreadable text
    // does.
    state.setPaymentInfo("[1,2]");
    EXPECT_TRUE(state.getPaymentInfo().isEmpty());
}

TEST(SharedUserState, ThePasswordIsNotKept)
{
    ComModelBufferData state;
    // Code that needs the password later has to hold it itself; it cannot be read back from this
    // object.
    state.setUserPassword("secret");
    EXPECT_EQ(state.userPassword(), "");
}

} // namespace
