/*
 * Checks the logins that need a code or a third party: picture code, QR code, puzzle, SMS and
 * social accounts. A test scripts the answer of one emulator path, runs a command and inspects the
 * single reply, the request that was sent and the files in the login directory. The reply id
 * matters as much as its content: a successful login answers under 1741 whichever command began
 * it, while a failed SMS login uses 1752 and an unfinished QR login 1753. Missing input is
 * expected to fail without a request.
 */
#include "OrvaBusinessData/tests/accounttest.h"

#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/commandid.h"
#include "TestKit/testfiles.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

namespace {

// These commands read their input as one compact JSON text under "data", not as separate
// parameters.
Poco::DynamicStruct withData(const QJsonObject &data)
{
    Poco::DynamicStruct params;
    params["data"] = QJsonDocument(data).toJson(QJsonDocument::Compact).toStdString();
    return params;
}

// Returns bare file names. A directory that does not exist gives an empty list too, so an empty
// result only says that no file is left.
QStringList loginFiles()
{
    return QDir(ComConfig::instance()->getUserDataDir() + "login/").entryList(QDir::Files);
}

// Produces a real PNG whose bytes can be compared after the round trip through the service and the
// disk.
QByteArray pngBytes()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST_F(AccountTest, PictureCodeReplacesTheOlderFiles)
{
    // Stands for a picture of an earlier request, which the new one has to remove.
    ASSERT_TRUE(testkit::writeFile(userData() + "login/piccode_1.png", "old"));
    AccountEmulator::Script image;
    // The service sends this answer as plain image bytes, not wrapped in JSON.
    image.rawBody = pngBytes();
    image.contentType = "image/png";
    emulator->script(paths::kPicCode, image);
    auto replies = run(cmd::getLoginPicCode);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(replies[0].result->getValue<bool>("SUCCESS"));
    const QString path = QString::fromStdString(replies[0].result->getValue<std::string>("loginPicCodeUrl"));
    EXPECT_TRUE(QFileInfo(path).isAbsolute());
    EXPECT_EQ(testkit::readFile(path), image.rawBody);
    // Comparing the whole list shows both that the new file exists and that the old one is gone.
    EXPECT_EQ(loginFiles(), QStringList{QFileInfo(path).fileName()});
    EXPECT_EQ(fileMode(path), 0600);
    // The directory is closed to other users as well, not just the file in it.
    EXPECT_EQ(fileMode(userData() + "login"), 0700);
    const auto request = emulator->requestsTo(paths::kPicCode).at(0);
    EXPECT_EQ(request.queryValue("appid"), "TestApp");

    AccountEmulator::Script broken;
    // The failing fetch also removes the picture saved above, so no outdated code remains to be
    // shown.
    broken.drop = true;
    emulator->script(paths::kPicCode, broken);
    replies = run(cmd::getLoginPicCode);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_FALSE(replies[0].result->getValue<bool>("SUCCESS"));
    EXPECT_TRUE(loginFiles().isEmpty());
}

TEST_F(AccountTest, QrCodeImageIsMadeFromTheServiceCode)
{
    ASSERT_TRUE(testkit::writeFile(userData() + "login/qrcode_1.bmp", "old"));
    // The service delivers only a text; the picture is made from it locally, which is why a
    // readable BMP is checked below.
    emulator->script(paths::kQrCode, AccountEmulator::accepted(QJsonObject{{"qrcode", "QR-77"}}));
    const auto replies = run(cmd::getLoginQRCode);
    ASSERT_EQ(replies.size(), 1u);
    const CommandResult &result = replies[0].result;
    EXPECT_TRUE(result->getValue<bool>("SUCCESS"));
    EXPECT_EQ(result->getValue<std::string>("qrcode"), "QR-77");
    const QString path = QString::fromStdString(result->getValue<std::string>("data"));
    EXPECT_FALSE(QImage(path, "BMP").isNull());
    EXPECT_EQ(loginFiles(), QStringList{QFileInfo(path).fileName()});

    // An accepted answer with an empty code still counts as a failure.
    emulator->script(paths::kQrCode, AccountEmulator::accepted(QJsonObject{{"qrcode", ""}}));
    EXPECT_FALSE(run(cmd::getLoginQRCode).at(0).result->getValue<bool>("SUCCESS"));
}

TEST_F(AccountTest, PuzzleIsSavedAndItsPointSentEncrypted)
{
    const QByteArray png = pngBytes();
    // The key has 16 characters, one AES-128 key. The 15 characters used further down are refused.
    const QString key = "0123456789abcdef";
    QJsonObject puzzle{{"origin_image_data", QString::fromLatin1(png.toBase64())},
                       {"block_image_data", QString::fromLatin1(png.toBase64())},
                       {"secret_key", key},
                       {"token", "T-1"}};
    emulator->script(paths::kPuzzle, AccountEmulator::accepted(puzzle));
    auto replies = run(cmd::getLoginPicVerifition);
    ASSERT_EQ(replies.size(), 1u);
    ASSERT_TRUE(replies[0].result->getValue<bool>("SUCCESS"));
    const QJsonObject data = json(replies[0].result->getValue<std::string>("data"));
    // The reply reuses the field names of the service, but they now hold file paths instead of
    // Base64 data.
    EXPECT_EQ(testkit::readFile(data.value("origin_image_data").toString()), png);
    EXPECT_EQ(testkit::readFile(data.value("block_image_data").toString()), png);
    EXPECT_EQ(data.value("secret_key").toString(), key);
    EXPECT_EQ(data.value("token").toString(), "T-1");
    EXPECT_EQ(loginFiles().size(), 2);

    // Each round spoils one field and leaves the others valid. Even when only block_image_data is
    // empty, no file may remain, neither the first picture of this round nor those of an earlier
    // one.
    for (const char *bad : {"secret_key", "token", "block_image_data"}) {
        QJsonObject broken = puzzle;
        broken.insert(bad, bad == std::string("secret_key") ? QString("short") : QString());
        emulator->script(paths::kPuzzle, AccountEmulator::accepted(broken));
        EXPECT_FALSE(run(cmd::getLoginPicVerifition).at(0).result->getValue<bool>("SUCCESS")) << bad;
        EXPECT_TRUE(loginFiles().isEmpty()) << bad;
    }

    emulator->script(paths::kPuzzleCheck, AccountEmulator::accepted(QJsonObject{{"captcha_checked_code", "PASS-9"}}));
    const QJsonObject point{{"x", 120}, {"y", 8}};
    replies = run(cmd::getLoginCheckPuzzle, withData({{"aes_point", point}, {"token", "T-1"}, {"secret_key", key}}));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(replies[0].result->getValue<bool>("SUCCESS"));
    EXPECT_EQ(replies[0].result->getValue<std::string>("data"), "PASS-9");
    const auto check = emulator->requestsTo(paths::kPuzzleCheck).at(0);
    // 10 is the length of "aes_point=", so start is the first character of the value, which runs
    // up to the next '&'.
    const int start = check.body.indexOf("aes_point=") + 10;
    const QByteArray field = check.body.mid(start, check.body.indexOf('&', start) - start);
    // The point is given as a JSON object and is encrypted as its compact text, with the key that
    // came with the puzzle.
    EXPECT_EQ(AccountEmulator::decryptAes(QString::fromLatin1(field), key.toStdString()), R"({"x":120,"y":8})");
    EXPECT_EQ(AccountEmulator::formItems(check.body).at("token"), "T-1");

    // With a 15-character key nothing may be sent, and the reply has no data entry at all.
    clearRequests();
    replies = run(cmd::getLoginCheckPuzzle,
                  withData({{"aes_point", "1,2"}, {"token", "T-1"}, {"secret_key", "0123456789abcde"}}));
    EXPECT_FALSE(replies.at(0).result->getValue<bool>("SUCCESS"));
    EXPECT_FALSE(replies.at(0).result->has("data"));
    EXPECT_EQ(emulator->server().requestCount(), 0);

    // The text of the refusal is not passed on as data, unlike in the SMS code request.
    emulator->script(paths::kPuzzleCheck, AccountEmulator::refusal("3", "wrong place"));
    replies = run(cmd::getLoginCheckPuzzle, withData({{"aes_point", "1,2"}, {"token", "T-1"}, {"secret_key", key}}));
    EXPECT_FALSE(replies.at(0).result->getValue<bool>("SUCCESS"));
    EXPECT_FALSE(replies.at(0).result->has("data"));
}

TEST_F(AccountTest, SmsCodeRequestReportsTheServiceMessage)
{
    AccountEmulator::Script down;
    down.drop = true;
    // The service message is shown to the user even on success, so it is set apart from the
    // default here.
    AccountEmulator::Script sent = AccountEmulator::accepted();
    sent.message = "已发送";
    const struct
    {
        const char *name;
        AccountEmulator::Script script;
        bool success;
        const char *data;
    } cases[] = {
        {"sent", sent, true, "已发送"},
        {"refused", AccountEmulator::refusal("5", "太频繁"), false, "太频繁"},
        {"refused without message", AccountEmulator::refusal("5", ""), false, "未知错误"},
        {"no answer", down, false, "未知错误"},
    };
    for (const auto &c : cases) {
        emulator->script(paths::kSmsCode, c.script);
        const auto replies = run(cmd::getLoginSmsCode, withData({{"mobile", "13800000000"}, {"send_type", "login"}}));
        ASSERT_EQ(replies.size(), 1u) << c.name;
        EXPECT_EQ(replies[0].result->getValue<bool>("SUCCESS"), c.success) << c.name;
        EXPECT_EQ(replies[0].result->getValue<std::string>("data"), c.data) << c.name;
    }
    // at(0) is the request of the first case. The pass code was not given, yet the field is sent
    // with an empty value.
    const auto form = AccountEmulator::formItems(emulator->requestsTo(paths::kSmsCode).at(0).body);
    EXPECT_EQ(form.at("mobile"), "13800000000");
    EXPECT_EQ(form.at("send_type"), "login");
    EXPECT_EQ(form.at("captcha_pass_code"), "");

    clearRequests();
    // Without send_type the command fails before any request, with the same text as an unanswered
    // one.
    const auto replies = run(cmd::getLoginSmsCode, withData({{"mobile", "13800000000"}}));
    EXPECT_EQ(replies.at(0).result->getValue<std::string>("data"), "未知错误");
    EXPECT_EQ(emulator->server().requestCount(), 0);
}

TEST_F(AccountTest, QuickSmsLoginAnswersUnderTheLoginIdOnlyWhenItSucceeds)
{
    emulator->script(paths::kQuickLogin, AccountEmulator::loginCookies("U1", accountsecrets::kCookie));
    auto replies =
        run(cmd::getLoginQuickSms,
            withData({{"mobile", "13800000000"}, {"sms_code", accountsecrets::kSmsCode}, {"rem_login", "1"}}));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].cmd, 1741u);
    EXPECT_TRUE(replies[0].result->getValue<bool>("SUCCESS"));
    EXPECT_EQ(replies[0].result->getValue<std::string>("clickEventData"),
              R"({"item":"短信","path":"用户中心-登录-短信"})");
    const QJsonObject data = json(replies[0].result->getValue<std::string>("data"));
    // The name is the mobile number that was typed in, not the account name.
    EXPECT_EQ(data.value("userName").toString(), "13800000000");
    EXPECT_EQ(data.value("userType").toString(), "0");
    EXPECT_EQ(recordObject().value("autologin"), QJsonValue(true));
    // The failures below check that nobody is logged in, which needs a logged-out start.
    ComUserInfo::instance()->Logout();

    AccountEmulator::Script noCookies = AccountEmulator::accepted();
    const struct
    {
        const char *name;
        AccountEmulator::Script script;
        QJsonObject data;
        const char *message;
    } failures[] = {
        {"refused", AccountEmulator::refusal("7", "验证码错误"), {{"mobile", "138"}, {"sms_code", "1"}}, "验证码错误"},
        {"no cookies", noCookies, {{"mobile", "138"}, {"sms_code", "1"}}, "未知错误！"},
        {"no code", AccountEmulator::accepted(), {{"mobile", "138"}}, "未知错误！"},
    };
    for (const auto &c : failures) {
        emulator->script(paths::kQuickLogin, c.script);
        replies = run(cmd::getLoginQuickSms, withData(c.data));
        ASSERT_EQ(replies.size(), 1u) << c.name;
        // The failure id differs from the success id, so a listener on 1741 hears only about
        // logins that worked.
        EXPECT_EQ(replies[0].cmd, 1752u) << c.name;
        EXPECT_FALSE(replies[0].result->getValue<bool>("SUCCESS")) << c.name;
        EXPECT_EQ(replies[0].result->getValue<std::string>("data"), c.message) << c.name;
        EXPECT_FALSE(ComUserInfo::instance()->IsLogged()) << c.name;
    }
}

TEST_F(AccountTest, QrCodeStatusAnswersOnceUnderTheRightId)
{
    // A code not yet scanned arrives as a refusal; it is answered once under 1753 with the text of
    // the service.
    emulator->script(paths::kQrStatus, AccountEmulator::refusal("1", "等待扫码"));
    Poco::DynamicStruct params;
    params["qrcode"] = "QR-77";
    auto replies = run(cmd::getLoginCheckQRCode, params);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].cmd, 1753u);
    EXPECT_FALSE(replies[0].result->getValue<bool>("SUCCESS"));
    EXPECT_EQ(replies[0].result->getValue<std::string>("data"), "等待扫码");
    EXPECT_EQ(emulator->requestsTo(paths::kQrStatus).at(0).queryValue("qrcode"), "QR-77");

    // The same command with the same code now completes the login and changes to id 1741.
    emulator->script(paths::kQrStatus, AccountEmulator::loginCookies("U1", accountsecrets::kCookie));
    replies = run(cmd::getLoginCheckQRCode, params);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].cmd, 1741u);
    EXPECT_TRUE(replies[0].result->getValue<bool>("SUCCESS"));
    EXPECT_EQ(replies[0].result->getValue<std::string>("clickEventData"),
              R"({"item":"扫码","path":"用户中心-登录-扫码"})");
    EXPECT_TRUE(ComUserInfo::instance()->IsLogged());

    clearRequests();
    // Run without the qrcode parameter: it fails with the fixed text and asks nothing.
    replies = run(cmd::getLoginCheckQRCode);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].cmd, 1753u);
    EXPECT_EQ(replies[0].result->getValue<std::string>("data"), "未知错误！");
    EXPECT_EQ(emulator->server().requestCount(), 0);
}

TEST_F(AccountTest, SocialLoginsAnswerUnderTheThirdPartyId)
{
    // The four commands share one way to log in and differ only in the click event, which the last
    // one does not have.
    const struct
    {
        unsigned long long cmd;
        const char *item; // null: no click event
    } roads[] = {{cmd::OnLoginWeiBo, "微博"},
                 {cmd::OnLoginQQ, "QQ"},
                 {cmd::OnLoginWeiXin, "微信"},
                 {cmd::OnLoginThird, nullptr}};
    for (const auto &road : roads) {
        // Each round must log in by itself; a user left from the previous one would blur the
        // result.
        ComUserInfo::instance()->Logout();
        Poco::DynamicStruct params;
        // Id and cookie are separate parameters here, not JSON under "data".
        params["userId"] = "U1";
        params["verifycode"] = accountsecrets::kCookie;
        const auto replies = run(road.cmd, params);
        ASSERT_EQ(replies.size(), 1u) << road.cmd;
        EXPECT_EQ(replies[0].cmd, 1741u) << road.cmd;
        const CommandResult &result = replies[0].result;
        EXPECT_TRUE(result->getValue<bool>("SUCCESS")) << road.cmd;
        const QJsonObject data = json(result->getValue<std::string>("data"));
        // The user type is "0" and the password empty, as a third-party login has none to report.
        // The name comes from the account service, since the parameters hold only an id.
        EXPECT_EQ(data.value("userType").toString(), "0");
        EXPECT_EQ(data.value("userPassword").toString(), "");
        EXPECT_EQ(data.value("userName").toString(), "account-name");
        if (road.item) {
            EXPECT_EQ(json(result->getValue<std::string>("clickEventData")).value("path").toString(),
                      QString::fromUtf8("用户中心-登录-") + QString::fromUtf8(road.item));
        } else {
            EXPECT_FALSE(result->has("clickEventData"));
        }
    }
    ComUserInfo::instance()->Logout();

    const struct
    {
        const char *name;
        const char *userId;
        const char *verifyCode;
    } refused[] = {{"no id", nullptr, "C"}, {"no code", "U1", nullptr}, {"empty code", "U1", ""}};
    // A null entry leaves the parameter out, while "" passes it empty; both have to be refused.
    for (const auto &c : refused) {
        clearRequests();
        Poco::DynamicStruct params;
        if (c.userId)
            params["userId"] = c.userId;
        if (c.verifyCode)
            params["verifycode"] = c.verifyCode;
        const auto replies = run(cmd::OnLoginWeiBo, params);
        ASSERT_EQ(replies.size(), 1u) << c.name;
        // Unlike the SMS and QR logins, a failure here keeps the id 1741, so the receiver has to
        // look at SUCCESS.
        EXPECT_EQ(replies[0].cmd, 1741u) << c.name;
        EXPECT_FALSE(replies[0].result->getValue<bool>("SUCCESS")) << c.name;
        EXPECT_FALSE(replies[0].result->has("data")) << c.name;
        EXPECT_EQ(emulator->server().requestCount(), 0) << c.name;
    }

    Poco::DynamicStruct other;
    // The cookie is the one used for U1 above, so id and cookie do not belong together. The login
    // is refused and nobody is left logged in.
    other["userId"] = "U-OTHER";
    other["verifycode"] = accountsecrets::kCookie;
    const auto replies = run(cmd::OnLoginQQ, other);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_FALSE(replies[0].result->getValue<bool>("SUCCESS"));
    EXPECT_FALSE(ComUserInfo::instance()->IsLogged());
}
