/*
 * Checks how JSON values are turned into numbers, texts and objects. Most readings never fail but
 * answer with 0, an empty text or an empty object, while requiredText() throws. The largest test
 * runs one table of values through eight text rules and through textOf(), requiredText() and
 * optionalText(), which differ in what they do when a rule gives no text.
 */
#include "Common/base/comjson.h"

#include <QJsonArray>
#include <gtest/gtest.h>

TEST(ComJson, NumbersOutsideSixtyFourBitsReadAsZero)
{
    // A signed 64-bit number ends near 9.22e18. A larger value gives 0 and is not cut to the
    // nearest limit, while 4102444800, too large for 32 bits, is kept.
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
    // number() does not look inside strings, so "42" gives 0 there and 42 from textOrNumber(). A
    // fraction such as 2.5 or a partly numeric text such as "4x" gives 0 in both.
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
    // Arrays, single values and broken text all give an empty object, so a caller cannot tell them
    // from a real {}.
    for (const char *text : {"[1,2]", "", "{", "7", "null"})
        EXPECT_TRUE(comjson::objectOrEmpty(QString::fromLatin1(text)).isEmpty()) << text;

    QJsonDocument document;
    // readDocument() accepts an array as well; it fails only when the text cannot be parsed.
    EXPECT_TRUE(comjson::readDocument("[1]", &document));
    EXPECT_TRUE(document.isArray());
    EXPECT_FALSE(comjson::readDocument("{\"a\":", &document));
}

// What each format's text rule makes of a value: the texts are stored, sent back or shown as
// they always were. nullptr: no text (requiredText throws, textOf is empty).
TEST(ComJson, EachTextRuleOfANumberAFlagAndNothing)
{
    // The rules, their names and the eight texts of each case share one order. A new rule needs an
    // entry in all three, and the loop limit must grow with them.
    const comjson::TextRule rules[] = {comjson::kStringText,  comjson::kLibraryText, comjson::kHomeText,
                                       comjson::kBookingText, comjson::kHistoryText, comjson::kOrderText,
                                       comjson::kPageText,    comjson::kRecordText};
    const char *const names[] = {"string", "library", "home", "booking", "history", "order", "page", "record"};
    // 5999.7 shows the number formats: six significant digits give 5999.7, seventeen give
    // 5999.6999999999998, and history cuts to 5999. It cuts toward zero, so -2.5 becomes -2.
    // Library takes whole numbers only, and none from 9223372036854775808, one past the signed
    // 64-bit range. Flags become words only for home, order and page; page and record agree on the
    // numbers listed.
    const struct
    {
        QJsonValue value;
        const char *text[8];
    } cases[] = {
        {5999.7, {nullptr, nullptr, "5999.7", "5999.6999999999998", "5999", "5999.6999999999998", "5999.7", "5999.7"}},
        {42, {nullptr, "42", "42", "42", "42", "42", "42", "42"}},
        {-2.5, {nullptr, nullptr, "-2.5", "-2.5", "-2", "-2.5", "-2.5", "-2.5"}},
        {1234567.5, {nullptr, nullptr, "1.23457e+06", "1234567.5", "1234567", "1234567.5", "1234567.5", "1234567.5"}},
        {1e15,
         {nullptr, "1000000000000000", "1e+15", "1000000000000000", "1000000000000000", "1000000000000000",
          "1000000000000000", "1000000000000000"}},
        {123456789012345678.0,
         {nullptr, "123456789012345680", "1.23457e+17", "1.2345678901234568e+17", "123456789012345680",
          "123456789012345680", "123456789012345680", "123456789012345680"}},
        {1e20, {nullptr, nullptr, "1e+20", "1e+20", "100000000000000000000", "1e+20", "1e+20", "1e+20"}},
        {9223372036854775808.0,
         {nullptr, nullptr, "9.22337e+18", "9.2233720368547758e+18", "9223372036854775808", "9.2233720368547758e+18",
          "9223372036854776000", "9223372036854776000"}},
        {QStringLiteral("a1"), {"a1", "a1", "a1", "a1", "a1", "a1", "a1", "a1"}},
        {QString(""), {"", "", "", "", "", "", "", ""}},
        {true, {nullptr, nullptr, "true", nullptr, nullptr, "true", "true", nullptr}},
        {false, {nullptr, nullptr, "false", nullptr, nullptr, "false", "false", nullptr}},
        {QJsonValue::Null, {}},
        {QJsonValue::Undefined, {}},
        {QJsonArray{1}, {}},
        {QJsonObject{{"a", 1}}, {}},
    };
    for (const auto &c : cases) {
        QJsonObject object;
        // An undefined value stands for a missing key, so the object is left empty.
        if (!c.value.isUndefined())
            object.insert(QStringLiteral("k"), c.value);
        for (int r = 0; r < 8; ++r) {
            // The value is wrapped in an array because a JSON document holds only an array or an
            // object at its top.
            SCOPED_TRACE(std::string(names[r]) + " "
                         + QJsonDocument(QJsonArray{c.value}).toJson(QJsonDocument::Compact).toStdString());
            // textOf() gives an empty text both for "" and for no text; requiredText() below tells
            // the two apart.
            EXPECT_EQ(comjson::textOf(c.value, rules[r]).toStdString(), c.text[r] ? c.text[r] : "");
            if (c.text[r]) {
                EXPECT_EQ(comjson::requiredText(object, "k", rules[r]).toStdString(), c.text[r]);
                EXPECT_EQ(comjson::optionalText(object, "k", rules[r]).toStdString(), c.text[r]);
            } else {
                EXPECT_THROW(comjson::requiredText(object, "k", rules[r]), std::runtime_error);
                // optionalText() forgives only a missing key. A key that is present with null, or
                // with a value the rule has no text for, still throws.
                if (c.value.isUndefined())
                    EXPECT_EQ(comjson::optionalText(object, "k", rules[r]), QString());
                else
                    EXPECT_THROW(comjson::optionalText(object, "k", rules[r]), std::runtime_error);
            }
        }
    }
}

TEST(ComJson, ARequiredTextSaysWhetherItsKeyIsMissingOrHasNoText)
{
    // Returns the text of the exception, so the two kinds of failure can be compared by their
    // message.
    const auto failure = [](const QJsonObject &object) {
        try {
            comjson::requiredText(object, "vid", comjson::kHistoryText);
        } catch (const std::runtime_error &error) {
            return std::string(error.what());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(failure(QJsonObject{}), "missing key vid");
    EXPECT_EQ(failure(QJsonObject{{"vid", QJsonValue::Null}}), "not a text: vid");
    EXPECT_EQ(failure(QJsonObject{{"vid", true}}), "not a text: vid");
}
