#include "OrvaMain/qmlmodel/ucresultreader.h"

#include <Poco/JSON/Parser.h>
#include <gtest/gtest.h>

namespace {

CommandResult parse(const std::string &json)
{
    Poco::JSON::Parser parser;
    return parser.parse(json).extract<Poco::JSON::Object::Ptr>();
}

TEST(UcResultReaderTest, SuccessOfEachValue)
{
    struct Case
    {
        const char *json;
        bool whenAbsentTrue;
        bool whenAbsentFalse;
    };
    const std::vector<Case> cases = {
        {R"({"SUCCESS": true})", true, true},    {R"({"SUCCESS": false})", false, false},
        {R"({"SUCCESS": 1})", true, true},       {R"({"SUCCESS": 0})", false, false},
        {R"({"SUCCESS": -3})", true, true},      {R"({"SUCCESS": 0.5})", true, true},
        {R"({"SUCCESS": 0.0})", false, false},   {R"({"SUCCESS": "1"})", false, false},
        {R"({"SUCCESS": null})", false, false},  {R"({"SUCCESS": [1]})", false, false},
        {R"({"SUCCESS": {}})", false, false},    {R"({})", true, false},
        {R"({"SUCCESS": 18446744073709551615})", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const UcResultReader reader(parse(c.json));
        EXPECT_EQ(reader.success(), c.whenAbsentTrue);
        EXPECT_EQ(reader.success(false), c.whenAbsentFalse);
    }
    EXPECT_TRUE(UcResultReader(CommandResult()).success());
    EXPECT_FALSE(UcResultReader(CommandResult()).success(false));
}

TEST(UcResultReaderTest, ValuesOfTheWrongTypeReadAsDefaults)
{
    struct Case
    {
        const char *json;
        const char *text;
        bool flag;
        int number;
        qint64 number64;
    };
    const std::vector<Case> cases = {
        {R"({"k": "abc"})", "abc", false, 0, 0},
        {R"({"k": "42"})", "42", false, 42, 42},
        {R"({"k": " -7 "})", " -7 ", false, -7, -7},
        {R"({"k": "4x"})", "4x", false, 0, 0},
        {R"({"k": "true"})", "true", false, 0, 0},
        {R"({"k": true})", "", true, 0, 0},
        {R"({"k": false})", "", false, 0, 0},
        {R"({"k": 5})", "", false, 5, 5},
        {R"({"k": -2.9})", "", false, -2, -2},
        {R"({"k": 8589934592})", "", false, 0, 8589934592LL},
        {R"({"k": 1e300})", "", false, 0, 0},
        {R"({"k": 18446744073709551615})", "", false, 0, 0},
        {R"({"k": null})", "", false, 0, 0},
        {R"({"k": [1]})", "", false, 0, 0},
        {R"({"k": {"a": 1}})", "", false, 0, 0},
        {R"({})", "", false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const UcResultReader reader(parse(c.json));
        EXPECT_EQ(reader.text("k"), QString::fromUtf8(c.text));
        EXPECT_EQ(reader.utf8("k"), c.text);
        EXPECT_EQ(reader.boolean("k"), c.flag);
        EXPECT_EQ(reader.integer("k"), c.number);
        EXPECT_EQ(reader.integer64("k"), c.number64);
    }
    const UcResultReader none{CommandResult()};
    EXPECT_TRUE(none.isNull());
    EXPECT_FALSE(none.has("k"));
    EXPECT_EQ(none.text("k"), "");
    EXPECT_EQ(none.integer64("k"), 0);
}

TEST(UcResultReaderTest, ServiceTextsAreDecoded)
{
    const UcResultReader reader(parse(R"({"data": "&#20320;&#22909; ok", "raw": "&#20320;"})"));
    EXPECT_EQ(reader.decoded("data"), QString::fromUtf8("你好 ok"));
    EXPECT_EQ(reader.text("raw"), "&#20320;");
    EXPECT_EQ(reader.decoded("missing"), "");
}

} // namespace
