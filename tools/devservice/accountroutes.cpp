// Account rows: logins by password, SMS, QR code and outside accounts, codes, registration,
// profile and password changes; the passwords in them are decrypted in memory only.
#include "tools/devservice/accountreply.h"
#include "tools/devservice/captchas.h"
#include "tools/devservice/crypto.h"
#include "tools/devservice/fileutil.h"
#include "tools/devservice/routes.h"
#include "tools/devservice/service.h"

#include <Poco/Exception.h>
#include <Poco/Random.h>

namespace devservice {

namespace {

using account::reply;
using account::value;

// Bits to be combined with |. The appid check has no bit because route() applies it to each row it
// wraps.
enum Flags : unsigned { kNone = 0, kSigned = 1, kSession = 2 };

// The checks every account row shares: "appid", then the body's signature, then the session.
Handler route(Service &s, unsigned flags, std::function<Reply(const Request &, const std::string &userId)> handler)
{
    // The handler is copied into the closure, which outlives this call. The service is held by
    // reference and must outlive the router.
    return [&s, flags, handler](const Request &r) {
        std::string verdict;
        Reply out;
        if (!account::check(s, value(r, "appid") == s.data.deploymentValue("usercenter_app_id"), "appid", verdict)) {
            out = Reply::error(403, "appid");
        } else if (flags & kSigned) {
            // The signature has to be the last field, since everything after the marker is
            // compared. For "appid=1&sign=AB" the marker is at 7: "appid=1" is hashed and the text
            // from 13, "AB", is compared with the digest. A body without the marker counts as
            // unsigned.
            const size_t at = r.body.rfind("&sign=");
            const bool signedOk = at != std::string::npos
                && r.body.substr(at + 6) == crypto::sha512Hex(r.body.substr(0, at), true);
            // Under lax signatures the check returns true, so no refusal is built and the handler
            // still runs.
            if (!account::check(s, signedOk, "sign", verdict))
                out = reply(s, "100", "签名错误");
        }
        // An empty body means that no check has refused yet. A new check placed above must fill
        // the body when it refuses, or the handler will run anyway.
        if (out.body.empty()) {
            // The user is looked up on each row that gets this far. Rows without kSession may
            // receive an empty id and must not rely on it.
            const std::string user = s.sessionUser(r);
            if ((flags & kSession) && user.empty())
                out = reply(s, "401", "未登录");
            else
                out = handler(r, user);
        }
        // Set last, because the handler's reply replaces the whole object and would drop a verdict
        // stored earlier.
        out.verdict = verdict;
        return out;
    };
}

// A non-empty captcha code must be one this run issued and not yet used.
bool captchaOk(Service &s, const Request &r)
{
    const std::string code = value(r, "captcha_pass_code");
    return code.empty() || s.account.takeCaptcha(code);
}

JObject userInfo(const Service &s, const AccountState::Account &a)
{
    // The face is kept as a path and gets the origin only here, so the stored value must not
    // already contain a host.
    JObject o = newObject();
    o->set("userId", a.id);
    o->set("userName", a.name);
    o->set("nickName", a.nickname);
    o->set("userFace", s.origin() + a.face);
    return o;
}

size_t randomIndex(size_t count)
{
    // One generator per thread, seeded on the thread's first call, so concurrent requests share no
    // generator state.
    static thread_local Poco::Random random = [] {
        Poco::Random r;
        r.seed();
        return r;
    }();
    // The result lies in 0 to count - 1, so count must not be zero. With 4 pictures the index is
    // 0, 1, 2 or 3.
    return random.next(static_cast<Poco::UInt32>(count));
}

Reply fileReply(const Service &s, const std::string &route)
{
    const std::string bytes = readFile(s.media->fileFor(route));
    // An empty read is taken as a failure, so a file of zero length is answered with 500 as well.
    if (bytes.empty())
        return Reply::error(500, "picture unreadable");
    return Reply::text(bytes, s.media->mimeFor(route));
}

std::string base64File(const Service &s, const std::string &route)
{
    return crypto::base64(readFile(s.media->fileFor(route)));
}

void addLogins(Service &s)
{
    // The checks run captcha, account, password, and the first failure decides the code: 101, 104
    // or 105. The captcha is taken first, so a wrong password costs the client its code too.
    s.router.add("POST", "/openapi/v2/user/login", route(s, kSigned, [&s](const Request &r, const std::string &) {
        if (!captchaOk(s, r))
            return reply(s, "101", "验证码错误");
        const auto user = s.account.find(value(r, "username"));
        if (!user)
            return reply(s, "104", "帐号未注册");
        const auto password = account::password(s, r, "password");
        // A password that cannot be decoded or decrypted gets the same answer as a wrong one. The
        // null test must stay first, as the value is dereferenced after it.
        if (!password || !s.account.passwordMatches(user->id, *password))
            return reply(s, "105", "密码错误");
        // The reply has to exist before logIn, which only appends the cookie headers to it.
        Reply out = reply(s, "0", "");
        account::logIn(s, r, out, user->id);
        return out;
    }));
    s.router.add("GET", "/openapi/v2/user/verification/pic/code", route(s, kNone, [&s](const Request &r, const std::string &) {
        // One index picks both the code and its picture, so the two lists must keep the same
        // order. The code is filed under the client's timestamp, the key that /_dev/piccode looks
        // up.
        const size_t i = randomIndex(Captchas::codes().size());
        s.account.issuePictureCode(value(r, "timestamp"), Captchas::codes()[i]);
        return fileReply(s, Captchas::codeRoute(i));
    }));
    s.router.add("GET", "/openapi/v2/user/captcha/dynamic/puzzle", route(s, kNone, [&s](const Request &, const std::string &) {
        // The index ties the hole to its two pictures. The client gets the key and a token but not
        // the hole position; the check row finds both hole and key again through the token.
        const size_t i = randomIndex(Captchas::holes().size());
        const std::string key = crypto::randomAlnum(16);
        JObject data = newObject();
        data->set("origin_image_data", base64File(s, Captchas::originRoute(i)));
        data->set("block_image_data", base64File(s, Captchas::blockRoute(i)));
        data->set("secret_key", key);
        data->set("token", s.account.addPuzzle({Captchas::holes()[i], key}));
        return reply(s, "0", "", data);
    }));
    s.router.add("POST", "/openapi/v2/user/captcha/dynamic/puzzle/check", route(s, kNone, [&s](const Request &r, const std::string &) {
        // The token is given up before the answer is examined, so a failed try needs a new puzzle.
        const auto puzzle = s.account.takePuzzle(value(r, "token"));
        std::string cipher;
        std::string text;
        bool passed = false;
        // The order matters: the puzzle supplies the key, and decryption needs the decoded bytes.
        // Any failure leaves passed false and ends in the same refusal as a wrong position.
        if (puzzle && crypto::base64Decode(account::binaryField(r, "aes_point"), cipher)
            && crypto::aes128EcbDecrypt(cipher, puzzle->secretKey, text)) {
            // The decrypted text is client input and may not be JSON; the exception then counts as
            // a failed check. Only x is compared, and a distance equal to the tolerance still
            // passes. For a hole at 120, an answer of 118 is a distance of 2.
            try {
                const JObject point = parseObject(text);
                passed = point->has("x") && point->get("x").isNumeric()
                    && std::abs(point->getValue<double>("x") - puzzle->holeX) <= AccountState::kPuzzleTolerance;
            } catch (const Poco::Exception &) {
            }
        }
        if (!passed)
            return reply(s, "1", "验证失败");
        JObject data = newObject();
        // This is the code a client sends back as captcha_pass_code, where captchaOk takes it.
        data->set("captcha_checked_code", s.account.issuePassCode());
        return reply(s, "0", "", data);
    }));
    s.router.add("POST", "/openapi/v2/user/verification/sms/code", route(s, kNone, [&s](const Request &r, const std::string &) {
        const std::string mobile = value(r, "mobile");
        if (mobile.empty())
            return reply(s, "1", "手机号为空");
        // The code is not part of the answer; a test driver reads it from /_dev/sms/last. The time
        // comes from the service's clock, the same one takeSms is given.
        s.account.issueSms(mobile, s.clock.nowMs());
        return reply(s, "0", "发送成功");
    }));
    s.router.add("POST", "/openapi/v2/user/quickLogin", route(s, kNone, [&s](const Request &r, const std::string &) {
        const std::string mobile = value(r, "mobile");
        const auto user = s.account.find(mobile);
        // The lookup may match an account by something other than its mobile, so the number is
        // compared as well. This comes before takeSms, and an unknown number leaves the code
        // untouched.
        if (!user || user->mobile != mobile)
            return reply(s, "104", "帐号未注册");
        if (!s.account.takeSms(mobile, value(r, "sms_code"), s.clock.nowMs()))
            return reply(s, "101", "验证码错误");
        Reply out = reply(s, "0", "");
        account::logIn(s, r, out, user->id);
        return out;
    }));
    s.router.add("GET", "/openapi/v2/user/QRCode/login/generationQRCode", route(s, kNone, [&s](const Request &, const std::string &) {
        JObject data = newObject();
        // The service's clock is passed here and again on each poll, so that expiry is judged on
        // one time base.
        data->set("qrcode", s.account.issueQr(s.clock.nowMs()));
        return reply(s, "0", "", data);
    }));
    s.router.add("GET", "/openapi/v2/user/QRCode/login/getQrcodeStatus", route(s, kNone, [&s](const Request &r, const std::string &) {
        std::string userId;
        // With the autoQr option the poll may confirm the code as this user, without a call to
        // /_dev/qr/confirm. If the data has no such user, an empty id is passed.
        const User *autoUser = s.data.user("demo");
        switch (s.account.pollQr(value(r, "qrcode"), s.clock.nowMs(), s.options.autoQr, autoUser ? autoUser->id : "",
                                 userId)) {
        // Waiting and expired codes return from inside the switch; only a confirmed one leaves it
        // and logs in with the id pollQr wrote to userId.
        case AccountState::QrStatus::Waiting:
            return reply(s, "1", "等待扫码");
        case AccountState::QrStatus::Expired:
            return reply(s, "2", "二维码已过期");
        case AccountState::QrStatus::Confirmed:
            break;
        }
        Reply out = reply(s, "0", "");
        account::logIn(s, r, out, userId);
        return out;
    }));
    // Outside accounts: the service's page sets the cookies of "demo" and sends the web view to
    // the return page whose address the client recognises.
    auto social = [&s](const std::string &target) {
        // The target is copied into the handler, because the parameter is gone by the time a
        // request arrives.
        return route(s, kNone, [&s, target](const Request &r, const std::string &) {
            const User *demo = s.data.user("demo");
            const std::string location = s.origin() + target;
            Reply out = Reply::text("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>login</title></head>"
                                    "<body><a href=\"" + location + "\">continue</a></body></html>",
                                    "text/html; charset=utf-8");
            // The status turns the page into a redirect, and its link serves a client that does
            // not follow it. The cookies travel on this same reply, so they are set before the
            // return page is requested.
            out.status = 302;
            out.headers.emplace_back("Location", location);
            account::logIn(s, r, out, demo->id);
            return out;
        });
    };
    s.router.add("GET", "/openapi/v2/user/oauth/weChat", social("/OauthClientWeixin/callback.do?code=dev"));
    s.router.add("GET", "/openapi/v2/user/oauth/qq", social("/passport/ssologin.html"));
    s.router.add("GET", "/openapi/v2/user/oauth/sina", social("/passport/ssologin.html"));
}

void addRegistration(Service &s)
{
    // Builds both registration rows. They differ in the field that names the account and in the
    // code that proves it: an SMS code for a mobile, a captcha for an email.
    auto registration = [&s](bool byMobile) {
        return route(s, kSigned, [&s, byMobile](const Request &r, const std::string &) {
            // Just one of the two is read from the request; the other stays empty and reaches
            // add() that way.
            const std::string mobile = byMobile ? value(r, "mobile") : std::string();
            const std::string email = byMobile ? std::string() : value(r, "email");
            if ((byMobile ? mobile : email).empty())
                return reply(s, "1", byMobile ? "手机号为空" : "邮箱为空");
            // Tested before the code is taken, so registering a known mobile does not use up its
            // SMS code.
            if (s.account.find(byMobile ? mobile : email))
                return reply(s, "1", "手机号已注册");
            const bool codeOk = byMobile ? s.account.takeSms(mobile, value(r, "sms_code"), s.clock.nowMs())
                                         : captchaOk(s, r);
            if (!codeOk)
                return reply(s, "101", "验证码错误");
            // The code has been taken by now, so an unreadable or empty password means the client
            // needs a new one.
            const auto password = account::password(s, r, "password");
            if (!password || password->empty())
                return reply(s, "105", "密码错误");
            // The account state has the last word: a refusal here gets the same answer as the
            // duplicate test above.
            if (!s.account.add(mobile, email, *password))
                return reply(s, "1", "手机号已注册");
            return reply(s, "0", "注册成功");
        });
    };
    s.router.add("POST", "/openapi/v2/user/register/mobile", registration(true));
    s.router.add("POST", "/openapi/v2/user/register/email", registration(false));
}

void addProfile(Service &s)
{
    s.router.add("GET", "/openapi/v2/user/info", route(s, kSession, [&s](const Request &, const std::string &user) {
        // A session can name a user the account state does not hold; that is answered as if nobody
        // were logged in.
        const auto a = s.account.byId(user);
        return a ? reply(s, "0", "", userInfo(s, *a)) : reply(s, "401", "未登录");
    }));
    s.router.add("POST", "/openapi/v2/user/info", route(s, kSession, [&s](const Request &r, const std::string &user) {
        // Only the presence of a part named "file" matters. Its bytes are not read, and the reply
        // points at a picture the service already has.
        if (r.header("content-type").rfind("multipart/form-data", 0) != 0 || r.body.find("name=\"file\"") == std::string::npos)
            return reply(s, "1", "没有图片");
        // A user from the loaded data gets the picture under their own id: "u1" gives
        // "/img/face/u1-2.png". Others, such as newly registered accounts, get the first user's,
        // so the list must not be empty.
        const std::string face = "/img/face/" + (s.data.userById(user) ? user : s.data.users.front().id) + "-2.png";
        s.account.setFace(user, face);
        JObject data = newObject();
        data->set("userFace", s.origin() + face);
        return reply(s, "0", "修改成功！修改需要审核后才能生效。", data);
    }));
    s.router.add("POST", "/openapi/v2/user/alterNickNameAndFace", route(s, kSession, [&s](const Request &r, const std::string &user) {
        const std::string nickname = value(r, "nickName");
        if (nickname.empty())
            return reply(s, "1", "昵称为空");
        s.account.setNickname(user, nickname);
        return reply(s, "0", "");
    }));
    s.router.add("GET", "/openapi/v2/user/isAuth", route(s, kSession, [&s](const Request &, const std::string &user) {
        // The answer is the text "1" for users of the loaded data and "0" for the rest, not a
        // number or a boolean.
        return reply(s, "0", "", std::string(s.data.userById(user) ? "1" : "0"));
    }));
    s.router.add("POST", "/openapi/v2/user/refreshToken", route(s, kSession, [&s](const Request &r, const std::string &user) {
        // The presented session is closed before logIn opens its successor, so the old verifycode
        // stops working and the client must take both new cookies.
        s.sessions.close(r.cookie("verifycode"));
        Reply out = reply(s, "0", "");
        account::logIn(s, r, out, user);
        return out;
    }));
    s.router.add("POST", "/account/updatePassword.action", route(s, kSession, [&s](const Request &r, const std::string &user) {
        const auto oldPassword = account::password(s, r, "old_password");
        // The old password is verified before the new one is even decrypted, so code 105 takes
        // precedence over 106.
        if (!oldPassword || !s.account.passwordMatches(user, *oldPassword))
            return reply(s, "105", "原密码错误");
        const auto newPassword = account::password(s, r, "new_password");
        if (!newPassword || newPassword->empty())
            return reply(s, "106", "新密码无效");
        // The password is stored only after both checks. Then the current session is replaced so
        // that the client stays logged in. The user id does not change, which is why only the
        // verifycode cookie is sent again.
        s.account.setPassword(user, *newPassword);
        s.sessions.close(r.cookie("verifycode"));
        Reply out = reply(s, "0", "");
        out.headers.emplace_back("Set-Cookie", account::cookieLine("verifycode", s.sessions.open(user), r.secure));
        return out;
    }));
    s.router.add("POST", "/openapi/v2/user/verification/mobile/binding", route(s, kSession, [&s](const Request &r, const std::string &user) {
        if (!s.account.takeSms(value(r, "mobile"), value(r, "sms_code"), s.clock.nowMs()))
            return reply(s, "101", "验证码错误");
        JObject data = newObject();
        data->set("userId", user);
        return reply(s, "0", "", data);
    }));
}

void addControls(Service &s)
{
    // These rows are added without route(), so they need no appid and answer bare objects instead
    // of the code/message/data form.
    s.router.add("POST", "/_dev/qr/confirm", [&s](const Request &r) {
        JObject in;
        try {
            in = parseObject(r.body);
        } catch (const Poco::Exception &) {
            return Reply::error(400, "a JSON object is expected");
        }
        // A missing user means "demo", so a driver need send only the qrcode. The code itself has
        // no default.
        const User *user = s.data.user(textOf(in, "user", "demo"));
        if (!user)
            return Reply::error(404, "no such user");
        // This only marks the code. The login happens when the client next polls getQrcodeStatus
        // and receives its cookies there.
        if (!s.account.confirmQr(textOf(in, "qrcode"), user->id))
            return Reply::error(404, "no such code");
        JObject o = newObject();
        o->set("ok", true);
        return s.reply(o);
    });
    s.router.add("GET", "/_dev/sms/last", [&s](const Request &r) {
        const std::string code = s.account.lastSms(r.param("mobile"));
        if (code.empty())
            return Reply::error(404, "no code");
        JObject o = newObject();
        o->set("mobile", r.param("mobile"));
        o->set("code", code);
        return s.reply(o);
    });
    s.router.add("GET", "/_dev/piccode", [&s](const Request &r) {
        // The key is the timestamp the client sent when it fetched the picture.
        const std::string code = s.account.pictureCode(r.param("key"));
        if (code.empty())
            return Reply::error(404, "no code");
        JObject o = newObject();
        o->set("key", r.param("key"));
        o->set("code", code);
        return s.reply(o);
    });
    // Where a driver drags the piece: the hole of a puzzle not yet checked.
    s.router.add("GET", "/_dev/puzzle", [&s](const Request &r) {
        const auto hole = s.account.puzzleHole(r.param("token"));
        // Tests whether a hole was found, not its value, so a position of 0 would still be
        // answered.
        if (!hole)
            return Reply::error(404, "no such puzzle");
        JObject o = newObject();
        o->set("x", *hole);
        return s.reply(o);
    });
}

} // namespace

void addAccountRoutes(Service &s)
{
    addLogins(s);
    addRegistration(s);
    addProfile(s);
    addControls(s);
    // Clears the account state through the service's reset hook, while the routes stay registered.
    // The hook keeps a reference, so the service must outlive it.
    s.onReset([&s] { s.account.reset(); });
}

} // namespace devservice
