/*
 * Implements AES with a block-wise core and the ECB, CBC, CFB and OFB modes around it. encode
 * checks the inputs, expands the key, pads the text and then feeds it block by block through
 * cipher; decode mirrors this and strips the padding at the end. The round steps work in place
 * through m_state, which cipher and invCipher point at their own output buffer for the length of
 * one block. One object therefore can't serve two threads at once. A refused input gives an empty
 * array.
 */
#include "Common/toolkit/qaesencryption.h"

#include "Common/toolkit/rijndaeltables.h"

const std::array<quint8, 256> sbox = rijndael::kSbox;
const std::array<quint8, 256> rsbox = rijndael::kInvSbox;
// expandKey indexes this by i / m_nk, which reaches 10 at most (word 40 of a 128-bit key), so 11
// entries are enough; entry 0 is not used.
const std::array<quint8, 11> Rcon = rijndael::makeRcon<11>();

namespace {

constexpr int kBlock = 16;

quint8 xtime(quint8 x)
{
    return rijndael::gmul(x, 2);
}

} // namespace

QByteArray QAESEncryption::Crypt(Aes level, Mode mode, const QByteArray &rawText,
                                 const QByteArray &key, const QByteArray &iv, Padding padding)
{
    return QAESEncryption(level, mode, padding).encode(rawText, key, iv);
}

QByteArray QAESEncryption::Decrypt(Aes level, Mode mode, const QByteArray &rawText,
                                   const QByteArray &key, const QByteArray &iv, Padding padding)
{
    return QAESEncryption(level, mode, padding).decode(rawText, key, iv);
}

QByteArray QAESEncryption::ExpandKey(Aes level, Mode mode, const QByteArray &key)
{
    return QAESEncryption(level, mode).expandKey(key);
}

QByteArray QAESEncryption::RemovePadding(const QByteArray &rawText, Padding padding)
{
    if (rawText.isEmpty())
        return rawText;
    QByteArray text(rawText);
    switch (padding) {
    case ZERO: {
        int end = text.size();
        // Zero bytes that belonged to the plain text go as well, since they can't be told from
        // padding.
        while (end > 0 && text.at(end - 1) == '\0')
            --end;
        text.truncate(end);
        break;
    }
    case PKCS7: {
        // Read signed: a byte of 0x80 or above is no padding length.
        const int n = static_cast<signed char>(text.at(text.size() - 1));
        // A length of zero or one beyond the text leaves the text as it is; the caller gets no
        // sign of it.
        if (n >= 1 && n <= text.size())
            text.chop(n);
        break;
    }
    case ISO: {
        int last = text.size() - 1;
        while (last >= 0 && text.at(last) == '\0')
            --last;
        // Only the marker with zeros after it is cut: 41 80 00 00 becomes 41. Without a marker the
        // trailing zeros stay too.
        if (last >= 0 && static_cast<quint8>(text.at(last)) == 0x80)
            text.truncate(last);
        break;
    }
    }
    return text;
}

QAESEncryption::QAESEncryption(Aes level, Mode mode, Padding padding)
    : m_level(level), m_mode(mode), m_padding(padding)
{
    // The sizes belong together: the expanded key holds 16 bytes for each round and 16 more for
    // the start, so 10 rounds need 16 * 11 = 176. An unknown level is treated as AES_128.
    switch (level) {
    case AES_192:
        m_nk = 6;
        m_keyLen = 24;
        m_nr = 12;
        m_expandedKey = 208;
        break;
    case AES_256:
        m_nk = 8;
        m_keyLen = 32;
        m_nr = 14;
        m_expandedKey = 240;
        break;
    default:
        m_nk = 4;
        m_keyLen = 16;
        m_nr = 10;
        m_expandedKey = 176;
        break;
    }
}

QByteArray QAESEncryption::getPadding(int currSize, int alignment) const
{
    // n is what is missing to the next full block: 20 bytes give 12, and 16 bytes give 0. At 0,
    // PKCS7 still adds a whole block so that its length byte is there to read, while ZERO and ISO
    // add nothing.
    const int n = (alignment - currSize % alignment) % alignment;
    switch (m_padding) {
    case ZERO:
        return QByteArray(n, '\0');
    case PKCS7:
        return n == 0 ? QByteArray(alignment, static_cast<char>(alignment))
                      : QByteArray(n, static_cast<char>(n));
    case ISO:
        return n == 0 ? QByteArray() : QByteArray(1, '\x80') + QByteArray(n - 1, '\0');
    }
    return QByteArray();
}

QByteArray QAESEncryption::expandKey(const QByteArray &key)
{
    // Surplus key bytes are ignored. The empty result is how encode and decode learn that the key
    // was too short.
    if (key.size() < m_keyLen)
        return QByteArray();
    QByteArray expanded(m_expandedKey, '\0');
    auto *w = reinterpret_cast<quint8 *>(expanded.data());
    const auto *k = reinterpret_cast<const quint8 *>(key.constData());
    for (int i = 0; i < 4 * m_nk; ++i)
        w[i] = k[i];
    const int words = m_expandedKey / 4;
    // Each new word is the word m_nk places back XORed with the previous word, which is first
    // transformed at certain positions.
    for (int i = m_nk; i < words; ++i) {
        quint8 temp[4] = {w[4 * (i - 1)], w[4 * (i - 1) + 1], w[4 * (i - 1) + 2],
                          w[4 * (i - 1) + 3]};
        if (i % m_nk == 0) {
            // Saved because temp[0] is overwritten before its old value is needed for temp[3]; the
            // four lines rotate and substitute in one go.
            const quint8 first = temp[0];
            temp[0] = static_cast<quint8>(sbox[temp[1]] ^ Rcon[i / m_nk]);
            temp[1] = sbox[temp[2]];
            temp[2] = sbox[temp[3]];
            temp[3] = sbox[first];
        } else if (m_nk > 6 && i % m_nk == 4) {
            // Reached with 256-bit keys only, halfway between two rotations: words 12, 20, 28 and
            // so on.
            for (quint8 &b : temp)
                b = sbox[b];
        }
        for (int j = 0; j < 4; ++j)
            w[4 * i + j] = static_cast<quint8>(w[4 * (i - m_nk) + j] ^ temp[j]);
    }
    return expanded;
}

void QAESEncryption::addRoundKey(quint8 round, const QByteArray &expKey)
{
    // Each round owns 16 bytes: round 10 of a 128-bit key reads bytes 160 to 175, the last of its
    // 176.
    const auto *k = reinterpret_cast<const quint8 *>(expKey.constData()) + round * kBlock;
    for (int i = 0; i < kBlock; ++i)
        m_state[i] ^= k[i];
}

void QAESEncryption::subBytes()
{
    for (int i = 0; i < kBlock; ++i)
        m_state[i] = sbox[m_state[i]];
}

void QAESEncryption::invSubBytes()
{
    for (int i = 0; i < kBlock; ++i)
        m_state[i] = rsbox[m_state[i]];
}

// The state is column-major, as the block's bytes: byte r + 4c is row r of column c.
void QAESEncryption::shiftRows()
{
    quint8 old[kBlock];
    std::copy(m_state, m_state + kBlock, old);
    // Row r moves left by r columns, so byte 1 (row 1, column 0) takes old byte 5. The copy is
    // needed because sources would otherwise be overwritten before use.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            m_state[4 * c + r] = old[4 * ((c + r) % 4) + r];
}

void QAESEncryption::invShiftRows()
{
    quint8 old[kBlock];
    std::copy(m_state, m_state + kBlock, old);
    // The same mapping with source and target exchanged: old byte 1 goes back to byte 5.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            m_state[4 * ((c + r) % 4) + r] = old[4 * c + r];
}

void QAESEncryption::mixColumns()
{
    for (int c = 0; c < 4; ++c) {
        quint8 *col = m_state + 4 * c;
        const quint8 a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        const quint8 all = a0 ^ a1 ^ a2 ^ a3;
        // a0 ^ all leaves the other three bytes, and xtime adds twice a0 and a1, which makes 2*a0
        // + 3*a1 + a2 + a3 with one multiplication. For the column db 13 53 45, all is de, and the
        // first byte becomes 05 ^ 8b = 8e.
        col[0] = a0 ^ all ^ xtime(a0 ^ a1);
        col[1] = a1 ^ all ^ xtime(a1 ^ a2);
        col[2] = a2 ^ all ^ xtime(a2 ^ a3);
        col[3] = a3 ^ all ^ xtime(a3 ^ a0);
    }
}

void QAESEncryption::invMixColumns()
{
    using rijndael::gmul;
    for (int c = 0; c < 4; ++c) {
        quint8 *col = m_state + 4 * c;
        const quint8 a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        // The factors 14, 11, 13 and 9 undo the 2, 3, 1, 1 of mixColumns and shift one place with
        // each row.
        col[0] = gmul(a0, 14) ^ gmul(a1, 11) ^ gmul(a2, 13) ^ gmul(a3, 9);
        col[1] = gmul(a0, 9) ^ gmul(a1, 14) ^ gmul(a2, 11) ^ gmul(a3, 13);
        col[2] = gmul(a0, 13) ^ gmul(a1, 9) ^ gmul(a2, 14) ^ gmul(a3, 11);
        col[3] = gmul(a0, 11) ^ gmul(a1, 13) ^ gmul(a2, 9) ^ gmul(a3, 14);
    }
}

QByteArray QAESEncryption::byteXor(const QByteArray &a, const QByteArray &b)
{
    // The shorter operand sets the length, which lets decode handle a short last block in CFB and
    // OFB: 5 bytes against 16 give 5.
    const int length = qMin(a.size(), b.size());
    QByteArray out(length, '\0');
    for (int i = 0; i < length; ++i)
        out[i] = static_cast<char>(a.at(i) ^ b.at(i));
    return out;
}

QByteArray QAESEncryption::cipher(const QByteArray &expKey, const QByteArray &in)
{
    QByteArray output = in.left(kBlock);
    output.resize(kBlock);
    // From here the round steps change output directly. The pointer holds only while output isn't
    // resized or reassigned, and it is cleared before returning.
    m_state = reinterpret_cast<quint8 *>(output.data());
    addRoundKey(0, expKey);
    for (int round = 1; round < m_nr; ++round) {
        subBytes();
        shiftRows();
        mixColumns();
        addRoundKey(static_cast<quint8>(round), expKey);
    }
    // The last round has no mixColumns; invCipher relies on this by starting without
    // invMixColumns.
    subBytes();
    shiftRows();
    addRoundKey(static_cast<quint8>(m_nr), expKey);
    m_state = nullptr;
    return output;
}

QByteArray QAESEncryption::invCipher(const QByteArray &expKey, const QByteArray &in)
{
    QByteArray output = in.left(kBlock);
    output.resize(kBlock);
    m_state = reinterpret_cast<quint8 *>(output.data());
    // Everything runs backwards, from the last round key to key 0. Within a round the key is
    // removed before invMixColumns, because encryption added it after mixColumns.
    addRoundKey(static_cast<quint8>(m_nr), expKey);
    for (int round = m_nr - 1; round > 0; --round) {
        invShiftRows();
        invSubBytes();
        addRoundKey(static_cast<quint8>(round), expKey);
        invMixColumns();
    }
    invShiftRows();
    invSubBytes();
    addRoundKey(0, expKey);
    m_state = nullptr;
    return output;
}

bool QAESEncryption::checkInputs(const QByteArray &iv) const
{
    // This range test counts on ECB being the first and OFB the last mode in the enum. ECB ignores
    // the iv.
    if (m_mode < ECB || m_mode > OFB)
        return false;
    return m_mode == ECB || iv.size() == m_blocklen;
}

QByteArray QAESEncryption::encode(const QByteArray &rawText, const QByteArray &key,
                                  const QByteArray &iv)
{
    if (!checkInputs(iv))
        return QByteArray();
    const QByteArray expKey = expandKey(key);
    if (expKey.isEmpty())
        return QByteArray();

    // Padding is applied in every mode, CFB and OFB included.
    const QByteArray text = rawText + getPadding(rawText.size(), m_blocklen);
    QByteArray out;
    out.reserve(text.size());
    QByteArray chain = iv;
    for (int i = 0; i < text.size(); i += m_blocklen) {
        const QByteArray block = text.mid(i, m_blocklen);
        switch (m_mode) {
        case ECB:
            out += cipher(expKey, block);
            break;
        case CBC:
            // CBC mixes the previous cipher block into the text before encryption; the iv plays
            // that part for the first block.
            chain = cipher(expKey, byteXor(block, chain));
            out += chain;
            break;
        case CFB:
            // CFB encrypts the chain and feeds the resulting cipher text back, so the text itself
            // never passes through cipher.
            chain = byteXor(block, cipher(expKey, chain));
            out += chain;
            break;
        case OFB:
            // OFB feeds back only the key stream, so the chain does not depend on the text.
            chain = cipher(expKey, chain);
            out += byteXor(block, chain);
            break;
        }
    }
    return out;
}

QByteArray QAESEncryption::decode(const QByteArray &rawText, const QByteArray &key,
                                  const QByteArray &iv)
{
    if (!checkInputs(iv))
        return QByteArray();
    // ECB and CBC work on whole blocks only; a torn last block has no plain text.
    if ((m_mode == ECB || m_mode == CBC) && rawText.size() % m_blocklen != 0)
        return QByteArray();
    const QByteArray expKey = expandKey(key);
    if (expKey.isEmpty())
        return QByteArray();

    QByteArray out;
    out.reserve(rawText.size());
    QByteArray chain = iv;
    for (int i = 0; i < rawText.size(); i += m_blocklen) {
        const QByteArray block = rawText.mid(i, m_blocklen);
        switch (m_mode) {
        case ECB:
            out += invCipher(expKey, block);
            break;
        case CBC:
            out += byteXor(invCipher(expKey, block), chain);
            // Set after the XOR, which still needs the previous cipher block.
            chain = block;
            break;
        case CFB:
            // CFB and OFB run cipher forwards here too: XOR with the same key stream undoes
            // itself, so invCipher isn't needed.
            out += byteXor(block, cipher(expKey, chain));
            chain = block;
            break;
        case OFB:
            chain = cipher(expKey, chain);
            out += byteXor(block, chain);
            break;
        }
    }
    return RemovePadding(out, m_padding);
}

QByteArray QAESEncryption::removePadding(const QByteArray &rawText)
{
    return RemovePadding(rawText, m_padding);
}
