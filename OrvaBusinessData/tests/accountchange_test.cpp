/*
 * Runs the account change commands against the scripted service emulator and checks the reply, the
 * recorded requests and, where it matters, the account state afterwards. The password, nickname
 * and binding tests first try the command while logged out, then log in and go on. The case tables
 * share one pattern: script the path, clear the recorded requests, run the command, compare.
 * Clearing before the command is what makes the request counts belong to a single case.
 */
#include "OrvaBusinessData/tests/accounttest.h"

#include "OrvaBusinessData/common/commandid.h"
#include "TestKit/testfiles.h"

namespace {

Poco::DynamicStruct passwordChange(const char *oldPassword, const char *newPassword)
{
    Poco::DynamicStruct params;
    params["userId"] = "U1";
    // A null pointer leaves the key out while "" sends it empty, so the cases can tell an absent
    // password from a blank one.
    if (oldPassword)
        params["old_password"] = oldPassword;
    if (newPassword)
        params["new_password"] = newPassword;
    return params;
}

Poco::DynamicStruct withData(const QJsonObject &data)
{
    Poco::DynamicStruct params;
    // The command receives the object as JSON text inside a single "data" value, not as separate
    // parameters.
    params["data"] = QJsonDocument(data).toJson(QJsonDocument::Compact).toStdString();
    return params;
}

} // namespace

TEST_F(AccountTest, PasswordChangeIsCheckedByTheService)
{
    // Logged out, nothing is sent.
    auto replies = run(cmd::OnAlterPassword, passwordChange(accountsecrets::kPassword, accountsecrets::kNewPassword));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_FALSE(replies[0].result->getValue<bool>("SUCCESS"));
    EXPECT_EQ(replies[0].result->getValue<std::string>("error_message"), "密码修改失败");

    loginAs("U1", accountsecrets::kCookie, true, true);
    clearRequests();
    // The accepted answer also sets a new verifycode cookie, which the checks at the end of the
    // test look for.
    AccountEmulator::Script rotated = AccountEmulator::accepted();
    rotated.cookies = {{"verifycode", accountsecrets::kRotatedCookie}};
    AccountEmulator::Script down;
    down.drop = true;
    // The "changed" case has to stay last. It replaces the session cookie, and the checks after
    // the loop read the request it leaves behind.
    const struct
    {
        const char *name;
        const char *oldPassword;
        const char *newPassword;
        AccountEmulator::Script script;
        bool success;
        const char *message;
        int requests;
    } cases[] = {
        {"no current password", nullptr, accountsecrets::kNewPassword, AccountEmulator::accepted(), false,
         "请输入当前密码", 0},
        {"empty current password", "", accountsecrets::kNewPassword, AccountEmulator::accepted(), false,
         "请输入当前密码", 0},
        {"empty new password", accountsecrets::kPassword, "", AccountEmulator::accepted(), false, "密码修改失败", 0},
        {"refused", accountsecrets::kPassword, accountsecrets::kNewPassword,
         AccountEmulator::refusal("12", "原密码错误"), false, "原密码错误", 1},
        {"no answer", accountsecrets::kPassword, accountsecrets::kNewPassword, down, false, "密码修改失败", 1},
        {"changed", accountsecrets::kPassword, accountsecrets::kNewPassword, rotated, true, "密码修改成功", 1},
    };
    for (const auto &c : cases) {
        emulator->script(paths::kPassword, c.script);
        clearRequests();
        replies = run(cmd::OnAlterPassword, passwordChange(c.oldPassword, c.newPassword));
        ASSERT_EQ(replies.size(), 1u) << c.name;
        const CommandResult &result = replies[0].result;
        EXPECT_EQ(result->getValue<bool>("SUCCESS"), c.success) << c.name;
        // error_type is expected as text and mirrors SUCCESS: "1" for the changed password, "0"
        // for each failure.
        EXPECT_EQ(result->getValue<std::string>("error_type"), c.success ? "1" : "0") << c.name;
        EXPECT_EQ(result->getValue<std::string>("error_message"), c.message) << c.name;
        // The new password must come back blank in every case, including the successful one.
        EXPECT_EQ(result->getValue<std::string>("new_password"), "") << c.name;
        EXPECT_EQ(result->getValue<std::string>("userId"), "U1") << c.name;
        // The count shows where a case was decided: 0 when a blank password is stopped before the
        // service, 1 when the service was asked. For the dropped connection, 1 also means that no
        // second attempt was made.
        EXPECT_EQ(requestCount(paths::kPassword), c.requests) << c.name;
    }
    // Requests are cleared only at the start of a pass, so the one from "changed" is still
    // recorded. It carries the login cookie, because the rotated one arrived only with its answer.
    const auto request = emulator->requestsTo(paths::kPassword).at(0);
    const auto form = AccountEmulator::formItems(request.body);
    EXPECT_EQ(form.at("userId"), "U1");
    EXPECT_EQ(request.header("Cookie"), QByteArray("verifycode=") + accountsecrets::kCookie);
    // Cuts the field out of the raw body, still percent-encoded, because decryptPassword() expects
    // it as sent. The values in form are already decoded and would not fit.
    auto field = [&](const char *key) {
        const int start = request.body.indexOf(QByteArray(key) + "=") + int(strlen(key)) + 1;
        return QString::fromLatin1(request.body.mid(start, request.body.indexOf('&', start) - start));
    };
    EXPECT_EQ(emulator->decryptPassword(field("old_password")), accountsecrets::kPassword);
    EXPECT_EQ(emulator->decryptPassword(field("new_password")), accountsecrets::kNewPassword);
    // The rotated cookie replaces the login cookie in memory and in the record.
    EXPECT_EQ(ComUserInfo::instance()->GetVerifyCode(), accountsecrets::kRotatedCookie);
    EXPECT_EQ(recordObject().value("cookie").toString(), accountsecrets::kRotatedCookie);
}

TEST_F(AccountTest, NicknameAndPictureChangesAwaitReview)
{
    auto replies = run(cmd::OnAlterNickNameAndUserFace, Poco::DynamicStruct());
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_FALSE(replies[0].result->getValue<bool>("SUCCESS"));
    EXPECT_EQ(replies[0].result->getValue<std::string>("error_message"), "昵称修改失败");

    loginAs("U1", accountsecrets::kCookie);
    // Three files probe which picture may be sent: the crop in the user data folder, a file
    // outside that folder, and one in a subfolder with the crop's name and bytes. Only the first
    // is accepted, so neither a matching name nor matching content is enough.
    const QString crop = userData() + "logo.png";
    ASSERT_TRUE(testkit::writeFile(crop, "PNG-BYTES"));
    const QString outside = userData() + "../elsewhere.png";
    ASSERT_TRUE(testkit::writeFile(outside, "OTHER"));
    const QString sameName = userData() + "other/logo.png";
    ASSERT_TRUE(testkit::writeFile(sameName, "PNG-BYTES"));
    AccountEmulator::Script pictureRefused = AccountEmulator::refusal("20", "");
    // An https face counts as an address and causes no upload. The unchanged name "Nick" sends
    // nothing and still succeeds with the review message. The last two cases fail without a
    // request on either path.
    const struct
    {
        const char *name;
        QString nickName;
        QString face;
        bool nickRefused;
        bool success;
        const char *message;
        int nickRequests;
        int pictureRequests;
    } cases[] = {
        {"nickname only", "New", "https://img.example/face.png", false, true, "修改成功！修改需要审核后才能生效。", 1, 0},
        {"same nickname", "Nick", "", false, true, "修改成功！修改需要审核后才能生效。", 0, 0},
        {"nickname refused", "Bad", "", true, false, "敏感词", 1, 0},
        {"crop file uploaded", "", "file://" + crop, false, true, "修改成功！修改需要审核后才能生效。", 0, 1},
        {"file outside", "", outside, false, false, "修改头像失败", 0, 0},
        {"same name in another folder", "", sameName, false, false, "修改头像失败", 0, 0},
    };
    for (const auto &c : cases) {
        // Both paths are scripted anew in each pass, because a script stays in force until
        // replaced and the refusal would otherwise carry over into the next case.
        emulator->script(paths::kNickName,
                         c.nickRefused ? AccountEmulator::refusal("9", "敏感词") : AccountEmulator::accepted());
        emulator->script(paths::kUserInfo, AccountEmulator::accepted(QJsonObject{{"userFace", "https://x/y.png"}}));
        clearRequests();
        Poco::DynamicStruct params;
        params["userId"] = "U1";
        params["new_nickname"] = c.nickName.toStdString();
        params["new_userface"] = c.face.toStdString();
        replies = run(cmd::OnAlterNickNameAndUserFace, params);
        ASSERT_EQ(replies.size(), 1u) << c.name;
        const CommandResult &result = replies[0].result;
        EXPECT_EQ(result->getValue<bool>("SUCCESS"), c.success) << c.name;
        EXPECT_EQ(result->getValue<std::string>("error_message"), c.message) << c.name;
        // The reply repeats the nickname that was asked for, even a refused one; only the stored
        // name stays as it was.
        EXPECT_EQ(result->getValue<std::string>("new_nickname"), c.nickName.toStdString()) << c.name;
        EXPECT_EQ(requestCount(paths::kNickName), c.nickRequests) << c.name;
        // Reading and changing the user info share one path, so uploads are told apart by their
        // POST method. A plain read on that path must not count.
        int uploads = 0;
        for (const auto &request : emulator->requestsTo(paths::kUserInfo))
            uploads += request.method == "POST";
        EXPECT_EQ(uploads, c.pictureRequests) << c.name;
        if (c.pictureRequests) {
            // Taking the first entry also requires that the upload is the first request on this
            // path, ahead of any read of the user info.
            const auto upload = emulator->requestsTo(paths::kUserInfo).at(0);
            EXPECT_TRUE(upload.body.contains("filename=\"logo.png\"")) << c.name;
            EXPECT_TRUE(upload.body.contains("PNG-BYTES")) << c.name;
            EXPECT_EQ(upload.header("Cookie"), QByteArray("verifycode=") + accountsecrets::kCookie);
        }
        // The change waits for review: the account keeps its name.
        EXPECT_EQ(ComUserInfo::instance()->GetNickName(), "Nick") << c.name;
    }
    // The crop file itself: up to 2 MiB is sent, one byte more is refused without a request.
    Poco::DynamicStruct params;
    // Only the picture is given here, without a user id or nickname, so the size alone decides the
    // outcome.
    params["new_userface"] = crop.toStdString();
    // The limit is inclusive: 2097152 bytes pass and 2097153 do not. The accepting script from the
    // last table case still stands on the path, so a failure here cannot come from the service.
    for (const int size : {2 * 1024 * 1024, 2 * 1024 * 1024 + 1}) {
        ASSERT_TRUE(testkit::writeFile(crop, QByteArray(size, 'x')));
        clearRequests();
        replies = run(cmd::OnAlterNickNameAndUserFace, params);
        const bool allowed = size <= 2 * 1024 * 1024;
        EXPECT_EQ(replies.at(0).result->getValue<bool>("SUCCESS"), allowed) << size;
        EXPECT_EQ(requestCount(paths::kUserInfo), allowed ? 1 : 0) << size;
    }
    emulator->script(paths::kUserInfo, pictureRefused);
    replies = run(cmd::OnAlterNickNameAndUserFace, params);
    EXPECT_EQ(replies.at(0).result->getValue<std::string>("error_message"), "修改头像失败");
}

// SUCCESS is inverted for this command: false with "ok" means the account was registered, true
// means it was not, and "data" then holds the service's message or "error". Turning the flag round
// to its usual sense breaks what this test holds fast.
TEST_F(AccountTest, RegistrationAnswersTheDialogsInvertedSense)
{
    AccountEmulator::Script down;
    down.drop = true;
    const QJsonObject phone{{"type", "phone"}, {"id", "13800000000"}, {"password", accountsecrets::kPassword},
                            {"verCode", accountsecrets::kSmsCode}};
    const QJsonObject email{{"type", "email"}, {"id", "a@b.example"}, {"password", accountsecrets::kPassword},
                            {"captcha_pass_code", "CP"}};
    // A copy of the phone data in which only the type is wrong; insert() replaces the value of a
    // key that is already there.
    QJsonObject unknown = phone;
    unknown.insert("type", "fax");
    const struct
    {
        const char *name;
        bool hasData;
        QJsonObject data;
        const char *path;
        AccountEmulator::Script script;
        bool success;
        const char *answer;
    } cases[] = {
        {"phone accepted", true, phone, paths::kRegisterPhone, AccountEmulator::accepted(), false, "ok"},
        {"email accepted", true, email, paths::kRegisterEmail, AccountEmulator::accepted(), false, "ok"},
        {"refused", true, phone, paths::kRegisterPhone, AccountEmulator::refusal("3", "已注册"), true, "已注册"},
        {"refused without message", true, phone, paths::kRegisterPhone, AccountEmulator::refusal("3", ""), true,
         "error"},
        {"no answer", true, email, paths::kRegisterEmail, down, true, "error"},
        {"unknown type", true, unknown, nullptr, AccountEmulator::accepted(), true, "error"},
        {"no data", false, {}, nullptr, AccountEmulator::accepted(), true, "error"},
    };
    for (const auto &c : cases) {
        // A null path marks a case that must end before the service is asked, so there is nothing
        // to script.
        if (c.path)
            emulator->script(c.path, c.script);
        clearRequests();
        const auto replies = run(cmd::registerNewUser, c.hasData ? withData(c.data) : Poco::DynamicStruct());
        ASSERT_EQ(replies.size(), 1u) << c.name;
        EXPECT_EQ(replies[0].result->getValue<bool>("SUCCESS"), c.success) << c.name;
        EXPECT_EQ(replies[0].result->getValue<std::string>("data"), c.answer) << c.name;
        // Counts requests on the whole server, so one sent to the wrong register route would be
        // noticed too.
        EXPECT_EQ(emulator->server().requestCount(), c.path ? 1 : 0) << c.name;
    }
    // The last table case sent nothing, so the request made here is the first on its path. The
    // refusal scripted earlier still answers it, which does no harm: only the request body is
    // examined.
    run(cmd::registerNewUser, withData(phone));
    const auto request = emulator->requestsTo(paths::kRegisterPhone).at(0);
    // The items in front of "&sign=" are what gets decoded; a position of 0 or -1 would mean no
    // fields before it or no sign at all.
    const int sign = request.body.indexOf("&sign=");
    ASSERT_GT(sign, 0);
    const auto form = AccountEmulator::formItems(request.body.left(sign));
    EXPECT_EQ(form.at("mobile"), "13800000000");
    EXPECT_EQ(form.at("sms_code"), accountsecrets::kSmsCode);
    // formItems() has already removed the percent-encoding, so it is put back for
    // decryptPassword(), which removes it again.
    EXPECT_EQ(emulator->decryptPassword(QUrl::toPercentEncoding(form.at("password"))), accountsecrets::kPassword);
}

TEST_F(AccountTest, MobileBindingGivesTheAccountItsNewId)
{
    const QJsonObject binding{{"mobile", "13800000000"}, {"sms_code", "246810"}};
    // Logged out, the command fails with the general message and the server sees no request at
    // all.
    auto replies = run(cmd::reqMobileBinding, withData(binding));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_FALSE(replies[0].result->getValue<bool>("SUCCESS"));
    EXPECT_EQ(replies[0].result->getValue<std::string>("data"), "未知错误！");
    EXPECT_EQ(emulator->server().requestCount(), 0);

    // Scripted before the login so that the account starts out as not authenticated. The assertion
    // below pins that starting point; otherwise the IsAuth() check after the binding would prove
    // nothing.
    emulator->script(paths::kIsAuth, AccountEmulator::accepted(QStringLiteral("0")));
    loginAs("U1", accountsecrets::kCookie);
    ASSERT_FALSE(ComUserInfo::instance()->IsAuth());

    emulator->script(paths::kBinding, AccountEmulator::refusal("4", "手机号已绑定"));
    replies = run(cmd::reqMobileBinding, withData(binding));
    EXPECT_EQ(replies.at(0).result->getValue<std::string>("data"), "手机号已绑定");
    // The refusal with its own message is still in force, so the general text here does not come
    // from the service: without sms_code the command gives its own answer.
    replies = run(cmd::reqMobileBinding, withData({{"mobile", "13800000000"}}));
    EXPECT_EQ(replies.at(0).result->getValue<std::string>("data"), "未知错误！");

    emulator->script(paths::kBinding, AccountEmulator::accepted(QJsonObject{{"userId", "U1-BOUND"}}));
    replies = run(cmd::reqMobileBinding, withData(binding));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(replies[0].result->getValue<bool>("SUCCESS"));
    const QJsonObject data = json(replies[0].result->getValue<std::string>("data"));
    EXPECT_EQ(data.value("user_id").toString(), "U1-BOUND");
    // vipUserInfo must be non-empty text inside the JSON, not a nested object.
    EXPECT_TRUE(data.value("vipUserInfo").isString());
    EXPECT_FALSE(data.value("vipUserInfo").toString().isEmpty());
    // The id from the answer has to replace "U1" both in memory and in the stored record, together
    // with the authenticated flag. Checking one side alone would miss a change that is lost at the
    // next start.
    EXPECT_EQ(ComUserInfo::instance()->GetUserId(), "U1-BOUND");
    EXPECT_TRUE(ComUserInfo::instance()->IsAuth());
    EXPECT_EQ(recordObject().value("userId").toString(), "U1-BOUND");
    EXPECT_EQ(recordObject().value("bAuth"), QJsonValue(true));
    // The refused binding was recorded on the same path, so back() picks the latest request. It
    // still carries the cookie from the login.
    EXPECT_EQ(emulator->requestsTo(paths::kBinding).back().header("Cookie"),
              QByteArray("verifycode=") + accountsecrets::kCookie);
}
