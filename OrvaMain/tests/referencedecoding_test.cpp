/*
 * Pins down which decimal character references become text and which stay as written. A table
 * covers single texts, a second test parses decoded JSON, and the last compares texts without a
 * complete reference with ComCode::changeCode().
 */
#include "Common/base/comcode.h"
#include "OrvaMain/qmlmodel/modeltext.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// 55296 is 0xD800, a surrogate, and 1114112 is 0x110000, one past the last code point, so both
// stay. In JSON mode a decoded quote, backslash or control character comes out escaped; bare, it
// would end or break the string around it.
TEST(ReferenceDecodingTest, OnlyScalarValueReferencesAreReplaced)
{
    struct Case
    {
        const char *text;
        bool json;
        const char *expected;
    } cases[] = {
        {"&#20013;", false, "中"},
        {"&#12298;书名&#12299;之后中文", false, "《书名》之后中文"},
        {"a&#;b&#x41;c&#65", false, "a&#;b&#x41;c&#65"},
        {"&#55296;&#1114112;&#99999999999;", false, "&#55296;&#1114112;&#99999999999;"},
        {"&&#65;&#128512;", false, "&A😀"},
        {"/u4e2d%u6587", false, "/u4e2d%u6587"},
        {R"({"t":"&#34;q&#34; &#92; &#10;"})", true, R"({"t":"\"q\" \\ \u000a"})"},
        {"&#34;", false, "\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ModelText::decodeReferences(c.text, c.json), QString::fromUtf8(c.expected));
    }
}

TEST(ReferenceDecodingTest, DecodedJsonStillParses)
{
    const QString decoded = ModelText::decodeReferences(R"({"title":"&#20013;&#34;&#92;&#1;x","later":"中文"})", true);
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(decoded.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << decoded.toStdString();
    EXPECT_EQ(object.value("title").toString(), QString::fromUtf8("中\"\\\x01x"));
    EXPECT_EQ(object.value("later").toString(), QString::fromUtf8("中文"));
}

TEST(ReferenceDecodingTest, TextWithoutReferencesIsWhatChangeCodeGives)
{
    for (const char *text : {"", "plain", "中文 & #1", "bad \xff byte", "%u4e2d"})
        EXPECT_EQ(ModelText::decodeReferences(text, true), ComCode::changeCode(text)) << text;
}

} // namespace
