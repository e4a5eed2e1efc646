#include "Common/base/comjson.h"

#include <cmath>

namespace comjson {

std::string utf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

std::string text(const QJsonValue &value)
{
    return value.isString() ? value.toString().toStdString() : std::string();
}

std::string text(const QJsonObject &object, const char *key)
{
    return text(object.value(QLatin1String(key)));
}

QString qtext(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

qint64 number(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double d = value.toDouble();
    // Out of range of 64 bits cannot be held; the bounds are exact powers of two.
    if (std::trunc(d) != d || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        return 0;
    return static_cast<qint64>(d);
}

qint64 decimal(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

qint64 decimal(const std::string &text)
{
    return decimal(QString::fromStdString(text));
}

qint64 textOrNumber(const QJsonValue &value)
{
    return value.isString() ? decimal(value.toString()) : number(value);
}

bool readDocument(const std::string &answer, QJsonDocument *document)
{
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(QByteArray::fromStdString(answer), &error);
    if (document)
        *document = parsed;
    return error.error == QJsonParseError::NoError;
}

QJsonObject objectOrEmpty(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return QJsonObject();
    return document.object();
}

} // namespace comjson
