#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/usercenterfixture.h"

namespace {

using CodeLoginTest = uctest::UserCenterTest;

std::string text(const Poco::DynamicStruct &params, const std::string &key)
{
    return params.contains(key) && params[key].isString() ? params[key].extract<std::string>() : "<none>";
}

TEST_F(CodeLoginTest, RequestsCarryTheirOneKey)
{
    struct Case
    {
        const char *name;
        std::function<void()> call;
        unsigned long cmd;
        std::map<std::string, std::string> params;
    };
    const std::vector<Case> cases = {
        {"picture code", [this] { model->reqLoginPicCode(); }, cmd::getLoginPicCode, {}},
        {"QR code, default form",
         [this] { QMetaObject::invokeMethod(model, "reqLoginQRCode"); },
         cmd::getLoginQRCode,
         {{"autoLogin", "1"}}},
        {"QR code", [this] { model->reqLoginQRCode("0"); }, cmd::getLoginQRCode, {{"autoLogin", "0"}}},
        {"QR status", [this] { model->reqCheckQRStatus("qr-1"); }, cmd::getLoginCheckQRCode, {{"qrcode", "qr-1"}}},
        {"puzzle", [this] { model->reqLoginPicVerifition(); }, cmd::getLoginPicVerifition, {}},
        {"puzzle check",
         [this] { model->reqLoginCheckPuzzle("{\"token\":\"t\"}"); },
         cmd::getLoginCheckPuzzle,
         {{"data", "{\"token\":\"t\"}"}}},
        {"SMS code",
         [this] { model->reqLoginSmsCode("{\"mobile\":\"1\"}"); },
         cmd::getLoginSmsCode,
         {{"data", "{\"mobile\":\"1\"}"}}},
        {"registration SMS code", [this] { model->reqRegisterSmsCode("r"); }, cmd::getLoginSmsCode, {{"data", "r"}}},
        {"SMS login", [this] { model->reqLoginQuickSms("短信"); }, cmd::getLoginQuickSms, {{"data", "短信"}}},
        {"binding", [this] { model->reqMobileBinding("b"); }, cmd::reqMobileBinding, {{"data", "b"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hub.sent.clear();
        c.call();
        ASSERT_EQ(hub.sent.size(), 1u);
        EXPECT_EQ(hub.sent[0].cmd, c.cmd);
        EXPECT_EQ(hub.sent[0].params.size(), c.params.size());
        for (const auto &[key, value] : c.params)
            EXPECT_EQ(text(hub.sent[0].params, key), value) << key;
    }
    EXPECT_TRUE(recorder.emissions.isEmpty());
}

TEST_F(CodeLoginTest, RepliesGiveTheirSignals)
{
    struct Case
    {
        unsigned long id;
        const char *json;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {cmd::getLoginPicCode,
         R"({"SUCCESS": true, "loginPicCodeUrl": "/u/login/p.png"})",
         {"sigSetLoginPicCodeUrl(/u/login/p.png)"}},
        {cmd::getLoginPicCode, R"({"loginPicCodeUrl": "/u/p.png"})", {"sigSetLoginPicCodeUrl(/u/p.png)"}},
        {cmd::getLoginPicCode, R"({"SUCCESS": false, "loginPicCodeUrl": "/u/p.png"})", {}},
        {cmd::getLoginPicCode, R"({"SUCCESS": true, "loginPicCodeUrl": ""})", {}},
        {cmd::getLoginQRCode,
         R"({"SUCCESS": true, "data": "/u/q.bmp", "qrcode": "Q1"})",
         {"sigSetLoginQRCodeUrl(/u/q.bmp,Q1)"}},
        {cmd::getLoginQRCode,
         R"({"SUCCESS": true, "data": "/u/q.bmp", "qrcode": ""})",
         {"sigSetLoginQRCodeUrl(/u/q.bmp,)"}},
        {cmd::getLoginQRCode, R"({"SUCCESS": true, "data": "", "qrcode": "Q1"})", {}},
        {cmd::getLoginQRCode, R"({"SUCCESS": true, "data": "/u/q.bmp"})", {}},
        {cmd::getLoginQRCode, R"({"SUCCESS": false, "data": "/u/q.bmp", "qrcode": "Q1"})", {}},
        {cmd::getLoginCheckQRCode, R"({"SUCCESS": true, "data": "x"})", {}},
        {cmd::getLoginCheckQRCode, R"({"SUCCESS": false, "data": "未确认"})", {}},
        {cmd::getLoginPicVerifition,
         R"({"SUCCESS": true, "data": "{\"token\":\"t\"}"})",
         {R"(sigSetLoginPicPuzzle({"token":"t"}))"}},
        {cmd::getLoginPicVerifition, R"({"SUCCESS": true, "data": ""})", {}},
        {cmd::getLoginPicVerifition, R"({"SUCCESS": false, "data": "x"})", {}},
        {cmd::getLoginCheckPuzzle, R"({"SUCCESS": true, "data": "pass-1"})", {"sigCheckPuzzle(true,pass-1)"}},
        {cmd::getLoginCheckPuzzle, R"({"SUCCESS": false, "data": "pass-1"})", {"sigCheckPuzzle(false,)"}},
        {cmd::getLoginCheckPuzzle, R"({"SUCCESS": true})", {"sigCheckPuzzle(false,)"}},
        {cmd::getLoginCheckPuzzle, R"({"SUCCESS": true, "data": ""})", {"sigCheckPuzzle(false,)"}},
        {cmd::getLoginSmsCode, R"({"SUCCESS": true, "data": "已发送"})", {"sigGetSmsCode(true,已发送)"}},
        {cmd::getLoginSmsCode, R"({"SUCCESS": false, "data": "太频繁"})", {"sigGetSmsCode(false,太频繁)"}},
        {cmd::getLoginSmsCode, R"({"data": "无标志"})", {"sigGetSmsCode(false,无标志)"}},
        {cmd::getLoginQuickSms, R"({"SUCCESS": false, "data": "验证码错误"})", {"sigLogin(0,验证码错误,,,,,402713)"}},
        {cmd::getLoginQuickSms, R"({"SUCCESS": false})", {"sigLogin(0,短信登录失败！,,,,,402713)"}},
        {cmd::getLoginQuickSms, R"({"SUCCESS": false, "data": ""})", {"sigLogin(0,短信登录失败！,,,,,402713)"}},
        {cmd::getLoginQuickSms, R"({"SUCCESS": true, "data": "ok"})", {"sigLogin(1,ok,,,,,402713)"}},
        {cmd::reqMobileBinding, R"({"SUCCESS": true})", {"sigReplyMobileBinding(false,手机绑定失败！)"}},
        {cmd::reqMobileBinding, R"({"SUCCESS": false})", {"sigReplyMobileBinding(false,手机绑定失败！)"}},
        {cmd::reqMobileBinding, R"({"SUCCESS": false, "data": ""})", {"sigReplyMobileBinding(false,)"}},
        {cmd::reqMobileBinding, R"({"SUCCESS": false, "data": "已被绑定"})", {"sigReplyMobileBinding(false,已被绑定)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.json);
        recorder.clear();
        deliver(c.id, uctest::result(c.json));
        EXPECT_EQ(recorder.emissions, c.expected);
        EXPECT_FALSE(state->bUserAuth());
        EXPECT_TRUE(hub.stored[c.id].empty());
    }
}

TEST_F(CodeLoginTest, BindingSetsTheIdAndTheAuthenticationFlag)
{
    struct Case
    {
        const char *name;
        std::string data;
        QStringList expected;
        QString userId;
    };
    const std::vector<Case> cases = {
        {"new id and membership", R"({"user_id":"U9","vipUserInfo":"{\"code\":10000}"})",
         {"state.userIdChanged(U9)", R"(sigVipUserInfo({"code":10000}))",
          R"(sigReplyMobileBinding(true,{"user_id":"U9","vipUserInfo":"{\"code\":10000}"}))"},
         "U9"},
        {"text that is not JSON", "绑定成功", {"sigReplyMobileBinding(true,绑定成功)"}, "U1"},
        {"no id", R"({"vipUserInfo":""})", {"sigVipUserInfo()", R"(sigReplyMobileBinding(true,{"vipUserInfo":""}))"},
         "U1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        state->setUserId("U1");
        state->setUserIsAuth(false);
        recorder.clear();
        CommandResult reply(new Poco::JSON::Object());
        reply->set("SUCCESS", true);
        reply->set("data", c.data);
        deliver(cmd::reqMobileBinding, reply);
        EXPECT_EQ(recorder.emissions, c.expected);
        EXPECT_EQ(state->userId(), c.userId);
        EXPECT_TRUE(state->bUserAuth());
    }
}

} // namespace
