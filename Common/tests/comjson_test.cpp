#include "Common/base/comjson.h"

#include <QJsonArray>
#include <gtest/gtest.h>

TEST(ComJson, NumbersOutsideSixtyFourBitsReadAsZero)
{
    EXPECT_EQ(comjson::number(QJsonValue(1e19)), 0);
    EXPECT_EQ(comjson::number(QJsonValue(-1e19)), 0);
    EXPECT_EQ(comjson::number(QJsonValue(4102444800.0)), 4102444800LL);
    EXPECT_EQ(comjson::decimal(QStringLiteral("99999999999999999999")), 0);
    EXPECT_EQ(comjson::textOrNumber(QJsonValue(QStringLiteral("-7"))), -7);
}

// The service sends ids as strings one day and numbers the next: each reading says what it
// makes of either.
TEST(ComJson, EachReadingOfAStringOrANumber)
{
    const struct
    {
        QJsonValue value;
        std::string text;
        qint64 number;
        qint64 textOrNumber;
    } cases[] = {
        {QJsonValue(QStringLiteral("42")), "42", 0, 42}, {QJsonValue(42), "", 42, 42}, {QJsonValue(2.5), "", 0, 0},
        {QJsonValue(QStringLiteral("4x")), "4x", 0, 0},  {QJsonValue(true), "", 0, 0}, {QJsonValue(), "", 0, 0},
        {QJsonValue(QJsonValue::Undefined), "", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text + "/" + std::to_string(c.number));
        EXPECT_EQ(comjson::text(c.value), c.text);
        EXPECT_EQ(comjson::number(c.value), c.number);
        EXPECT_EQ(comjson::textOrNumber(c.value), c.textOrNumber);
    }
    EXPECT_EQ(comjson::text(QJsonObject{{"title", "江河"}}, "title"), "江河");
    EXPECT_EQ(comjson::text(QJsonObject{{"title", 7}}, "title"), "");
    EXPECT_EQ(comjson::text(QJsonObject{}, "title"), "");
}

TEST(ComJson, QtTextBecomesUtf8Bytes)
{
    EXPECT_EQ(comjson::utf8(QStringLiteral("归途")), "\xE5\xBD\x92\xE9\x80\x94");
    EXPECT_EQ(comjson::utf8(QString()), "");
}

TEST(ComJson, OnlyAnObjectTextGivesAnObject)
{
    EXPECT_EQ(comjson::objectOrEmpty(QStringLiteral(R"({"a":1})")), (QJsonObject{{"a", 1}}));
    for (const char *text : {"[1,2]", "", "{", "7", "null"})
        EXPECT_TRUE(comjson::objectOrEmpty(QString::fromLatin1(text)).isEmpty()) << text;

    QJsonDocument document;
    EXPECT_TRUE(comjson::readDocument("[1]", &document));
    EXPECT_TRUE(document.isArray());
    EXPECT_FALSE(comjson::readDocument("{\"a\":", &document));
}
