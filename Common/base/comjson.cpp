#include "Common/base/comjson.h"

#include <QVariant>
#include <cmath>
#include <stdexcept>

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

namespace {

// An integral number within [-limit, limit), as its 64-bit value. The library's ids were always
// bounded a little below 2^63, a download order's at 2^63.
bool wholeNumber(double d, double limit, qint64 &number)
{
    if (!std::isfinite(d) || std::trunc(d) != d || d < -limit || d >= limit)
        return false;
    number = static_cast<qint64>(d);
    return true;
}

constexpr double kLibraryLimit = 9.2233720368547748e18;
constexpr double kTwoTo63 = 9223372036854775808.0;

bool numberText(double d, TextRule::Numbers numbers, QString &text)
{
    qint64 whole = 0;
    switch (numbers) {
    case TextRule::NoNumber:
        return false;
    case TextRule::Whole:
        if (!wholeNumber(d, kLibraryLimit, whole))
            return false;
        text = QString::number(whole);
        return true;
    case TextRule::Truncated:
        text = QString::number(std::trunc(d), 'f', 0);
        return true;
    case TextRule::Precise:
        text = QString::number(d, 'g', 17);
        return true;
    case TextRule::WholeOrPrecise:
        text = wholeNumber(d, kTwoTo63, whole) ? QString::number(whole) : QString::number(d, 'g', 17);
        return true;
    case TextRule::WholeOrShort:
        text = wholeNumber(d, kTwoTo63, whole) && std::fabs(d) < 1e15 ? QString::number(whole) : QString::number(d);
        return true;
    case TextRule::Shortest:
        text = QJsonValue(d).toVariant().toString();
        return true;
    }
    return false;
}

bool ruledText(const QJsonValue &value, TextRule rule, QString &text)
{
    if (value.isString()) {
        text = value.toString();
        return true;
    }
    if (value.isBool() && rule.flags) {
        text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        return true;
    }
    return value.isDouble() && numberText(value.toDouble(), rule.numbers, text);
}

} // namespace

QString textOf(const QJsonValue &value, TextRule rule)
{
    QString text;
    return ruledText(value, rule, text) ? text : QString();
}

QString requiredText(const QJsonObject &object, const char *key, TextRule rule)
{
    const QJsonValue value = object.value(QLatin1String(key));
    QString text;
    if (ruledText(value, rule, text))
        return text;
    throw std::runtime_error(std::string(value.isUndefined() ? "missing key " : "not a text: ") + key);
}

QString optionalText(const QJsonObject &object, const char *key, TextRule rule)
{
    return object.contains(QLatin1String(key)) ? requiredText(object, key, rule) : QString();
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
