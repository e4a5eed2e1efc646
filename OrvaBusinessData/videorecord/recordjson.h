#pragma once

#include "orvabusinessdata_global.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <QtGlobal>
#include <string>

// How the video records read values of the media JSON and of the service's answers.
namespace recordjson {

// A JSON string as it is; any other value is the empty text.
ORVABUSINESSDATA_EXPORT std::string text(const QJsonValue &value);
// An integral JSON number; anything else, a fraction or a string included, is 0.
ORVABUSINESSDATA_EXPORT qint64 number(const QJsonValue &value);
// A whole decimal number written as text; 0 when the text is not one.
ORVABUSINESSDATA_EXPORT qint64 decimal(const QString &text);
ORVABUSINESSDATA_EXPORT qint64 decimal(const std::string &text);
// A string read as decimal text, any other value as a number: for values that the service
// sends either way.
ORVABUSINESSDATA_EXPORT qint64 textOrNumber(const QJsonValue &value);

// Whether a service answer is JSON at all (an object or an array), with the document.
ORVABUSINESSDATA_EXPORT bool readDocument(const std::string &answer, QJsonDocument *document = nullptr);

} // namespace recordjson
