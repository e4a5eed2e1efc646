#pragma once

// Rijndael lookup tables, computed at compile time from the field arithmetic so that no entry
// is typed by hand. Shared by the two AES implementations of this folder; not exported.

#include <array>
#include <cstdint>

namespace rijndael {

using ByteTable = std::array<std::uint8_t, 256>;
using WordTable = std::array<std::uint32_t, 256>;

// Multiplication in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr std::uint8_t gmul(std::uint8_t a, std::uint8_t b)
{
    std::uint8_t product = 0;
    while (b) {
        if (b & 1)
            product ^= a;
        a = static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0x00));
        b >>= 1;
    }
    return product;
}

constexpr std::uint8_t rotl8(std::uint8_t v, int n)
{
    return static_cast<std::uint8_t>((v << n) | (v >> (8 - n)));
}

constexpr ByteTable makeSbox()
{
    // Powers of the generator 3 give every non-zero element with its inverse 3^(255 - i).
    std::array<std::uint8_t, 255> power{};
    std::uint8_t p = 1;
    for (int i = 0; i < 255; ++i) {
        power[i] = p;
        p = gmul(p, 3);
    }
    ByteTable box{};
    box[0] = 0x63;
    for (int i = 0; i < 255; ++i) {
        const std::uint8_t inverse = power[(255 - i) % 255];
        box[power[i]] = static_cast<std::uint8_t>(inverse ^ rotl8(inverse, 1) ^ rotl8(inverse, 2)
                                                  ^ rotl8(inverse, 3) ^ rotl8(inverse, 4) ^ 0x63);
    }
    return box;
}

constexpr ByteTable kSbox = makeSbox();

constexpr ByteTable makeInvSbox()
{
    ByteTable box{};
    for (int i = 0; i < 256; ++i)
        box[kSbox[i]] = static_cast<std::uint8_t>(i);
    return box;
}

constexpr ByteTable kInvSbox = makeInvSbox();

// Round constants x^(i-1); index 0 is unused by the key schedule.
template <std::size_t N>
constexpr std::array<std::uint8_t, N> makeRcon()
{
    std::array<std::uint8_t, N> rcon{};
    std::uint8_t value = 0x8D;
    for (std::size_t i = 0; i < N; ++i) {
        rcon[i] = value;
        value = gmul(value, 2);
    }
    return rcon;
}

constexpr std::uint32_t word(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3)
{
    return (std::uint32_t(b0) << 24) | (std::uint32_t(b1) << 16) | (std::uint32_t(b2) << 8) | b3;
}

constexpr std::uint32_t rotr(std::uint32_t v, int n)
{
    return (v >> n) | (v << (32 - n));
}

// One column of a matrix row times a byte, byte 0 (row 0) in the high bits; rotated copies
// serve the other rows.
constexpr WordTable makeColumnTable(const ByteTable &box, bool useBox, std::uint8_t m0,
                                    std::uint8_t m1, std::uint8_t m2, std::uint8_t m3, int rotation)
{
    WordTable table{};
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t s = useBox ? box[i] : static_cast<std::uint8_t>(i);
        const std::uint32_t w = word(gmul(s, m0), gmul(s, m1), gmul(s, m2), gmul(s, m3));
        table[i] = rotation ? rotr(w, rotation) : w;
    }
    return table;
}

// Encryption: SubBytes and MixColumns in one lookup.
constexpr WordTable kTe0 = makeColumnTable(kSbox, true, 2, 1, 1, 3, 0);
constexpr WordTable kTe1 = makeColumnTable(kSbox, true, 2, 1, 1, 3, 8);
constexpr WordTable kTe2 = makeColumnTable(kSbox, true, 2, 1, 1, 3, 16);
constexpr WordTable kTe3 = makeColumnTable(kSbox, true, 2, 1, 1, 3, 24);
// Decryption: InvSubBytes and InvMixColumns in one lookup.
constexpr WordTable kTd0 = makeColumnTable(kInvSbox, true, 14, 9, 13, 11, 0);
constexpr WordTable kTd1 = makeColumnTable(kInvSbox, true, 14, 9, 13, 11, 8);
constexpr WordTable kTd2 = makeColumnTable(kInvSbox, true, 14, 9, 13, 11, 16);
constexpr WordTable kTd3 = makeColumnTable(kInvSbox, true, 14, 9, 13, 11, 24);
// InvMixColumns alone, for the decryption key schedule.
constexpr WordTable kU0 = makeColumnTable(kSbox, false, 14, 9, 13, 11, 0);
constexpr WordTable kU1 = makeColumnTable(kSbox, false, 14, 9, 13, 11, 8);
constexpr WordTable kU2 = makeColumnTable(kSbox, false, 14, 9, 13, 11, 16);
constexpr WordTable kU3 = makeColumnTable(kSbox, false, 14, 9, 13, 11, 24);

static_assert(kSbox[0x00] == 0x63 && kSbox[0x01] == 0x7C && kSbox[0x53] == 0xED
                  && kSbox[0xFF] == 0x16,
              "S-box differs from FIPS-197 figure 7");
static_assert(kInvSbox[0x63] == 0x00 && kInvSbox[0xED] == 0x53, "inverse S-box");

} // namespace rijndael
