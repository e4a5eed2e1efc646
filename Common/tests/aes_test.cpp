/*
 * Checks the AES class against published vectors and against its own round trips, with 16, 24 and
 * 32-byte blocks. A test decodes hex, sets the key with MakeKey, runs the encrypt or decrypt
 * helper and compares the result. An AES object carries its chaining state from call to call, so
 * tests of the chained modes take a new object or repeat MakeKey before starting a message again.
 * The later tests pin the behaviour for rejected lengths, a missing key and a message split over
 * several calls.
 */
#include "Common/tests/aesvectors.h"
#include "Common/toolkit/aes.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

using namespace aesvectors;

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// No padding is added: the output is as long as the input. A call that Encrypt ignores shows up as
// a result of zeros, not as an error.
QByteArray encrypt(AES &aes, const QByteArray &in, int mode)
{
    QByteArray out(in.size(), '\0');
    aes.Encrypt(in.constData(), out.data(), static_cast<size_t>(in.size()), mode);
    return out;
}

QByteArray decrypt(AES &aes, const QByteArray &in, int mode)
{
    QByteArray out(in.size(), '\0');
    aes.Decrypt(in.constData(), out.data(), static_cast<size_t>(in.size()), mode);
    return out;
}

TEST(AES, FipsExamplesOneBlock)
{
    for (const FipsCase &c : kFipsExamples) {
        const QByteArray key = hex(c.key);
        AES aes;
        aes.MakeKey(key.constData(), QByteArray(16, '\0').constData(), key.size(), 16);
        // 128, 192 and 256-bit keys give 10, 12 and 14 rounds.
        EXPECT_EQ(aes.GetRounds(), c.bits / 32 + 6);
        EXPECT_EQ(encrypt(aes, hex(kFipsPlain), AES::ECB).toHex(), c.cipher) << c.bits;
        EXPECT_EQ(decrypt(aes, hex(c.cipher), AES::ECB).toHex(), kFipsPlain) << c.bits;
        // The single-block entry point must agree with Encrypt in ECB mode under the same key.
        QByteArray block(16, '\0');
        aes.EncryptBlock(hex(kFipsPlain).constData(), block.data());
        EXPECT_EQ(block.toHex(), c.cipher);
    }
}

TEST(AES, Sp800ChainedModes)
{
    // The class has ECB, CBC and CFB over whole blocks; OFB is not one of its modes.
    for (const ModeCase &c : kSp800Ciphers) {
        if (c.mode == OFB)
            continue;
        const QByteArray key = hex(sp800Key(c.bits));
        // The vectors' Mode and the class's mode constants are separate sets, so they are matched
        // by name and not by a cast.
        const int mode = c.mode == ECB ? AES::ECB : c.mode == CBC ? AES::CBC : AES::CFB;
        AES enc;
        enc.MakeKey(key.constData(), hex(kSp800Iv).constData(), key.size(), 16);
        EXPECT_EQ(encrypt(enc, hex(kSp800Plain), mode).toHex(), c.cipher)
            << c.mode << "/" << c.bits;
        // Encrypting has moved the chain in enc past the IV, so decryption starts from an object
        // of its own.
        AES dec;
        dec.MakeKey(key.constData(), hex(kSp800Iv).constData(), key.size(), 16);
        EXPECT_EQ(decrypt(dec, hex(c.cipher), mode).toHex(), kSp800Plain)
            << c.mode << "/" << c.bits;
    }
}

TEST(AES, WideBlocksMatchRijndaelVectors)
{
    // Rijndael example vectors (Gladman's set) for 192 and 256-bit blocks.
    struct Case { int block; const char *key; const char *cipher; };
    const char plain[] = "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8";
    const Case cases[] = {
        {24, "2b7e151628aed2a6abf7158809cf4f3c", "b24d275489e82bb8f7375e0d5fcdb1f481757c538b65148a"},
        {24, "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da5",
         "725ae43b5f3161de806a7c93e0bca93c967ec1ae1b71e1cf"},
        {24, "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
         "0ebacf199e3315c2e34b24fcc7c46ef4388aa475d66c194c"},
        {32, "2b7e151628aed2a6abf7158809cf4f3c",
         "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19"},
        {32, "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da5",
         "5d7101727bb25781bf6715b0e6955282b9610e23a43c2eb062699f0ebf5887b2"},
        {32, "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
         "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
    };
    for (const Case &c : cases) {
        const QByteArray key = hex(c.key);
        // The plaintext is 32 bytes long; the 24-byte cases use its first 24.
        const QByteArray in = hex(plain).left(c.block);
        AES aes;
        aes.MakeKey(key.constData(), QByteArray(32, '\0').constData(), key.size(), c.block);
        // The larger of key and block decides the rounds: a 16-byte key with a 24-byte block gives
        // 24 / 4 + 6 = 12, and with a 32-byte block 14.
        EXPECT_EQ(aes.GetRounds(), qMax(key.size(), c.block) / 4 + 6);
        EXPECT_EQ(encrypt(aes, in, AES::ECB).toHex(), c.cipher) << c.block << "/" << key.size();
        EXPECT_EQ(decrypt(aes, hex(c.cipher), AES::ECB), in) << c.block << "/" << key.size();
    }
}

// The wide-block vectors above are ECB, so for CBC and CFB this shows only that decryption undoes
// encryption.
TEST(AES, WideBlockChainsRoundTrip)
{
    const QByteArray key = hex(sp800Key(256));
    const QByteArray iv(32, '\x5a');
    // 64 bytes plus 32 make 96, three blocks of 32; the 24-byte case takes the first 72.
    const QByteArray plain = hex(kSp800Plain) + hex(kSp800Plain).left(32);
    for (int block : {24, 32}) {
        for (int mode : {AES::CBC, AES::CFB}) {
            AES enc;
            enc.MakeKey(key.constData(), iv.constData(), 32, block);
            const QByteArray cipher = encrypt(enc, plain.left(block * 3), mode);
            // Without this, two directions that merely copied their input would pass the round
            // trip.
            EXPECT_NE(cipher, plain.left(block * 3));
            AES dec;
            dec.MakeKey(key.constData(), iv.constData(), 32, block);
            EXPECT_EQ(decrypt(dec, cipher, mode), plain.left(block * 3)) << block << "/" << mode;
        }
    }
}

TEST(AES, IgnoresBadLengthsAndMissingKey)
{
    const QByteArray key = hex(sp800Key(128));
    const QByteArray in(32, 'p');
    // A recognisable fill, so that a write by a call that should do nothing is noticed.
    const QByteArray untouched(32, '\xAA');

    AES fresh;
    QByteArray out = untouched;
    fresh.Encrypt(in.constData(), out.data(), 16, AES::ECB);
    EXPECT_EQ(out, untouched);
    // A key of 20 bytes is refused, which leaves the object without a key, and Encrypt then writes
    // nothing.
    fresh.MakeKey(key.constData(), key.constData(), 20, 16);
    EXPECT_EQ(fresh.GetKeyLength(), 0);
    fresh.Encrypt(in.constData(), out.data(), 16, AES::ECB);
    EXPECT_EQ(out, untouched);
    fresh.MakeKey(nullptr, key.constData(), 16, 16);
    fresh.Decrypt(in.constData(), out.data(), 16, AES::ECB);
    EXPECT_EQ(out, untouched);

    AES keyed;
    keyed.MakeKey(key.constData(), key.constData(), 16, 16);
    // Empty input, one byte short of a block and one byte over: none of them is processed, not
    // even the whole block contained in 17 bytes.
    for (size_t length : {size_t(0), size_t(15), size_t(17)}) {
        keyed.Encrypt(in.constData(), out.data(), length, AES::CBC);
        keyed.Decrypt(in.constData(), out.data(), length, AES::CBC);
        EXPECT_EQ(out, untouched) << length;
    }
    // A refused MakeKey, first for its key length and then for its block length, must leave the
    // earlier key working. ECB keeps the two results comparable, since it does not depend on what
    // was encrypted before.
    const QByteArray before = encrypt(keyed, in, AES::ECB);
    keyed.MakeKey(key.constData(), key.constData(), 20, 16);
    keyed.MakeKey(key.constData(), key.constData(), 16, 20);
    EXPECT_EQ(keyed.GetKeyLength(), 16);
    EXPECT_EQ(encrypt(keyed, in, AES::ECB), before);
}

TEST(AES, ChainCarriesAcrossCallsUntilMakeKey)
{
    const QByteArray key = hex(sp800Key(128));
    const QByteArray iv = hex(kSp800Iv);
    const QByteArray plain = hex(kSp800Plain).left(32);
    for (int mode : {AES::CBC, AES::CFB}) {
        AES whole;
        whole.MakeKey(key.constData(), iv.constData(), 16, 16);
        const QByteArray once = encrypt(whole, plain, mode);

        AES split;
        split.MakeKey(key.constData(), iv.constData(), 16, 16);
        const QByteArray first = encrypt(split, plain.left(16), mode);
        // Continues from the last cipher block of the call before; restarting from the IV would
        // make the second half differ from once.
        const QByteArray second = encrypt(split, plain.mid(16), mode);
        EXPECT_EQ(first + second, once) << mode;

        // Setting the same key again rewinds the chain to the IV.
        split.MakeKey(key.constData(), iv.constData(), 16, 16);
        EXPECT_EQ(encrypt(split, plain, mode), once) << mode;

        // Decrypting in place works block by block too.
        AES dec;
        dec.MakeKey(key.constData(), iv.constData(), 16, 16);
        QByteArray buffer = once;
        dec.Decrypt(buffer.constData(), buffer.data(), 16, mode);
        // Chaining needs the first cipher block here, but the buffer now holds plaintext in its
        // place, so the object must have kept it from the previous call.
        dec.Decrypt(buffer.constData() + 16, buffer.data() + 16, 16, mode);
        EXPECT_EQ(buffer, plain) << mode;
    }
}

TEST(AES, XorNeedsAKey)
{
    const QByteArray key = hex(sp800Key(128));
    QByteArray buffer(16, '\x0f');
    const QByteArray other(16, '\xf0');
    AES aes;
    // Xor takes no length, so both buffers match the 16-byte block later given to MakeKey. Before
    // that call it leaves the buffer alone; afterwards each byte becomes 0x0f ^ 0xf0 = 0xff.
    aes.Xor(buffer.data(), other.constData());
    EXPECT_EQ(buffer, QByteArray(16, '\x0f'));
    aes.MakeKey(key.constData(), key.constData(), 16, 16);
    aes.Xor(buffer.data(), other.constData());
    EXPECT_EQ(buffer, QByteArray(16, '\xff'));
}

} // namespace
