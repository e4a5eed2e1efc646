#pragma once

#include <memory>
#include <string>

namespace devservice {

namespace crypto {

std::string md5Hex(const std::string &data, bool upper = false);
std::string sha256Hex(const std::string &data);
std::string sha512Hex(const std::string &data, bool upper = true);
std::string base64(const std::string &data);
std::string randomHex(size_t bytes);
// Letters and digits, for keys that a client uses as they are.
std::string randomAlnum(size_t length);
// Standard alphabet; false on a text that is not Base64.
bool base64Decode(const std::string &text, std::string &out);
// AES-128-ECB with PKCS#7 padding; false when the key is not 16 bytes or the padding is wrong.
bool aes128EcbDecrypt(const std::string &cipher, const std::string &key, std::string &plain);

} // namespace crypto

// The RSA pair of the password fields; only the public half leaves the process.
class RsaKeyPair
{
public:
    RsaKeyPair(); // 2048 bits; throws std::runtime_error
    ~RsaKeyPair();
    RsaKeyPair(const RsaKeyPair &) = delete;
    RsaKeyPair &operator=(const RsaKeyPair &) = delete;

    // Base64 of the SubjectPublicKeyInfo DER, one line, without PEM lines.
    const std::string &publicKeyBody() const { return m_publicBody; }
    // PKCS#1 v1.5; false when the cipher text does not decrypt.
    bool decrypt(const std::string &cipher, std::string &plain) const;

private:
    struct Key;
    std::unique_ptr<Key> m_key;
    std::string m_publicBody;
};

} // namespace devservice
