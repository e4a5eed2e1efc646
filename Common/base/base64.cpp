#include "Common/base/base64.h"

#include <array>

const std::string base64_chars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "abcdefghijklmnopqrstuvwxyz"
    "0123456789+/";

std::string base64_encode(const unsigned char *bytes, unsigned int length)
{
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    unsigned int i = 0;
    for (; i + 2 < length; i += 3) {
        const unsigned int v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += base64_chars[(v >> 18) & 0x3F];
        out += base64_chars[(v >> 12) & 0x3F];
        out += base64_chars[(v >> 6) & 0x3F];
        out += base64_chars[v & 0x3F];
    }
    const unsigned int rest = length - i;
    if (rest > 0) {
        unsigned int v = bytes[i] << 16;
        if (rest == 2)
            v |= bytes[i + 1] << 8;
        out += base64_chars[(v >> 18) & 0x3F];
        out += base64_chars[(v >> 12) & 0x3F];
        out += rest == 2 ? base64_chars[(v >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

std::string base64_decode(const std::string &encoded)
{
    static const auto table = [] {
        std::array<signed char, 256> t{};
        t.fill(-1);
        for (size_t k = 0; k < base64_chars.size(); ++k)
            t[static_cast<unsigned char>(base64_chars[k])] = static_cast<signed char>(k);
        return t;
    }();

    std::string out;
    out.reserve(encoded.size() / 4 * 3);
    unsigned int acc = 0;
    int count = 0;
    for (unsigned char c : encoded) {
        const int v = table[c];
        if (v < 0)
            break;
        acc = (acc << 6) | static_cast<unsigned int>(v);
        if (++count == 4) {
            out += static_cast<char>((acc >> 16) & 0xFF);
            out += static_cast<char>((acc >> 8) & 0xFF);
            out += static_cast<char>(acc & 0xFF);
            acc = 0;
            count = 0;
        }
    }
    if (count == 2) {
        out += static_cast<char>((acc >> 4) & 0xFF);
    } else if (count == 3) {
        out += static_cast<char>((acc >> 10) & 0xFF);
        out += static_cast<char>((acc >> 2) & 0xFF);
    }
    return out;
}
