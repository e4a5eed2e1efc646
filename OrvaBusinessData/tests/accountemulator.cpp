/*
 * Plays the account service for the tests: the server's fallback passes a request's path to a
 * lookup, which turns a stored script into a reply. Tests store scripts and the server takes them
 * out, so both script maps are guarded by one mutex. The constructor makes an RSA key pair; the
 * public half is handed out as text, and the private half lets a test read back the password a
 * client encrypted.
 */
#include "OrvaBusinessData/tests/accountemulator.h"

#include "Common/base/comcode.h"

#include <QJsonDocument>
#include <QUrl>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

// Keys may share a path: reading and altering the user info both go to /openapi/v2/user/info. One
// script then answers both, and only the request method tells them apart.
const AccountRoute kAccountRoutes[] = {
    {"usercenter_update_pwd", "/account/updatePassword.action"},
    {"user_center_login", "/openapi/v2/user/login"},
    {"user_center_login_piccode", "/openapi/v2/user/verification/pic/code"},
    {"user_center_login_picpuzzle", "/openapi/v2/user/captcha/dynamic/puzzle"},
    {"user_center_login_check_puzzle", "/openapi/v2/user/captcha/dynamic/puzzle/check"},
    {"user_center_login_sms_code", "/openapi/v2/user/verification/sms/code"},
    {"user_center_login_quick_sms", "/openapi/v2/user/quickLogin"},
    {"user_center_mobile_binding", "/openapi/v2/user/verification/mobile/binding"},
    {"user_is_auth", "/openapi/v2/user/isAuth"},
    {"user_center_login_qrcode", "/openapi/v2/user/QRCode/login/generationQRCode"},
    {"user_center_login_check_qrcode", "/openapi/v2/user/QRCode/login/getQrcodeStatus"},
    {"user_center_get_user_info", "/openapi/v2/user/info"},
    {"user_center_alter_user_info", "/openapi/v2/user/info"},
    {"user_center_alter_nickname_face", "/openapi/v2/user/alterNickNameAndFace"},
    {"user_center_register_by_phone", "/openapi/v2/user/register/mobile"},
    {"user_center_register_by_email", "/openapi/v2/user/register/email"},
    {"user_vip_get_token", "/cmos-facade-server/openapi/token/generate"},
    {"user_vip_userinfo", "/cmos-facade-server/api/memberInfo/memberDetailInfo"},
    {"user_vip_cancelcard", "/cmos-facade-server/api/card/cancelCard"},
    {"user_vip_check_payment_status", "/cmos-facade-server/api/pay/queryTrade"},
    {"member_video_auth", "/cmos-facade-server/api/memberEquity/memberVideoAuth"},
    {"user_center_refresh_token", "/openapi/v2/user/refreshToken"},
};
// The size can be computed only here, where the initializer fixes the array's length; users of the
// extern declaration need this count.
const int kAccountRouteCount = int(sizeof(kAccountRoutes) / sizeof(kAccountRoutes[0]));

AccountEmulator::AccountEmulator()
{
    // A 1024-bit key gives 128-byte blocks, and PKCS #1 v1.5 padding takes at least 11 of them, so
    // a password can have up to 117 bytes.
    EVP_PKEY *key = EVP_RSA_gen(1024);
    m_key = key;
    unsigned char *der = nullptr;
    // With a null der, OpenSSL allocates the buffer itself, which is why OPENSSL_free releases it.
    // On failure the length is not positive and the public key stays empty.
    const int length = i2d_PUBKEY(key, &der);
    if (length > 0) {
        m_publicKey = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(der), length).toBase64());
        OPENSSL_free(der);
    }
}

AccountEmulator::~AccountEmulator()
{
    // Stopped before the key and the scripts go away, because the fallback calls back into this
    // object.
    m_server.stop();
    EVP_PKEY_free(static_cast<EVP_PKEY *>(m_key));
}

bool AccountEmulator::start()
{
    // Set before the start so that the first request already finds it. Only the path is passed on,
    // so method and body do not influence which script answers.
    m_server.setFallback([this](const testkit::RecordedRequest &request) { return answer(request.path); });
    return m_server.start();
}

QJsonObject AccountEmulator::mainConfiguration() const
{
    QJsonObject main;
    for (int i = 0; i < kAccountRouteCount; ++i)
        main.insert(QLatin1String(kAccountRoutes[i].key), m_server.url(QLatin1String(kAccountRoutes[i].path)));
    return main;
}

void AccountEmulator::script(const QByteArray &path, const Script &script)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts[path] = script;
}

void AccountEmulator::scriptOnce(const QByteArray &path, const Script &script)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_once[path].push_back(script);
}

std::vector<testkit::RecordedRequest> AccountEmulator::requestsTo(const QByteArray &path) const
{
    std::vector<testkit::RecordedRequest> found;
    for (const testkit::RecordedRequest &request : m_server.requests())
        if (request.path == path)
            found.push_back(request);
    return found;
}

testkit::FixtureReply AccountEmulator::answer(const QByteArray &path)
{
    // Queued one-shot scripts go first, then the standing one, else not found. With a and b queued
    // and s standing, four requests get a, b, s, s. The script is copied under the lock and the
    // reply is built after its release.
    Script script;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto once = m_once.find(path);
        if (once != m_once.end() && !once->second.empty()) {
            script = once->second.front();
            once->second.erase(once->second.begin());
        } else {
            auto it = m_scripts.find(path);
            if (it == m_scripts.end())
                return testkit::FixtureReply::notFound();
            script = it->second;
        }
    }
    // The order decides: drop wins over a redirect, and a redirect over a body. Status, body and
    // cookies of the script are ignored in both early exits.
    if (script.drop)
        return testkit::FixtureReply::drop();
    if (!script.location.isEmpty())
        return testkit::FixtureReply::redirect(302, script.location);
    QByteArray body = script.rawBody;
    // An empty rawBody counts as unset. The code goes in with its own JSON type, so text stays
    // text and a number stays a number.
    if (body.isEmpty()) {
        QJsonObject object;
        object.insert(QStringLiteral("code"), script.code);
        object.insert(QStringLiteral("message"), script.message);
        object.insert(QStringLiteral("data"), script.data);
        body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    }
    testkit::FixtureReply reply = testkit::FixtureReply::text(script.status, body, script.contentType);
    for (const auto &cookie : script.cookies)
        reply.headers.add("Set-Cookie", cookie.first + "=" + cookie.second + "; Path=/; HttpOnly");
    return reply;
}

std::string AccountEmulator::decryptPassword(const QString &encodedField) const
{
    const QByteArray cipher = QByteArray::fromBase64(QUrl::fromPercentEncoding(encodedField.toLatin1()).toLatin1());
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new(static_cast<EVP_PKEY *>(m_key), nullptr);
    std::string plain;
    // Goes in as the room in the buffer and comes back as the length of the plain text. If a step
    // fails, plain stays empty.
    size_t length = 512;
    unsigned char out[512];
    if (ctx && EVP_PKEY_decrypt_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1
        && EVP_PKEY_decrypt(ctx, out, &length, reinterpret_cast<const unsigned char *>(cipher.constData()),
                            size_t(cipher.size()))
               == 1)
        plain.assign(reinterpret_cast<char *>(out), length);
    EVP_PKEY_CTX_free(ctx);
    return plain;
}

std::string AccountEmulator::decryptAes(const QString &encodedField, const std::string &key)
{
    const QByteArray cipher = QByteArray::fromBase64(QUrl::fromPercentEncoding(encodedField.toLatin1()).toLatin1());
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    // Decryption may write up to one block more than it was given, hence the spare bytes. They
    // also keep the buffer non-empty when the field is empty.
    std::string plain(size_t(cipher.size()) + 32, '\0');
    int written = 0;
    int last = 0;
    auto *out = reinterpret_cast<unsigned char *>(&plain[0]);
    // The length is tested first because AES-128 reads 16 key bytes whatever the string holds. ECB
    // takes no initial vector.
    const bool ok = key.size() == 16
                    && EVP_DecryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr,
                                          reinterpret_cast<const unsigned char *>(key.data()), nullptr)
                           == 1
                    && EVP_DecryptUpdate(ctx, out, &written, reinterpret_cast<const unsigned char *>(cipher.constData()),
                                         cipher.size())
                           == 1
                    && EVP_DecryptFinal_ex(ctx, out + written, &last) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return std::string();
    // Cuts off the padding and the spare room: for 20 bytes of text in 32 of cipher, the update
    // writes 16, the final step 4, and 20 remain.
    plain.resize(size_t(written + last));
    return plain;
}

std::map<QString, QString> AccountEmulator::formItems(const QByteArray &body)
{
    std::map<QString, QString> items;
    for (const QByteArray &pair : body.split('&')) {
        // Splits at the first "=" only, so "k=QQ==" gives "QQ==" for k. A part without "=" is
        // skipped, and a repeated key keeps its last value.
        const int equals = pair.indexOf('=');
        if (equals < 0)
            continue;
        items[QString::fromUtf8(pair.left(equals))] = QUrl::fromPercentEncoding(pair.mid(equals + 1));
    }
    return items;
}

AccountEmulator::Script AccountEmulator::accepted(const QJsonValue &data)
{
    // Success is what a Script holds by default, status 200 with code "0", so only the data is
    // filled in.
    Script script;
    script.data = data;
    return script;
}

AccountEmulator::Script AccountEmulator::refusal(const QString &code, const QString &message)
{
    // The refusal lies in the JSON code alone; the HTTP status stays 200.
    Script script;
    script.code = code;
    script.message = message;
    return script;
}

AccountEmulator::Script AccountEmulator::loginCookies(const QByteArray &userId, const QByteArray &cookie)
{
    Script script;
    script.cookies = {{"userSeqId", userId}, {"verifycode", cookie}};
    return script;
}

AccountEmulator::Script AccountEmulator::member(int code, const QJsonObject &data)
{
    Script script;
    // The int makes the JSON code a number, so 0 is written as 0 and not as the "0" of the account
    // routes.
    script.code = code;
    script.data = data;
    return script;
}
