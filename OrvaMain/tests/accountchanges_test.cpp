/*
 * Exercises the account side of the user-center model: password and profile changes, registration,
 * membership news, the user data handed to web pages and the addresses opened in the browser.
 * Requests are called on the model and checked in the hub's list of sent commands. Replies go in
 * through deliver, or through acceptMessage alone when no result is to be found, and come out as
 * the recorder's strings of the form "signal(arg,arg)". The recorder accumulates, so it is cleared
 * before each step whose emissions are compared on their own.
 */
#include "OrvaMain/tests/usercenterfixture.h"

#include "Common/config/urlmanager.h"
#include "OrvaBusinessData/common/commandid.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

using uctest::kPassword;
using AccountChangesTest = uctest::UserCenterTest;

// One relation with isAutoPay true and rule id 7, the two values that the shared state and the
// payment text must later yield.
const char *const kVip =
    R"({"code":10000,"data":{"memberPayCardsRelationRespList":[{"type":2,"isAutoPay":true,"payCardRuleId":7}]}})";

std::string text(const Poco::DynamicStruct &params, const std::string &key)
{
    return params.contains(key) && params[key].isString() ? params[key].extract<std::string>() : "<none>";
}

// Text that does not parse gives an empty object, so a comparison with the expected fields fails
// cleanly.
QJsonObject parsed(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

TEST_F(AccountChangesTest, OfflineChangesAnswerAtOnceAndSendNothing)
{
    // With no network the answer comes from inside the request: status -1, the error text and the
    // caller's own fields echoed back. The fourth password argument stays empty, so neither
    // password is passed on to the pages.
    online = false;
    model->reqUserDataChangePwd("U1", kPassword);
    model->reqUserDataChangePwd("U1", kPassword, "old-secret");
    model->reqUserDataChangeInfo("U1", "新名", "file:///u/logo.png");
    EXPECT_EQ(recorder.emissions, (QStringList{"sigUserDataChangePwd(网络连接错误！,-1,U1,)",
                                              "sigUserDataChangePwd(网络连接错误！,-1,U1,)",
                                              "sigUserDataChangeInfo(网络连接错误！,-1,U1,新名,file:///u/logo.png)"}));
    EXPECT_TRUE(hub.sent.empty());
}

TEST_F(AccountChangesTest, ChangesCarryTheirFields)
{
    model->reqUserDataChangePwd("U1", kPassword, "old-secret");
    // Leaving out the old password still sends the parameter, as empty text.
    model->reqUserDataChangePwd("U1", kPassword);
    model->reqUserDataChangeInfo("U1", "新名", "/u/logo.png");
    model->regRegisterByPhoneNumber(R"({"type":"phone"})");
    model->regRegisterByEmail(R"({"type":"email"})");
    // An assertion rather than an expectation, because the loop below indexes hub.sent by the
    // expected count.
    ASSERT_EQ(hub.sent.size(), 5u);
    const std::vector<std::pair<unsigned long, std::map<std::string, std::string>>> expected = {
        {cmd::OnAlterPassword, {{"userId", "U1"}, {"new_password", kPassword}, {"old_password", "old-secret"}}},
        {cmd::OnAlterPassword, {{"userId", "U1"}, {"new_password", kPassword}, {"old_password", ""}}},
        {cmd::OnAlterNickNameAndUserFace,
         {{"userId", "U1"}, {"new_nickname", "新名"}, {"new_userface", "/u/logo.png"}}},
        {cmd::registerNewUser, {{"data", R"({"type":"phone"})"}}},
        {cmd::registerNewUser, {{"data", R"({"type":"email"})"}}},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hub.sent[i].cmd, expected[i].first);
        // Equal sizes together with a match for each expected key rule out an extra parameter.
        EXPECT_EQ(hub.sent[i].params.size(), expected[i].second.size());
        for (const auto &[key, value] : expected[i].second)
            EXPECT_EQ(text(hub.sent[i].params, key), value) << key;
    }
    // While online, a request alone emits nothing; the pages hear only from the reply.
    EXPECT_TRUE(recorder.emissions.isEmpty());
}

TEST_F(AccountChangesTest, ChangeAndRegistrationReplies)
{
    struct Case
    {
        unsigned long id;
        const char *json;
        QStringList expected;
    };
    // Fields of the wrong type read as empty text: error_type 1 and userId 5 are numbers, so that
    // reply gives "(,,,)" instead of a made-up failure. The new_password of the first reply must
    // not show up in its signal.
    const std::vector<Case> cases = {
        {cmd::OnAlterPassword,
         R"({"SUCCESS": true, "userId": "U1", "new_password": "pw-Zq81-secret", "error_type": "1", "error_message": "密码修改成功"})",
         {"sigUserDataChangePwd(密码修改成功,1,U1,)"}},
        {cmd::OnAlterPassword,
         R"({"SUCCESS": false, "userId": "U1", "error_type": "0", "error_message": "请输入当前密码"})",
         {"sigUserDataChangePwd(请输入当前密码,0,U1,)"}},
        {cmd::OnAlterPassword, R"({"error_type": 1, "userId": 5})", {"sigUserDataChangePwd(,,,)"}},
        {cmd::OnAlterNickNameAndUserFace,
         R"({"SUCCESS": true, "userId": "U1", "new_nickname": "新名", "new_userface": "/u/logo.png", "error_type": "1", "error_message": "修改成功！修改需要审核后才能生效。"})",
         {"sigUserDataChangeInfo(修改成功！修改需要审核后才能生效。,1,U1,新名,/u/logo.png)"}},
        {cmd::OnAlterNickNameAndUserFace,
         R"({"SUCCESS": false, "userId": "U1", "new_nickname": "", "new_userface": "x", "error_type": "0", "error_message": "昵称修改失败"})",
         {"sigUserDataChangeInfo(昵称修改失败,0,U1,,x)"}},
        // The registration's sense is inverted: true is the service's refusal.
        {cmd::registerNewUser,
         R"({"SUCCESS": true, "data": "手机号已注册"})",
         {"sigRegisterResult(false,手机号已注册)"}},
        {cmd::registerNewUser, R"({"SUCCESS": true, "data": "error"})", {"sigRegisterResult(false,error)"}},
        {cmd::registerNewUser, R"({"SUCCESS": false, "data": "ok"})", {"sigRegisterResult(true,OK)"}},
        {cmd::registerNewUser, R"({"SUCCESS": 0})", {"sigRegisterResult(true,OK)"}},
        {cmd::registerNewUser, R"({"data": "ok"})", {"sigRegisterResult(false,error)"}},
        {cmd::registerNewUser, R"({"SUCCESS": "false", "data": "ok"})", {"sigRegisterResult(false,error)"}},
    };
    // For a registration only a real false or 0 means acceptance. A missing flag or the text
    // "false" is a refusal, and its data "ok" is then replaced by "error" so that the page does
    // not show a success word.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.json);
        recorder.clear();
        deliver(c.id, uctest::result(c.json));
        EXPECT_EQ(recorder.emissions, c.expected);
    }

    // No result at all: the pages still get an answer.
    recorder.clear();
    // The user id stays empty in these answers, unlike the offline ones, since there is neither a
    // request nor a result to take it from.
    for (unsigned long id : {1744ul, 1745ul, 1754ul})
        factory->acceptMessage(id);
    EXPECT_EQ(recorder.emissions, (QStringList{"sigUserDataChangePwd(失败,0,,)", "sigUserDataChangeInfo(失败,0,,,)",
                                              "sigRegisterResult(false,error)"}));
}

TEST_F(AccountChangesTest, MembershipRepliesRefreshTheSharedState)
{
    struct Case
    {
        const char *name;
        std::string json;
        bool changes;
    };
    // The prefix {"v": is 5 characters and the closing brace is 1, hence the cut at 5 with length
    // size - 6. For {"v":"ab"}, 10 characters long, this leaves the 4 characters "ab" with their
    // quotes, and any inner quotes already escaped.
    const std::string vipText = QJsonDocument(QJsonObject{{"v", kVip}}).toJson(QJsonDocument::Compact).toStdString();
    // {"v":"<vip text>"} gives the JSON string of the text, reused as the "userVipInfo" value.
    const std::string vipValue = vipText.substr(5, vipText.size() - 6);
    // A change needs non-empty text under "userVipInfo" and no refusal; a missing flag counts as
    // success. The other cases must leave both the pages and the state untouched.
    const std::vector<Case> cases = {
        {"refused", R"({"SUCCESS": false, "userVipInfo": )" + vipValue + "}", false},
        {"empty text", R"({"SUCCESS": true, "userVipInfo": ""})", false},
        {"no text", R"({"SUCCESS": true, "code": 10000})", false},
        {"text of another type", R"({"SUCCESS": true, "userVipInfo": {"code": 1}})", false},
        {"paid", R"({"SUCCESS": true, "userVipInfo": )" + vipValue + "}", true},
        {"without a flag", R"({"userVipInfo": )" + vipValue + "}", true},
    };
    // The pages hear the new text before the shared state holds it.
    QStringList storedAtSignal;
    // A functor connected without a context object runs directly inside the emission, so it reads
    // the state as it is at that very moment.
    QObject::connect(model, &OrvaUserCenterModel::sigVipUserInfo,
                     [this, &storedAtSignal] { storedAtSignal << state->getVipUserInfo(); });
    for (unsigned long id : {3146ul, 3147ul}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::to_string(id) + " " + c.name);
            // Put back for each case; otherwise the text left by an earlier successful case would
            // hide a missing or an unwanted update.
            state->setVipUserInfo("before");
            recorder.clear();
            deliver(id, uctest::result(c.json));
            if (!c.changes) {
                EXPECT_TRUE(recorder.emissions.isEmpty());
                EXPECT_EQ(state->getVipUserInfo(), "before");
                continue;
            }
            EXPECT_EQ(recorder.emissions, QStringList{QString("sigVipUserInfo(%1)").arg(kVip)});
            EXPECT_EQ(state->getVipUserInfo(), kVip);
            EXPECT_TRUE(state->isAutoPay());
            EXPECT_EQ(state->getPayCardRuleId(), 7);
        }
        // With no result waiting, the text stored by the last successful case must survive.
        factory->acceptMessage(id);
        EXPECT_EQ(state->getVipUserInfo(), kVip);
    }
    // Two ids with two changing cases each make four entries. A fifth would mean that a call
    // without a result had signalled as well.
    EXPECT_EQ(storedAtSignal, (QStringList{"before", "before", "before", "before"}));
}

TEST_F(AccountChangesTest, WebPagesGetTheUserOnlyWhileLoggedIn)
{
    // Set while logged out: reading it back gives nothing, and the H5 request still answers, with
    // an empty argument.
    model->setPaymentUserInfo(R"({"vipFlag":"0","userId":"stale"})");
    EXPECT_EQ(model->getPaymentUserInfo(), "");
    model->getH5UserInfo();
    EXPECT_EQ(recorder.emissions, QStringList{"sigUserInfo()"});

    state->setUserId("U1");
    state->setUserName("小明");
    state->setUserVerifyCode(uctest::kCookie);
    state->setVipUserInfo(kVip);
    state->setIsLogined(true);
    recorder.clear();

    // The vipFlag is the one set before the login, while the "stale" user id has given way to the
    // logged-in "U1". The last two fields follow from kVip.
    const QJsonObject payment = parsed(model->getPaymentUserInfo());
    EXPECT_EQ(payment, (QJsonObject{{"vipFlag", "0"},
                                    {"userId", "U1"},
                                    {"nickName", "小明"},
                                    {"verifyCode", uctest::kCookie},
                                    {"isAutoPay", true},
                                    {"payCardRuleId", 7}}));
    // None of the values contains a space, so a space could only come from indented, non-compact
    // JSON.
    EXPECT_FALSE(model->getPaymentUserInfo().contains(' '));

    model->getH5UserInfo();
    ASSERT_EQ(recorder.emissions.size(), 1);
    // Strips the signal name with its opening bracket and the final bracket, leaving the bare JSON
    // argument.
    const QString h5 = recorder.emissions[0].mid(QString("sigUserInfo(").size()).chopped(1);
    EXPECT_EQ(parsed(h5), (QJsonObject{{"userId", "U1"}, {"userName", "小明"}, {"verifyCode", uctest::kCookie},
                                      {"productId", "RoveDA"}}));
    EXPECT_FALSE(h5.contains(' '));
}

TEST_F(AccountChangesTest, RegistrationDialogsOpenWhereTheyWereAskedFor)
{
    model->reqRegisterWidget(101, true);
    model->reqRegisterWidget(104, false);
    EXPECT_EQ(recorder.emissions,
              (QStringList{"sigRegisterThirdLoginShow(101,true)", "sigRegisterThirdLoginShow(104,false)"}));
}

TEST_F(AccountChangesTest, OnlyWebAddressesReachTheBrowser)
{
    shelltest::BrowserRecorder browser;
    // Only the http and https addresses get through, a plain host with a port included. Script,
    // file, empty and custom-scheme addresses are dropped, and the log check below expects the
    // refused file path not to be written there.
    for (const char *address : {"https://orva.example/help?x=1", "http://127.0.0.1:9/agreement.html",
                                "javascript:alert(1)", "file:///etc/passwd", "", "orva://open"})
        model->reqOpenUrlWithBrower(address);
    EXPECT_EQ(browser.opened, (QStringList{"https://orva.example/help?x=1", "http://127.0.0.1:9/agreement.html"}));
    EXPECT_EQ(log.countContaining("passwd"), 0);

    browser.opened.clear();
    model->reqUserCenterForgetPwd();
    model->reqUserCenterChangeInfo();
    // The expected addresses pass through QUrl, so a difference in spelling that QUrl evens out
    // does not fail the comparison.
    EXPECT_EQ(browser.opened, (QStringList{QUrl(model->reqGetMainUrl(UrlManager::USERCENTER_SET_PASSWORD_URL)).toString(),
                                          QUrl(model->reqGetMainUrl(UrlManager::USERCENTER_LOGIN_PAGE_URL)).toString()}));
    EXPECT_EQ(browser.opened.size(), 2);
}

} // namespace
