/*
 * Pins the padding that base64_encode writes, the point where base64_decode stops, and that
 * decoding undoes encoding.
 */
#include "Common/base/base64.h"

#include <gtest/gtest.h>

namespace {

// The length comes from size(), so zero bytes inside the text are encoded too.
std::string enc(const std::string &s)
{
    return base64_encode(reinterpret_cast<const unsigned char *>(s.data()),
                         static_cast<unsigned int>(s.size()));
}

TEST(Base64, EncodesPaddingByGroupLength)
{
    EXPECT_EQ(enc(""), "");
    EXPECT_EQ(enc("f"), "Zg==");
    EXPECT_EQ(enc("fo"), "Zm8=");
    EXPECT_EQ(enc("foo"), "Zm9v");
    EXPECT_EQ(enc("foobar"), "Zm9vYmFy");
    // The explicit length keeps the final zero byte, which a plain literal would lose.
    EXPECT_EQ(enc(std::string("\xff\xfe\x00", 3)), "//4A");
}

TEST(Base64, DecodeStopsAtFirstForeignCharacter)
{
    struct Case { std::string in; std::string out; };
    const Case cases[] = {
        {"Zm9vYmFy", "foobar"},
        {"Zm8=", "fo"},
        {"Zg==", "f"},
        {"Zm 9v", "f"},    // stops at the blank: two characters give one byte
        {"Z", ""},         // a lone character gives nothing
        {"Zm9v\nYmFy", "foo"},
        {"//4A", std::string("\xff\xfe\x00", 3)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(base64_decode(c.in), c.out) << c.in;
}

TEST(Base64, RoundTripsEveryByteValue)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    // 37 leaves remainder 1 when divided by 3, so the lengths 0, 37, 74 go through the three
    // padding cases in turn.
    for (size_t len = 0; len <= all.size(); len += 37)
        EXPECT_EQ(base64_decode(enc(all.substr(0, len))), all.substr(0, len));
}

} // namespace
