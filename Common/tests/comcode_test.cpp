#include "Common/base/comcode.h"

#include <QTextCodec>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>

namespace {

std::string bytes(const char *text, size_t size)
{
    return std::string(text, size);
}

TEST(ComCode, ChangeCodeDecodesReferencesFromTheFirstOne)
{
    struct Case { std::string in; QString out; };
    const Case cases[] = {
        {"hello", QStringLiteral("hello")},
        {"", QString()},
        {"a", QStringLiteral("a")},
        {"中文 abc", QStringLiteral("中文 abc")},
        {"&#20013;&#25991;", QStringLiteral("中文")},
        {"pre中&#20013;x", QStringLiteral("pre中中x")},
        {"&#", QStringLiteral("&#")},
        // After the first reference the text is read byte by byte.
        {"x&#20013;é", QStringLiteral("x中\uFFFD\uFFFD")},
        {"%u4E2D&#65;", QStringLiteral("%u4E2DA")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ComCode::changeCode(c.in), c.out) << c.in;
}

TEST(ComCode, Unicode2StringReadsReferencesAndEscapes)
{
    struct Case { const char *in; std::wstring out; };
    const Case cases[] = {
        {"%u4E2D", {0x4E2D}},
        {"%U4E2D", {0x4E2D}},
        {"/u4e2d", {0x4E2D}},
        {"a%u0041b", L"aAb"},
        {"&#65;&#66;", L"AB"},
        {"&#20013;", {0x4E2D}},
        {"ab%", L"ab%"},
        {"&a", L"&a"},
        {"a#1;", L"a#1;"},
        {"&#123", L"&#123"},
        {"&#;", L"&#;"},
        {"&#123456;", L"&#123456;"},
        {"&#12a;", L"&#12a;"},
        {"u12", L"u12"},
        {"%u12", L"%u12"},
        {"%uZZZZ", L"%uZZZZ"},
        {"/usr/bin", L"/usr/bin"},
        {"%uD800", {0xFFFD}},
        {"&#55296;", {0xFFFD}},
        {"\xC3\xA9", {0xFFFD, 0xFFFD}},
        {"", L""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ComCode::unicode2string(c.in), c.out) << c.in;
    EXPECT_EQ(ComCode::unicode2string(nullptr), L"");
}

TEST(ComCode, ReplaceChangesEveryOccurrenceOnceAndFinishes)
{
    struct Case { std::string text, search, replacement, out; };
    const Case cases[] = {
        {"a\\b\\c\\", "\\", "/", "a/b/c/"},
        {"\\u4e2d\\u6587", "\\u", "/u", "/u4e2d/u6587"},
        {"abc", "x", "y", "abc"},
        {"abc", "abcd", "z", "abc"},
        {"abc", "", "z", "abc"},
        {"aa", "a", "aa", "aaaa"},
        {"xax", "a", "<a>", "x<a>x"},
        {"abab", "ab", "b", "bb"},
        {"abb", "ab", "a", "ab"},
        {"", "a", "b", ""},
    };
    for (const Case &c : cases) {
        std::string text = c.text;
        EXPECT_EQ(ComCode::Replace(text, c.search, c.replacement), c.out) << c.text;
        EXPECT_EQ(text, c.out) << c.text;
    }
}

TEST(ComCode, Second2StringPadsMinutesAndSeconds)
{
    struct Case { long seconds; const char *out; };
    const Case cases[] = {{0, "0:00:00"},    {59, "0:00:59"},    {60, "0:01:00"},
                          {3600, "1:00:00"}, {3725, "1:02:05"}, {360000, "100:00:00"}};
    for (const Case &c : cases)
        EXPECT_EQ(ComCode::Second2String(c.seconds), c.out) << c.seconds;
}

// Runs a check under a given time zone and restores the process's own afterwards.
class ZoneGuard
{
public:
    explicit ZoneGuard(const char *zone)
    {
        const char *old = std::getenv("TZ");
        m_had = old != nullptr;
        if (m_had)
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

TEST(ComCode, TimeTextsAreInverseOnWholeMinutes)
{
    {
        ZoneGuard zone("UTC0");
        EXPECT_EQ(ComCode::timeT2DatatimeStr(60), "197001010001");
        EXPECT_EQ(ComCode::timeString2time_t("197001010001"), 60);
        EXPECT_EQ(ComCode::timeT2DatatimeStr(1700000040), "202311142214");
        // Years an int holds only before 1900 is added, and instants past the calendar.
        const struct { long instant; const char *text; } far[] = {
            {67767976201996800L, "214748364701010000"},  // 1 Jan of the largest int year
            {67767976201996800L + 366L * 86400, ""},
            {67768036191676799L, ""},
            {67768036191676800L, ""},
            {std::numeric_limits<long>::max(), ""},
        };
        for (const auto &f : far)
            EXPECT_EQ(ComCode::timeT2DatatimeStr(f.instant), f.text) << f.instant;
    }
    // A zone with summer time: both halves of the year must map back to their instant.
    ZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const long instants[] = {1700000040, 1720000020, 1711846800, 0};
    for (long instant : instants) {
        const std::string text = ComCode::timeT2DatatimeStr(instant);
        ASSERT_EQ(text.size(), 12u);
        EXPECT_EQ(ComCode::timeString2time_t(text), instant) << text;
    }
    EXPECT_EQ(ComCode::timeT2DatatimeStr(1720000020), "202407031147");
    EXPECT_EQ(ComCode::timeString2time_t("20240703114"), 0);
    EXPECT_EQ(ComCode::timeString2time_t("2024070311470"), 0);
    EXPECT_EQ(ComCode::timeString2time_t(""), 0);
}

class LocaleCodecGuard
{
public:
    explicit LocaleCodecGuard(const char *name) : m_old(QTextCodec::codecForLocale())
    {
        QTextCodec::setCodecForLocale(QTextCodec::codecForName(name));
    }
    ~LocaleCodecGuard() { QTextCodec::setCodecForLocale(m_old); }

private:
    QTextCodec *m_old;
};

TEST(ComCode, LocalEncodingConversionsCutAtZero)
{
    {
        LocaleCodecGuard codec("ISO-8859-1");
        EXPECT_EQ(ComCode::utf82ansi("caf\xC3\xA9"), "caf\xE9");
        EXPECT_EQ(ComCode::ansi2utf8("caf\xE9"), "caf\xC3\xA9");
        EXPECT_EQ(ComCode::utf82ansi(bytes("ab\0cd", 5)), "ab");
        EXPECT_EQ(ComCode::ansi2utf8(bytes("ab\0cd", 5)), "ab");
    }
    LocaleCodecGuard codec("UTF-8");
    EXPECT_EQ(ComCode::ansi2utf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(ComCode::utf82ansi("中"), "中");
}

TEST(ComCode, Md5IsLowerCaseHex)
{
    EXPECT_EQ(ComCode::getMd5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ComCode::getMd5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_NE(ComCode::getMd5(bytes("a\0b", 3)), ComCode::getMd5("a"));
}

TEST(ComCode, UrlEncodeKeepsOnlyUnreservedCharacters)
{
    struct Case { std::string in; const char *out; };
    const Case cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"/", "%2F"},
        {"+=&?", "%2B%3D%26%3F"},
        {"中", "%E4%B8%AD"},
        {"\xFF", "%EF%BF%BD"},
        {bytes("a\0b", 3), "a"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ComCode::urlEncode(c.in), c.out) << c.in;
}

TEST(ComCode, UrlDecodeReadsHexInEitherCase)
{
    struct Case { const char *in; const char *out; };
    const Case cases[] = {
        {"%2f", "/"},        {"%2F", "/"},   {"a+b", "a+b"}, {"%E4%B8%AD", "中"},
        {"100%", "100%"},    {"%4", "%4"},   {"%zz", "%zz"}, {"a%20b%41", "a bA"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ComCode::urlDecode(c.in), c.out) << c.in;
}

TEST(ComCode, EncodeDesReportsFailureAndKeepsResult)
{
    std::string result = "kept";
    EXPECT_FALSE(ComCode::EncodeDES("text", "12345678", "12345678", result));
    EXPECT_EQ(result, "kept");
}

TEST(ComCode, WideStringsRoundTrip)
{
    const std::wstring wide = ComCode::s2ws("中a");
    EXPECT_EQ(wide, (std::wstring{0x4E2D, L'a'}));
    EXPECT_EQ(ComCode::ws2s(wide), "中a");
    EXPECT_EQ(ComCode::s2ws(bytes("a\0b", 3)).size(), 3u);
    EXPECT_EQ(ComCode::ws2s(std::wstring{0x1F600}), "\xF0\x9F\x98\x80");
}

TEST(ComCode, UpperCaseTouchesAsciiLettersOnly)
{
    EXPECT_EQ(ComCode::strLowerToUpper("abz AZ09-_\xC3\xA9\xFF"), "ABZ AZ09-_\xC3\xA9\xFF");
}

} // namespace
