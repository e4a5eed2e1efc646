/*
 * Supplies the AES test data as inline constants, so several test sources can include it without
 * duplicate definitions. The SP 800-38A ciphers share one plaintext and one IV and find their key
 * by size through sp800Key, while each FIPS row carries its own key and uses a separate plaintext.
 * All hex is lower case, so it compares directly with the output of QByteArray::toHex().
 */
#pragma once

// Published AES example vectors (FIPS-197 appendix C, NIST SP 800-38A F.1-F.4), hex.
namespace aesvectors {

// bits is the key size; the text has bits / 4 digits, so 32 for a 128-bit key.
struct KeyCase { int bits; const char *key; };

inline const KeyCase kSp800Keys[] = {
    {128, "2b7e151628aed2a6abf7158809cf4f3c"},
    {192, "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b"},
    {256, "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"},
};

inline const char kSp800Iv[] = "000102030405060708090a0b0c0d0e0f";

// Four 16-byte blocks, one per literal, enough to show chaining from block to block.
inline const char kSp800Plain[] =
    "6bc1bee22e409f96e93d7e117393172a"
    "ae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52ef"
    "f69f2445df4f9b17ad2b417be66c3710";

enum Mode { ECB = 0, CBC = 1, CFB = 2, OFB = 3 };

// cipher is the encryption of all of kSp800Plain, 128 hex digits.
struct ModeCase { Mode mode; int bits; const char *cipher; };

// For one key size the CFB and OFB rows agree in their first 32 digits, because both modes begin
// by combining the encrypted IV with the first block. They part from the second block on, so a
// comparison of one block cannot tell them apart.
inline const ModeCase kSp800Ciphers[] = {
    {ECB, 128, "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
               "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4"},
    {ECB, 192, "bd334f1d6e45f25ff712a214571fa5cc974104846d0ad3ad7734ecb3ecee4eef"
               "ef7afd2270e2e60adce0ba2face6444e9a4b41ba738d6c72fb16691603c18e0e"},
    {ECB, 256, "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
               "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7"},
    {CBC, 128, "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
               "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
    {CBC, 192, "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
               "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
    {CBC, 256, "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
               "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
    {CFB, 128, "3b3fd92eb72dad20333449f8e83cfb4ac8a64537a0b3a93fcde3cdad9f1ce58b"
               "26751f67a3cbb140b1808cf187a4f4dfc04b05357c5d1c0eeac4c66f9ff7f2e6"},
    {CFB, 192, "cdc80d6fddf18cab34c25909c99a417467ce7f7f81173621961a2b70171d3d7a"
               "2e1e8a1dd59b88b1c8e60fed1efac4c9c05f9f9ca9834fa042ae8fba584b09ff"},
    {CFB, 256, "dc7e84bfda79164b7ecd8486985d386039ffed143b28b1c832113c6331e5407b"
               "df10132415e54b92a13ed0a8267ae2f975a385741ab9cef82031623d55b1e471"},
    {OFB, 128, "3b3fd92eb72dad20333449f8e83cfb4a7789508d16918f03f53c52dac54ed825"
               "9740051e9c5fecf64344f7a82260edcc304c6528f659c77866a510d9c1d6ae5e"},
    {OFB, 192, "cdc80d6fddf18cab34c25909c99a4174fcc28b8d4c63837c09e81700c1100401"
               "8d9a9aeac0f6596f559c6d4daf59a5f26d9f200857ca6c3e9cac524bd9acc92a"},
    {OFB, 256, "dc7e84bfda79164b7ecd8486985d38604febdc6740d20b3ac88f6ad82a4fb08d"
               "71ab47a086e86eedf39d1c5bba97c4080126141d67f37be8538f5a8be740e484"},
};

// A size missing from the table gives an empty text and not a null pointer.
inline const char *sp800Key(int bits)
{
    for (const KeyCase &k : kSp800Keys) {
        if (k.bits == bits)
            return k.key;
    }
    return "";
}

inline const char kFipsPlain[] = "00112233445566778899aabbccddeeff";

// cipher is the single block that kFipsPlain encrypts to under this row's key.
struct FipsCase { int bits; const char *key; const char *cipher; };

inline const FipsCase kFipsExamples[] = {
    {128, "000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {192, "000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {256, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "8ea2b7ca516745bfeafc49904b496089"},
};

} // namespace aesvectors
