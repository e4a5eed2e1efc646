#include "tools/devservice/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <stdexcept>
#include <vector>

namespace devservice {

namespace crypto {

namespace {

std::string digestHex(const EVP_MD *md, const std::string &data, bool upper)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), out, &len, md, nullptr) != 1)
        throw std::runtime_error("digest failed");
    static const char lower[] = "0123456789abcdef";
    static const char upperHex[] = "0123456789ABCDEF";
    const char *hex = upper ? upperHex : lower;
    std::string text;
    for (unsigned int i = 0; i < len; ++i) {
        text += hex[out[i] >> 4];
        text += hex[out[i] & 0xF];
    }
    return text;
}

} // namespace

std::string md5Hex(const std::string &data, bool upper)
{
    return digestHex(EVP_md5(), data, upper);
}

std::string sha256Hex(const std::string &data)
{
    return digestHex(EVP_sha256(), data, false);
}

std::string sha512Hex(const std::string &data, bool upper)
{
    return digestHex(EVP_sha512(), data, upper);
}

std::string base64(const std::string &data)
{
    std::vector<unsigned char> out(4 * ((data.size() + 2) / 3) + 1);
    const int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char *>(data.data()),
                                  static_cast<int>(data.size()));
    return std::string(reinterpret_cast<char *>(out.data()), static_cast<size_t>(n));
}

std::string randomHex(size_t bytes)
{
    std::vector<unsigned char> raw(bytes);
    if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1)
        throw std::runtime_error("no random bytes");
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : raw) {
        text += hex[c >> 4];
        text += hex[c & 0xF];
    }
    return text;
}

std::string randomAlnum(size_t length)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::vector<unsigned char> raw(length);
    if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1)
        throw std::runtime_error("no random bytes");
    std::string text;
    for (unsigned char c : raw)
        text += alphabet[c % (sizeof alphabet - 1)];
    return text;
}

bool base64Decode(const std::string &text, std::string &out)
{
    if (text.empty() || text.size() % 4 != 0)
        return false;
    std::vector<unsigned char> raw(text.size() / 4 * 3 + 1);
    const int n = EVP_DecodeBlock(raw.data(), reinterpret_cast<const unsigned char *>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0)
        return false;
    // EVP_DecodeBlock keeps the zero bytes that stand for the padding.
    size_t length = static_cast<size_t>(n);
    if (text[text.size() - 1] == '=')
        --length;
    if (text[text.size() - 2] == '=')
        --length;
    out.assign(reinterpret_cast<char *>(raw.data()), length);
    return true;
}

bool aes128EcbDecrypt(const std::string &cipher, const std::string &key, std::string &plain)
{
    if (key.size() != 16 || cipher.empty() || cipher.size() % 16 != 0)
        return false;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    std::vector<unsigned char> out(cipher.size() + 16);
    int n1 = 0;
    int n2 = 0;
    const bool ok = ctx
        && EVP_DecryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, reinterpret_cast<const unsigned char *>(key.data()),
                              nullptr) == 1
        && EVP_DecryptUpdate(ctx, out.data(), &n1, reinterpret_cast<const unsigned char *>(cipher.data()),
                             static_cast<int>(cipher.size())) == 1
        && EVP_DecryptFinal_ex(ctx, out.data() + n1, &n2) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (ok)
        plain.assign(reinterpret_cast<char *>(out.data()), static_cast<size_t>(n1 + n2));
    return ok;
}

} // namespace crypto

struct RsaKeyPair::Key
{
    EVP_PKEY *pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

RsaKeyPair::RsaKeyPair() : m_key(std::make_unique<Key>())
{
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr);
    const bool made = ctx && EVP_PKEY_keygen_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_keygen_bits(ctx, 2048) == 1
        && EVP_PKEY_keygen(ctx, &m_key->pkey) == 1;
    EVP_PKEY_CTX_free(ctx);
    if (!made)
        throw std::runtime_error("RSA key generation failed");
    unsigned char *der = nullptr;
    const int len = i2d_PUBKEY(m_key->pkey, &der);
    if (len <= 0)
        throw std::runtime_error("RSA public key export failed");
    m_publicBody = crypto::base64(std::string(reinterpret_cast<char *>(der), static_cast<size_t>(len)));
    OPENSSL_free(der);
}

RsaKeyPair::~RsaKeyPair() = default;

bool RsaKeyPair::decrypt(const std::string &cipher, std::string &plain) const
{
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new(m_key->pkey, nullptr);
    size_t outLen = 0;
    bool ok = ctx && EVP_PKEY_decrypt_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1
        && EVP_PKEY_decrypt(ctx, nullptr, &outLen, reinterpret_cast<const unsigned char *>(cipher.data()),
                            cipher.size()) == 1;
    if (ok) {
        std::vector<unsigned char> out(outLen);
        ok = EVP_PKEY_decrypt(ctx, out.data(), &outLen, reinterpret_cast<const unsigned char *>(cipher.data()),
                              cipher.size()) == 1;
        if (ok)
            plain.assign(reinterpret_cast<char *>(out.data()), outLen);
    }
    EVP_PKEY_CTX_free(ctx);
    return ok;
}

} // namespace devservice
