#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/usercenterfixture.h"

namespace {

using BrokenRepliesTest = uctest::UserCenterTest;

// Per handler: results with missing or wrong-typed keys, what each gives, and a good result
// of the same id that must still be handled after them.
TEST_F(BrokenRepliesTest, WrongOrMissingKeysReadAsDefaultsAndTheNextResultIsHandled)
{
    struct Case
    {
        unsigned long id;
        const char *json;
        QStringList expected;
    };
    const QString failure = "sigLogin(0,网络请求错误,,,,,402713)";
    const std::vector<Case> cases = {
        {cmd::LoadLoginData, R"({})", {failure}},
        {cmd::LoadLoginData, R"({"SUCCESS": "yes", "data": "{}"})", {failure}},
        {cmd::LoadLoginData, R"({"SUCCESS": null})", {failure}},
        {cmd::LoadLoginData,
         R"({"SUCCESS": 2, "data": "{\"errType\": 0, \"errMsg\": 7}", "vipUserInfo": 3})",
         {"sigVipUserInfo()", "sigLogin(0,,,,,,402713)"}},
        {cmd::LoadLoginData,
         R"({"SUCCESS": -1, "data": "{\"errType\": \"109\", \"bAuth\": \"1\"}", "clickEventData": 4})",
         {"media.sigClickEvent()", "sigVipUserInfo()", "sigLogin(0,登录失败原因：网络错误,,,,,402713)"}},
        {cmd::LoadLoginData,
         R"({"SUCCESS": 1.5, "data": "{\"errType\": \"0\", \"userName\": 1, \"userId\": null}"})",
         {"sigVipUserInfo()", "state.userIdChanged()", "state.userNameChanged()", "state.isLoginedChanged(true)",
          "sigLogin(1,,,,,,)"}},
        {cmd::LoadLocalUserLoginData, R"({"SUCCESS": "1", "isautologin": true})", {"sigSetAutoLogInfo(0,错误,false,)"}},
        {cmd::LoadLocalUserLoginData, R"({"isautologin": "true"})", {"sigSetAutoLogInfo(1,不自动登录,false,)"}},
        {cmd::LoadLocalUserLoginData, R"({"isautologin": true, "data": 12})", {}},
        {cmd::LoadLocalUserLoginData,
         R"({"isautologin": true, "data": "{\"errType\": [0]}"})",
         {"sigVipUserInfo()", "sigLogin(0,登录失败,,,,,402713)"}},
        {cmd::LoadIsRemberUserData,
         R"({"isremberpassword": "yes", "data": 3})",
         {"sigSetRemPswInfo(0,不记密码,false,)"}},
        {cmd::LoadIsRemberUserData,
         R"({"SUCCESS": [], "isremberpassword": 1})",
         {"sigSetRemPswInfo(0,不记密码,false,)"}},
        {cmd::CancelLoginHandler, R"({"SUCCESS": "true"})", {"sigLogout(0,失败,)"}},
        {cmd::CancelLoginHandler, R"({"SUCCESS": {}})", {"sigLogout(0,失败,)"}},
    };
    const std::map<unsigned long, std::pair<const char *, QString>> good = {
        {cmd::LoadLoginData,
         {R"({"SUCCESS": 1, "data": "{\"errType\": \"105\"}"})", "sigLogin(0,登录失败原因：密码错误,,,,,402713)"}},
        {cmd::LoadLocalUserLoginData,
         {R"({"SUCCESS": 1, "isautologin": false})", "sigSetAutoLogInfo(1,不自动登录,false,)"}},
        {cmd::LoadIsRemberUserData,
         {R"({"SUCCESS": 1, "isremberpassword": true, "data": "r"})", "sigSetRemPswInfo(1,记住密码,true,r)"}},
        {cmd::CancelLoginHandler, {R"({"SUCCESS": true})", "sigLogout(1,成功,)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.json);
        state->setIsLogined(false);
        recorder.clear();
        deliver(c.id, uctest::result(c.json));
        EXPECT_EQ(recorder.emissions, c.expected);
        recorder.clear();
        deliver(c.id, uctest::result(good.at(c.id).first));
        EXPECT_EQ(recorder.of("sig").mid(recorder.of("sig").size() - 1), QStringList{good.at(c.id).second});
        EXPECT_TRUE(hub.stored[c.id].empty());
    }
    EXPECT_EQ(log.countContaining("threw"), 0);
}

} // namespace
