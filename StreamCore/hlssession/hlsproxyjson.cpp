/*
 * Stateless helpers that turn reply text into a JSON object and its numbers into ints, and that
 * escape or decode address text.
 */
#include "StreamCore/hlssession/hlsproxyjson.h"

#include <QJsonDocument>
#include <QUrl>
#include <climits>
#include <cmath>

namespace hlsproxyjson {

bool parseObject(const QString &text, QJsonObject &object)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.trimmed().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    object = document.object();
    return true;
}

int toInt(const QJsonValue &value, int fallback)
{
    if (!value.isDouble())
        return fallback;
    const double d = value.toDouble();
    // The range is tested before the cast, since converting a double outside int is undefined: 3.0
    // gives 3, while 3.5 and 3e9 give the fallback.
    if (!std::isfinite(d) || d != std::floor(d) || d < double(INT_MIN) || d > double(INT_MAX))
        return fallback;
    return int(d);
}

QString encode(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString pathOf(const QString &address)
{
    return QUrl(address, QUrl::TolerantMode).path(QUrl::FullyDecoded);
}

} // namespace hlsproxyjson
