#include "OrvaBusinessData/tests/accounttest.h"

#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/account/accountrequest.h"
#include "OrvaBusinessData/common/commandid.h"

#include <typeinfo>

namespace {

Poco::DynamicStruct passwordLogin(const char *account, const char *password)
{
    Poco::DynamicStruct params;
    if (account)
        params["usernum"] = account;
    if (password)
        params["password"] = password;
    params["remberuser"] = true;
    params["autolog"] = true;
    params["userpiccode"] = "PUZZLE-PASS";
    return params;
}

bool isBool(const CommandResult &result, const char *key)
{
    return result->has(key) && result->get(key).type() == typeid(bool);
}

} // namespace

TEST_F(AccountTest, LoginWithoutAccountOrPasswordFailsWithoutRequest)
{
    const struct
    {
        const char *name;
        const char *account;
        const char *password;
    } cases[] = {
        {"blank account", "   ", accountsecrets::kPassword},
        {"blank password", "account-name", "  "},
        {"no account", nullptr, accountsecrets::kPassword},
    };
    for (const auto &c : cases) {
        const auto replies = run(cmd::LoadLoginData, passwordLogin(c.account, c.password));
        ASSERT_EQ(replies.size(), 1u) << c.name;
        EXPECT_EQ(replies[0].cmd, 1737u) << c.name;
        EXPECT_TRUE(isBool(replies[0].result, "SUCCESS")) << c.name;
        EXPECT_FALSE(replies[0].result->getValue<bool>("SUCCESS")) << c.name;
        EXPECT_FALSE(replies[0].result->has("data")) << c.name;
    }
    EXPECT_EQ(emulator->server().requestCount(), 0);
}

TEST_F(AccountTest, LoginCompletesAndKeepsTheRecordWithoutPassword)
{
    for (const char *auth : {"1", "0"}) {
        ComUserInfo::instance()->Logout();
        clearRequests();
        emulator->script(paths::kIsAuth, AccountEmulator::accepted(QString::fromLatin1(auth)));
        const auto replies = run(cmd::LoadLoginData, passwordLogin(" account-name ", accountsecrets::kPassword));
        ASSERT_EQ(replies.size(), 1u);
        const CommandResult &result = replies[0].result;
        EXPECT_EQ(replies[0].cmd, 1737u);
        EXPECT_TRUE(result->getValue<bool>("SUCCESS"));
        EXPECT_EQ(result->getValue<std::string>("clickEventData"),
                  R"({"item":"密码","path":"用户中心-登录-密码登录"})");
        EXPECT_FALSE(result->getValue<std::string>("vipUserInfo").empty());
        const bool authenticated = std::string(auth) == "1";
        const std::string expected = std::string(R"({"errType":"0","errMsg":"","userId":"U1","userName":"account-name",)")
                                     + R"("userNickName":"Nick","userImage":"https://img.example/face.png",)"
                                     + R"("userCookie":"COOKIE-A","userPassword":"","bAuth":)"
                                     + (authenticated ? "true" : "false") + R"(,"userType":"1"})";
        EXPECT_EQ(result->getValue<std::string>("data"), expected);

        const ComUserInfo::Snapshot account = ComUserInfo::instance()->GetSnapshot();
        EXPECT_TRUE(account.logged);
        EXPECT_EQ(account.userId, "U1");
        EXPECT_EQ(account.verifyCode, accountsecrets::kCookie);
        EXPECT_EQ(account.bAuth, authenticated);

        const QJsonObject record = recordObject();
        EXPECT_EQ(record.value("userId").toString(), "U1");
        EXPECT_EQ(record.value("currentStatus"), QJsonValue(true));
        EXPECT_EQ(record.value("cookie").toString(), accountsecrets::kCookie);
        EXPECT_EQ(record.value("username").toString(), "account-name");
        EXPECT_EQ(record.value("bAuth"), QJsonValue(authenticated));
        EXPECT_FALSE(record.contains("passwd"));
        EXPECT_EQ(fileMode(UserRecord::path()), 0600);
        // The record is the one the rest of the client reads.
        EXPECT_EQ(ComNetTool::GetUserId(), "U1");
    }

    const auto logins = emulator->requestsTo(paths::kLogin);
    ASSERT_EQ(logins.size(), 1u);
    const testkit::RecordedRequest &login = logins[0];
    EXPECT_EQ(login.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_FALSE(login.body.contains(accountsecrets::kPassword));
    const int sign = login.body.indexOf("&sign=");
    ASSERT_GT(sign, 0);
    const QByteArray signedPart = login.body.left(sign);
    EXPECT_EQ(login.body.mid(sign + 6).toStdString(), ComTool::cryptoShaHex(signedPart.toStdString(), "sha512"));
    const auto form = AccountEmulator::formItems(signedPart);
    EXPECT_EQ(form.at("username"), "account-name");
    EXPECT_EQ(form.at("captcha_pass_code"), "PUZZLE-PASS");
    EXPECT_EQ(form.at("appid"), "TestApp");
    EXPECT_FALSE(form.at("timestamp").isEmpty());
    EXPECT_EQ(emulator->decryptPassword(QString::fromLatin1(
                  signedPart.mid(signedPart.indexOf("password=") + 9).split('&').first())),
              accountsecrets::kPassword);
    // The user-info request carried the login cookie.
    EXPECT_EQ(emulator->requestsTo(paths::kUserInfo).back().header("Cookie"), "verifycode=COOKIE-A");
}

TEST_F(AccountTest, LoginFailuresNameTheirReason)
{
    AccountEmulator::Script noCookies = AccountEmulator::accepted();
    AccountEmulator::Script redirect;
    redirect.location = emulator->server().url("/openapi/v2/user/login2").toUtf8();
    AccountEmulator::Script down;
    down.drop = true;
    // Anything but HTTP 200 with a JSON object whose "code" is text is no answer at all.
    AccountEmulator::Script serverError = AccountEmulator::loginCookies("U1", accountsecrets::kCookie);
    serverError.status = 500;
    AccountEmulator::Script notJson = AccountEmulator::loginCookies("U1", accountsecrets::kCookie);
    notJson.rawBody = "<html>maintenance</html>";
    notJson.contentType = "text/html";
    AccountEmulator::Script numericCode = AccountEmulator::loginCookies("U1", accountsecrets::kCookie);
    numericCode.code = 0;
    AccountEmulator::Script arrayBody = AccountEmulator::loginCookies("U1", accountsecrets::kCookie);
    arrayBody.rawBody = R"([{"code":"0"}])";
    emulator->script("/openapi/v2/user/login2", AccountEmulator::loginCookies("U1", accountsecrets::kCookie));
    const struct
    {
        const char *name;
        AccountEmulator::Script script;
        const char *errType;
        const char *errMsg;
    } cases[] = {
        {"refused", AccountEmulator::refusal("104", "密码错误"), "104", "密码错误"},
        {"no cookies", noCookies, "100", ""},
        {"redirect", redirect, "109", ""},
        {"connection dropped", down, "109", ""},
        {"server error", serverError, "109", ""},
        {"not JSON", notJson, "109", ""},
        {"code as a number", numericCode, "109", ""},
        {"array body", arrayBody, "109", ""},
    };
    for (const auto &c : cases) {
        emulator->script(paths::kLogin, c.script);
        clearRequests();
        const auto replies = run(cmd::LoadLoginData, passwordLogin("account-name", accountsecrets::kPassword));
        ASSERT_EQ(replies.size(), 1u) << c.name;
        const CommandResult &result = replies[0].result;
        EXPECT_TRUE(result->getValue<bool>("SUCCESS")) << c.name;
        const QJsonObject data = json(result->getValue<std::string>("data"));
        EXPECT_EQ(data.value("errType").toString(), c.errType) << c.name;
        EXPECT_EQ(data.value("errMsg").toString(), QString::fromUtf8(c.errMsg)) << c.name;
        EXPECT_EQ(data.value("userId").toString(), "") << c.name;
        EXPECT_EQ(data.value("bAuth"), QJsonValue(false)) << c.name;
        EXPECT_EQ(result->getValue<std::string>("vipUserInfo"), "") << c.name;
        EXPECT_FALSE(ComUserInfo::instance()->IsLogged()) << c.name;
        EXPECT_FALSE(QFile::exists(UserRecord::path())) << c.name;
        EXPECT_EQ(requestCount("/openapi/v2/user/login2"), 0) << c.name;
        EXPECT_EQ(requestCount(paths::kLogin), 1) << c.name; // one attempt, never repeated
    }
}

TEST_F(AccountTest, LoginWithTheEmulatorDownAnswersNoAnswer)
{
    configure({{"user_center_login", deadAddress(paths::kLogin)}});
    const auto replies = run(cmd::LoadLoginData, passwordLogin("account-name", accountsecrets::kPassword));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(json(replies[0].result->getValue<std::string>("data")).value("errType").toString(), "109");
    EXPECT_FALSE(ComUserInfo::instance()->IsLogged());
}

TEST_F(AccountTest, CredentialsAreNeverSentOverPlainHttpToAnotherHost)
{
    configure({{"user_center_login", "http://account.invalid/openapi/v2/user/login"}});
    const auto replies = run(cmd::LoadLoginData, passwordLogin("account-name", accountsecrets::kPassword));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(json(replies[0].result->getValue<std::string>("data")).value("errType").toString(), "109");
    EXPECT_FALSE(ComNetTool::isSecureOrLoopback("http://account.invalid/x"));
    EXPECT_TRUE(ComNetTool::isSecureOrLoopback("https://account.invalid/x"));
    EXPECT_TRUE(ComNetTool::isSecureOrLoopback("http://[::1]:80/x"));
    EXPECT_TRUE(ComNetTool::isSecureOrLoopback("http://LOCALHOST/x"));
    EXPECT_FALSE(ComNetTool::isSecureOrLoopback("http://127.0.0.1.example/x"));
}

TEST_F(AccountTest, CookiesOfAnotherHostAreIgnored)
{
    AccountEmulator::Script foreign = AccountEmulator::accepted();
    foreign.cookies = {{"userSeqId", "U1"}};
    emulator->script(paths::kLogin, foreign);
    const auto replies = run(cmd::LoadLoginData, passwordLogin("account-name", accountsecrets::kPassword));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(json(replies[0].result->getValue<std::string>("data")).value("errType").toString(), "100");

    CHttpResponse response;
    response.putCookie("#HttpOnly_127.0.0.1\tFALSE\t/\tFALSE\t0\tverifycode\tmine");
    response.putCookie(".other.example\tTRUE\t/\tFALSE\t0\tuserSeqId\ttheirs");
    response.putCookie("Account.Example\tFALSE\t/\tTRUE\t0\tuserSeqId\tU9");
    const auto local = AccountRequest::cookiesFromHost(response, "http://127.0.0.1:1/x");
    EXPECT_EQ(local, (std::map<std::string, std::string>{{"verifycode", "mine"}}));
    const auto remote = AccountRequest::cookiesFromHost(response, "https://account.example/x");
    EXPECT_EQ(remote, (std::map<std::string, std::string>{{"userSeqId", "U9"}}));
}

TEST_F(AccountTest, PasswordThatCannotBeEncryptedIsNeverSent)
{
    const struct
    {
        const char *name;
        std::string password;
        const char *key; // null: the emulator's key
    } cases[] = {
        {"longer than the key can take", std::string(118, 'p'), nullptr},
        {"key setting unusable", accountsecrets::kPassword, "QUJD"},
    };
    for (const auto &c : cases) {
        {
            QSettings settings(userData() + QStringLiteral("config/setting.ini"), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Service/user_rsa_public_key"),
                              c.key ? QString::fromLatin1(c.key) : emulator->publicKeyBody());
        }
        ComConfig::freeinstance();
        clearRequests();
        Poco::DynamicStruct params = passwordLogin("account-name", accountsecrets::kPassword);
        params["password"] = c.password;
        const auto replies = run(cmd::LoadLoginData, params);
        ASSERT_EQ(replies.size(), 1u) << c.name;
        EXPECT_TRUE(replies[0].result->getValue<bool>("SUCCESS")) << c.name;
        EXPECT_EQ(json(replies[0].result->getValue<std::string>("data")).value("errType").toString(), "100")
            << c.name;
        EXPECT_EQ(emulator->server().requestCount(), 0) << c.name;
        EXPECT_FALSE(ComUserInfo::instance()->IsLogged()) << c.name;
    }
}
