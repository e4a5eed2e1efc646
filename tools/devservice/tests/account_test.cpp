// Password logins, captcha codes, SMS, QR and outside-account logins, registration and profile.
#include "tools/devservice/tests/accounttest.h"

#include "tools/devservice/captchas.h"
#include "tools/devservice/crypto.h"
#include "tools/devservice/fileutil.h"

using namespace devservice;
using devtest::Response;
namespace client = devtest::client;

namespace {

// Width and height from the header of a Base64 PNG.
std::pair<int, int> pngSize(const std::string &base64Png)
{
    // A PNG starts with an 8-byte signature, then the 4-byte length and 4-byte type of its IHDR
    // chunk, so the width lies in bytes 16 to 19 and the height in 20 to 23. Shorter data, or text
    // that is not Base64, gives 0 by 0, which fails the size comparison instead of reading past
    // the end.
    std::string png;
    if (!crypto::base64Decode(base64Png, png) || png.size() < 24)
        return {0, 0};
    // Reads four bytes, highest first. The casts matter because plain char may be signed: a byte
    // such as 0x89 would otherwise widen to a negative number and its sign bits would overwrite
    // the higher bytes.
    auto at = [&](size_t i) {
        return (static_cast<unsigned char>(png[i]) << 24) | (static_cast<unsigned char>(png[i + 1]) << 16)
            | (static_cast<unsigned char>(png[i + 2]) << 8) | static_cast<unsigned char>(png[i + 3]);
    };
    return {static_cast<int>(at(16)), static_cast<int>(at(20))};
}

// Wraps the requests that several tests repeat. The helpers that make codes pair a client route
// with a "/_dev" control route, so a test can learn what a user would read off a picture or a
// phone.
class AccountRoutesTest : public devtest::AccountTest
{
protected:
    // The timestamp of the picture request doubles as the key under which the control route tells
    // the code, so the picture has to be fetched first. Separate keys keep two codes apart in one
    // test.
    static std::string pictureCode(const std::string &key)
    {
        EXPECT_EQ(devtest::get(port(), "/openapi/v2/user/verification/pic/code?appid=" + appid() + "&timestamp=" + key)
                      .headers["content-type"],
                  "image/png");
        return devtest::get(port(), "/_dev/piccode?key=" + key).object()->getValue<std::string>("code");
    }
    // The code is read back by mobile number, so it is the last one sent to that number. The check
    // inside is an EXPECT because a fatal ASSERT can only be used in a function that returns void.
    static std::string sendSms(const std::string &mobile)
    {
        const Response r = post("/openapi/v2/user/verification/sms/code",
                                client::form({{"appid", appid()}, {"captcha_pass_code", ""}, {"mobile", mobile},
                                              {"send_type", "1"}, {"timestamp", "1"}}));
        EXPECT_EQ(code(r), "0");
        return devtest::get(port(), "/_dev/sms/last?mobile=" + mobile).object()->getValue<std::string>("code");
    }
    static Response smsLogin(const std::string &mobile, const std::string &sms)
    {
        return post("/openapi/v2/user/quickLogin", client::form({{"appid", appid()}, {"mobile", mobile},
                                                                 {"sms_code", sms}, {"timestamp", "1"}}));
    }
    // Returns the whole reply, not just its code, because the poll that finds the login confirmed
    // also carries the session cookies. The tests expect 1 while waiting, 0 once confirmed and 2
    // when the code is used up or expired.
    static Response qrPoll(const std::string &qr)
    {
        return devtest::get(port(), "/openapi/v2/user/QRCode/login/getQrcodeStatus?appid=" + appid() + "&qrcode=" + qr
                                        + "&timestamp=1");
    }
    static std::string newQr()
    {
        return devtest::get(port(), "/openapi/v2/user/QRCode/login/generationQRCode?appid=" + appid() + "&timestamp=1")
            .object()->getObject("data")->getValue<std::string>("qrcode");
    }
    // Shifts the time the service goes by, so expiry is tested without waiting. A failed ASSERT
    // leaves only this helper; the calling test runs on.
    static void moveClock(int seconds)
    {
        ASSERT_EQ(devtest::postJson(port(), "/_dev/clock", "{\"offsetSeconds\":" + std::to_string(seconds) + "}").status, 200);
    }
};

TEST_F(AccountRoutesTest, PasswordLoginAnswersByAccountPasswordSignatureAndCaptcha)
{
    // Two codes are drawn so that one can be spent before the table runs. The login right below
    // uses up the second, which the last row then offers again, while the first stays fresh for
    // its own row.
    const std::string issued = pictureCode("1001");
    const std::string reused = pictureCode("1002");
    ASSERT_EQ(code(post("/openapi/v2/user/login", loginBody("demo", "Demo1234", reused))), "0");
    // Changes one digit of the timestamp after signing. The length and the other fields stay the
    // same, but the signature still belongs to the old text, so the request must be refused with
    // 100.
    std::string changed = loginBody("demo", "Demo1234");
    changed.replace(changed.find("1767225600"), 10, "1767225601");
    // A null message means that only the code is compared, as in the row with the changed body.
    const struct
    {
        const char *name;
        std::string body;
        const char *code;
        const char *message;
    } cases[] = {
        {"right password", loginBody("demo", "Demo1234"), "0", ""},
        {"member by mobile", loginBody("13800000001", "Vip12345"), "0", ""},
        {"issued picture code", loginBody("demo", "Demo1234", issued), "0", ""},
        {"wrong password", loginBody("demo", "Demo12345"), "105", "密码错误"},
        {"unknown account", loginBody("nobody", "Demo1234"), "104", "帐号未注册"},
        {"changed body", changed, "100", nullptr},
        {"unissued captcha", loginBody("demo", "Demo1234", "ZZZZ"), "101", "验证码错误"},
        {"reused captcha", loginBody("demo", "Demo1234", reused), "101", "验证码错误"},
    };
    // Refusals come with HTTP status 200 as well. The outcome is in the JSON code, so the status
    // alone says nothing about the login.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Response r = post("/openapi/v2/user/login", c.body);
        ASSERT_EQ(r.status, 200);
        EXPECT_EQ(code(r), c.code);
        if (c.message) {
            EXPECT_EQ(r.object()->getValue<std::string>("message"), c.message);
        }
        const bool success = std::string(c.code) == "0";
        // A refused login must not set any cookie, not even one of the pair.
        EXPECT_EQ(r.cookies.size(), success ? 2u : 0u);
        if (success) {
            // A cookie that is missing gives an empty line here, which fails the Path check.
            for (const char *name : {"userSeqId", "verifycode"}) {
                const std::string line = cookieLine(r, name);
                EXPECT_NE(line.find("; Path=/"), std::string::npos) << line;
                EXPECT_NE(line.find("; HttpOnly"), std::string::npos) << line;
                // Without Secure a client also sends the cookie over plain HTTP, and without
                // Domain it goes back only to the host that set it.
                EXPECT_EQ(line.find("Secure"), std::string::npos) << line;
                EXPECT_EQ(line.find("Domain"), std::string::npos) << line;
            }
            EXPECT_EQ(cookieValue(r, "verifycode").size(), 32u);
            // The session is real: the profile answers for it.
            const Response info = devtest::get(port(), "/openapi/v2/user/info?appid=" + appid() + "&timestamp=1",
                                               {{"Cookie", "verifycode=" + cookieValue(r, "verifycode")}});
            EXPECT_EQ(info.object()->getObject("data")->getValue<std::string>("userId"), cookieValue(r, "userSeqId"));
        }
    }
    // The request log can be read through a control route, so it must not give away what was
    // typed: the plain password, the password field and the picture code of the third row are all
    // looked for.
    const std::string log = devtest::get(port(), "/_dev/requests?since=0&path=/openapi/v2/user/login").body;
    EXPECT_EQ(log.find("Demo1234"), std::string::npos);
    EXPECT_EQ(log.find("\"password\""), std::string::npos) << log.substr(log.find("\"password\"") - 300, 400);
    EXPECT_EQ(log.find(issued), std::string::npos);
}

TEST_F(AccountRoutesTest, AWrongAppIdIsRefused)
{
    // This refusal shows in the HTTP status and an "errmsg" field, unlike the account refusals,
    // which are a 200 reply with a "code".
    const Response r = devtest::get(port(), "/openapi/v2/user/QRCode/login/generationQRCode?appid=WRONG&timestamp=1");
    EXPECT_EQ(r.status, 403);
    EXPECT_EQ(r.object()->getValue<std::string>("errmsg"), "appid");
}

TEST_F(AccountRoutesTest, PuzzlePassesWithinFivePixelsOfTheHoleOncePerToken)
{
    // Tries both sides of the limit. With the hole at 100, x values of 95, 100 and 105 pass, while
    // 94 and 106 are refused.
    const struct
    {
        int offset;
        const char *code;
    } cases[] = {{0, "0"}, {5, "0"}, {-5, "0"}, {6, "1"}, {-6, "1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.offset);
        // Each row needs a puzzle of its own, because checking a token uses it up.
        const Response puzzle = devtest::get(port(), "/openapi/v2/user/captcha/dynamic/puzzle?appid=" + appid() + "&timestamp=1");
        ASSERT_EQ(code(puzzle), "0");
        const JObject data = puzzle.object()->getObject("data");
        const std::string key = data->getValue<std::string>("secret_key");
        const std::string token = data->getValue<std::string>("token");
        // The key's characters serve directly as the AES-128 key in aesField, which needs exactly
        // 16 bytes.
        ASSERT_EQ(key.size(), 16u);
        // The hole is where the origin picture was drawn lighter; the served picture is one of the set.
        const std::string origin = data->getValue<std::string>("origin_image_data");
        // Picture i and hole i belong together, so the picture that equals the served one gives
        // the position. It stays -1 when none matches, and the ASSERT then stops the test before a
        // meaningless point is sent.
        int hole = -1;
        for (size_t i = 0; i < Captchas::holes().size(); ++i)
            if (origin == crypto::base64(readFile(service->media->fileFor(Captchas::originRoute(i)))))
                hole = Captchas::holes()[i];
        ASSERT_GE(hole, 0);
        // The sizes the login dialog shows them at, so that a piece lined up by eye lands on the hole.
        EXPECT_EQ(pngSize(origin), std::make_pair(Captchas::kOriginWidth, Captchas::kOriginHeight));
        EXPECT_EQ(pngSize(data->getValue<std::string>("block_image_data")),
                  std::make_pair(Captchas::kBlockWidth, Captchas::kOriginHeight));
        // Only x varies between the rows. A hole at 120 with offset -6 sends x as 114.
        const std::string point = "{\"x\":" + std::to_string(hole + c.offset) + ",\"y\":5}";
        const std::string body = client::form({{"aes_point", client::encoded(client::aesField(key, point))},
                                               {"appid", appid()}, {"timestamp", "1"}, {"token", token}});
        const Response check = post("/openapi/v2/user/captcha/dynamic/puzzle/check", body);
        EXPECT_EQ(code(check), c.code);
        if (std::string(c.code) == "0") {
            // A passed puzzle yields a code that the login accepts in the captcha field, in the
            // same place as a picture code.
            const std::string pass = check.object()->getObject("data")->getValue<std::string>("captcha_checked_code");
            EXPECT_EQ(code(post("/openapi/v2/user/login", loginBody("demo", "Demo1234", pass))), "0");
        } else {
            EXPECT_EQ(check.object()->getValue<std::string>("message"), "验证失败");
        }
        // Sends the identical body again. This tells most after a pass, where the point is known
        // to be right and only the spent token can explain the refusal.
        EXPECT_EQ(code(post("/openapi/v2/user/captcha/dynamic/puzzle/check", body)), "1") << "a token is checked once";
    }
}

TEST_F(AccountRoutesTest, ControlRouteTellsAPuzzlesHoleUntilItIsChecked)
{
    const JObject data = devtest::get(port(), "/openapi/v2/user/captcha/dynamic/puzzle?appid=" + appid() + "&timestamp=1")
                             .object()->getObject("data");
    const std::string token = data->getValue<std::string>("token");
    const std::string origin = data->getValue<std::string>("origin_image_data");
    // Works the hole out from the picture itself, so that the control route's answer is compared
    // with something it did not supply.
    int drawn = -1;
    for (size_t i = 0; i < Captchas::holes().size(); ++i)
        if (origin == crypto::base64(readFile(service->media->fileFor(Captchas::originRoute(i)))))
            drawn = Captchas::holes()[i];
    ASSERT_GE(drawn, 0);

    const Response told = devtest::get(port(), "/_dev/puzzle?token=" + token);
    ASSERT_EQ(told.status, 200);
    EXPECT_EQ(told.object()->getValue<int>("x"), drawn) << "the hole of the picture served";
    // Asking leaves the token good: the answer passes the check.
    const std::string point = "{\"x\":" + std::to_string(told.object()->getValue<int>("x")) + ",\"y\":5}";
    const std::string body = client::form({{"aes_point", client::encoded(client::aesField(data->getValue<std::string>("secret_key"), point))},
                                           {"appid", appid()}, {"timestamp", "1"}, {"token", token}});
    EXPECT_EQ(code(post("/openapi/v2/user/captcha/dynamic/puzzle/check", body)), "0");

    // None of these tokens has an open puzzle: the first was spent by the check just above, the
    // second was never handed out and the third is empty. The loop has to come after that check,
    // since before it the first token would still be answered.
    for (const std::string &gone : {token, std::string("feedfeedfeedfeedfeedfeedfeedfeed"), std::string()}) {
        SCOPED_TRACE(gone);
        EXPECT_EQ(devtest::get(port(), "/_dev/puzzle?token=" + gone).status, 404);
    }
}

TEST_F(AccountRoutesTest, SmsCodeLogsInOnceWithinFiveMinutes)
{
    const std::string sms = sendSms("13800000000");
    EXPECT_EQ(sms, "123456");
    // The first login must succeed for the second to prove anything: the same number and code are
    // then refused only because the code has been used.
    const Response first = smsLogin("13800000000", sms);
    EXPECT_EQ(code(first), "0");
    EXPECT_EQ(cookieValue(first, "userSeqId"), "10001");
    EXPECT_EQ(code(smsLogin("13800000000", sms)), "101") << "a code is good once";

    // The earlier code is spent, so a new one is sent and left unused. The clock then moves one
    // second beyond the 300 allowed, which leaves age as the reason for the refusal.
    sendSms("13800000000");
    moveClock(301);
    EXPECT_EQ(code(smsLogin("13800000000", "123456")), "101") << "expired";

    // A number without an account still gets its code. The refusal comes at the login, with the
    // same 104 that a password login gives for an unknown account.
    const std::string other = sendSms("13900000009");
    EXPECT_EQ(other.size(), 6u);
    EXPECT_EQ(code(smsLogin("13900000009", other)), "104");
    // The SMS code must stay out of the request log too, although it was sent in several of the
    // logged forms.
    EXPECT_EQ(devtest::get(port(), "/_dev/requests?since=0&path=/openapi/v2/user/quickLogin").body.find("123456"),
              std::string::npos);
}

TEST_F(AccountRoutesTest, QrCodeWaitsUntilConfirmedThenLogsInOnceAndExpires)
{
    const std::string qr = newQr();
    EXPECT_EQ(code(qrPoll(qr)), "1");
    // A second poll gives the same answer, which shows that asking does not use up a code that is
    // still waiting.
    const Response waiting = qrPoll(qr);
    EXPECT_EQ(code(waiting), "1");
    EXPECT_EQ(waiting.object()->getValue<std::string>("message"), "等待扫码");
    // Plays the part of the phone that scans and confirms. The user named here decides whose
    // session the next poll hands out, hence the id 10002 below.
    ASSERT_EQ(devtest::postJson(port(), "/_dev/qr/confirm", "{\"qrcode\":\"" + qr + "\",\"user\":\"vip\"}").status, 200);
    const Response confirmed = qrPoll(qr);
    EXPECT_EQ(code(confirmed), "0");
    EXPECT_EQ(cookieValue(confirmed, "userSeqId"), "10002");
    EXPECT_FALSE(cookieValue(confirmed, "verifycode").empty());
    // The poll that delivered the cookies ended the code's life, so a repeated poll cannot open a
    // second session.
    EXPECT_EQ(code(qrPoll(qr)), "2") << "used up";

    const std::string late = newQr();
    // Shows that the code is alive before the clock moves, so the 2 that follows can only come
    // from its age.
    EXPECT_EQ(code(qrPoll(late)), "1");
    moveClock(301);
    EXPECT_EQ(code(qrPoll(late)), "2");
}

TEST_F(AccountRoutesTest, RegistrationAddsANewMobileOnce)
{
    // The password travels encrypted and the form is signed as a whole. The SMS code is passed in
    // so that a caller can also offer one that was never sent.
    auto registration = [](const std::string &mobile, const std::string &sms) {
        return post("/openapi/v2/user/register/mobile",
                    client::signedForm({{"appid", appid()}, {"mobile", mobile}, {"password", rsa("New12345")},
                                        {"sms_code", sms}, {"timestamp", "1"}}));
    };
    const Response added = registration("13911112222", sendSms("13911112222"));
    EXPECT_EQ(code(added), "0");
    EXPECT_EQ(added.object()->getValue<std::string>("message"), "注册成功");
    EXPECT_EQ(code(post("/openapi/v2/user/login", loginBody("13911112222", "New12345"))), "0");
    // Tries the number added above and one that had an account from the start. Both get a valid
    // SMS code first, so the refusal is about the number and not about the code.
    for (const char *mobile : {"13911112222", "13800000000"}) {
        const Response again = registration(mobile, sendSms(mobile));
        EXPECT_EQ(code(again), "1") << mobile;
        EXPECT_EQ(again.object()->getValue<std::string>("message"), "手机号已注册");
    }
    // The number itself is free, so the 101 comes from the SMS check.
    EXPECT_EQ(code(registration("13911113333", "000000")), "101") << "an SMS code never sent";

    auto byEmail = [](const std::string &email) {
        return post("/openapi/v2/user/register/email",
                    client::signedForm({{"appid", appid()}, {"captcha_pass_code", ""}, {"email", email},
                                        {"password", rsa("Mail12345")}, {"timestamp", "1"}}));
    };
    EXPECT_EQ(code(byEmail("new@example.invalid")), "0");
    EXPECT_EQ(code(post("/openapi/v2/user/login", loginBody("new@example.invalid", "Mail12345"))), "0");
    // An address that already has an account is refused with the same code as a taken mobile
    // number.
    EXPECT_EQ(code(byEmail("demo@example.invalid")), "1");
}

TEST_F(AccountRoutesTest, MobileBindingAndProfilePictureNeedTheSession)
{
    // Takes a session from the control route, which spares the test a login.
    const std::string cookie = session("demo");
    // The form is built once and posted twice with a single SMS code. The post without a session
    // must therefore be refused before the code is spent, or the second post would fail.
    const std::string bind = client::form({{"appid", appid()}, {"mobile", "13922223333"},
                                           {"sms_code", sendSms("13922223333")}, {"timestamp", "1"}});
    EXPECT_EQ(code(post("/openapi/v2/user/verification/mobile/binding", bind)), "401");
    const Response bound = post("/openapi/v2/user/verification/mobile/binding", bind, cookie);
    EXPECT_EQ(code(bound), "0");
    EXPECT_EQ(bound.object()->getObject("data")->getValue<std::string>("userId"), "10001");

    const std::string boundary = "XyZ";
    // Each part opens with "--" and the boundary, a blank line divides its headers from its
    // content, and two more dashes close the last one. The picture is just four bytes, 0x89 and
    // "PNG"; the hex escape ends before the P because P is not a hex digit.
    const std::string multipart = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"appid\"\r\n\r\n" + appid()
        + "\r\n--" + boundary + "\r\nContent-Disposition: form-data; name=\"timestamp\"\r\n\r\n1\r\n--" + boundary
        + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"logo.png\"\r\nContent-Type: image/png\r\n\r\n"
        + "\x89PNG\r\n--" + boundary + "--\r\n";
    // Goes through request() directly because the Content-Type header has to name the boundary,
    // which post() has no parameter for.
    const Response picture = devtest::request(port(), "POST", "/openapi/v2/user/info",
                                              multipart, {{"Content-Type", "multipart/form-data; boundary=" + boundary},
                                                          {"Cookie", "verifycode=" + cookie}});
    EXPECT_EQ(code(picture), "0");
    // The picture's address is absolute. The ASSERT makes sure it starts with the service's origin
    // before that many characters are cut off to get the path.
    const std::string face = picture.object()->getObject("data")->getValue<std::string>("userFace");
    ASSERT_EQ(face.rfind(service->origin(), 0), 0u);
    EXPECT_EQ(devtest::get(port(), face.substr(service->origin().size())).headers.at("content-type"), "image/png");
}

TEST_F(AccountRoutesTest, ProfileRefreshAndPasswordChangeFollowTheSession)
{
    const std::string cookie = session("demo");
    const std::string query = "?appid=" + appid() + "&timestamp=1";
    EXPECT_EQ(devtest::get(port(), "/openapi/v2/user/isAuth" + query, {{"Cookie", "verifycode=" + cookie}}).object()
                  ->getValue<std::string>("data"),
              "1");
    EXPECT_EQ(code(devtest::get(port(), "/openapi/v2/user/info" + query, {{"Cookie", "verifycode=unknown"}})), "401");

    const Response refreshed = post("/openapi/v2/user/refreshToken",
                                    client::form({{"appid", appid()}, {"timestamp", "1"}, {"userId", "10001"}}), cookie);
    EXPECT_EQ(code(refreshed), "0");
    // The refresh replaces the session: the new value must differ and the old cookie must stop
    // working at once, so the steps below carry on with the new one.
    const std::string fresh = cookieValue(refreshed, "verifycode");
    ASSERT_FALSE(fresh.empty());
    EXPECT_NE(fresh, cookie);
    EXPECT_EQ(code(devtest::get(port(), "/openapi/v2/user/info" + query, {{"Cookie", "verifycode=" + cookie}})), "401");

    // The cookie is a parameter because the valid session differs from step to step.
    auto change = [&](const std::string &oldPassword, const std::string &cookieNow) {
        return post("/account/updatePassword.action",
                    client::form({{"appid", appid()}, {"new_password", rsa("Changed99")},
                                  {"old_password", rsa(oldPassword)}, {"timestamp", "1"}, {"userId", "10001"}}),
                    cookieNow);
    };
    // A wrong old password is refused but leaves the session usable, as the next call succeeds
    // with the same cookie.
    const Response wrong = change("Nope0000", fresh);
    EXPECT_EQ(code(wrong), "105");
    EXPECT_EQ(wrong.object()->getValue<std::string>("message"), "原密码错误");
    const Response changed = change("Demo1234", fresh);
    EXPECT_EQ(code(changed), "0");
    EXPECT_FALSE(cookieValue(changed, "verifycode").empty());
    // Logs in with both passwords, since a change that merely added the new one would pass the
    // second check alone.
    EXPECT_EQ(code(post("/openapi/v2/user/login", loginBody("demo", "Demo1234"))), "105");
    EXPECT_EQ(code(post("/openapi/v2/user/login", loginBody("demo", "Changed99"))), "0");

    // Uses the cookie that came with the password change, which shows that it opens a working
    // session. The name is sent as percent-encoded bytes and read back from the profile unchanged.
    const Response nick = post("/openapi/v2/user/alterNickNameAndFace",
                               client::form({{"appid", appid()}, {"nickName", "新昵称"}, {"timestamp", "1"}}),
                               cookieValue(changed, "verifycode"));
    EXPECT_EQ(code(nick), "0");
    EXPECT_EQ(devtest::get(port(), "/openapi/v2/user/info" + query,
                           {{"Cookie", "verifycode=" + cookieValue(changed, "verifycode")}})
                  .object()->getObject("data")->getValue<std::string>("nickName"),
              "新昵称");
}

TEST_F(AccountRoutesTest, OutsideAccountLoginsSetDemoCookiesAndReturnToTheirPages)
{
    const struct
    {
        const char *path;
        const char *target;
    } cases[] = {{"/openapi/v2/user/oauth/weChat", "/OauthClientWeixin/callback.do?code=dev"},
                 {"/openapi/v2/user/oauth/qq", "/passport/ssologin.html"},
                 {"/openapi/v2/user/oauth/sina", "/passport/ssologin.html"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        // The backurl given here is just "x", yet the redirect must lead to the service's own page
        // for that provider.
        const Response r = devtest::get(port(), std::string(c.path) + "?appid=" + appid() + "&backurl=x&method=login&oauth_appid=y");
        EXPECT_EQ(r.status, 302);
        EXPECT_EQ(r.headers.at("location"), service->origin() + c.target);
        EXPECT_EQ(cookieValue(r, "userSeqId"), "10001");
        // Follows the redirect by hand to make sure that the page it names is really served.
        EXPECT_EQ(devtest::get(port(), c.target).status, 200);
    }
}

} // namespace
