#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/usercenterfixture.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

using uctest::kCookie;
using uctest::kPassword;
using PasswordLoginTest = uctest::UserCenterTest;

const char *const kFailure = "sigLogin(0,网络请求错误,,,,,402713)";

// The login data object the account layer writes, with one field changed.
std::string loginData(const QJsonObject &changes = QJsonObject())
{
    QJsonObject data{{"errType", "0"},        {"errMsg", "登录成功"},        {"userId", "u-77"},
                     {"userName", "13800000000"}, {"userNickName", "Nick"},    {"userImage", "https://img/a.png"},
                     {"userCookie", kCookie},     {"userPassword", kPassword}, {"bAuth", false},
                     {"userType", "1"}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        data.insert(it.key(), it.value());
    return QJsonDocument(data).toJson(QJsonDocument::Compact).toStdString();
}

CommandResult loginResult(const std::string &data, const std::string &vip = "{\"vip\":1}")
{
    CommandResult value(new Poco::JSON::Object());
    value->set("SUCCESS", true);
    value->set("data", data);
    value->set("vipUserInfo", vip);
    return value;
}

TEST_F(PasswordLoginTest, RefusedOrBrokenRepliesEndTheDialogWithTheFailure)
{
    struct Case
    {
        const char *name;
        std::string json;
    };
    const std::vector<Case> cases = {
        {"success false", R"({"SUCCESS": false})"},
        {"success 0", R"({"SUCCESS": 0})"},
        {"data not JSON", R"({"SUCCESS": true, "data": "{\"errType\": \"0\"", "vipUserInfo": "v"})"},
        {"data an array", R"({"SUCCESS": 1, "data": "[1, 2]"})"},
        {"data a number", R"({"SUCCESS": 1, "data": 5})"},
        {"no data", R"({"SUCCESS": 1})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        deliver(cmd::LoadLoginData, uctest::result(c.json));
        EXPECT_EQ(recorder.emissions, QStringList{kFailure});
        EXPECT_FALSE(state->isLogined());
        EXPECT_TRUE(hub.stored[cmd::LoadLoginData].empty());
    }
    // The data's text stays out of the log, its length is enough to find the fault.
    EXPECT_EQ(log.countContaining("UserLogin"), 3);
    EXPECT_EQ(log.countContaining("errType"), 0);
}

TEST_F(PasswordLoginTest, SuccessWritesTheUserStateThenAnnouncesTheLogin)
{
    CommandResult reply = loginResult(loginData(QJsonObject{{"bAuth", true}}));
    reply->set("clickEventData", R"({"item":"密码","path":"用户中心-登录-密码登录"})");
    deliver(cmd::LoadLoginData, reply);

    EXPECT_EQ(recorder.emissions,
              (QStringList{"media.sigClickEvent({\"item\":\"密码\",\"path\":\"用户中心-登录-密码登录\"})",
                           "sigVipUserInfo({\"vip\":1})", "state.userIdChanged(u-77)", "state.userNameChanged(Nick)",
                           QString("state.userVerifyCodeChanged(%1)").arg(kCookie), "state.isLoginedChanged(true)",
                           "sigLogin(1,登录成功,13800000000,Nick,https://img/a.png,1,)"}));
    EXPECT_TRUE(state->isLogined());
    EXPECT_EQ(state->userName(), "Nick");
    EXPECT_EQ(state->userNameNum(), "13800000000");
    EXPECT_EQ(state->userId(), "u-77");
    EXPECT_EQ(state->userVerifyCode(), kCookie);
    EXPECT_EQ(state->userImage(), "https://img/a.png");
    EXPECT_EQ(state->userType(), "1");
    EXPECT_EQ(state->getVipUserInfo(), "{\"vip\":1}");
    EXPECT_TRUE(state->bUserAuth());
    EXPECT_EQ(state->userPassword(), "");
    EXPECT_TRUE(model->reqIsLoad());
    EXPECT_TRUE(model->bUserAuth());
}

TEST_F(PasswordLoginTest, RefusalCodesGiveTheirTexts)
{
    struct Case
    {
        const char *errType;
        const char *text;
    };
    const std::vector<Case> cases = {
        {"100", "登录失败原因：内部程序错"},     {"101", "登录失败原因：验证码错误"},
        {"102", "登录失败原因：账号或密码不能为空"}, {"104", "登录失败原因：账号或密码错误"},
        {"105", "登录失败原因：密码错误"},       {"106", "登录失败原因：账号没激活"},
        {"107", "登录失败原因：帐号被封"},       {"108", "登录失败原因：帐号被拉黑"},
        {"109", "登录失败原因：网络错误"},       {"103", "服务的话"},
        {"", "服务的话"},                     {"0 ", "服务的话"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.errType);
        recorder.clear();
        deliver(cmd::LoadLoginData,
                loginResult(loginData(QJsonObject{{"errType", c.errType}, {"errMsg", "服务的话"}}), ""));
        EXPECT_EQ(recorder.emissions,
                  (QStringList{"sigVipUserInfo()", QString("sigLogin(0,%1,,,,,402713)").arg(QString::fromUtf8(c.text))}));
        EXPECT_FALSE(state->isLogined());
        EXPECT_EQ(state->userNameNum(), "");
    }
}

TEST_F(PasswordLoginTest, AuthenticationFlagOfARefusedLoginIsKept)
{
    deliver(cmd::LoadLoginData, loginResult(loginData(QJsonObject{{"errType", "105"}, {"bAuth", true}})));
    EXPECT_TRUE(state->bUserAuth());
    EXPECT_FALSE(state->isLogined());
    deliver(cmd::LoadLoginData, loginResult(loginData(QJsonObject{{"errType", "105"}, {"bAuth", false}})));
    EXPECT_FALSE(state->bUserAuth());
}

TEST_F(PasswordLoginTest, RequestCarriesExactlyTheDialogsFields)
{
    model->reqLogin("u", "p", true, false, "c");
    ASSERT_EQ(hub.sent.size(), 1u);
    EXPECT_EQ(hub.sent[0].cmd, 1737u);
    const Poco::DynamicStruct &params = hub.sent[0].params;
    EXPECT_EQ(params.size(), 5u);
    ASSERT_TRUE(params["remberuser"].isBoolean());
    ASSERT_TRUE(params["autolog"].isBoolean());
    EXPECT_TRUE(params["remberuser"].extract<bool>());
    EXPECT_FALSE(params["autolog"].extract<bool>());
    for (const auto &[key, value] : std::vector<std::pair<std::string, std::string>>{
             {"usernum", "u"}, {"password", "p"}, {"userpiccode", "c"}}) {
        ASSERT_TRUE(params[key].isString()) << key;
        EXPECT_EQ(params[key].extract<std::string>(), value) << key;
    }

    model->reqLogin("账号", kPassword, false, true, "");
    ASSERT_EQ(hub.sent.size(), 2u);
    EXPECT_EQ(hub.sent[1].params["usernum"].extract<std::string>(), "账号");
    EXPECT_EQ(hub.sent[1].params["password"].extract<std::string>(), kPassword);
}

TEST_F(PasswordLoginTest, TwoRepliesOfOneIdAreHandledInOrder)
{
    hub.store(cmd::LoadLoginData, uctest::result(R"({"SUCCESS": false})"));
    hub.store(cmd::LoadLoginData, loginResult(loginData()));
    factory->acceptMessage(cmd::LoadLoginData);
    factory->acceptMessage(cmd::LoadLoginData);
    EXPECT_EQ(recorder.of("sig"), (QStringList{kFailure, "sigVipUserInfo({\"vip\":1})",
                                              "sigLogin(1,登录成功,13800000000,Nick,https://img/a.png,1,)"}));
}

} // namespace
