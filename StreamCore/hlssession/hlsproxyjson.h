#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Reading the proxy's JSON replies with the defaults its protocol names.
namespace hlsproxyjson {

// The text as one JSON object; false for anything else (an array too). Logs nothing, since a
// refused reply may carry addresses with tokens.
bool parseObject(const QString &text, QJsonObject &object);
// A whole number that fits an int, else `fallback`.
int toInt(const QJsonValue &value, int fallback);
// Every byte but letters, digits, "-", ".", "_" and "~" as %XX.
QString encode(const QString &value);
// The decoded path of an address read in tolerant mode.
QString pathOf(const QString &address);

} // namespace hlsproxyjson
