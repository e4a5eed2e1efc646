#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/usercenterfixture.h"

#include <QNetworkCookie>

namespace {

using LogoutAndCookiesTest = uctest::UserCenterTest;

QNetworkCookie cookie(const char *name)
{
    QNetworkCookie made(name, uctest::kCookie);
    made.setDomain(".orva.example");
    return made;
}

TEST_F(LogoutAndCookiesTest, LogoutReplies)
{
    state->setUserId("u-1");
    state->setUserName("Nick");
    state->setUserNameNum("acc");
    state->setUserImage("img");
    state->setUserType("1");
    state->setUserIsAuth(true);
    state->setVipUserInfo("vip");
    state->setUserVerifyCode("code");
    state->setIsLogined(true);
    recorder.clear();

    // No result, then a refusal: the user stays.
    factory->acceptMessage(cmd::CancelLoginHandler);
    deliver(cmd::CancelLoginHandler, uctest::result(R"({"SUCCESS": false})"));
    EXPECT_EQ(recorder.emissions, (QStringList{"sigLogout(0,失败,)", "sigLogout(0,失败,)"}));
    EXPECT_TRUE(state->isLogined());
    EXPECT_EQ(state->userId(), "u-1");

    recorder.clear();
    deliver(cmd::CancelLoginHandler, uctest::result(R"({"SUCCESS": true})"));
    EXPECT_EQ(recorder.emissions,
              (QStringList{"state.userIdChanged()", "state.userNameChanged()", "state.userVerifyCodeChanged()",
                           "state.isLoginedChanged(false)", "sigLogout(1,成功,)"}));
    EXPECT_FALSE(model->reqIsLoad());
    EXPECT_EQ(state->getVipUserInfo(), "");
    EXPECT_EQ(state->userNameNum(), "acc");
    EXPECT_EQ(state->userImage(), "img");
    EXPECT_EQ(state->userType(), "1");
    EXPECT_TRUE(state->bUserAuth());
}

TEST_F(LogoutAndCookiesTest, LogoutDeletesBothProfilesCookiesBeforeItIsSent)
{
    for (const QString userId : {"x", ""}) {
        SCOPED_TRACE(userId.toStdString());
        hub.sent.clear();
        profiles = {};
        model->getCookWebEngine()->handleCookieAdded(cookie("verifycode"));
        model->reqLogout(userId);
        EXPECT_EQ(profiles.deletions, (QStringList{"private", "default"}));
        EXPECT_EQ(profiles.sentBefore, (std::vector<size_t>{0, 0}));
        EXPECT_TRUE(model->getCookWebEngine()->getCookies().isEmpty());
        ASSERT_EQ(hub.sent.size(), 1u);
        EXPECT_EQ(hub.sent[0].cmd, 1740u);
        EXPECT_TRUE(hub.sent[0].params.empty());
    }
}

TEST_F(LogoutAndCookiesTest, ClearingFirstMakesTheMirrorAndLeavesTheStores)
{
    model->reqClearCookies();
    EXPECT_EQ(profiles.storeRequests, QStringList{"private"});
    ComCookieWebEngine *engine = model->getCookWebEngine();
    engine->handleCookieAdded(cookie("userSeqId"));
    ASSERT_EQ(engine->getCookies().size(), 1);
    model->reqClearCookies();
    model->reqInitCookie();
    EXPECT_TRUE(engine->getCookies().isEmpty());
    EXPECT_EQ(model->getCookWebEngine(), engine);
    EXPECT_EQ(profiles.storeRequests, QStringList{"private"});
    EXPECT_TRUE(profiles.deletions.isEmpty());
    EXPECT_TRUE(hub.sent.empty());
}

TEST_F(LogoutAndCookiesTest, LoginDialogNeedsTheNetwork)
{
    online = false;
    model->reqLoginDialogShow(true);
    EXPECT_EQ(recorder.emissions, QStringList{"media.sigHaveNoNetworkOnReqData()"});
    recorder.clear();
    online = true;
    model->reqLoginDialogShow(false);
    EXPECT_EQ(recorder.emissions, QStringList{"sigLoginDialogShow(false)"});
    recorder.clear();
    model->reqNotAllowLoad(13);
    EXPECT_EQ(recorder.emissions, QStringList{"sigLoadWarning(13)"});
}

} // namespace
