#pragma once

#include "Common/base/common_global.h"

#include <cstddef>
#include <cstdint>

// Table-driven Rijndael with 16, 24 or 32-byte keys and blocks, over whole blocks in ECB, CBC
// or CFB. The caller pads. The chain block carries over from call to call until MakeKey.
// One object belongs to one thread at a time. Exported as part of the library's interface;
// nothing in the program calls it (ComTool's ciphers use OpenSSL and QAESEncryption).
class ORVACOMMON_EXPORT AES
{
public:
    enum { ECB = 0, CBC = 1, CFB = 2 };

    AES();
    virtual ~AES();

    // Ignored (nothing changes) for a null key or a length other than 16, 24 or 32.
    // A null chain stands for a chain block of zeros.
    void MakeKey(const char *key, const char *chain, int keylength = 16, int blockSize = 16);
    void EncryptBlock(const char *in, char *result);
    void DecryptBlock(const char *in, char *result);
    // n must be a non-zero multiple of the block size, else nothing is written.
    void Encrypt(const char *in, char *result, size_t n, int iMode = ECB);
    void Decrypt(const char *in, char *result, size_t n, int iMode = ECB);
    void Xor(char *buff, const char *chain);

    int GetKeyLength() const { return m_keylength; }
    int GetBlockSize() const { return m_blockSize; }
    int GetRounds() const { return m_iROUNDS; }

private:
    enum { MAX_ROUNDS = 14, MAX_BC = 8, MAX_BLOCK = 32 };

    void DefEncryptBlock(const char *in, char *result);
    void DefDecryptBlock(const char *in, char *result);
    template <int Nb>
    void encryptWords(const char *in, char *result) const;
    template <int Nb>
    void decryptWords(const char *in, char *result) const;

    bool m_bKeyInit = false;
    std::uint32_t m_Ke[MAX_ROUNDS + 1][MAX_BC] = {};
    std::uint32_t m_Kd[MAX_ROUNDS + 1][MAX_BC] = {};
    int m_keylength = 0;
    int m_blockSize = 0;
    int m_iROUNDS = 0;
    char m_chain0[MAX_BLOCK] = {};
    char m_chain[MAX_BLOCK] = {};
};
