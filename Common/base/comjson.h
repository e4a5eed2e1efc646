#pragma once

#include "Common/base/common_global.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QtGlobal>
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

// Whether a text is JSON at all (an object or an array), with the document.
ORVACOMMON_EXPORT bool readDocument(const std::string &answer, QJsonDocument *document = nullptr);
// The object a JSON text holds; an empty object for anything else.
ORVACOMMON_EXPORT QJsonObject objectOrEmpty(const QString &text);

} // namespace comjson
