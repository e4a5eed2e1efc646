/*
 * Checks that each listed family name, once the substitutes are installed, resolves to the one CJK
 * font and that this font has the sample glyphs.
 */
#include "OrvaMain/platform/fontsubstitutes.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

class FontSubstituteTest : public ::testing::TestWithParam<const char *>
{
protected:
    // Runs once before the first family, so every QFont below is resolved with the substitutes in
    // place.
    static void SetUpTestSuite() { installFontSubstitutes(); }
};

TEST_P(FontSubstituteTest, ResolvesToTheCjkFontWithEveryGlyph)
{
    const QFont font(QString::fromUtf8(GetParam()));
    // QFontInfo tells the font really used; QFont::family() would only repeat the requested name.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Noto Sans CJK SC"));

    const QFontMetrics metrics(font);
    for (const QChar ch : QStringLiteral("凯途影音"))
        EXPECT_TRUE(metrics.inFont(ch)) << GetParam() << " lacks U+" << std::hex << ch.unicode();
}

INSTANTIATE_TEST_SUITE_P(PlatformFamilies, FontSubstituteTest,
                         ::testing::Values("PingFangSC-Regular", "PingFangSC-Medium", "pingfang SC",
                                           "苹方-简 常规体", "苹方-简 中粗体", "苹方-简 中黑体", "宋体",
                                           "Microsoft Yahei", "Microsoft YaHei", "微软雅黑"));

} // namespace
