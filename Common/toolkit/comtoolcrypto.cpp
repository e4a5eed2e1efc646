/*
 * Encrypts, decrypts and hashes strings for callers that want text back, as Base64 or hex. The
 * ECB, RSA and digest calls go to OpenSSL, while the two CBC calls run on QAESEncryption. ECB and
 * RSA results are URL-encoded on top of Base64; the CBC result is plain Base64, which the
 * decrypting call takes back. Failures come back as an empty string, and OpenSSL's error queue is
 * cleared on the failing paths so that old entries don't surface in a later call on the same
 * thread.
 */
#include "Common/toolkit/comtool.h"

#include "Common/base/base64.h"
#include "Common/base/comcode.h"
#include "Common/base/swallowed.h"
#include "Common/toolkit/qaesencryption.h"

#include <QByteArray>
#include <QDebug>
#include <exception>
#include <memory>
#include <openssl/bio.h>
#include <openssl/decoder.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

namespace {

constexpr int kAes128KeyBytes = 16;

// These deleters let unique_ptr own OpenSSL objects, so the early returns and exceptions below
// release them without extra code.
struct CipherCtxFree { void operator()(EVP_CIPHER_CTX *p) const { EVP_CIPHER_CTX_free(p); } };
struct PkeyFree { void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); } };
struct PkeyCtxFree { void operator()(EVP_PKEY_CTX *p) const { EVP_PKEY_CTX_free(p); } };
struct BioFree { void operator()(BIO *p) const { BIO_free(p); } };
struct DecoderCtxFree { void operator()(OSSL_DECODER_CTX *p) const { OSSL_DECODER_CTX_free(p); } };
struct MdFree { void operator()(EVP_MD *p) const { EVP_MD_free(p); } };

// Text up to its first NUL byte, as the C-string callers of these operations expect.
QByteArray untilNul(const std::string &text)
{
    // The constructor stops at the terminator: the five bytes "ab\0cd" become the two bytes "ab".
    return QByteArray(text.c_str());
}

std::string base64Of(const unsigned char *bytes, size_t length)
{
    return base64_encode(bytes, static_cast<unsigned int>(length));
}

// Line breaks and other foreign characters in stored cipher texts are skipped, not fatal.
std::string lenientBase64Decode(const QByteArray &text)
{
    std::string filtered;
    filtered.reserve(static_cast<size_t>(text.size()));
    for (char c : text) {
        // Padding is dropped too, so base64_decode sees characters of the alphabet only: "QU", a
        // line break and "I=" arrive as "QUI".
        if (c != '=' && base64_chars.find(c) != std::string::npos)
            filtered += c;
    }
    return base64_decode(filtered);
}

std::unique_ptr<EVP_PKEY, PkeyFree> readRsaPublicKey(const QByteArray &pem)
{
    // The BIO reads straight from pem's memory without a copy, so pem must stay alive and
    // unchanged until decoding is done.
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), pem.size()));
    if (!bio)
        return nullptr;
    // The header decides the layout: "RSA PUBLIC KEY" holds the bare RSA structure, while the
    // general form wraps the key together with its algorithm. The decoder has to be told which to
    // expect.
    const char *structure = pem.contains("-----BEGIN RSA PUBLIC KEY-----") ? "type-specific"
                                                                             : "SubjectPublicKeyInfo";
    // The decoder keeps the address of this variable and stores the key through it, so the
    // variable must outlive the decoding. Ownership passes to the unique_ptr only on success;
    // EVP_PKEY_free accepts null on the failing path.
    EVP_PKEY *key = nullptr;
    std::unique_ptr<OSSL_DECODER_CTX, DecoderCtxFree> decoder(OSSL_DECODER_CTX_new_for_pkey(
        &key, "PEM", structure, "RSA", EVP_PKEY_PUBLIC_KEY, nullptr, nullptr));
    if (!decoder || OSSL_DECODER_from_bio(decoder.get(), bio.get()) != 1) {
        EVP_PKEY_free(key);
        return nullptr;
    }
    return std::unique_ptr<EVP_PKEY, PkeyFree>(key);
}

} // namespace

std::string ComTool::aes_128_ecb_encrypt(const std::string &data, const std::string &key)
{
    // A short key would be read past its end by the cipher.
    if (key.size() < kAes128KeyBytes)
        return std::string();
    try {
        std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
        // The cipher uses the first 16 bytes of the key and ignores the rest. Padding stays at
        // OpenSSL's default, PKCS#7.
        if (!ctx
            || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr,
                                  reinterpret_cast<const unsigned char *>(key.data()), nullptr)
                   != 1) {
            ERR_clear_error();
            return std::string();
        }
        // Padding adds 1 to 16 bytes, so 64 spare bytes are ample. For 20 bytes of data, Update
        // writes 16 and Final writes another 16, giving 32 in all.
        std::string cipher(data.size() + 64, '\0');
        auto *out = reinterpret_cast<unsigned char *>(&cipher[0]);
        int written = 0;
        int last = 0;
        if (EVP_EncryptUpdate(ctx.get(), out, &written,
                              reinterpret_cast<const unsigned char *>(data.data()),
                              static_cast<int>(data.size()))
                != 1
            || EVP_EncryptFinal_ex(ctx.get(), out + written, &last) != 1) {
            ERR_clear_error();
            return std::string();
        }
        // Only the bytes really written are encoded, not the whole buffer. Base64 can contain +, /
        // and =, which have meanings of their own in a URL.
        return ComCode::urlEncode(
            base64Of(out, static_cast<size_t>(written) + static_cast<size_t>(last)));
    } catch (const std::exception &) {
        logSwallowed("ComTool::aes_128_ecb_encrypt");
        return std::string();
    }
}

std::string ComTool::aes_128_cbc_pkcs7_encrypt(const std::string &data, const std::string &key,
                                               const std::string &iv)
{
    try {
        QAESEncryption aes(QAESEncryption::AES_128, QAESEncryption::CBC, QAESEncryption::PKCS7);
        // Text, key and iv each end at their first NUL byte. After that cut the key must still
        // have 16 bytes and the iv must match the block length, or encode returns nothing.
        const QByteArray cipher = aes.encode(untilNul(data), untilNul(key), untilNul(iv));
        // PKCS#7 adds a full block even to empty text, so an empty cipher can only mean a refused
        // key or iv.
        if (cipher.isEmpty())
            return std::string();
        return base64Of(reinterpret_cast<const unsigned char *>(cipher.constData()),
                        static_cast<size_t>(cipher.size()));
    } catch (const std::exception &) {
        qDebug() << "aes_128_cbc_pkcs7_encrypt" << "line:" << __LINE__;
        return std::string();
    }
}

std::string ComTool::aes_128_cbc_pkcs7_decrypt(const std::string &data, const std::string &key,
                                               const std::string &iv)
{
    try {
        const std::string cipher = lenientBase64Decode(untilNul(data));
        QAESEncryption aes(QAESEncryption::AES_128, QAESEncryption::CBC, QAESEncryption::PKCS7);
        const QByteArray plain = aes.decode(QByteArray::fromStdString(cipher), untilNul(key),
                                            untilNul(iv));
        // The plain text also ends at its first NUL byte, to match the encrypting side; the length
        // bound covers text without one. An empty result stands for a failure as well as for an
        // empty plain text.
        return std::string(plain.constData(), qstrnlen(plain.constData(), plain.size()));
    } catch (const std::exception &) {
        qDebug() << "aes_128_cbc_pkcs7_decrypt" << "line:" << __LINE__;
        return std::string();
    }
}

QString ComTool::rsa_pub_encrypt_base64(const QString &data, const QString &publicKey)
{
    try {
        const auto key = readRsaPublicKey(publicKey.toUtf8());
        if (!key) {
            ERR_clear_error();
            return QString();
        }
        std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(
            EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
        // The limit counts UTF-8 bytes, not characters. A 2048-bit key has a 256-byte modulus and
        // takes 245 bytes, which is 81 Chinese characters of three bytes each.
        const QByteArray plain = data.toUtf8();
        // One block only: PKCS#1 v1.5 refuses more than the modulus size less 11 bytes.
        size_t length = static_cast<size_t>(EVP_PKEY_get_size(key.get()));
        std::string cipher(length, '\0');
        auto *out = reinterpret_cast<unsigned char *>(&cipher[0]);
        // The order matters: the null test guards the calls after it, and the padding can be set
        // only once encryption has been initialised. length goes in as the room in the buffer and
        // comes back as the number of bytes written.
        if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1
            || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1
            || EVP_PKEY_encrypt(ctx.get(), out, &length,
                                reinterpret_cast<const unsigned char *>(plain.constData()),
                                static_cast<size_t>(plain.size()))
                   != 1) {
            ERR_clear_error();
            return QString();
        }
        return QString::fromStdString(ComCode::urlEncode(base64Of(out, length)));
    } catch (const std::exception &) {
        qDebug() << "rsa_pub_encrypt_base64" << "line:" << __LINE__;
        return QString();
    }
}

std::string ComTool::cryptoShaHex(const std::string &data, const std::string &digestName)
{
    try {
        // The name is looked up in OpenSSL's providers at run time, for example "SHA256"; an
        // unknown name ends here.
        std::unique_ptr<EVP_MD, MdFree> md(EVP_MD_fetch(nullptr, digestName.c_str(), nullptr));
        if (!md) {
            ERR_clear_error();
            qDebug() << "cryptoShaHex" << "line:" << __LINE__ << "Unknown message digest.";
            return std::string();
        }
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        // The full size is hashed, NUL bytes included, unlike the CBC calls. SHA256 sets length to
        // 32, which gives 64 upper-case hex digits.
        if (EVP_Digest(data.data(), data.size(), digest, &length, md.get(), nullptr) != 1) {
            ERR_clear_error();
            return std::string();
        }
        return QByteArray(reinterpret_cast<const char *>(digest), static_cast<int>(length))
            .toHex()
            .toUpper()
            .toStdString();
    } catch (const std::exception &) {
        qDebug() << "cryptoShaHex" << "line:" << __LINE__;
        return std::string();
    }
}
