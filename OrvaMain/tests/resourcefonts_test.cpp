/*
 * Checks the two icon fonts in the Qt resources. The parameterized test loads each font's bytes
 * itself and looks for its family and glyphs; the others check what registerIconFonts() installs
 * and which code points the smaller font lacks.
 */
#include "OrvaMain/platform/iconfonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QRawFont>
#include <gtest/gtest.h>

namespace {

// Gives an empty array when the resource cannot be opened; the callers fail on that, through
// isEmpty() or an invalid QRawFont.
QByteArray resource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

struct IconFontCase
{
    const char *path;
    const char *family;
    std::vector<char32_t> glyphs;
};

class ResourceFontTest : public ::testing::TestWithParam<IconFontCase>
{
};

TEST_P(ResourceFontTest, LoadsWithItsFamilyAndGlyphs)
{
    const IconFontCase &c = GetParam();
    const QByteArray data = resource(QString::fromLatin1(c.path));
    ASSERT_FALSE(data.isEmpty()) << c.path;

    const int id = QFontDatabase::addApplicationFontFromData(data);
    ASSERT_NE(id, -1) << c.path;
    EXPECT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList{QString::fromLatin1(c.family)});

    // QRawFont looks at these bytes alone. A QFont could fall back to another installed font and
    // hide a missing glyph.
    const QRawFont raw(data, 20);
    ASSERT_TRUE(raw.isValid());
    for (char32_t cp : c.glyphs)
        EXPECT_TRUE(raw.supportsCharacter(uint(cp))) << c.path << " U+" << std::hex << uint(cp);
}

INSTANTIATE_TEST_SUITE_P(IconFonts, ResourceFontTest,
                         ::testing::Values(
                             IconFontCase{":/qml/font/tgnicofont.ttf", "tgnicofont", {0x9E, 0xA9, 0xB0, 0xE4}},
                             IconFontCase{":/qml/font/fontawesome-webfont.ttf", "FontAwesome",
                                          {0xF0DA, 0xF0D7, 0xF110}}));

// The families the pages name in their icon loaders.
TEST(ResourceFont, BothIconFontsAreAddedUnderTheNamesThePagesUse)
{
    // Comparing the joined names checks their order as well.
    EXPECT_EQ(registerIconFonts().join(QStringLiteral(", ")).toStdString(), "tgnicofont, FontAwesome");
    const QStringList installed = QFontDatabase().families();
    EXPECT_TRUE(installed.contains(QStringLiteral("tgnicofont")));
    EXPECT_TRUE(installed.contains(QStringLiteral("FontAwesome")));
}

TEST(ResourceFont, OwnIconFontHoldsOnlyItsFourGlyphs)
{
    // A glyph found at one of these code points would mean that the font overlaps the other icon
    // font or plain letters.
    const QRawFont raw(resource(QStringLiteral(":/qml/font/tgnicofont.ttf")), 20);
    ASSERT_TRUE(raw.isValid());
    // Its glyphs sit where the style table expects them, not at Font Awesome's own code points.
    for (char32_t cp : {U'A', U'\uF067', U'\uF00C', U'\uF068', U'\uF04B'})
        EXPECT_FALSE(raw.supportsCharacter(uint(cp))) << std::hex << uint(cp);
}

} // namespace
