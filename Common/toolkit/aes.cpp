#include "Common/toolkit/aes.h"

#include "Common/toolkit/rijndaeltables.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace rijndael;

bool validLength(int length)
{
    return length == 16 || length == 24 || length == 32;
}

// Row offsets of ShiftRows for 4, 6 and 8 columns.
constexpr int shiftOf(int nb, int row)
{
    return nb == 8 ? (row == 0 ? 0 : row == 1 ? 1 : row == 2 ? 3 : 4) : row;
}

std::uint32_t loadWord(const char *p)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    return word(b[0], b[1], b[2], b[3]);
}

void storeWord(std::uint32_t w, char *p)
{
    p[0] = static_cast<char>(w >> 24);
    p[1] = static_cast<char>(w >> 16);
    p[2] = static_cast<char>(w >> 8);
    p[3] = static_cast<char>(w);
}

std::uint8_t byteOf(std::uint32_t w, int row)
{
    return static_cast<std::uint8_t>(w >> (24 - 8 * row));
}

std::uint32_t subWord(std::uint32_t w)
{
    return word(kSbox[byteOf(w, 0)], kSbox[byteOf(w, 1)], kSbox[byteOf(w, 2)], kSbox[byteOf(w, 3)]);
}

std::uint32_t invMixColumn(std::uint32_t w)
{
    return kU0[byteOf(w, 0)] ^ kU1[byteOf(w, 1)] ^ kU2[byteOf(w, 2)] ^ kU3[byteOf(w, 3)];
}

constexpr auto kRcon = makeRcon<32>();

} // namespace

AES::AES() = default;

AES::~AES() = default;

void AES::MakeKey(const char *key, const char *chain, int keylength, int blockSize)
{
    if (!key || !validLength(keylength) || !validLength(blockSize))
        return;

    m_keylength = keylength;
    m_blockSize = blockSize;
    if (chain)
        std::memcpy(m_chain0, chain, static_cast<size_t>(blockSize));
    else
        std::memset(m_chain0, 0, sizeof m_chain0);
    std::memcpy(m_chain, m_chain0, sizeof m_chain);

    // Nr = max(Nk, Nb) + 6.
    m_iROUNDS = std::max(keylength, blockSize) / 4 + 6;

    const int nk = keylength / 4;
    const int nb = blockSize / 4;
    const int total = nb * (m_iROUNDS + 1);
    std::uint32_t w[(MAX_ROUNDS + 1) * MAX_BC] = {};
    for (int i = 0; i < nk; ++i)
        w[i] = loadWord(key + 4 * i);
    for (int i = nk; i < total; ++i) {
        std::uint32_t temp = w[i - 1];
        if (i % nk == 0)
            temp = subWord(rotr(temp, 24)) ^ (std::uint32_t(kRcon[i / nk]) << 24);
        else if (nk > 6 && i % nk == 4)
            temp = subWord(temp);
        w[i] = w[i - nk] ^ temp;
    }
    // Decryption keys run in reverse round order; the equivalent inverse cipher needs
    // InvMixColumns on every round key but the outer two.
    for (int r = 0; r <= m_iROUNDS; ++r) {
        for (int j = 0; j < nb; ++j) {
            const std::uint32_t k = w[r * nb + j];
            m_Ke[r][j] = k;
            const int dr = m_iROUNDS - r;
            m_Kd[dr][j] = (dr == 0 || dr == m_iROUNDS) ? k : invMixColumn(k);
        }
    }
    m_bKeyInit = true;
}

template <int Nb>
void AES::encryptWords(const char *in, char *result) const
{
    constexpr int s1 = shiftOf(Nb, 1), s2 = shiftOf(Nb, 2), s3 = shiftOf(Nb, 3);
    std::uint32_t a[Nb], t[Nb];
    for (int j = 0; j < Nb; ++j)
        a[j] = loadWord(in + 4 * j) ^ m_Ke[0][j];
    for (int r = 1; r < m_iROUNDS; ++r) {
        for (int j = 0; j < Nb; ++j)
            t[j] = kTe0[byteOf(a[j], 0)] ^ kTe1[byteOf(a[(j + s1) % Nb], 1)]
                   ^ kTe2[byteOf(a[(j + s2) % Nb], 2)] ^ kTe3[byteOf(a[(j + s3) % Nb], 3)]
                   ^ m_Ke[r][j];
        std::copy(t, t + Nb, a);
    }
    for (int j = 0; j < Nb; ++j) {
        const std::uint32_t out = word(kSbox[byteOf(a[j], 0)], kSbox[byteOf(a[(j + s1) % Nb], 1)],
                                       kSbox[byteOf(a[(j + s2) % Nb], 2)],
                                       kSbox[byteOf(a[(j + s3) % Nb], 3)]);
        storeWord(out ^ m_Ke[m_iROUNDS][j], result + 4 * j);
    }
}

template <int Nb>
void AES::decryptWords(const char *in, char *result) const
{
    constexpr int s1 = Nb - shiftOf(Nb, 1), s2 = Nb - shiftOf(Nb, 2), s3 = Nb - shiftOf(Nb, 3);
    std::uint32_t a[Nb], t[Nb];
    for (int j = 0; j < Nb; ++j)
        a[j] = loadWord(in + 4 * j) ^ m_Kd[0][j];
    for (int r = 1; r < m_iROUNDS; ++r) {
        for (int j = 0; j < Nb; ++j)
            t[j] = kTd0[byteOf(a[j], 0)] ^ kTd1[byteOf(a[(j + s1) % Nb], 1)]
                   ^ kTd2[byteOf(a[(j + s2) % Nb], 2)] ^ kTd3[byteOf(a[(j + s3) % Nb], 3)]
                   ^ m_Kd[r][j];
        std::copy(t, t + Nb, a);
    }
    for (int j = 0; j < Nb; ++j) {
        const std::uint32_t out =
            word(kInvSbox[byteOf(a[j], 0)], kInvSbox[byteOf(a[(j + s1) % Nb], 1)],
                 kInvSbox[byteOf(a[(j + s2) % Nb], 2)], kInvSbox[byteOf(a[(j + s3) % Nb], 3)]);
        storeWord(out ^ m_Kd[m_iROUNDS][j], result + 4 * j);
    }
}

void AES::DefEncryptBlock(const char *in, char *result)
{
    encryptWords<4>(in, result);
}

void AES::DefDecryptBlock(const char *in, char *result)
{
    decryptWords<4>(in, result);
}

void AES::EncryptBlock(const char *in, char *result)
{
    if (!m_bKeyInit)
        return;
    switch (m_blockSize) {
    case 16:
        DefEncryptBlock(in, result);
        break;
    case 24:
        encryptWords<6>(in, result);
        break;
    default:
        encryptWords<8>(in, result);
        break;
    }
}

void AES::DecryptBlock(const char *in, char *result)
{
    if (!m_bKeyInit)
        return;
    switch (m_blockSize) {
    case 16:
        DefDecryptBlock(in, result);
        break;
    case 24:
        decryptWords<6>(in, result);
        break;
    default:
        decryptWords<8>(in, result);
        break;
    }
}

void AES::Xor(char *buff, const char *chain)
{
    if (!m_bKeyInit)
        return;
    for (int i = 0; i < m_blockSize; ++i)
        buff[i] ^= chain[i];
}

void AES::Encrypt(const char *in, char *result, size_t n, int iMode)
{
    const size_t bs = static_cast<size_t>(m_blockSize);
    if (n == 0 || !m_bKeyInit || n % bs != 0)
        return;
    char block[MAX_BLOCK];
    for (size_t pos = 0; pos < n; pos += bs) {
        const char *src = in + pos;
        char *dst = result + pos;
        switch (iMode) {
        case CBC:
            std::memcpy(block, src, bs);
            Xor(block, m_chain);
            EncryptBlock(block, dst);
            std::memcpy(m_chain, dst, bs);
            break;
        case CFB:
            EncryptBlock(m_chain, block);
            Xor(block, src);
            std::memcpy(dst, block, bs);
            std::memcpy(m_chain, block, bs);
            break;
        default:
            EncryptBlock(src, dst);
            break;
        }
    }
}

void AES::Decrypt(const char *in, char *result, size_t n, int iMode)
{
    const size_t bs = static_cast<size_t>(m_blockSize);
    if (n == 0 || !m_bKeyInit || n % bs != 0)
        return;
    char block[MAX_BLOCK];
    for (size_t pos = 0; pos < n; pos += bs) {
        const char *src = in + pos;
        char *dst = result + pos;
        switch (iMode) {
        case CBC: {
            // Keep the cipher block first: in and result may be the same buffer.
            char cipherBlock[MAX_BLOCK];
            std::memcpy(cipherBlock, src, bs);
            DecryptBlock(cipherBlock, block);
            Xor(block, m_chain);
            std::memcpy(dst, block, bs);
            std::memcpy(m_chain, cipherBlock, bs);
            break;
        }
        case CFB: {
            char cipherBlock[MAX_BLOCK];
            std::memcpy(cipherBlock, src, bs);
            EncryptBlock(m_chain, block);
            Xor(block, cipherBlock);
            std::memcpy(dst, block, bs);
            std::memcpy(m_chain, cipherBlock, bs);
            break;
        }
        default:
            DecryptBlock(src, dst);
            break;
        }
    }
}
