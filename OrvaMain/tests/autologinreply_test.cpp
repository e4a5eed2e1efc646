#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/usercenterfixture.h"

namespace {

using uctest::kCookie;
using uctest::kPassword;
using AutoLoginReplyTest = uctest::UserCenterTest;

// A LoadLocalUserLoginData result whose login data has the given error type.
CommandResult autoLogin(const std::string &errType)
{
    return uctest::result(std::string(R"({"SUCCESS": true, "isautologin": true, "vipUserInfo": "", "data": "{\"errType\":\")") +
                          errType + R"(\",\"errMsg\":\"m\",\"userId\":\"u-9\",\"userName\":\"acc\",\"userNickName\":\"Nick\",)" +
                          R"(\"userImage\":\"img\",\"userType\":\"1\",\"userCookie\":\")" + kCookie +
                          R"(\",\"userPassword\":\")" + kPassword + R"(\"}"})");
}

TEST_F(AutoLoginReplyTest, RepliesGiveTheirSignals)
{
    struct Case
    {
        const char *name;
        CommandResult value;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"refused", uctest::result(R"({"SUCCESS": false, "isautologin": true})"), {"sigSetAutoLogInfo(0,错误,false,)"}},
        {"not registered", autoLogin("104"), {"sigVipUserInfo()", "sigLogin(0,登录失败原因：帐号未注册,,,,,402713)"}},
        {"unlisted code", autoLogin("103"), {"sigVipUserInfo()", "sigLogin(0,登录失败,,,,,402713)"}},
        {"blocked", autoLogin("107"), {"sigVipUserInfo()", "sigLogin(0,登录失败原因：帐号被封,,,,,402713)"}},
        {"not an object", uctest::result(R"({"SUCCESS": 1, "isautologin": true, "data": "[]"})"),
         {"sigVipUserInfo()", "sigLogin(0,登录失败,,,,,402713)"}},
        {"unparsable", uctest::result(R"({"SUCCESS": 1, "isautologin": true, "data": "{"})"), {}},
        {"no auto-login", uctest::result(R"({"SUCCESS": 1, "isautologin": false, "data": ""})"),
         {"sigSetAutoLogInfo(1,不自动登录,false,)"}},
        {"flag missing", uctest::result(R"({"SUCCESS": 1})"), {"sigSetAutoLogInfo(1,不自动登录,false,)"}},
        {"flag a number", uctest::result(R"({"SUCCESS": 1, "isautologin": 5})"), {"sigSetAutoLogInfo(1,不自动登录,false,)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        deliver(cmd::LoadLocalUserLoginData, c.value);
        EXPECT_EQ(recorder.emissions, c.expected);
        EXPECT_FALSE(state->isLogined());
    }
}

TEST_F(AutoLoginReplyTest, AcceptedRecordLogsTheUserIn)
{
    deliver(cmd::LoadLocalUserLoginData, autoLogin("0"));
    EXPECT_EQ(recorder.emissions,
              (QStringList{"sigVipUserInfo()", "state.userIdChanged(u-9)", "state.userNameChanged(Nick)",
                           QString("state.userVerifyCodeChanged(%1)").arg(kCookie), "state.isLoginedChanged(true)",
                           "sigLogin(1,成功,acc,Nick,img,1,)"}));
    EXPECT_EQ(state->userNameNum(), "acc");
    EXPECT_EQ(state->userPassword(), "");
}

TEST_F(AutoLoginReplyTest, AskingAgainWhileLoggedInRepeatsTheStoredLogin)
{
    deliver(cmd::LoadLocalUserLoginData, autoLogin("0"));
    recorder.clear();
    model->reqGetAutoLogInfo();
    ASSERT_EQ(hub.sentOf(cmd::LoadLocalUserLoginData).size(), 1u);
    EXPECT_TRUE(hub.sentOf(cmd::LoadLocalUserLoginData)[0].params.empty());
    deliver(cmd::LoadLocalUserLoginData, uctest::result(R"({"SUCCESS": true, "isautologin": false, "data": ""})"));
    EXPECT_EQ(recorder.emissions, QStringList{"sigLogin(1,成功,acc,Nick,img,1,)"});
    EXPECT_EQ(state->userId(), "u-9");
}

TEST_F(AutoLoginReplyTest, RememberedUserReplies)
{
    const std::string record = R"({\"username\":\"acc\",\"remberuser\":true})";
    struct Case
    {
        std::string json;
        QString expected;
    };
    const std::vector<Case> cases = {
        {R"({"SUCCESS": true, "isremberpassword": true, "data": ")" + record + "\"}",
         R"(sigSetRemPswInfo(1,记住密码,true,{"username":"acc","remberuser":true}))"},
        {R"({"SUCCESS": true, "isremberpassword": false, "data": ")" + record + "\"}",
         R"(sigSetRemPswInfo(0,不记密码,false,{"username":"acc","remberuser":true}))"},
        {R"({"SUCCESS": true, "isremberpassword": false, "data": ""})", "sigSetRemPswInfo(0,不记密码,false,)"},
        {R"({"SUCCESS": false, "isremberpassword": true, "data": "x"})", "sigSetRemPswInfo(0,不记密码,false,)"},
        {R"({"SUCCESS": true, "data": "\u0026#25105;"})", "sigSetRemPswInfo(0,不记密码,false,我)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        recorder.clear();
        deliver(cmd::LoadIsRemberUserData, uctest::result(c.json));
        EXPECT_EQ(recorder.emissions, QStringList{c.expected});
    }
    model->reqGetRemPswUserInfo();
    ASSERT_EQ(hub.sentOf(cmd::LoadIsRemberUserData).size(), 1u);
    EXPECT_TRUE(hub.sentOf(cmd::LoadIsRemberUserData)[0].params.empty());
}

} // namespace
