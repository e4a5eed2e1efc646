#pragma once

#include "Common/base/common_global.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <string>

// How the program reads the values of the service's answers and of the pages' JSON texts, and
// writes Qt text into them. The service sends some values as a string one day and a number
// the next; these say once what each reading makes of that.
namespace comjson {

// Qt text as the UTF-8 bytes every std::string of the program holds.
ORVACOMMON_EXPORT std::string utf8(const QString &text);

// A JSON string as it is; any other value is the empty text.
ORVACOMMON_EXPORT std::string text(const QJsonValue &value);
ORVACOMMON_EXPORT std::string text(const QJsonObject &object, const char *key);
// The same as Qt text.
ORVACOMMON_EXPORT QString qtext(const QJsonObject &object, const char *key);
// An integral JSON number; anything else, a fraction or a string included, is 0.
ORVACOMMON_EXPORT qint64 number(const QJsonValue &value);
// A whole decimal number written as text; 0 when the text is not one.
ORVACOMMON_EXPORT qint64 decimal(const QString &text);
ORVACOMMON_EXPORT qint64 decimal(const std::string &text);
// A string read as decimal text, any other value as a number: for values that the service
// sends either way.
ORVACOMMON_EXPORT qint64 textOrNumber(const QJsonValue &value);

// How the formats read a value as text. Every rule takes a string as it is and gives a null,
// an array, an object or a missing key no text; they part at numbers and flags, because each
// format's texts go on into places (a stored record, a reply, a page) that keep them as
// they were always written. A format picks its rule here; a new format takes one of these.
struct TextRule
{
    enum Numbers : std::uint8_t {
        NoNumber,       // a number has no text
        Whole,          // an integral number within 64 bits, as its digits; a fraction has none
        Truncated,      // the digits before the point: 5999.7 is "5999"
        Precise,        // 17 significant digits, so that it reads back the same: "5999.6999999999998"
        WholeOrPrecise, // an integral number within 64 bits as its digits, any other Precise
        WholeOrShort,   // an integral number below 10^15 as its digits, any other in 6 digits
        Shortest,       // the shortest text that reads back the same: "5999.7", 1e20 "1e+20"
    };
    Numbers numbers;
    bool flags; // true and false are the texts "true" and "false"; else they have none
};

// Strings only, as a text field is declared.
inline constexpr TextRule kStringText{TextRule::NoNumber, false};
// A library node's id or text: ids are integers, written as either; a fraction is no id.
inline constexpr TextRule kLibraryText{TextRule::Whole, false};
// A home tile's value, shown as it comes, flags too; a number as Qt writes one by default.
inline constexpr TextRule kHomeText{TextRule::WholeOrShort, true};
// A booking's channel and programme: sent back to the service, so no bit is lost.
inline constexpr TextRule kBookingText{TextRule::Precise, false};
// A history entry's ids and times: a time in seconds keeps its whole seconds.
inline constexpr TextRule kHistoryText{TextRule::Truncated, false};
// A download order's values, as the page wrote them: ids never turn into exponents.
inline constexpr TextRule kOrderText{TextRule::WholeOrPrecise, true};
// A start option or page member handed on to a page, which reads it back as it was given.
inline constexpr TextRule kPageText{TextRule::Shortest, true};
// A play record's ids and times: a flag is neither, so it is no text.
inline constexpr TextRule kRecordText{TextRule::Shortest, false};

// A value's text under a rule; empty when it has none.
ORVACOMMON_EXPORT QString textOf(const QJsonValue &value, TextRule rule);
// The text of a key that must have one; std::runtime_error ("missing key K" when it is absent,
// "not a text: K" when the rule gives it none) otherwise.
ORVACOMMON_EXPORT QString requiredText(const QJsonObject &object, const char *key, TextRule rule);
// The same for a key that may be absent, which reads as empty.
ORVACOMMON_EXPORT QString optionalText(const QJsonObject &object, const char *key, TextRule rule);

// Whether a text is JSON at all (an object or an array), with the document.
ORVACOMMON_EXPORT bool readDocument(const std::string &answer, QJsonDocument *document = nullptr);
// The object a JSON text holds; an empty object for anything else.
ORVACOMMON_EXPORT QJsonObject objectOrEmpty(const QString &text);

} // namespace comjson
