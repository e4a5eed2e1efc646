/*
 * Delivers OnLoginThird results to the user center model and compares the exact order of emissions
 * with the shared user state. loginData() builds the inner user object, success() wraps it as text
 * in a command result, and the recorder keeps what the model, the state and the media object emit.
 * A good result fills the state before sigLogin(1,...) goes out; a failed one gives
 * sigLogin(0,...) and leaves the state as it was.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/usercenterfixture.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

using uctest::kCookie;
using OutsideLoginResultTest = uctest::UserCenterTest;

// The login data object of a code or outside-account login.
std::string loginData(const QJsonObject &changes = QJsonObject())
{
    QJsonObject data{{"errType", "0"},     {"errMsg", ""},        {"userId", "S-5"},
                     {"userName", "qq_5"}, {"userNickName", "小明"}, {"userImage", "https://img/s.png"},
                     {"userCookie", kCookie}, {"userPassword", ""}, {"userType", "0"}};
    // insert replaces a key that is there and adds one that is not: "userId" overrides S-5, while
    // "bAuth" is a new key.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        data.insert(it.key(), it.value());
    return QJsonDocument(data).toJson(QJsonDocument::Compact).toStdString();
}

// Takes the data as plain text and does not parse it, so a test can also send broken JSON under a
// SUCCESS of true.
CommandResult success(const std::string &data)
{
    CommandResult value(new Poco::JSON::Object());
    value->set("SUCCESS", true);
    value->set("data", data);
    value->set("vipUserInfo", "vip-text");
    value->set("clickEventData", R"({"item":"QQ","path":"用户中心-登录-QQ"})");
    return value;
}

TEST_F(OutsideLoginResultTest, SuccessWritesTheUserThenAnnouncesTheLogin)
{
    // The login signal's receivers read the shared state: it must already say logged in.
    bool loggedInAtSignal = false;
    QObject::connect(model, &OrvaUserCenterModel::sigLogin, [this, &loggedInAtSignal] {
        loggedInAtSignal = state->isLogined();
    });
    deliver(cmd::OnLoginThird, success(loginData(QJsonObject{{"bAuth", true}})));
    // The id, name and code are written before isLoginedChanged, so its receivers find the user
    // complete. The shown name is the nickname; the userName "qq_5" goes to userNameNum.
    EXPECT_EQ(recorder.emissions,
              (QStringList{"media.sigClickEvent({\"item\":\"QQ\",\"path\":\"用户中心-登录-QQ\"})", "sigVipUserInfo(vip-text)",
                           "state.userIdChanged(S-5)", "state.userNameChanged(小明)",
                           QString("state.userVerifyCodeChanged(%1)").arg(kCookie), "state.isLoginedChanged(true)",
                           "sigLogin(1,成功,小明,小明,https://img/s.png,0,402713)", "sigThirdLoginSuccess()"}));
    EXPECT_TRUE(loggedInAtSignal);
    EXPECT_EQ(state->userNameNum(), "qq_5");
    EXPECT_EQ(state->userImage(), "https://img/s.png");
    EXPECT_EQ(state->userType(), "0");
    EXPECT_EQ(state->getVipUserInfo(), "vip-text");
    EXPECT_EQ(state->userPassword(), "");
    EXPECT_TRUE(state->bUserAuth());
}

TEST_F(OutsideLoginResultTest, AuthenticationFlagStaysWithoutTheKey)
{
    // The flag is set beforehand and loginData() has no bAuth by default, so a missing key must
    // not be read as false.
    state->setUserIsAuth(true);
    deliver(cmd::OnLoginThird, success(loginData()));
    EXPECT_TRUE(state->isLogined());
    EXPECT_TRUE(state->bUserAuth());
}

TEST_F(OutsideLoginResultTest, FailuresEndTheDialogWithoutTouchingTheUser)
{
    struct Case
    {
        const char *name;
        CommandResult value;
        QStringList expected;
    };
    // A refusal shows its data text as it stands, even when empty, and the general message when
    // there is no data. A SUCCESS of 0 counts as false. The last row has no SUCCESS key at all and
    // fails at its data instead. The click event appears in one row because success() alone adds
    // clickEventData.
    const std::vector<Case> cases = {
        {"refused", uctest::result(R"({"SUCCESS": false})"), {"sigLogin(0,服务器通信错误,,,,,402713)"}},
        {"refused with a message", uctest::result(R"({"SUCCESS": false, "data": "账号冻结"})"),
         {"sigLogin(0,账号冻结,,,,,402713)"}},
        {"refused with an empty message", uctest::result(R"({"SUCCESS": 0, "data": ""})"),
         {"sigLogin(0,,,,,,402713)"}},
        {"data not JSON", success("{\"userId\": \"S-5\""),
         {"media.sigClickEvent({\"item\":\"QQ\",\"path\":\"用户中心-登录-QQ\"})", "sigLogin(0,服务器通信错误,,,,,402713)"}},
        {"data an array", uctest::result(R"({"SUCCESS": true, "data": "[]"})"), {"sigLogin(0,服务器通信错误,,,,,402713)"}},
        {"data a number", uctest::result(R"({"data": 17})"), {"sigLogin(0,服务器通信错误,,,,,402713)"}},
    };
    // Compared with the starting value, since the id of a user who is not logged in need not be
    // empty.
    const QString anonymous = state->userId();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        deliver(cmd::OnLoginThird, c.value);
        EXPECT_EQ(recorder.emissions, c.expected);
        EXPECT_FALSE(state->isLogined());
        EXPECT_EQ(state->userId(), anonymous);
    }
    // Data that does not parse (the broken text, and the number read as no text) holds the
    // login cookie: its length is logged, never the text.
    EXPECT_EQ(log.countContaining("UserLoginThird line:"), 2);
    EXPECT_EQ(log.countContaining("S-5"), 0);

    // A good result of the same id is still handled.
    recorder.clear();
    deliver(cmd::OnLoginThird, success(loginData()));
    EXPECT_TRUE(state->isLogined());
    EXPECT_EQ(recorder.of("sigThirdLoginSuccess").size(), 1);
}

TEST_F(OutsideLoginResultTest, ALoginOverALoggedInUserRewritesIt)
{
    deliver(cmd::OnLoginThird, success(loginData()));
    // Drops the first login's emissions; there is no logout in between.
    recorder.clear();
    deliver(cmd::OnLoginThird, success(loginData(QJsonObject{{"userId", "S-6"}, {"userNickName", "阿强"}})));
    // The filter takes entries that begin with "sig", so the state's changes and the click event,
    // recorded with a "state." or "media." prefix, are left out.
    EXPECT_EQ(recorder.of("sig"), (QStringList{"sigVipUserInfo(vip-text)", "sigLogin(1,成功,阿强,阿强,https://img/s.png,0,402713)",
                                              "sigThirdLoginSuccess()"}));
    EXPECT_EQ(state->userId(), "S-6");
}

} // namespace
