// The playlist syntax every reader shares: RFC 3986's own resolution examples, attribute lists
// as RFC 8216 writes them, and the lines of playlists as the field writes them.
#include "Common/playlist/playlistsyntax.h"

#include "TestKit/scopednumericlocale.h"

#include <gtest/gtest.h>

namespace {

using namespace playlistsyntax;

// Both resolve and one shared Resolver must give the literal in each row, so a call that altered
// the resolver would spoil later rows.
TEST(PlaylistSyntax, AddressesResolveAsRfc3986Says)
{
    const QString base = "http://a/b/c/d;p?q";
    // Section 5.4.1 and 5.4.2, less the fragments, which playlists do not use.
    const std::pair<const char *, const char *> cases[] = {
        {"g:h", "g:h"}, {"g", "http://a/b/c/g"}, {"./g", "http://a/b/c/g"}, {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"}, {"//g", "http://g"}, {"?y", "http://a/b/c/d;p?y"}, {"g?y", "http://a/b/c/g?y"},
        {";x", "http://a/b/c/;x"}, {"g;x", "http://a/b/c/g;x"}, {".", "http://a/b/c/"}, {"./", "http://a/b/c/"},
        {"..", "http://a/b/"}, {"../", "http://a/b/"}, {"../g", "http://a/b/g"}, {"../..", "http://a/"},
        {"../../", "http://a/"}, {"../../g", "http://a/g"},
        {"../../../g", "http://a/g"}, {"../../../../g", "http://a/g"}, {"/./g", "http://a/g"},
        {"/../g", "http://a/g"}, {"g.", "http://a/b/c/g."}, {".g", "http://a/b/c/.g"}, {"g..", "http://a/b/c/g.."},
        {"..g", "http://a/b/c/..g"}, {"./../g", "http://a/b/g"}, {"./g/.", "http://a/b/c/g/"},
        {"g/./h", "http://a/b/c/g/h"}, {"g/../h", "http://a/b/c/h"}, {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
        {"g;x=1/../y", "http://a/b/c/y"}, {"g?y/./x", "http://a/b/c/g?y/./x"}, {"g?y/../x", "http://a/b/c/g?y/../x"},
        {"http:g", "http:g"},
    };
    const Resolver resolver(base);
    for (const auto &c : cases) {
        EXPECT_EQ(resolve(base, c.first).toStdString(), c.second) << c.first;
        EXPECT_EQ(resolver(c.first).toStdString(), c.second) << "resolver: " << c.first;
    }
}

TEST(PlaylistSyntax, PlaylistAddressesOfTheField)
{
    struct Case { const char *base; const char *reference; const char *resolved; };
    // A reference starting with // takes http or https from its base, a port stays, and blanks
    // around the reference go. With a local base, "../k/key.bin" drops index.m3u8, then s1,
    // leaving /cache/k/key.bin; a file: base yields a bare path without its scheme.
    const Case cases[] = {
        {"http://origin.test/live/index.m3u8?token=1", "//cdn.example/x.ts", "http://cdn.example/x.ts"},
        {"https://origin.test/live/index.m3u8", "//cdn.example/x.ts", "https://cdn.example/x.ts"},
        {"http://origin.test/a/b/index.m3u8?token=1", "../seg/1.ts?k=v", "http://origin.test/a/seg/1.ts?k=v"},
        {"http://origin.test:8080/a/index.m3u8", "/root/1.ts", "http://origin.test:8080/root/1.ts"},
        {"http://origin.test/a/index.m3u8", "  1.ts  ", "http://origin.test/a/1.ts"},
        {"http://origin.test/a/index.m3u8", "https://other.test/1.ts", "https://other.test/1.ts"},
        {"/cache/s1/index.m3u8", "../k/key.bin", "/cache/k/key.bin"},
        {"file:///cache/s1/index.m3u8", "seg/1.ts", "/cache/s1/seg/1.ts"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(resolve(c.base, c.reference).toStdString(), c.resolved) << c.base << " + " << c.reference;
        EXPECT_EQ(Resolver(c.base)(c.reference).toStdString(), c.resolved)
            << "resolver: " << c.base << " + " << c.reference;
    }
}

// The resolver joins plain references without reading them as addresses: on each side of where
// "plain" ends, it must give what resolve gives.
TEST(PlaylistSyntax, TheResolverGivesWhatResolveGives)
{
    // Each base strains a different part of a textual join: no path after the host, dot segments
    // in the base's own folder, a bracketed host whose colons are not the port's, or nothing at
    // all.
    const char *bases[] = {
        "http://origin.test/a/b/index.m3u8?token=1",
        "https://user@origin.test:8443/index.m3u8",
        "http://origin.test",
        "http://origin.test/a/../b/./c/index.m3u8",
        "HTTP://Origin.Test/A/index.m3u8",
        "http://[::1]:8080/x/y.m3u8",
        "http://origin.test/a%20b/index.m3u8",
        "file:///cache/s1/index.m3u8",
        "/cache/s1/index.m3u8",
        "",
    };
    // Near pairs sit on both sides of plain: "..g" is a name but ".." climbs, and "1.ts?a/./b" has
    // its dots in the query, where they are not segments. "a:b.ts" opens with a valid scheme,
    // "1a:b" does not, since a scheme starts with a letter.
    const char *references[] = {
        "1.ts",
        "/seg/ketu1/hd/15721200.ts",
        "hd/1.ts?token=a1b2&expires=9",
        "g/",
        ".g",
        "..g",
        "g.",
        "a/./b.ts",
        "a/../b.ts",
        ".",
        "..",
        "./1.ts",
        "../1.ts",
        "a/.",
        "a/..",
        "?only",
        "//cdn.test/1.ts",
        "1 2.ts",
        " 1.ts",
        "1.ts ",
        "1%202.ts",
        "s\u00e9g.ts",
        "a:b.ts",
        "1a:b",
        "a+b.ts",
        "a,b.ts",
        "a;p.ts",
        "1.ts?a=b?c",
        "1.ts?a/./b",
        "1.ts?a=%41",
        "1.ts#frag",
        "https://cdn.test/x.ts",
        "HTTP://cdn.test/x.ts",
        "data:,x",
        "",
        "/",
        "?",
    };
    for (const char *base : bases) {
        const Resolver resolver(QString::fromUtf8(base));
        for (const char *reference : references) {
            const QString ref = QString::fromUtf8(reference);
            // The expected side is resolve itself, so the 370 pairs show agreement, not
            // correctness; the literal answers are in the two tests before.
            EXPECT_EQ(resolver(ref).toStdString(), resolve(QString::fromUtf8(base), ref).toStdString())
                << base << " + " << reference;
        }
    }
}

TEST(PlaylistSyntax, AttributeListsByExactNames)
{
    // AVERAGE-BANDWIDTH stands first, so a plain text search for BANDWIDTH would stop inside the
    // longer name and give 800000. Quoted commas must not split the list, nor may the blank before
    // IV join its name.
    const Attributes a(QStringLiteral(
        "AVERAGE-BANDWIDTH=800000,BANDWIDTH=1200000.0,CODECS=\"avc1.4d401f,mp4a.40.2\",RESOLUTION=640x360,"
        "FRAME-RATE=29.970,URI=\"key?a=1,b=2\", IV=0x1A"));
    EXPECT_EQ(a.integer("BANDWIDTH"), 1200000);
    EXPECT_EQ(a.integer("AVERAGE-BANDWIDTH"), 800000);
    EXPECT_EQ(a.value("CODECS"), "avc1.4d401f,mp4a.40.2");
    EXPECT_EQ(a.value("RESOLUTION"), "640x360");
    EXPECT_DOUBLE_EQ(a.number("FRAME-RATE"), 29.97);
    EXPECT_EQ(a.value("URI"), "key?a=1,b=2");
    EXPECT_EQ(a.value("IV"), "0x1A");
    EXPECT_FALSE(a.has("bandwidth"));
    // The second argument comes back for an absent name and for a value that is no number, so -1
    // stays distinct from a real 0.
    EXPECT_EQ(a.integer("MISSING", -1), -1);
    EXPECT_EQ(Attributes("BANDWIDTH=abc").integer("BANDWIDTH", -1), -1);
    EXPECT_EQ(Attributes("BANDWIDTH=0").integer("BANDWIDTH", -1), 0);
    // Finite as a double, about 6.7e43, this is still far beyond a 64-bit integer, as is 9e99
    // below. Converting such a double to an integer is undefined in C++, so the fallback is due.
    EXPECT_EQ(Attributes("BANDWIDTH=66666666666666666666666666666666666666666666.0").integer("BANDWIDTH", -1), -1);
    EXPECT_EQ(Attributes("BANDWIDTH=09e99").integer("BANDWIDTH", -1), -1);
}

TEST(PlaylistSyntax, LinesWithoutEndsBlanksOrAByteOrderMark)
{
    // Of these seven lines with mixed endings, three are blank and dropped; the other four come
    // back trimmed.
    const QByteArray text = "\xEF\xBB\xBF#EXTM3U\r\n#EXT-X-VERSION:3\r\n   \r\n\t\n#EXTINF:4.0,\n 0.ts \r\n\n";
    EXPECT_EQ(lines(text), (QStringList{"#EXTM3U", "#EXT-X-VERSION:3", "#EXTINF:4.0,", "0.ts"}));
    EXPECT_TRUE(isUri("0.ts"));
    EXPECT_FALSE(isUri("# a comment"));
    EXPECT_TRUE(isTag("#EXTINF:4,", QLatin1String("#EXTINF")));
    EXPECT_TRUE(isTag("#EXT-X-ENDLIST", QLatin1String("#EXT-X-ENDLIST")));
    // A tag's name must be followed by a colon or the line's end; a prefix test alone would take
    // KEYFORMAT for KEY.
    EXPECT_FALSE(isTag("#EXT-X-KEYFORMAT:x", QLatin1String("#EXT-X-KEY")));
    EXPECT_EQ(tagValue("#EXTINF:4.004,title"), "4.004,title");
    EXPECT_DOUBLE_EQ(leadingNumber("4.004,title"), 4.004);
}

// Durations and bandwidths are read the same whatever the desktop's locale writes as its decimal
// point, and nothing that is not a finite number counts as one.
TEST(PlaylistSyntax, LeadingNumberInAnyLocale)
{
    // The longest valid start of the text counts, or 0 if there is none. "1e+" gives 1 because an
    // exponent needs digits, "0x10" stops at the x, and "1e999" overflows to infinity and so gives
    // 0.
    const struct {
        const char *text;
        double number;
    } cases[] = {
        {"4.004,title", 4.004}, {" 10", 10},   {"-2.5x", -2.5}, {".5", 0.5},    {"7.", 7},    {"1e3,", 1000},
        {"2E-1", 0.2},          {"1e", 1},     {"1e+", 1},      {"x4", 0},      {"", 0},      {"-", 0},
        {".", 0},               {"inf", 0},    {"nan", 0},      {"1e999", 0},   {"0x10", 0},  {"+3", 3},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.number) << c.text;
    // Under de_DE the decimal point is a comma, so a parser that follows the locale, such as
    // strtod, would read 4.004 as 4. The skip comes after the first loop, so the table has been
    // checked once either way.
    testkit::ScopedNumericLocale desktop;
    if (!desktop.isActive())
        GTEST_SKIP() << "read in the C locale only: no de_DE locale can be built on this machine";
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.number) << c.text << " under de_DE";
}

// Only a sound of its own named by the master leaves the variants silent: a rendition without a
// URI is carried in the variants, subtitles are no sound, the media sequence is another tag.
TEST(PlaylistSyntax, AnAudioRenditionOfItsOwn)
{
    const struct
    {
        const char *line;
        bool named;
    } cases[] = {
        {"#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",NAME=\"zh\",URI=\"sound/index.m3u8\"", true},
        {"#EXT-X-MEDIA:URI=\"en.m3u8\",TYPE=AUDIO,GROUP-ID=\"a\"", true},
        {"#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",NAME=\"main\",DEFAULT=YES", false},
        {"#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID=\"s\",URI=\"subs.m3u8\"", false},
        {"#EXT-X-MEDIA-SEQUENCE:3", false},
    };
    for (const auto &c : cases) {
        // The line under test sits between the header and a variant, so the answer has to come
        // from looking through the list.
        const QStringList playlist = {QStringLiteral("#EXTM3U"), QString::fromLatin1(c.line),
                                      QStringLiteral("#EXT-X-STREAM-INF:BANDWIDTH=1"), QStringLiteral("v.m3u8")};
        EXPECT_EQ(namesAudioRendition(playlist), c.named) << c.line;
    }
}

} // namespace
