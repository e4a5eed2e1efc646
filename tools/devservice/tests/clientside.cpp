/*
 * Forms request fields as the client does. The RSA and AES helpers encrypt, then Base64-encode and
 * percent-encode the result; form() joins fields into a body and signedForm() adds a hash over it.
 * Nothing is kept between calls, and a failed encryption throws.
 */
#include "tools/devservice/tests/clientside.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <stdexcept>
#include <vector>

namespace devtest {

namespace client {

namespace {

std::string base64(const unsigned char *data, size_t size)
{
    // Four characters for every three bytes begun, plus the NUL that EVP_EncodeBlock writes: 16
    // bytes need 25, of which 24 are returned.
    std::vector<unsigned char> out(4 * ((size + 2) / 3) + 1);
    const int n = EVP_EncodeBlock(out.data(), data, static_cast<int>(size));
    return std::string(reinterpret_cast<char *>(out.data()), static_cast<size_t>(n));
}

} // namespace

std::string encode(const std::string &text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps isalnum defined for bytes above 127 and the table index within 0 to
    // 15. A "+" becomes "%2B".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

std::string rsaField(const std::string &publicKeyBody, const std::string &plain)
{
    std::vector<unsigned char> der(publicKeyBody.size());
    // The decoded length counts Base64 padding as zero bytes. That does no harm, as the DER
    // structure states its own length.
    const int n = EVP_DecodeBlock(der.data(), reinterpret_cast<const unsigned char *>(publicKeyBody.data()),
                                  static_cast<int>(publicKeyBody.size()));
    // d2i_PUBKEY moves the pointer it is given, hence the copy.
    const unsigned char *p = der.data();
    EVP_PKEY *key = n > 0 ? d2i_PUBKEY(nullptr, &p, n) : nullptr;
    EVP_PKEY_CTX *ctx = key ? EVP_PKEY_CTX_new(key, nullptr) : nullptr;
    size_t outLen = 0;
    std::vector<unsigned char> out;
    // The call without a buffer only asks for the size needed; the second one encrypts and sets
    // the true length.
    bool ok = ctx && EVP_PKEY_encrypt_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1
        && EVP_PKEY_encrypt(ctx, nullptr, &outLen, reinterpret_cast<const unsigned char *>(plain.data()), plain.size()) == 1;
    if (ok) {
        out.resize(outLen);
        ok = EVP_PKEY_encrypt(ctx, out.data(), &outLen, reinterpret_cast<const unsigned char *>(plain.data()),
                              plain.size()) == 1;
    }
    // Freed before the throw so that a failure leaks nothing; both calls accept null.
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(key);
    if (!ok)
        throw std::runtime_error("RSA encryption failed");
    return encode(base64(out.data(), outLen));
}

std::string aesField(const std::string &key, const std::string &plain)
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    // Padding adds 1 to 16 bytes, so 16 bytes of text become 32.
    std::vector<unsigned char> out(plain.size() + 32);
    int n1 = 0;
    int n2 = 0;
    const bool ok = EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr,
                                       reinterpret_cast<const unsigned char *>(key.data()), nullptr) == 1
        && EVP_EncryptUpdate(ctx, out.data(), &n1, reinterpret_cast<const unsigned char *>(plain.data()),
                             static_cast<int>(plain.size())) == 1
        && EVP_EncryptFinal_ex(ctx, out.data() + n1, &n2) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        throw std::runtime_error("AES encryption failed");
    return encode(base64(out.data(), static_cast<size_t>(n1 + n2)));
}

std::string sha512Upper(const std::string &text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(text.data(), text.size(), digest, &len, EVP_sha512(), nullptr);
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xF];
    }
    return out;
}

std::string form(const std::vector<std::pair<std::string, std::string>> &items)
{
    std::string body;
    for (const auto &item : items) {
        if (!body.empty())
            body += "&";
        // A leading \x01 marks a value that is already percent-encoded. It is dropped and the rest
        // copied, since encoding again would turn "%2B" into "%252B".
        const bool done = !item.second.empty() && item.second[0] == '\x01';
        body += item.first + "=" + (done ? item.second.substr(1) : encode(item.second));
    }
    return body;
}

std::string signedForm(const std::vector<std::pair<std::string, std::string>> &items)
{
    // The hash covers the encoded text exactly as sent, so field order counts.
    const std::string body = form(items);
    return body + "&sign=" + sha512Upper(body);
}

} // namespace client

} // namespace devtest
