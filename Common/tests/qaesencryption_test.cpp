/*
 * Checks the AES class against the known answers in the aesvectors tables, then against edge cases
 * written out here. The vectors are hex text: hex() turns them into bytes, and levelOf() turns a
 * key size in bits into the class's level. The known answers cover single blocks, every mode in
 * the table and key expansion. The other tests pin what callers can rely on at the edges: which
 * bytes each padding adds and removes, which arguments give an empty result, and what happens to
 * overlong keys and cut-off ciphertext.
 */
#include "Common/tests/aesvectors.h"
#include "Common/toolkit/qaesencryption.h"

#include <gtest/gtest.h>

namespace {

using namespace aesvectors;

// Any size other than 256 or 192 becomes AES_128, so a table entry has to use one of the three
// real sizes to be tested at the level it names.
QAESEncryption::Aes levelOf(int bits)
{
    return bits == 256 ? QAESEncryption::AES_256
                       : bits == 192 ? QAESEncryption::AES_192 : QAESEncryption::AES_128;
}

// fromHex skips characters that are not hex digits, so a typo in a vector shows up as a failed
// comparison later, not as an error here.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

TEST(QAESEncryption, FipsExamplesOneBlock)
{
    for (const FipsCase &c : kFipsExamples) {
        // Both paddings leave a whole block as it is, so one block in gives one block out. PKCS7
        // would append a second block and the result would no longer equal the vector.
        for (auto padding : {QAESEncryption::ZERO, QAESEncryption::ISO}) {
            QAESEncryption aes(levelOf(c.bits), QAESEncryption::ECB, padding);
            EXPECT_EQ(aes.encode(hex(kFipsPlain), hex(c.key)).toHex(), c.cipher) << c.bits;
            EXPECT_EQ(aes.decode(hex(c.cipher), hex(c.key)).toHex(), kFipsPlain) << c.bits;
        }
    }
}

TEST(QAESEncryption, Sp800ModesAtEveryKeySize)
{
    for (const ModeCase &c : kSp800Ciphers) {
        // The mode comes from the vector table, so the table's constants must have the same values
        // as the enum for this cast to pick the right mode.
        const auto mode = static_cast<QAESEncryption::Mode>(c.mode);
        const QByteArray key = hex(sp800Key(c.bits));
        const QByteArray iv = c.mode == ECB ? QByteArray() : hex(kSp800Iv);
        const QByteArray plain = hex(kSp800Plain);
        for (auto padding : {QAESEncryption::ZERO, QAESEncryption::ISO}) {
            EXPECT_EQ(QAESEncryption::Crypt(levelOf(c.bits), mode, plain, key, iv, padding).toHex(),
                      c.cipher) << c.mode << "/" << c.bits;
            EXPECT_EQ(QAESEncryption::Decrypt(levelOf(c.bits), mode, hex(c.cipher), key, iv, padding),
                      plain) << c.mode << "/" << c.bits;
        }
        // PKCS#7 pads a whole block more and takes it off again.
        const QByteArray padded =
            QAESEncryption::Crypt(levelOf(c.bits), mode, plain, key, iv, QAESEncryption::PKCS7);
        // The 64 bytes of plaintext plus one 16-byte padding block give 80. The padding comes last
        // and cannot change earlier blocks, so the first 64 bytes must still equal the unpadded
        // ciphertext.
        ASSERT_EQ(padded.size(), 80) << c.mode << "/" << c.bits;
        EXPECT_EQ(padded.left(64).toHex(), c.cipher);
        EXPECT_EQ(QAESEncryption::Decrypt(levelOf(c.bits), mode, padded, key, iv,
                                          QAESEncryption::PKCS7),
                  plain);
    }
}

TEST(QAESEncryption, PaddingAppendedBeforeEncryption)
{
    // The pad field holds the exact bytes expected after a text of the given length. With PKCS7, 5
    // bytes need 11 more to fill a block, so eleven bytes of value 0x0b follow. At a whole block
    // PKCS7 still adds sixteen bytes of 0x10, while ZERO and ISO add none.
    struct Case { QAESEncryption::Padding padding; int length; QByteArray pad; };
    const Case cases[] = {
        {QAESEncryption::ZERO, 5, QByteArray(11, '\0')},
        {QAESEncryption::ZERO, 16, QByteArray()},
        {QAESEncryption::ZERO, 0, QByteArray()},
        {QAESEncryption::PKCS7, 5, QByteArray(11, '\x0b')},
        {QAESEncryption::PKCS7, 15, QByteArray(1, '\x01')},
        {QAESEncryption::PKCS7, 16, QByteArray(16, '\x10')},
        {QAESEncryption::PKCS7, 0, QByteArray(16, '\x10')},
        {QAESEncryption::ISO, 5, QByteArray("\x80") + QByteArray(10, '\0')},
        {QAESEncryption::ISO, 15, QByteArray("\x80")},
        {QAESEncryption::ISO, 32, QByteArray()},
    };
    const QByteArray key = hex(sp800Key(128));
    for (const Case &c : cases) {
        const QByteArray text(c.length, 'x');
        // Zero padding adds nothing to whole blocks, so it shows the expected padded input.
        EXPECT_EQ(QAESEncryption::Crypt(QAESEncryption::AES_128, QAESEncryption::ECB, text, key,
                                        QByteArray(), c.padding),
                  QAESEncryption::Crypt(QAESEncryption::AES_128, QAESEncryption::ECB,
                                        text + c.pad, key, QByteArray(), QAESEncryption::ZERO))
            << c.padding << "/" << c.length;
    }
}

// Padding that makes no sense leaves the input unchanged. For PKCS7, "abc\x04" is four bytes that
// all count as padding, so nothing remains, but "ab\x05" claims five bytes out of three and comes
// back whole, as does a count of zero.
TEST(QAESEncryption, RemovePaddingNeverFails)
{
    struct Case { QAESEncryption::Padding padding; QByteArray in; QByteArray out; };
    // A QByteArray built from a literal stops at the first zero byte, so zeros have to be appended
    // separately.
    const QByteArray z(1, '\0');
    const Case cases[] = {
        {QAESEncryption::ZERO, QByteArray("ab") + z + z, "ab"},
        {QAESEncryption::ZERO, z + z, ""},
        {QAESEncryption::ZERO, "", ""},
        {QAESEncryption::PKCS7, "abc\x04", ""},
        {QAESEncryption::PKCS7, "abcd\x02\x02", "abcd"},
        {QAESEncryption::PKCS7, QByteArray("abc") + z, QByteArray("abc") + z},
        {QAESEncryption::PKCS7, "abc\x90", "abc\x90"},
        {QAESEncryption::PKCS7, "ab\x05", "ab\x05"},
        {QAESEncryption::PKCS7, "", ""},
        {QAESEncryption::ISO, QByteArray("ab\x80") + z + z, "ab"},
        {QAESEncryption::ISO, "ab\x80", "ab"},
        {QAESEncryption::ISO, QByteArray("ab\x81") + z, QByteArray("ab\x81") + z},
        {QAESEncryption::ISO, z + z, z + z},
        {QAESEncryption::ISO, "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QAESEncryption::RemovePadding(c.in, c.padding), c.out)
            << c.padding << " " << c.in.toHex().constData();
        // The member form must agree with the static one. The level and mode given here are
        // arbitrary, as the static form takes neither.
        EXPECT_EQ(QAESEncryption(QAESEncryption::AES_128, QAESEncryption::ECB, c.padding)
                      .removePadding(c.in),
                  c.out);
    }
}

// A refusal is an empty array, not an exception. The text is exactly 16 bytes, so its length gives
// no reason to refuse it in either direction.
TEST(QAESEncryption, RefusesBadIvUnknownModeAndShortKey)
{
    const QByteArray key = hex(sp800Key(128));
    const QByteArray text("sixteen byte txt");
    for (auto mode : {QAESEncryption::CBC, QAESEncryption::CFB, QAESEncryption::OFB}) {
        // No IV at all, and one byte either side of the 16-byte block size.
        for (int ivLength : {0, 15, 17}) {
            const QByteArray iv(ivLength, 'i');
            EXPECT_TRUE(QAESEncryption::Crypt(QAESEncryption::AES_128, mode, text, key, iv).isEmpty());
            EXPECT_TRUE(QAESEncryption::Decrypt(QAESEncryption::AES_128, mode, text, key, iv).isEmpty());
        }
    }
    // ECB takes no IV, so any IV is ignored.
    EXPECT_EQ(QAESEncryption::Crypt(QAESEncryption::AES_128, QAESEncryption::ECB, text, key,
                                    QByteArray(3, 'i')),
              QAESEncryption::Crypt(QAESEncryption::AES_128, QAESEncryption::ECB, text, key));

    // A value outside the modes used here. The IV has the right length, so the mode alone must
    // cause the refusal.
    const auto badMode = static_cast<QAESEncryption::Mode>(7);
    EXPECT_TRUE(QAESEncryption::Crypt(QAESEncryption::AES_128, badMode, text, key,
                                      QByteArray(16, 'i')).isEmpty());
    EXPECT_TRUE(QAESEncryption::Decrypt(QAESEncryption::AES_128, badMode, text, key,
                                        QByteArray(16, 'i')).isEmpty());

    for (int bits : {128, 192, 256}) {
        // One byte short for each level: 15, 23 and 31 bytes.
        const QByteArray shortKey = hex(sp800Key(bits)).left(bits / 8 - 1);
        EXPECT_TRUE(QAESEncryption::Crypt(levelOf(bits), QAESEncryption::ECB, text, shortKey).isEmpty());
        EXPECT_TRUE(QAESEncryption::Decrypt(levelOf(bits), QAESEncryption::ECB, text, shortKey).isEmpty());
        EXPECT_TRUE(QAESEncryption::ExpandKey(levelOf(bits), QAESEncryption::ECB, shortKey).isEmpty());
    }
}

TEST(QAESEncryption, LongerKeyActsAsItsFirstBytes)
{
    // Twenty bytes, four more than AES-128 uses. The extra bytes must be ignored, not mixed in or
    // refused.
    const QByteArray key = QByteArray::fromHex("2b7e151628aed2a6abf7158809cf4f3c01020304");
    const QByteArray text("some text to encrypt");
    const QByteArray iv(16, 'v');
    EXPECT_EQ(QAESEncryption::Crypt(QAESEncryption::AES_128, QAESEncryption::CBC, text, key, iv),
              QAESEncryption::Crypt(QAESEncryption::AES_128, QAESEncryption::CBC, text,
                                    key.left(16), iv));
}

TEST(QAESEncryption, ExpandedKeyFollowsFips197AppendixA)
{
    // The size is 16 bytes for each round key, one more than the number of rounds: 10 rounds give
    // 11 * 16 = 176, 12 give 208 and 14 give 240.
    struct Case { int bits; int size; const char *lastWord; };
    const Case cases[] = {{128, 176, "b6630ca6"}, {192, 208, "01002202"}, {256, 240, "706c631e"}};
    for (const Case &c : cases) {
        const QByteArray key = hex(sp800Key(c.bits));
        const QByteArray expanded = QAESEncryption::ExpandKey(levelOf(c.bits), QAESEncryption::ECB, key);
        ASSERT_EQ(expanded.size(), c.size);
        // The schedule begins with the key itself. Each later word depends on earlier ones, so a
        // right last word vouches for the chain before it.
        EXPECT_EQ(expanded.left(key.size()), key);
        EXPECT_EQ(expanded.right(4).toHex(), c.lastWord) << c.bits;
    }
}

TEST(QAESEncryption, StreamModesDecodeATornLastBlock)
{
    const QByteArray key = hex(sp800Key(128));
    const QByteArray plain = hex(kSp800Plain);
    for (const ModeCase &c : kSp800Ciphers) {
        if (c.bits != 128)
            continue;
        const auto mode = static_cast<QAESEncryption::Mode>(c.mode);
        // Forty bytes are two whole blocks and half of a third. CFB and OFB XOR the data with a
        // key stream, so they can decode all 40. The other modes need whole blocks, and the result
        // is then empty rather than the first 32 bytes.
        const QByteArray torn = hex(c.cipher).left(40);
        const QByteArray out = QAESEncryption::Decrypt(QAESEncryption::AES_128, mode, torn, key,
                                                       hex(kSp800Iv), QAESEncryption::ZERO);
        if (c.mode == CFB || c.mode == OFB)
            EXPECT_EQ(out, plain.left(40)) << c.mode;
        else
            EXPECT_TRUE(out.isEmpty()) << c.mode;
    }
}

} // namespace
