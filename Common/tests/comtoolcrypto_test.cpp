/*
 * Ciphers, digests and RSA encryption from ComTool are checked against OpenSSL, published vectors
 * or the matching private key. The wrappers report a refusal or failure as an empty string, so
 * many tests only look for that. Text encodings differ: ECB and RSA results are Base64 and then
 * URL encoded, while CBC results are plain Base64. Checks therefore undo the layers in that order,
 * URL decoding first, before they look at bytes or sizes.
 */
#include "Common/base/base64.h"
#include "Common/base/comcode.h"
#include "Common/tests/aesvectors.h"
#include "Common/toolkit/comtool.h"
#include "Common/toolkit/qaesencryption.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <memory>
#include <openssl/bio.h>
#include <openssl/encoder.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

namespace {

using namespace aesvectors;

std::string fromHex(const char *text)
{
    return QByteArray::fromHex(text).toStdString();
}

// An independent AES-128-CBC with PKCS#7 (OpenSSL) to check the library's own implementation.
std::string opensslCbc(const std::string &data, const std::string &key, const std::string &iv,
                       bool encrypt)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    // PKCS#7 adds 1 to 16 bytes, so 32 spare bytes are enough for any input.
    std::string out(data.size() + 32, '\0');
    auto *o = reinterpret_cast<unsigned char *>(&out[0]);
    int n = 0, last = 0;
    EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr,
                      reinterpret_cast<const unsigned char *>(key.data()),
                      reinterpret_cast<const unsigned char *>(iv.data()), encrypt ? 1 : 0);
    EVP_CipherUpdate(ctx.get(), o, &n, reinterpret_cast<const unsigned char *>(data.data()),
                     static_cast<int>(data.size()));
    // Final writes the last block behind the n bytes that Update produced. Encrypting 17 bytes
    // gives 16 from Update and 16 from Final, so the output is cut to 32.
    EVP_CipherFinal_ex(ctx.get(), o + n, &last);
    out.resize(static_cast<size_t>(n + last));
    return out;
}

std::string b64(const std::string &bytes)
{
    return base64_encode(reinterpret_cast<const unsigned char *>(bytes.data()),
                         static_cast<unsigned int>(bytes.size()));
}

TEST(ComToolCrypto, EcbEncryptIsPaddedBase64UrlEncoded)
{
    const std::string key = fromHex(sp800Key(128));
    const std::string block = fromHex(kSp800Plain).substr(0, 16);
    const std::string result = ComTool::aes_128_ecb_encrypt(block, key);
    // Base64 may contain these three characters; after URL encoding they appear only as percent
    // escapes.
    EXPECT_EQ(result.find_first_of("+/="), std::string::npos);
    const std::string cipher = base64_decode(ComCode::urlDecode(result));
    // A text that fills its block exactly still gets a whole block of padding: 16 bytes become 32.
    ASSERT_EQ(cipher.size(), 32u);
    // The first 32 hex digits are the first 16 bytes, which padding does not touch in ECB mode, so
    // they can be compared with the vector.
    EXPECT_EQ(QByteArray::fromStdString(cipher.substr(0, 16)).toHex(),
              QByteArray(kSp800Ciphers[0].cipher).left(32));
    // The second block is the full PKCS#7 block, as the library's own AES computes it.
    EXPECT_EQ(QByteArray::fromStdString(cipher),
              QAESEncryption::Crypt(QAESEncryption::AES_128, QAESEncryption::ECB,
                                    QByteArray::fromStdString(block),
                                    QByteArray::fromStdString(key), QByteArray(),
                                    QAESEncryption::PKCS7));

    struct Case { size_t length; size_t cipherBytes; };
    // Lengths go up to the next multiple of 16, always by at least one byte: 15 becomes 16, 17
    // becomes 32 and 100 becomes 112. The key here is longer than 16 bytes, which is accepted.
    for (const Case &c : {Case{0, 16}, Case{15, 16}, Case{17, 32}, Case{100, 112}}) {
        const std::string out = ComTool::aes_128_ecb_encrypt(std::string(c.length, 'd'), key + "extra");
        EXPECT_EQ(base64_decode(ComCode::urlDecode(out)).size(), c.cipherBytes) << c.length;
    }
}

TEST(ComToolCrypto, EcbEncryptRefusesShortKey)
{
    EXPECT_EQ(ComTool::aes_128_ecb_encrypt("data", "short key"), "");
    // One byte short of the 16 that AES-128 needs; the key is refused, not filled up.
    EXPECT_EQ(ComTool::aes_128_ecb_encrypt("data", std::string(15, 'k')), "");
    EXPECT_EQ(ComTool::aes_128_ecb_encrypt("data", ""), "");
}

// Makes every algorithm fetch of the crypto library fail while it lives.
class NoProviderGuard
{
public:
    // The null context is the library's default one, so the property query affects the whole
    // process. No provider matches it, and fetching a cipher fails until the destructor sets the
    // properties again.
    NoProviderGuard() { m_ok = EVP_set_default_properties(nullptr, "provider=none-such") == 1; }
    ~NoProviderGuard() { EVP_set_default_properties(nullptr, ""); }
    bool ok() const { return m_ok; }

private:
    // Tells whether the query was installed. Tests check it first, since without it a cipher that
    // works would look like a wrong result.
    bool m_ok = false;
};

TEST(ComToolCrypto, EcbEncryptGivesEmptyWhenTheCipherFails)
{
    const std::string key = fromHex(sp800Key(128));
    // The same call is made before, during and after the guard. Only the middle one may fail,
    // which ties the empty result to the cipher and shows that the guard cleaned up.
    ASSERT_FALSE(ComTool::aes_128_ecb_encrypt("data", key).empty());
    {
        NoProviderGuard guard;
        ASSERT_TRUE(guard.ok());
        EXPECT_EQ(ComTool::aes_128_ecb_encrypt("data", key), "");
    }
    EXPECT_FALSE(ComTool::aes_128_ecb_encrypt("data", key).empty());
}

TEST(ComToolCrypto, CbcMatchesOpenSsl)
{
    const std::string key = "0123456789abcdef";
    const std::string iv = "fedcba9876543210";
    // The lengths matter: nothing, less than a block, exactly one block, which gains a full block
    // of padding, and a longer text with multi-byte characters.
    const std::string texts[] = {"", "a", "exactly16bytes!!", "a longer text, with 中文 in it"};
    for (const std::string &text : texts) {
        const std::string cipher = ComTool::aes_128_cbc_pkcs7_encrypt(text, key, iv);
        EXPECT_EQ(cipher, b64(opensslCbc(text, key, iv, true))) << text;
        EXPECT_EQ(ComTool::aes_128_cbc_pkcs7_decrypt(cipher, key, iv), text) << text;
    }
    const std::string empty = ComTool::aes_128_cbc_pkcs7_encrypt("", key, key);
    EXPECT_EQ(base64_decode(empty).size(), 16u);
    // The correct plain text is empty here, the same value a refused call returns, so the result
    // alone does not tell success from failure.
    EXPECT_EQ(ComTool::aes_128_cbc_pkcs7_decrypt(empty, key, key), "");
}

TEST(ComToolCrypto, CbcRefusesBadIvAndShortKey)
{
    const std::string key = "0123456789abcdef";
    // The IV must be exactly 16 bytes: none, one too few and one too many are all refused, in both
    // directions.
    for (const std::string &iv : {std::string(), std::string(15, 'i'), std::string(17, 'i')}) {
        EXPECT_EQ(ComTool::aes_128_cbc_pkcs7_encrypt("text", key, iv), "") << iv.size();
        EXPECT_EQ(ComTool::aes_128_cbc_pkcs7_decrypt("AAAAAAAAAAAAAAAAAAAAAA==", key, iv), "");
    }
    // An IV is cut at its first NUL byte, so an IV holding one is too short.
    EXPECT_EQ(ComTool::aes_128_cbc_pkcs7_encrypt("text", key, fromHex(kSp800Iv)), "");
    EXPECT_EQ(ComTool::aes_128_cbc_pkcs7_encrypt("text", "short", std::string(16, 'i')), "");
    EXPECT_EQ(ComTool::aes_128_cbc_pkcs7_decrypt("AAAAAAAAAAAAAAAAAAAAAA==", "short",
                                                 std::string(16, 'i')),
              "");
}

TEST(ComToolCrypto, CbcStopsAtNulAndSkipsForeignBase64Characters)
{
    const std::string key = "0123456789abcdef";
    // The explicit length keeps the bytes after the NUL; built from the literal alone, the string
    // would end at "ab".
    const std::string nulText("ab\0cd", 5);
    EXPECT_EQ(ComTool::aes_128_cbc_pkcs7_encrypt(nulText, key, key),
              ComTool::aes_128_cbc_pkcs7_encrypt("ab", key, key));
    // OpenSSL encrypted all five bytes, so the cut after "ab" happens while decrypting, not in the
    // cipher text.
    EXPECT_EQ(ComTool::aes_128_cbc_pkcs7_decrypt(b64(opensslCbc(nulText, key, key, true)), key, key),
              "ab");

    const std::string plain = "a text long enough to span three AES blocks, more or less";
    std::string cipher = ComTool::aes_128_cbc_pkcs7_encrypt(plain, key, key);
    std::string wrapped;
    // The 57 bytes of text pad to 64, which is 88 Base64 characters, cut here into nine pieces.
    // Each piece is followed by a line break, a space and an equals sign, so the decoder must skip
    // a stray "=" in the middle and not take it for the end.
    for (size_t i = 0; i < cipher.size(); i += 10)
        wrapped += cipher.substr(i, 10) + "\r\n =";
    EXPECT_EQ(ComTool::aes_128_cbc_pkcs7_decrypt(wrapped, key, key), plain);
    // A torn cipher text has no plain text.
    EXPECT_EQ(ComTool::aes_128_cbc_pkcs7_decrypt(cipher.substr(0, 10), key, key), "");
}

TEST(ComToolCrypto, ShaHexIsUpperCase)
{
    EXPECT_EQ(ComTool::cryptoShaHex("", "sha512"),
              "CF83E1357EEFB8BDF1542850D66D8007D620E4050B5715DC83F4A921D36CE9CE"
              "47D0D13C5D85F2B0FF8318D2877EEC2F63B931BD47417A81A538327AF927DA3E");
    EXPECT_EQ(ComTool::cryptoShaHex("abc", "sha512"),
              "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A"
              "2192992A274FC1A836BA3C23A3FEEBBD454D4423643CE80E2A9AC94FA54CA49F");
    EXPECT_EQ(ComTool::cryptoShaHex("", "md5"), "D41D8CD98F00B204E9800998ECF8427E");
    // An unknown or empty digest name gives an empty string; there is no default digest.
    EXPECT_EQ(ComTool::cryptoShaHex("abc", "no-such-digest"), "");
    EXPECT_EQ(ComTool::cryptoShaHex("abc", ""), "");
}

using PkeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// The structure name selects the PEM form: "SubjectPublicKeyInfo" gives the general public key,
// "type-specific" the PKCS#1 form for RSA. Failure gives an empty string.
std::string encodeKey(EVP_PKEY *key, const char *structure)
{
    std::unique_ptr<OSSL_ENCODER_CTX, decltype(&OSSL_ENCODER_CTX_free)> ctx(
        OSSL_ENCODER_CTX_new_for_pkey(key, EVP_PKEY_PUBLIC_KEY, "PEM", structure, nullptr),
        OSSL_ENCODER_CTX_free);
    // Starting from a null pointer makes the encoder allocate the buffer itself. The caller then
    // owns it and must release it with OPENSSL_free, after the copy into pem.
    unsigned char *data = nullptr;
    size_t length = 0;
    if (!ctx || OSSL_ENCODER_to_data(ctx.get(), &data, &length) != 1)
        return std::string();
    std::string pem(reinterpret_cast<char *>(data), length);
    OPENSSL_free(data);
    return pem;
}

// The form the account settings store: header, the Base64 body on one line, footer.
QString oneLinePem(const std::string &pem)
{
    // PEM text ends in a newline. Without SkipEmptyParts the last part would be an empty string,
    // and it would be taken for the footer.
    QStringList lines = QString::fromStdString(pem).split('\n', Qt::SkipEmptyParts);
    const QString header = lines.takeFirst();
    const QString footer = lines.takeLast();
    return header + '\n' + lines.join(QString()) + '\n' + footer;
}

class RsaEncrypt : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // One key pair serves the whole suite, as generating one is slow. EVP_PKEY_Q_keygen takes
        // variable arguments and reads the RSA size as a size_t, so the cast is needed: a plain
        // int would be passed with the wrong type. 1024 bits make every cipher text 128 bytes
        // long.
        s_key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(1024));
        ASSERT_NE(s_key, nullptr);
    }
    static void TearDownTestSuite()
    {
        EVP_PKEY_free(s_key);
        s_key = nullptr;
    }

    // Reverses the steps of rsa_pub_encrypt_base64: URL decoding, Base64 decoding, then RSA with
    // the private key. A failure returns a marker text, which cannot be confused with an expected
    // password.
    static std::string privateDecrypt(const QString &result)
    {
        const std::string cipher = base64_decode(ComCode::urlDecode(result.toStdString()));
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
            EVP_PKEY_CTX_new_from_pkey(nullptr, s_key, nullptr), EVP_PKEY_CTX_free);
        // Goes in as the room in the buffer, well above the 128 bytes of this key, and comes back
        // as the length of the plain text.
        size_t length = 512;
        std::string plain(length, '\0');
        if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1
            || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1
            || EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char *>(&plain[0]), &length,
                                reinterpret_cast<const unsigned char *>(cipher.data()),
                                cipher.size())
                   != 1)
            return "<decrypt failed>";
        plain.resize(length);
        return plain;
    }

    // Owned by the suite: made in SetUpTestSuite, freed in TearDownTestSuite, and only borrowed by
    // the tests.
    static EVP_PKEY *s_key;
};

EVP_PKEY *RsaEncrypt::s_key = nullptr;

TEST_F(RsaEncrypt, RoundTripsThroughPrivateKeyInEveryPemForm)
{
    const std::string spki = encodeKey(s_key, "SubjectPublicKeyInfo");
    const std::string pkcs1 = encodeKey(s_key, "type-specific");
    ASSERT_NE(spki.find("-----BEGIN PUBLIC KEY-----"), std::string::npos);
    ASSERT_NE(pkcs1.find("-----BEGIN RSA PUBLIC KEY-----"), std::string::npos);
    const QString keys[] = {QString::fromStdString(spki), oneLinePem(spki),
                            QString::fromStdString(pkcs1)};
    // The ö takes two bytes in UTF-8, and +, / and = have a meaning in Base64 and URLs, so a
    // mix-up of encodings would change the password.
    const QString password = QStringLiteral("pass wörd+/=");
    for (const QString &key : keys) {
        const QString result = ComTool::rsa_pub_encrypt_base64(password, key);
        ASSERT_FALSE(result.isEmpty()) << key.toStdString();
        EXPECT_EQ(base64_decode(ComCode::urlDecode(result.toStdString())).size(), 128u);
        EXPECT_EQ(QString::fromStdString(privateDecrypt(result)), password);
    }
}

TEST_F(RsaEncrypt, OneBlockOnlyAndRandomPadding)
{
    const QString key = oneLinePem(encodeKey(s_key, "SubjectPublicKeyInfo"));
    // PKCS#1 v1.5 padding takes at least 11 bytes, so a 128-byte block has room for 117.
    const QString max(117, 'x');
    const QString first = ComTool::rsa_pub_encrypt_base64(max, key);
    const QString second = ComTool::rsa_pub_encrypt_base64(max, key);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.toStdString().find_first_of("+/="), std::string::npos);
    // The padding is random, so equal inputs give different results; cipher texts cannot be
    // compared to find out whether passwords match.
    EXPECT_NE(first, second);
    EXPECT_EQ(QString::fromStdString(privateDecrypt(second)), max);
    // One byte over the limit is refused; the text is neither cut nor split over several blocks.
    EXPECT_TRUE(ComTool::rsa_pub_encrypt_base64(QString(118, 'x'), key).isEmpty());
}

TEST_F(RsaEncrypt, UnreadableOrForeignKeyGivesEmpty)
{
    EXPECT_TRUE(ComTool::rsa_pub_encrypt_base64("data", "").isEmpty());
    EXPECT_TRUE(ComTool::rsa_pub_encrypt_base64("data", "not a key").isEmpty());
    // Header and footer are right, but the body holds no key.
    EXPECT_TRUE(ComTool::rsa_pub_encrypt_base64(
                    "data", "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----")
                    .isEmpty());
    // This key is well formed and can be read, so the refusal has to come from its type: an EC key
    // cannot do RSA encryption.
    PkeyPtr ec(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
    ASSERT_TRUE(ec);
    EXPECT_TRUE(ComTool::rsa_pub_encrypt_base64(
                    "data", QString::fromStdString(encodeKey(ec.get(), "SubjectPublicKeyInfo")))
                    .isEmpty());
}

} // namespace
